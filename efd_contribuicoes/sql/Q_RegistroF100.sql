-- Other operations of the assessment period that generate contribution
-- (chave1 0) or credit (chave1 1), of the establishment (layout 006: of
-- every company with its CNPJ; company 0: of every company), each with its
-- operation type (a row without one is left out) and, from layout 003, its
-- account and cost object. In key order, the order F111 is read in.
WITH op AS (
  SELECT 0 chave1, o.id_pc_outras_contribuicoes chave2, o.codigo_empresa, o.id_operacao_pis_cofins, o.id_entidade,
         o.data, o.valor_operacao, o.cst_pis, o.base_calculo_pis, o.aliquota_pis, o.valor_pis, o.cst_cofins,
         o.base_calculo_cofins, o.aliquota_cofins, o.valor_cofins, NULL::integer codigo_base_credito,
         NULL::smallint origem_credito, o.descricao, o.codigo_conta_contabil, o.codigo_objeto_custo
    FROM vorta_fis.pc_outras_contribuicoes o
   WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
  UNION ALL
  SELECT 1, o.id_pc_outros_creditos, o.codigo_empresa, o.id_operacao_pis_cofins, o.id_entidade,
         o.data, o.valor_operacao, o.cst_pis, o.base_calculo_pis, o.aliquota_pis, o.valor_pis, o.cst_cofins,
         o.base_calculo_cofins, o.aliquota_cofins, o.valor_cofins, o.codigo_base_credito,
         o.origem_credito, o.descricao, o.codigo_conta_contabil, o.codigo_objeto_custo
    FROM vorta_fis.pc_outros_creditos o
   WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
)
SELECT /*PRG# 8794*/
       'F100' reg,
       CASE WHEN o.chave1 = 1 THEN '0'
            WHEN o.cst_pis IN ('01', '02', '03', '05') THEN '1'
            WHEN o.cst_pis IN ('04', '06', '07', '08', '09', '49', '99') THEN '2' END ind_oper,
       o.id_entidade cod_part,
       'O' || o.id_operacao_pis_cofins cod_item,
       to_char(o.data, 'DDMMYYYY') dt_oper,
       vorta_fis.efd_valor_cortado(o.valor_operacao) vl_oper,
       o.cst_pis,
       vorta_fis.efd_valor_cortado(o.base_calculo_pis) vl_bc_pis,
       o.aliquota_pis aliq_pis,
       vorta_fis.efd_valor_cortado(o.valor_pis) vl_pis,
       o.cst_cofins,
       vorta_fis.efd_valor_cortado(o.base_calculo_cofins) vl_bc_cofins,
       o.aliquota_cofins aliq_cofins,
       vorta_fis.efd_valor_cortado(o.valor_cofins) vl_cofins,
       CASE WHEN o.chave1 = 0 THEN ' ' ELSE coalesce(lpad(o.codigo_base_credito::text, 2, '0'), ' ') END nat_bc_cred,
       CASE WHEN o.chave1 = 0 THEN ' ' ELSE coalesce(o.origem_credito::text, ' ') END ind_orig_cred,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN trim(c.classificacao) ELSE ' ' END cod_cta,
       CASE WHEN :LAYOUT <= 2 THEN ' ' ELSE o.codigo_objeto_custo::text END cod_ccus,
       o.descricao desc_doc_oper,
       '#FIM#' delimitador_fim,
       o.chave1,
       o.chave2
  FROM op o
  JOIN vorta_fis.operacao_pis_cofins t ON t.id_operacao_pis_cofins = o.id_operacao_pis_cofins
  LEFT JOIN vorta_fis.conta_contabil c ON c.codigo_conta_contabil = o.codigo_conta_contabil
 WHERE vorta_fis.efd_empresa_bloco_f(o.codigo_empresa, :CODIGO_EMPRESA, :LAYOUT)
 ORDER BY o.chave1, o.chave2
