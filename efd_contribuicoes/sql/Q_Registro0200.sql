-- Item lines of the establishment (kept by the statement before its 0190).
SELECT /*PRG# 8794*/
       l.reg, vorta_fis.efd_codigo(l.cod_item, 60, 'COD_ITEM do registro 0200') cod_item, l.descr_item, l.cod_barra,
       l.cod_ant_item, vorta_fis.efd_codigo(l.unid_inv, 6, 'UNID_INV do registro 0200') unid_inv, l.tipo_item,
       vorta_fis.efd_codigo(l.cod_ncm, 8, 'COD_NCM do registro 0200') cod_ncm,
       vorta_fis.efd_codigo(l.ex_ipi, 3, 'EX_IPI do registro 0200') ex_ipi, l.cod_gen,
       vorta_fis.efd_codigo(l.cod_lst, 5, 'COD_LST do registro 0200') cod_lst, l.aliq_icms, l.delimitador_fim
  FROM pg_temp.efd_0200 l
 ORDER BY l.cod_item COLLATE "C"
