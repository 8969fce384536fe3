SELECT /*PRG# 8794*/ o.*,
       o.usuario_criacao || ' - ' || to_char(o.data_criacao, 'DD/MM/YYYY HH24:MI') criacao,
       o.usuario_alteracao || ' - ' || to_char(o.data_alteracao, 'DD/MM/YYYY HH24:MI') alteracao,
       op.descricao descricao_operacao_pis_cofins, e.nome razao_social, st.descricao descricao_situacao_pis_cofins,
       cc.descricao desc_conta_contabil, cc.conta, oc.descricao desc_objeto_custo,
       CASE WHEN o.tipo_contribuicao = 1 THEN 'Contribuição Exclusivamente a Alíquota Básica'
            ELSE 'Contribuição a Alíquotas Específicas' END desc_tipo_contribuicao
  FROM vorta_fis.pc_outras_contribuicoes o
  JOIN vorta_fis.operacao_pis_cofins op ON op.id_operacao_pis_cofins = o.id_operacao_pis_cofins
  JOIN vorta_ven.entidade e ON e.id_entidade = o.id_entidade
  JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = o.cst_pis
  LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = o.codigo_conta_contabil
  LEFT JOIN vorta_ger.objeto_custo oc ON oc.codigo_objeto_custo = o.codigo_objeto_custo
 WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
 ORDER BY o.id_pc_outras_contribuicoes
