SELECT /*PRG# 8847*/ c.codigo_tipo_imposto, ti.descricao desc_tipo_imposto, c.codigo_tipo_receita,
       CASE c.codigo_tipo_receita WHEN 1 THEN 'MI' WHEN 2 THEN 'NT' ELSE 'EX' END receita,
       c.codigo_tipo_credito, tc.descricao desc_tipo_credito, t.apuracao, t.credito_disponivel, t.utilizado_anteriormente,
       t.credito_disponivel - t.utilizado_anteriormente - t.utilizado_posteriormente saldo,
       CASE WHEN t.credito_utilizado > 0 THEN 1 ELSE 0 END utilizar,
       t.credito_utilizado,
       t.credito_disponivel - t.utilizado_anteriormente - t.credito_utilizado saldo_final,
       c.id_pc_apuracao_credito, t.id_pc_utilizacao_credito, t.usos_lidos
  FROM (SELECT c.id_pc_apuracao_credito,
               coalesce(c.periodo_apuracao, a.data_final) apuracao,
               -- the credits of the period lose their refund and compensation requests;
               -- earlier credits count them among the uses before or after the period
               coalesce(c.valor_credito_disponivel, 0)
                 - CASE WHEN CAST(:TIPO_PERIODO AS integer) = 1
                        THEN coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.tipo_utilizacao IN ('PER', 'DCOMP')), 0)
                        ELSE 0 END credito_disponivel,
               CASE WHEN CAST(:TIPO_PERIODO AS integer) = 1 THEN 0
                    ELSE coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao < CAST(:DATA_INICIAL AS date)), 0)
               END utilizado_anteriormente,
               -- deductions of later periods are theirs, never this period's
               coalesce(sum(u.valor_credito_utilizado) FILTER (
                 WHERE u.periodo_utilizacao > CAST(:DATA_FINAL AS date)
                   AND (CAST(:TIPO_PERIODO AS integer) = 0 OR u.tipo_utilizacao = 'DESC')), 0) utilizado_posteriormente,
               coalesce(sum(u.valor_credito_utilizado) FILTER (
                 WHERE u.tipo_utilizacao = 'DESC'
                   AND u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)), 0) credito_utilizado,
               coalesce(max(u.id_pc_utilizacao_credito) FILTER (
                 WHERE u.tipo_utilizacao = 'DESC'
                   AND u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)), 0) id_pc_utilizacao_credito,
               -- the period's own deductions as read (id:version), which the save replaces
               coalesce(string_agg(u.id_pc_utilizacao_credito || ':' || u.versao_registro, ',' ORDER BY u.id_pc_utilizacao_credito)
                 FILTER (WHERE u.tipo_utilizacao = 'DESC'
                   AND u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)), '') usos_lidos
          FROM vorta_fis.pc_apuracao_credito c
          LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
          LEFT JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
         WHERE c.codigo_tipo_imposto = CAST(:CODIGO_TIPO_IMPOSTO AS integer)
           AND coalesce(a.codigo_empresa, c.codigo_empresa) IN
               (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e)
           AND CASE WHEN CAST(:TIPO_PERIODO AS integer) = 1
                    THEN a.id_apuracao_pis_cofins IS NOT NULL
                         AND coalesce(c.periodo_apuracao, a.data_inicial) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                    ELSE coalesce(c.periodo_apuracao, a.data_inicial) < CAST(:DATA_INICIAL AS date) END
         GROUP BY c.id_pc_apuracao_credito, c.periodo_apuracao, a.data_final, c.valor_credito_disponivel) t
  JOIN vorta_fis.pc_apuracao_credito c ON c.id_pc_apuracao_credito = t.id_pc_apuracao_credito
  JOIN vorta_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = c.codigo_tipo_imposto
  JOIN vorta_fis.tipo_credito_pis_cofins tc ON tc.codigo_credito = c.codigo_tipo_credito
 WHERE t.credito_disponivel - t.utilizado_anteriormente - t.utilizado_posteriormente > 0
 ORDER BY c.codigo_tipo_receita, c.codigo_tipo_credito, t.apuracao, c.id_pc_apuracao_credito
