-- Energy, water and gas bills of the establishment with credit (layout 006:
-- of every company with its CNPJ), one line each, in document order. Layout
-- 006 writes the document key as a fifteenth field; the earlier layouts end
-- the line before it (its column then holds the end mark).
WITH doc AS (
  SELECT v.id_nota_fiscal, v.id_entidade, v.modelo, v.cod_sit, v.serie, v.numero_documento, v.data_emissao,
         v.data_saida_entrada, v.valor_total, v.chave_acesso,
         sum(coalesce(v.valor_icms, 0)) icms,
         sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)) pis,
         sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)) cofins
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C500' AND v.tipo_nota = 'E'
   GROUP BY v.id_nota_fiscal, v.id_entidade, v.modelo, v.cod_sit, v.serie, v.numero_documento, v.data_emissao,
            v.data_saida_entrada, v.valor_total, v.chave_acesso
)
SELECT /*PRG# 8794*/
       'C500' reg,
       d.id_entidade cod_part,
       d.modelo cod_mod,
       d.cod_sit,
       vorta_fis.efd_codigo(vorta.retira_espacos(d.serie), 4, 'SER do registro C500') ser,
       ' ' sub,
       vorta_fis.efd_codigo(d.numero_documento::text, 9, 'NUM_DOC do registro C500') num_doc,
       to_char(d.data_emissao, 'DDMMYYYY') dt_doc,
       to_char(d.data_saida_entrada, 'DDMMYYYY') dt_ent,
       vorta_fis.efd_valor(d.valor_total) vl_doc,
       vorta_fis.efd_valor(CASE WHEN d.cod_sit = '02' THEN 0 ELSE d.icms END) vl_icms,
       inf.cod_inf,
       vorta_fis.efd_valor(d.pis) vl_pis,
       vorta_fis.efd_valor(d.cofins) vl_cofins,
       CASE WHEN :LAYOUT < 6 THEN '#FIM#'
            WHEN trim(d.modelo) IN ('55', '66') THEN coalesce(vorta_fis.efd_codigo(d.chave_acesso, 44, 'CHV_DOCe do registro C500'), ' ')
            ELSE ' ' END chv_doce,
       '#FIM#' delimitador_fim,
       d.id_nota_fiscal chave1
  FROM doc d
  LEFT JOIN pg_temp.efd_informacao inf
    ON inf.id_nota_fiscal = d.id_nota_fiscal
   AND inf.estabelecimento = :CODIGO_EMPRESA
 ORDER BY d.id_nota_fiscal
