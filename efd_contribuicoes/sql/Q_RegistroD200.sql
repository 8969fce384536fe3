-- Transport documents issued by the establishment (layout 006: by every
-- company with its CNPJ) in situations 00, 01, 06, 07 and 08, consolidated by
-- model, situation, series, CFOP and reference date, in that order. The
-- reference date is the entry date, or the issue date when there is none. The
-- documents' total is that of their items (item + freight - discount): the
-- document total stands on every item row. After "#FIM#": the group's
-- ordinal, by which its D201 and D205 lines are read.
WITH item AS (
  SELECT v.modelo, v.cod_sit, v.serie, v.cfop, v.numero_documento, v.valor_desconto,
         coalesce(v.data_saida_entrada, v.data_emissao)::date data_ref,
         coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0) - coalesce(v.valor_desconto, 0) valor_item
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'D200' AND v.tipo_nota = 'S'
     AND v.cod_sit IN ('00', '01', '06', '07', '08')
)
SELECT /*PRG# 8794*/
       'D200' reg,
       i.modelo cod_mod,
       i.cod_sit,
       vorta_fis.efd_codigo(i.serie, 4, 'SER do registro D200') ser,
       ' ' sub,
       vorta_fis.efd_codigo(min(i.numero_documento)::text, 9, 'NUM_DOC_INI do registro D200') num_doc_ini,
       vorta_fis.efd_codigo(max(i.numero_documento)::text, 9, 'NUM_DOC_FIN do registro D200') num_doc_fin,
       to_char(trunc(i.cfop), 'FM0000') cfop,
       to_char(i.data_ref, 'DDMMYYYY') dt_ref,
       vorta_fis.efd_valor_cortado(coalesce(sum(i.valor_item), 0)) vl_doc,
       vorta_fis.efd_valor_cortado(coalesce(sum(i.valor_desconto), 0)) vl_desc,
       '#FIM#' delimitador_fim,
       row_number() OVER (ORDER BY i.modelo, i.cod_sit, i.serie, i.cfop, i.data_ref) chave1
  FROM item i
 GROUP BY i.modelo, i.cod_sit, i.serie, i.cfop, i.data_ref
 ORDER BY i.modelo, i.cod_sit, i.serie, i.cfop, i.data_ref
