-- Closing summary of a period: contribution, credits used and amounts due.
WITH escopo AS (
  SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e
),
parametros AS (
  SELECT coalesce(CAST(:CODIGO_INCIDENCIA_TRIBUTARIA AS integer), 1) regime,
         CAST(:DATA_INICIAL AS date) inicio, CAST(:DATA_FINAL AS date) fim,
         CAST(:ID_APURACAO_PIS_COFINS AS integer) id
),
-- Contribution groups: output items of the period plus other contribution operations.
fontes AS (
  SELECT v.cst_pis cst, v.aliquota_pis, v.aliquota_cofins,
         CASE WHEN p.regime = 2 THEN 51 ELSE 1 END codigo_contribuicao,
         v.base_calculo_pis, v.valor_pis, v.base_calculo_cofins, v.valor_cofins
    FROM vorta_fis.v_nota_saida_pis_cofins v, parametros p
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM escopo)
     AND v.data_emissao BETWEEN p.inicio AND p.fim
     AND v.rateio_credito IN ('EX', 'MI', 'NT')
  UNION ALL
  SELECT o.cst_pis, o.aliquota_pis, o.aliquota_cofins, o.tipo_contribuicao,
         o.base_calculo_pis, o.valor_pis, o.base_calculo_cofins, o.valor_cofins
    FROM vorta_fis.pc_outras_contribuicoes o, parametros p
   WHERE o.id_apuracao_pis_cofins = p.id
     AND (o.aliquota_pis > 0 OR o.aliquota_cofins > 0)
),
grupos AS (
  SELECT f.codigo_contribuicao, f.aliquota_pis, f.aliquota_cofins,
         coalesce(sum(f.base_calculo_pis), 0) base_pis, coalesce(sum(f.valor_pis), 0) valor_pis,
         coalesce(sum(f.base_calculo_cofins), 0) base_cofins, coalesce(sum(f.valor_cofins), 0) valor_cofins
    FROM fontes f
   GROUP BY f.cst, f.aliquota_pis, f.aliquota_cofins, f.codigo_contribuicao
),
-- Base adjustments join every group of their tax and contribution code whose
-- rate they name (a rate of 0 or none joins every rate).
grupos_ajustados AS (
  SELECT g.*,
         coalesce((SELECT sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END)
                     FROM vorta_fis.pc_ajuste_contribuicao_bc b, parametros p
                    WHERE b.id_apuracao_pis_cofins = p.id AND b.codigo_tipo_imposto = 3
                      AND b.codigo_contribuicao = g.codigo_contribuicao
                      AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota_pis)), 0) ajuste_pis,
         coalesce((SELECT sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END)
                     FROM vorta_fis.pc_ajuste_contribuicao_bc b, parametros p
                    WHERE b.id_apuracao_pis_cofins = p.id AND b.codigo_tipo_imposto = 4
                      AND b.codigo_contribuicao = g.codigo_contribuicao
                      AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota_cofins)), 0) ajuste_cofins
    FROM grupos g
),
contribuicao AS (
  SELECT coalesce(sum(CASE WHEN g.ajuste_pis <> 0 THEN round((g.base_pis + g.ajuste_pis) * g.aliquota_pis / 100, 2)
                           ELSE g.valor_pis END), 0) pis,
         coalesce(sum(CASE WHEN g.ajuste_cofins <> 0 THEN round((g.base_cofins + g.ajuste_cofins) * g.aliquota_cofins / 100, 2)
                           ELSE g.valor_cofins END), 0) cofins
    FROM grupos_ajustados g
),
-- Increases and reductions of the contribution; in the cumulative regime the
-- taxes of sales returns are reductions too.
ajustes AS (
  SELECT coalesce(sum(CASE WHEN a.codigo_tipo_imposto = 3 THEN CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END END), 0) pis,
         coalesce(sum(CASE WHEN a.codigo_tipo_imposto = 4 THEN CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END END), 0) cofins
    FROM vorta_fis.pc_ajuste_contribuicao a, parametros p
   WHERE a.id_apuracao_pis_cofins = p.id
),
devolucoes AS (
  SELECT coalesce(sum(v.valor_pis) FILTER (WHERE v.valor_pis > 0), 0) pis,
         coalesce(sum(v.valor_cofins) FILTER (WHERE v.valor_cofins > 0), 0) cofins
    FROM vorta_fis.v_nota_entrada_pis_cofins v, parametros p
   WHERE p.regime = 2
     AND v.codigo_empresa IN (SELECT codigo_empresa FROM escopo)
     AND v.nota_devolucao = 1
     AND v.data_saida_entrada BETWEEN p.inicio AND p.fim
),
cont AS (
  SELECT c.pis + a.pis - d.pis pis, c.cofins + a.cofins - d.cofins cofins
    FROM contribuicao c, ajustes a, devolucoes d
),
-- Uses, within the period, of credits built up by this period (CP).
usos_periodo AS (
  SELECT u.valor_credito_utilizado, u.tipo_utilizacao, c.codigo_tipo_imposto
    FROM vorta_fis.pc_utilizacao_credito u
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_pc_apuracao_credito = u.id_pc_apuracao_credito
    JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins,
         parametros p
   WHERE a.id_apuracao_pis_cofins = p.id
     AND a.codigo_empresa IN (SELECT codigo_empresa FROM escopo)
     AND u.periodo_utilizacao BETWEEN p.inicio AND p.fim
),
-- Uses, within the period, of credits of earlier periods (CPA). A group of
-- credits with one available value whose uses pass it is left out.
usos_anteriores AS (
  SELECT u.valor_credito_utilizado, u.tipo_utilizacao, c.codigo_tipo_imposto, c.valor_credito_disponivel
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
    JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito,
         parametros p
   WHERE coalesce(c.periodo_apuracao, a.data_inicial) < p.inicio
     AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT codigo_empresa FROM escopo)
     AND u.periodo_utilizacao BETWEEN p.inicio AND p.fim
),
grupos_anteriores AS (
  SELECT (u.tipo_utilizacao IN ('PER', 'DCOMP')) pedido,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.codigo_tipo_imposto = 3), 0) pis,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.codigo_tipo_imposto = 4), 0) cofins,
         u.valor_credito_disponivel
    FROM usos_anteriores u
   GROUP BY 1, u.valor_credito_disponivel
),
creditos AS (
  SELECT coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                    WHERE codigo_tipo_imposto = 3 AND tipo_utilizacao NOT IN ('PER', 'DCOMP')), 0) cp_pis,
         coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                    WHERE codigo_tipo_imposto = 4 AND tipo_utilizacao NOT IN ('PER', 'DCOMP')), 0) cp_cofins,
         coalesce((SELECT sum(pis) FROM grupos_anteriores
                    WHERE NOT pedido AND pis <= valor_credito_disponivel AND cofins <= valor_credito_disponivel), 0) cpa_pis,
         coalesce((SELECT sum(cofins) FROM grupos_anteriores
                    WHERE NOT pedido AND pis <= valor_credito_disponivel AND cofins <= valor_credito_disponivel), 0) cpa_cofins,
         coalesce((SELECT sum(pis) FROM grupos_anteriores
                    WHERE pedido AND pis <= valor_credito_disponivel AND cofins <= valor_credito_disponivel), 0)
           + coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                        WHERE codigo_tipo_imposto = 3 AND tipo_utilizacao IN ('PER', 'DCOMP')), 0) exb_pis,
         coalesce((SELECT sum(cofins) FROM grupos_anteriores
                    WHERE pedido AND pis <= valor_credito_disponivel AND cofins <= valor_credito_disponivel), 0)
           + coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                        WHERE codigo_tipo_imposto = 4 AND tipo_utilizacao IN ('PER', 'DCOMP')), 0) exb_cofins
)
SELECT /*PRG# 8794*/
       CASE WHEN p.regime = 1 THEN k.pis ELSE 0 END valor_contribuicao_pis,
       CASE WHEN p.regime = 1 THEN k.cofins ELSE 0 END valor_contribuicao_cofins,
       CASE WHEN p.regime = 2 THEN k.pis ELSE 0 END valor_cont_pis_cumulativo,
       CASE WHEN p.regime = 2 THEN k.cofins ELSE 0 END valor_cont_cofins_cumulativo,
       c.cp_pis credito_atual_pis, c.cp_cofins credito_atual_cofins,
       c.cpa_pis credito_anterior_pis, c.cpa_cofins credito_anterior_cofins,
       c.exb_pis credito_geral_pis_exb, c.exb_cofins credito_geral_cofins_exb,
       round(k.pis, 2) - (c.cp_pis + c.cpa_pis) total_pis_devido,
       round(k.cofins, 2) - (c.cp_cofins + c.cpa_cofins) total_cofins_devido
  FROM parametros p, cont k, creditos c
