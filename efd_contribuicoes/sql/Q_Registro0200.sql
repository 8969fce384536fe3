-- Item lines of the establishment (kept by the statement before its 0190).
SELECT /*PRG# 8794*/
       l.reg, l.cod_item, l.descr_item, l.cod_barra, l.cod_ant_item, l.unid_inv, l.tipo_item, l.cod_ncm,
       l.ex_ipi, l.cod_gen, l.cod_lst, l.aliq_icms, l.delimitador_fim
  FROM pg_temp.efd_0200 l
 ORDER BY l.cod_item COLLATE "C"
