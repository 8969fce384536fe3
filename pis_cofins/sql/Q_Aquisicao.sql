SELECT /*PRG# 8794*/ t.*,
       (SELECT v.versao_registro FROM vorta_fis.pc_aquisicao_bem v WHERE v.id_pc_aquisicao_bem = t.id_pc_aquisicao_bem) versao_registro,
       coalesce(t.base_pis_mi, 0) + coalesce(t.base_pis_nt, 0) + coalesce(t.base_pis_ex, 0) base_credito_pis,
       coalesce(t.valor_pis_mi, 0) + coalesce(t.valor_pis_nt, 0) + coalesce(t.valor_pis_ex, 0) valor_credito_pis,
       coalesce(t.base_cofins_mi, 0) + coalesce(t.base_cofins_nt, 0) + coalesce(t.base_cofins_ex, 0) base_credito_cofins,
       coalesce(t.valor_cofins_mi, 0) + coalesce(t.valor_cofins_nt, 0) + coalesce(t.valor_cofins_ex, 0) valor_credito_cofins
  FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_aquisicao_bem(CAST(:id_apuracao_pis_cofins AS integer),
         :percentual_nt, :percentual_mi, :percentual_ex, :percentual_nt_cp, :percentual_mi_cp, :percentual_ex_cp) t
 ORDER BY t.codigo_empresa
