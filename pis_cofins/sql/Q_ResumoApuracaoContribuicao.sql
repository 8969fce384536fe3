WITH periodo AS (
  SELECT coalesce(a.codigo_incidencia_tributaria, 1) regime
    FROM vorta_fis.apuracao_pis_cofins a
   WHERE a.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
),
-- The documents are those the run read (their fingerprint) once the period is
-- run: a note changed since then does not change what the run found.
documentos AS MATERIALIZED (
  SELECT d.*
    FROM vorta_fis.apuracao_pis_cofins_documentos_apurados(CAST(:id_apuracao_pis_cofins AS integer),
           CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date)) d
),
-- The contribution's sources, each under the code of its tax situation and
-- rate in the period's regime (vorta_fis.codigo_contribuicao), as the run
-- groups them: the row's code is its PIS code (its COFINS code when it bears
-- no PIS), and the COFINS code, when it differs, splits the row.
fontes AS (
  SELECT 0 seq, v.cst_pis cst, v.aliquota_pis, v.aliquota_cofins,
         CASE WHEN v.aliquota_pis > 0
              THEN vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 3, v.cst_pis, v.aliquota_pis)
              ELSE vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 4, v.cst_cofins, v.aliquota_cofins)
         END codigo_contribuicao,
         vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 4, v.cst_cofins, v.aliquota_cofins)
           codigo_contribuicao_cofins,
         v.valor_contabil receita, v.total_rateio rateio,
         v.base_pis base_calculo_pis, v.valor_pis contribuicao_pis, v.base_cofins base_calculo_cofins,
         v.valor_cofins contribuicao_cofins
    FROM documentos v
   WHERE v.fonte = 'S'
     AND (v.aliquota_pis > 0 OR v.aliquota_cofins > 0)
     AND v.classe IN ('EX', 'MI', 'NT')
  UNION ALL
  SELECT 0, o.cst_pis, o.aliquota_pis, o.aliquota_cofins,
         CASE WHEN o.aliquota_pis > 0
              THEN vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 3, o.cst_pis, o.aliquota_pis)
              ELSE vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 4, o.cst_cofins, o.aliquota_cofins)
         END,
         vorta_fis.codigo_contribuicao((SELECT regime FROM periodo), 4, o.cst_cofins, o.aliquota_cofins),
         o.valor_operacao, 0, o.base_calculo_pis, o.valor_pis, o.base_calculo_cofins, o.valor_cofins
    FROM vorta_fis.pc_outras_contribuicoes o
   WHERE o.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
     AND (o.aliquota_pis > 0 OR o.aliquota_cofins > 0)
  UNION ALL
  SELECT 1, CASE WHEN a.tipo_ajuste = 1 THEN ' +' ELSE ' -' END, 0, 0, coalesce(a.codigo_contribuicao, 1),
         coalesce(a.codigo_contribuicao, 1),
         0, 0, 0,
         CASE WHEN a.codigo_tipo_imposto = 3 THEN CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END ELSE 0 END,
         0,
         CASE WHEN a.codigo_tipo_imposto = 4 THEN CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END ELSE 0 END
    FROM vorta_fis.pc_ajuste_contribuicao a
   WHERE a.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
  UNION ALL
  SELECT 1, ' -', 0, 0, 51, 51, 0, 0, 0, -sum(v.valor_pis), 0, -sum(v.valor_cofins)
    FROM documentos v
   WHERE (SELECT regime FROM periodo) = 2
     AND v.fonte = 'E' AND v.devolucao = 1
     AND (v.valor_pis > 0 OR v.valor_cofins > 0)
  HAVING count(*) > 0
),
grupos AS (
  SELECT f.seq, f.cst, f.aliquota_pis, f.aliquota_cofins, f.codigo_contribuicao, f.codigo_contribuicao_cofins,
         CASE f.cst WHEN ' +' THEN 'Ajustes (Acréscimos)' WHEN ' -' THEN 'Ajustes (Reduções)' ELSE st.descricao END descricao,
         sum(f.receita) receita, sum(f.rateio) rateio,
         sum(f.base_calculo_pis) base_calculo_pis, sum(f.contribuicao_pis) contribuicao_pis,
         sum(f.base_calculo_cofins) base_calculo_cofins, sum(f.contribuicao_cofins) contribuicao_cofins
    FROM fontes f
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = f.cst
   GROUP BY f.seq, f.cst, f.aliquota_pis, f.aliquota_cofins, f.codigo_contribuicao, f.codigo_contribuicao_cofins, 7
),
ajustes AS (
  SELECT g.*,
         coalesce((SELECT sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END)
                     FROM vorta_fis.pc_ajuste_contribuicao_bc b
                    WHERE b.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
                      AND b.codigo_tipo_imposto = 3
                      AND b.codigo_contribuicao = g.codigo_contribuicao
                      AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota_pis)
                      AND lpad(b.cst, 2, '0') = g.cst), 0) base_ajustes_pis,
         coalesce((SELECT sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END)
                     FROM vorta_fis.pc_ajuste_contribuicao_bc b
                    WHERE b.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
                      AND b.codigo_tipo_imposto = 4
                      AND b.codigo_contribuicao = g.codigo_contribuicao_cofins
                      AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota_cofins)
                      AND lpad(b.cst, 2, '0') = g.cst), 0) base_ajustes_cofins
    FROM grupos g
)
SELECT /*PRG# 8794*/ a.seq, a.cst cst_pis, a.descricao, a.codigo_contribuicao, a.receita, a.rateio,
       a.base_calculo_pis, a.base_ajustes_pis, a.base_calculo_pis + a.base_ajustes_pis base_ajustada_pis, a.aliquota_pis,
       -- a group's contribution is its base (adjusted) times its rate, rounded once,
       -- as the run stores it; the adjustment rows carry their own amounts
       CASE WHEN a.seq = 0 THEN round((a.base_calculo_pis + a.base_ajustes_pis) * a.aliquota_pis / 100, 2)
            ELSE a.contribuicao_pis END contribuicao_pis,
       a.base_calculo_cofins, a.base_ajustes_cofins, a.base_calculo_cofins + a.base_ajustes_cofins base_ajustada_cofins,
       a.aliquota_cofins,
       CASE WHEN a.seq = 0 THEN round((a.base_calculo_cofins + a.base_ajustes_cofins) * a.aliquota_cofins / 100, 2)
            ELSE a.contribuicao_cofins END contribuicao_cofins
  FROM ajustes a
 ORDER BY a.seq, a.cst, a.aliquota_pis, a.aliquota_cofins
