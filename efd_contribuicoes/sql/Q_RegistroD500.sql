-- Communication and telecommunication documents received by the
-- establishment (layout 006: by every company with its CNPJ) that give
-- credit, one line each, in document order. The key of the electronic
-- document is a field of the register from 2025 on (the column holds the end
-- mark in earlier periods and layouts). After "#FIM#": the document.
WITH doc AS (
  SELECT v.id_nota_fiscal, v.tipo_documento, v.emitente, v.cod_part, trim(v.modelo) modelo, v.cod_sit, v.serie,
         v.numero_documento, v.data_emissao, v.data_saida_entrada, v.valor_total, v.chave_acesso,
         sum(coalesce(v.valor_desconto, 0)) desconto, sum(coalesce(v.base_calculo_icms, 0)) bc_icms,
         sum(coalesce(v.valor_icms, 0)) icms,
         sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)) pis,
         sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)) cofins
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'D500' AND v.tipo_nota = 'E'
   GROUP BY v.id_nota_fiscal, v.tipo_documento, v.emitente, v.cod_part, trim(v.modelo), v.cod_sit, v.serie,
            v.numero_documento, v.data_emissao, v.data_saida_entrada, v.valor_total, v.chave_acesso
)
SELECT /*PRG# 8794*/
       'D500' reg,
       d.tipo_documento ind_oper,
       d.emitente ind_emit,
       d.cod_part,
       d.modelo cod_mod,
       d.cod_sit,
       vorta_fis.efd_codigo(d.serie, 4, 'SER do registro D500') ser,
       ' ' sub,
       vorta_fis.efd_codigo(d.numero_documento::text, 9, 'NUM_DOC do registro D500') num_doc,
       to_char(d.data_emissao, 'DDMMYYYY') dt_doc,
       to_char(d.data_saida_entrada, 'DDMMYYYY') dt_a_p,
       vorta_fis.efd_valor_cortado(coalesce(d.valor_total, 0)) vl_doc,
       vorta_fis.efd_valor_cortado(d.desconto) vl_desc,
       vorta_fis.efd_valor_cortado(d.valor_total) vl_serv,
       '0' vl_serv_nt,
       '0' vl_terc,
       '0' vl_da,
       vorta_fis.efd_valor_cortado(CASE WHEN d.cod_sit = '02' THEN 0 ELSE d.bc_icms END) vl_bc_icms,
       vorta_fis.efd_valor_cortado(CASE WHEN d.cod_sit = '02' THEN 0 ELSE d.icms END) vl_icms,
       inf.cod_inf,
       vorta_fis.efd_valor_cortado(d.pis) vl_pis,
       vorta_fis.efd_valor_cortado(d.cofins) vl_cofins,
       CASE WHEN NOT vorta_fis.efd_d500_chave_documento(:DATA_INICIAL, :LAYOUT) THEN '#FIM#'
            WHEN d.modelo IN ('55', '62') THEN coalesce(vorta_fis.efd_codigo(d.chave_acesso, 44, 'CHV_DOC_E do registro D500'), ' ')
            ELSE ' ' END chv_doc_e,
       '#FIM#' delimitador_fim,
       d.id_nota_fiscal chave1
  FROM doc d
  LEFT JOIN pg_temp.efd_informacao inf
    ON inf.id_nota_fiscal = d.id_nota_fiscal
   AND inf.estabelecimento = :CODIGO_EMPRESA
 ORDER BY d.id_nota_fiscal
