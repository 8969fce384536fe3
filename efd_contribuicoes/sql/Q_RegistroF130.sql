-- Credits on the acquisition value of fixed assets of the assessment period,
-- of the establishment (layout 006: of every company with its CNPJ; company
-- 0: of every company), from layout 003 with account and cost object. In key
-- order, the order F139 is read in.
SELECT /*PRG# 8794*/
       'F130' reg,
       to_char(b.codigo_base_credito, 'FM00') nat_bc_cred,
       to_char(b.identificacao_bem, 'FM00') ident_bem_imob,
       b.origem ind_orig_cred,
       b.indicador_utilizacao ind_util_bem_imob,
       to_char(b.data_operacao, 'MMYYYY') mes_oper_aquis,
       vorta_fis.efd_valor_cortado(b.valor_operacao) vl_oper_aquis,
       vorta_fis.efd_valor_cortado(b.valor_encargo_deduzir) parc_oper_nao_bc_cred,
       vorta_fis.efd_valor_cortado(b.base_calculo_credito) vl_bc_cred,
       b.numero_parcelas ind_nr_parc,
       b.cst_pis,
       vorta_fis.efd_valor_cortado(b.base_calculo_pis) vl_bc_pis,
       vorta_fis.efd_aliquota_curta(b.aliquota_pis) aliq_pis,
       vorta_fis.efd_valor_cortado(b.valor_pis) vl_pis,
       b.cst_cofins,
       vorta_fis.efd_valor_cortado(b.base_calculo_cofins) vl_bc_cofins,
       vorta_fis.efd_aliquota_curta(b.aliquota_cofins) aliq_cofins,
       vorta_fis.efd_valor_cortado(b.valor_cofins) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN trim(c.classificacao) ELSE ' ' END cod_cta,
       CASE WHEN :LAYOUT <= 2 THEN ' ' ELSE b.codigo_objeto_custo::text END cod_ccus,
       b.descricao_bem desc_bem_imob,
       '#FIM#' delimitador_fim,
       b.id_pc_aquisicao_bem chave1
  FROM vorta_fis.pc_aquisicao_bem b
  LEFT JOIN vorta_fis.conta_contabil c ON c.codigo_conta_contabil = b.codigo_conta_contabil
 WHERE b.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
   AND vorta_fis.efd_empresa_bloco_f(b.codigo_empresa, :CODIGO_EMPRESA, :LAYOUT)
 ORDER BY b.id_pc_aquisicao_bem
