-- Process references of the establishment's fixed-asset depreciation credits (those of
-- register F120), when the process has an origin; in key order.
SELECT /*PRG# 8794*/
       'F129' reg,
       trim(x.processo_referenciado) num_proc,
       x.origem_processo ind_proc,
       '#FIM#' delimitador_fim,
       x.id_pc_depreciacao chave1
  FROM vorta_fis.pc_depreciacao x
 WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
   AND x.origem_processo IS NOT NULL
   AND vorta_fis.efd_empresa_bloco_f(x.codigo_empresa, :CODIGO_EMPRESA, :LAYOUT)
 ORDER BY x.id_pc_depreciacao
