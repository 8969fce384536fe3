SELECT /*PRG# 8794*/ nfs.*,
       coalesce(to_char((SELECT n.codigo_natureza_receita
                           FROM vorta_fis.natureza_receita_pis_cofins n
                          WHERE n.id_natureza_receita_pis_cofins =
                                coalesce(nfs.id_natureza_receita_pis_cofins,
                                         (SELECT max(pc.id_natureza_receita_pis_cofins)
                                            FROM vorta_fis.classificacao_fiscal_pc pc
                                           WHERE pc.id_classificacao_fiscal = cf.id_classificacao_fiscal
                                             AND trunc(pc.codigo_natureza_operacao, 2) = nfs.cfop),
                                         cf.id_natureza_receita_pis_cofins)
                          ORDER BY n.id_natureza_receita_pis_cofins
                          LIMIT 1), 'FM000'), ' ') natnt,
       coalesce((SELECT cc.conta::text
                   FROM vorta_fis.conta_contabil cc
                  WHERE cc.codigo_empresa = nfs.codigo_empresa
                    AND cc.classificacao = nfs.cod_cta_item
                  LIMIT 1), ' ') conta_contabil,
       CASE WHEN nfs.simples_nacional = 1 THEN 'Sim' ELSE 'Não' END simples_nacional1,
       iv.versao_registro
  FROM vorta_fis.v_nota_saida_pis_cofins nfs
  LEFT JOIN vorta_nfe.item_nota iv ON iv.id_item_nota = nfs.id_item_nota
  LEFT JOIN vorta_mat.material m ON m.codigo_material = nfs.codigo_material
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 0) = 1
  LEFT JOIN vorta_fis.classificacao_fiscal cf
         ON cf.id_classificacao_fiscal = coalesce(p.id_classificacao_fiscal, m.id_classificacao_fiscal)
 -- the scope as an array: the notes are found by company and date through
 -- the index before any per-note work
 WHERE nfs.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:codigo_empresa AS integer)) e))
   AND nfs.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
 ORDER BY nfs.codigo_empresa, nfs.data_emissao, nfs.numero_documento, nfs.data_saida_entrada, nfs.id_item_nota
