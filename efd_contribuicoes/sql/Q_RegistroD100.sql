-- Transport documents received by the establishment (layout 006: by every
-- company with its CNPJ) that give credit, one line each, in document order,
-- the order their children are read in. After "#FIM#": the document.
WITH doc AS (
  SELECT v.id_nota_fiscal, v.emitente, v.cod_part, trim(v.modelo) modelo, v.cod_sit, v.serie, v.numero_documento,
         v.chave_acesso, v.data_emissao, v.data_saida_entrada, v.valor_total, v.ind_frt, v.modalidade_frete,
         sum(coalesce(v.valor_desconto, 0)) desconto, sum(coalesce(v.base_calculo_icms, 0)) bc_icms,
         sum(coalesce(v.valor_icms, 0)) icms, sum(coalesce(v.vl_nt, 0)) vl_nt, max(v.cod_cta_item) cod_cta
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'D100' AND v.tipo_nota = 'E'
   GROUP BY v.id_nota_fiscal, v.emitente, v.cod_part, trim(v.modelo), v.cod_sit, v.serie, v.numero_documento,
            v.chave_acesso, v.data_emissao, v.data_saida_entrada, v.valor_total, v.ind_frt, v.modalidade_frete
)
SELECT /*PRG# 8794*/
       'D100' reg,
       '0' ind_oper,
       d.emitente ind_emit,
       d.cod_part,
       CASE WHEN d.modelo IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57')
                 OR (:LAYOUT >= 4 AND d.modelo IN ('63', '67')) THEN d.modelo
            ELSE '08' END cod_mod,
       d.cod_sit,
       vorta_fis.efd_codigo(d.serie, 4, 'SER do registro D100') ser,
       ' ' sub,
       vorta_fis.efd_codigo(d.numero_documento::text, 9, 'NUM_DOC do registro D100') num_doc,
       CASE WHEN CAST(:DATA_INICIAL AS date) >= DATE '2012-04-01' THEN coalesce(vorta_fis.efd_codigo(d.chave_acesso, 44, 'CHV_CTE do registro D100'), ' ') ELSE ' ' END chv_cte,
       to_char(d.data_emissao, 'DDMMYYYY') dt_doc,
       to_char(d.data_saida_entrada, 'DDMMYYYY') dt_a_p,
       ' ' tp_cte,
       ' ' chv_cte_ref,
       vorta_fis.efd_valor_cortado(d.valor_total) vl_doc,
       vorta_fis.efd_valor_cortado(d.desconto) vl_desc,
       CASE WHEN :LAYOUT <= 2 THEN d.ind_frt::text
            WHEN d.modalidade_frete = 2 THEN '1'
            ELSE d.modalidade_frete::text END ind_frt,
       vorta_fis.efd_valor_cortado(d.valor_total) vl_serv,
       vorta_fis.efd_valor_cortado(d.bc_icms) vl_bc_icms,
       vorta_fis.efd_valor_cortado(d.icms) vl_icms,
       vorta_fis.efd_valor_cortado(d.vl_nt) vl_nt,
       ' ' cod_inf,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN d.cod_cta ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       d.id_nota_fiscal chave1
  FROM doc d
 ORDER BY d.id_nota_fiscal
