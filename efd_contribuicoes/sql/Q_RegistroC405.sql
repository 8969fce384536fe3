-- Reductions Z of the period of the establishment's fiscal printers, by point
-- of sale and reduction.
SELECT /*PRG# 8794*/
       'C405' reg,
       to_char(r.data, 'DDMMYYYY') dt_doc,
       vorta_fis.efd_codigo(r.contador_reinicio, 3, 'CRO do registro C405') cro,
       vorta_fis.efd_codigo(r.contador_reducao_z, 6, 'CRZ do registro C405') crz,
       vorta_fis.efd_codigo(r.numero_coo, 6, 'NUM_COO_FIN do registro C405') num_coo_fin,
       vorta_fis.efd_valor(r.valor_grande_total) gt_fin,
       vorta_fis.efd_valor(r.valor_venda_bruta) vl_brt,
       '#FIM#' delimitador_fim,
       r.sequencial_pdv chave1,
       r.id_reducao_z
  FROM vorta_fis.reducao_z r
 WHERE r.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
   AND r.data BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY r.sequencial_pdv, r.id_reducao_z
