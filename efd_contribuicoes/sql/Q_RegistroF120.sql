-- Credits on the depreciation of fixed assets of the assessment period, of
-- the establishment (layout 006: of every company with its CNPJ; company 0:
-- of every company), from layout 003 with account and cost object. Layout 006
-- writes the PIS and COFINS bases and values as the sums of the MI, NT and EX
-- parts the assessment run kept; the operation value is the depreciation's
-- in every layout. In key order, the order F129 is read in.
SELECT /*PRG# 8794*/
       'F120' reg,
       to_char(d.codigo_base_credito, 'FM00') nat_bc_cred,
       to_char(d.identificacao_bem, 'FM00') ident_bem_imob,
       d.origem ind_orig_cred,
       d.indicador_utilizacao ind_util_bem_imob,
       vorta_fis.efd_valor_cortado(d.valor_operacao) vl_oper_dep,
       vorta_fis.efd_valor_cortado(d.valor_encargo_deduzir) parc_oper_nao_bc_cred,
       d.cst_pis,
       vorta_fis.efd_valor_cortado(CASE WHEN :LAYOUT >= 6
            THEN coalesce(d.base_pis_mi, 0) + coalesce(d.base_pis_nt, 0) + coalesce(d.base_pis_ex, 0)
            ELSE d.base_calculo_pis END) vl_bc_pis,
       vorta_fis.efd_aliquota_curta(d.aliquota_pis) aliq_pis,
       vorta_fis.efd_valor_cortado(CASE WHEN :LAYOUT >= 6
            THEN coalesce(d.valor_pis_mi, 0) + coalesce(d.valor_pis_nt, 0) + coalesce(d.valor_pis_ex, 0)
            ELSE d.valor_pis END) vl_pis,
       d.cst_cofins,
       vorta_fis.efd_valor_cortado(CASE WHEN :LAYOUT >= 6
            THEN coalesce(d.base_cofins_mi, 0) + coalesce(d.base_cofins_nt, 0) + coalesce(d.base_cofins_ex, 0)
            ELSE d.base_calculo_cofins END) vl_bc_cofins,
       vorta_fis.efd_aliquota_curta(d.aliquota_cofins) aliq_cofins,
       vorta_fis.efd_valor_cortado(CASE WHEN :LAYOUT >= 6
            THEN coalesce(d.valor_cofins_mi, 0) + coalesce(d.valor_cofins_nt, 0) + coalesce(d.valor_cofins_ex, 0)
            ELSE d.valor_cofins END) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN trim(c.classificacao) ELSE ' ' END cod_cta,
       CASE WHEN :LAYOUT <= 2 THEN ' ' ELSE d.codigo_objeto_custo::text END cod_ccus,
       d.descricao_bem desc_bem_imob,
       '#FIM#' delimitador_fim,
       d.id_pc_depreciacao chave1
  FROM vorta_fis.pc_depreciacao d
  LEFT JOIN vorta_fis.conta_contabil c ON c.codigo_conta_contabil = d.codigo_conta_contabil
 WHERE d.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
   AND vorta_fis.efd_empresa_bloco_f(d.codigo_empresa, :CODIGO_EMPRESA, :LAYOUT)
 ORDER BY d.id_pc_depreciacao
