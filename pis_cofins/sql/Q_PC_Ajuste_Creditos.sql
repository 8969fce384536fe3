SELECT ac.*, tc.descricao desc_tipo_credito, aj.descricao desc_ajuste, ti.descricao desc_tipo_imposto,
       cc.conta conta_contabil, cc.descricao descricao_conta_contabil,
       ac.origem_credito || ' - ' || CASE ac.origem_credito WHEN 0 THEN 'Operações próprias'
                                      ELSE 'Evento de incorporação, cisão ou fusão' END desc_origem_credito,
       CASE ac.codigo_tipo_receita WHEN 1 THEN 'MI' WHEN 2 THEN 'NT' ELSE 'EX' END desc_receita,
       CASE WHEN ac.tipo_ajuste = 0 THEN 'Redução' ELSE 'Acréscimo' END desc_tipo_ajuste,
       ac.usuario_criacao || ' - ' || to_char(ac.data_criacao, 'dd/mm/yyyy hh24:mi') criacao,
       ac.usuario_alteracao || ' - ' || to_char(ac.data_alteracao, 'dd/mm/yyyy hh24:mi') alteracao
  FROM vorta_fis.pc_ajuste_credito ac
  JOIN vorta_fis.tipo_credito_pis_cofins tc ON tc.codigo_credito = ac.codigo_tipo_credito
  LEFT JOIN vorta_fis.ajuste_pis_cofins aj ON aj.codigo_ajuste = ac.codigo_ajuste
  JOIN vorta_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = ac.codigo_tipo_imposto
  LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = ac.codigo_conta_contabil
 WHERE ac.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
 ORDER BY ac.id_pc_ajuste_credito
