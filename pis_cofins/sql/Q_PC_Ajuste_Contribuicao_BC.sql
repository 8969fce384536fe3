SELECT b.id_pc_ajuste_contribuicao_bc, b.id_apuracao_pis_cofins, b.codigo_contribuicao, b.codigo_tipo_imposto,
       b.tipo_ajuste, b.codigo_ajuste, b.numero_documento, b.data, b.valor, b.descricao_ajuste, b.cst,
       coalesce(b.aliquota, 0) aliquota, b.codigo_conta_contabil, cc.conta, cc.descricao desc_conta_contabil,
       ti.descricao desc_tipo_imposto,
       CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE 0 END valor_acrescimo,
       CASE WHEN b.tipo_ajuste = 0 THEN b.valor ELSE 0 END valor_reducao,
       CASE WHEN b.tipo_ajuste = 0 THEN 'Redução' ELSE 'Acréscimo' END desc_tipo_ajuste,
       CASE b.codigo_contribuicao
            WHEN 1 THEN '01 - Contribuição não-cumulativa apurada a alíquota básica'
            WHEN 2 THEN '02 - Contribuição não-cumulativa apurada a alíquotas diferenciadas'
            WHEN 51 THEN '51 - Contribuição cumulativa apurada a alíquota básica' END desc_tipo_contribuicao,
       b.usuario_criacao, b.data_criacao, b.usuario_alteracao, b.data_alteracao,
       b.usuario_criacao || ' - ' || to_char(b.data_criacao, 'dd/mm/yyyy hh24:mi') criacao,
       b.usuario_alteracao || ' - ' || to_char(b.data_alteracao, 'dd/mm/yyyy hh24:mi') alteracao,
       b.versao_registro
  FROM vorta_fis.pc_ajuste_contribuicao_bc b
  JOIN vorta_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = b.codigo_tipo_imposto
  LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = b.codigo_conta_contabil
 WHERE b.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
 ORDER BY b.id_pc_ajuste_contribuicao_bc
