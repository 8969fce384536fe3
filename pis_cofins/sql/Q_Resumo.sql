-- Closing summary of a period: contribution, credits used and amounts due.
WITH escopo AS (
  SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e
),
parametros AS (
  SELECT coalesce(CAST(:CODIGO_INCIDENCIA_TRIBUTARIA AS integer), 1) regime,
         CAST(:DATA_INICIAL AS date) inicio, CAST(:DATA_FINAL AS date) fim,
         CAST(:ID_APURACAO_PIS_COFINS AS integer) id
),
-- The documents are those the run read (their fingerprint) once the period is
-- run: a note changed since then does not change what the run found.
documentos AS MATERIALIZED (
  SELECT d.*
    FROM parametros p,
         vorta_fis.apuracao_pis_cofins_documentos_apurados(p.id, CAST(:CODIGO_EMPRESA AS integer), p.inicio, p.fim) d
),
-- Contribution per tax, contribution code and rate, as the run stores it:
-- output items of the period plus other contribution operations, each under
-- the code of its tax situation and rate in the period's regime (01/02/03 or
-- 51/52/53, vorta_fis.codigo_contribuicao), whatever its source; a group's
-- contribution is its base (adjusted) times its rate, rounded to the cent once,
-- so screen, database and file agree.
fontes AS (
  SELECT 3 imposto, vorta_fis.codigo_contribuicao(p.regime, 3, v.cst_pis, v.aliquota_pis) codigo_contribuicao,
         v.aliquota_pis aliquota, v.base_pis base
    FROM documentos v, parametros p
   WHERE v.fonte = 'S' AND v.classe IN ('EX', 'MI', 'NT') AND v.aliquota_pis > 0
  UNION ALL
  SELECT 4, vorta_fis.codigo_contribuicao(p.regime, 4, v.cst_cofins, v.aliquota_cofins), v.aliquota_cofins,
         v.base_cofins
    FROM documentos v, parametros p
   WHERE v.fonte = 'S' AND v.classe IN ('EX', 'MI', 'NT') AND v.aliquota_cofins > 0
  UNION ALL
  SELECT 3, vorta_fis.codigo_contribuicao(p.regime, 3, o.cst_pis, o.aliquota_pis), o.aliquota_pis,
         coalesce(o.base_calculo_pis, o.valor_operacao)
    FROM vorta_fis.pc_outras_contribuicoes o, parametros p
   WHERE o.id_apuracao_pis_cofins = p.id AND o.aliquota_pis > 0
  UNION ALL
  SELECT 4, vorta_fis.codigo_contribuicao(p.regime, 4, o.cst_cofins, o.aliquota_cofins), o.aliquota_cofins,
         coalesce(o.base_calculo_cofins, o.valor_operacao)
    FROM vorta_fis.pc_outras_contribuicoes o, parametros p
   WHERE o.id_apuracao_pis_cofins = p.id AND o.aliquota_cofins > 0
),
grupos AS (
  SELECT f.imposto, f.codigo_contribuicao, f.aliquota,
         coalesce(sum(f.base), 0) base
    FROM fontes f
   GROUP BY f.imposto, f.codigo_contribuicao, f.aliquota
),
-- Base adjustments join every group of their tax and contribution code whose
-- rate they name (a rate of 0 or none joins every rate).
grupos_ajustados AS (
  SELECT g.*,
         coalesce((SELECT sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END)
                     FROM vorta_fis.pc_ajuste_contribuicao_bc b, parametros p
                    WHERE b.id_apuracao_pis_cofins = p.id AND b.codigo_tipo_imposto = g.imposto
                      AND b.codigo_contribuicao = g.codigo_contribuicao
                      AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota)), 0) ajuste
    FROM grupos g
),
contribuicao AS (
  SELECT coalesce(sum(x.valor) FILTER (WHERE x.imposto = 3), 0) pis,
         coalesce(sum(x.valor) FILTER (WHERE x.imposto = 4), 0) cofins
    FROM (SELECT g.imposto,
                 round((g.base + g.ajuste) * g.aliquota / 100, 2) valor
            FROM grupos_ajustados g) x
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
    FROM documentos v, parametros p
   WHERE p.regime = 2 AND v.fonte = 'E' AND v.devolucao = 1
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
-- Uses, within the period, of credits of earlier periods (CPA): the uses of
-- each credit summed and capped at that credit's available value.
usos_anteriores AS (
  SELECT c.id_pc_apuracao_credito, c.codigo_tipo_imposto, (u.tipo_utilizacao IN ('PER', 'DCOMP')) pedido,
         least(sum(u.valor_credito_utilizado), max(c.valor_credito_disponivel)) valor
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
    JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito,
         parametros p
   WHERE coalesce(c.periodo_apuracao, a.data_inicial) < p.inicio
     AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT codigo_empresa FROM escopo)
     AND u.periodo_utilizacao BETWEEN p.inicio AND p.fim
   GROUP BY c.id_pc_apuracao_credito, c.codigo_tipo_imposto, 3
),
grupos_anteriores AS (
  SELECT u.pedido,
         coalesce(sum(u.valor) FILTER (WHERE u.codigo_tipo_imposto = 3), 0) pis,
         coalesce(sum(u.valor) FILTER (WHERE u.codigo_tipo_imposto = 4), 0) cofins
    FROM usos_anteriores u
   GROUP BY u.pedido
),
creditos AS (
  SELECT coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                    WHERE codigo_tipo_imposto = 3 AND tipo_utilizacao NOT IN ('PER', 'DCOMP')), 0) cp_pis,
         coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                    WHERE codigo_tipo_imposto = 4 AND tipo_utilizacao NOT IN ('PER', 'DCOMP')), 0) cp_cofins,
         coalesce((SELECT sum(pis) FROM grupos_anteriores
                    WHERE NOT pedido), 0) cpa_pis,
         coalesce((SELECT sum(cofins) FROM grupos_anteriores
                    WHERE NOT pedido), 0) cpa_cofins,
         coalesce((SELECT sum(pis) FROM grupos_anteriores
                    WHERE pedido), 0)
           + coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                        WHERE codigo_tipo_imposto = 3 AND tipo_utilizacao IN ('PER', 'DCOMP')), 0) exb_pis,
         coalesce((SELECT sum(cofins) FROM grupos_anteriores
                    WHERE pedido), 0)
           + coalesce((SELECT sum(valor_credito_utilizado) FROM usos_periodo
                        WHERE codigo_tipo_imposto = 4 AND tipo_utilizacao IN ('PER', 'DCOMP')), 0) exb_cofins
)
SELECT /*PRG# 8794*/
       CASE WHEN p.regime = 1 THEN round(k.pis, 2) ELSE 0 END valor_contribuicao_pis,
       CASE WHEN p.regime = 1 THEN round(k.cofins, 2) ELSE 0 END valor_contribuicao_cofins,
       CASE WHEN p.regime = 2 THEN round(k.pis, 2) ELSE 0 END valor_cont_pis_cumulativo,
       CASE WHEN p.regime = 2 THEN round(k.cofins, 2) ELSE 0 END valor_cont_cofins_cumulativo,
       c.cp_pis credito_atual_pis, c.cp_cofins credito_atual_cofins,
       c.cpa_pis credito_anterior_pis, c.cpa_cofins credito_anterior_cofins,
       c.exb_pis credito_geral_pis_exb, c.exb_cofins credito_geral_cofins_exb,
       round(k.pis, 2) - (c.cp_pis + c.cpa_pis) total_pis_devido,
       round(k.cofins, 2) - (c.cp_cofins + c.cpa_cofins) total_cofins_devido
  FROM parametros p, cont k, creditos c
