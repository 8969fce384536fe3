-- Credit summary of a period per credit type and base of credit: the MI, NT
-- and EX parts of its PIS and COFINS credits, then the credit adjustments.
-- A period of the cumulative regime has no credits. A period run (APURADO 1:
-- its assessment stamp is set) shows the credits the run stored (those the
-- file's M100/M500 carry, over the base lines of their M105/M505); a period
-- not run yet, those the run would store, split and rounded by its rule
-- (partes_credito). A credit type shows under
-- its code in the MI class (101 for 101, 201 and 301), each part in the
-- column of its class.
WITH periodo AS NOT MATERIALIZED (
  -- constants, so that the branch a period does not take is never planned to run
  SELECT CAST(:id_apuracao_pis_cofins AS integer) id,
         coalesce(CAST(:codigo_incidencia_tributaria AS integer), 1) <> 2 credita,
         coalesce(CAST(:apurado AS integer), 0) = 1 apurado
),
-- the credit sources of a period not run yet, read as the run reads them
fontes_credito AS (
  SELECT n.codigo_tipo_credito cod, n.codigo_base_credito base_cred, n.cst_pis cst_letra,
         n.cst_pis, n.aliquota_pis, coalesce(n.cst_cofins, n.cst_pis) cst_cofins, n.aliquota_cofins,
         n.cst_pis vinculo_pis, coalesce(n.cst_cofins, n.cst_pis) vinculo_cofins,
         n.base_calculo_pis base_pis, n.base_calculo_cofins base_cofins
    FROM periodo p
   CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(CAST(:codigo_empresa AS integer),
           CAST(:data_inicial AS date), CAST(:data_final AS date), p.id,
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) n
   WHERE NOT p.apurado AND p.credita AND n.cod_sit NOT IN ('02', '03', '04', '05')
  UNION ALL
  SELECT o.codigo_tipo_credito, o.codigo_base_credito, o.cst_pis, o.cst_pis, o.aliquota_pis,
         coalesce(o.cst_cofins, o.cst_pis), o.aliquota_cofins, o.cst_pis, o.cst_pis, o.base_calculo_pis, o.base_calculo_cofins
    FROM periodo p JOIN vorta_fis.pc_outros_creditos o ON o.id_apuracao_pis_cofins = p.id
   WHERE NOT p.apurado AND p.credita
  UNION ALL
  SELECT b.codigo_tipo_credito, b.codigo_base_credito, b.cst_pis, b.cst_pis, b.aliquota_pis,
         coalesce(b.cst_cofins, b.cst_pis), b.aliquota_cofins, b.cst_pis, b.cst_pis, b.base_calculo_pis, b.base_calculo_cofins
    FROM periodo p JOIN vorta_fis.pc_aquisicao_bem b ON b.id_apuracao_pis_cofins = p.id
   WHERE NOT p.apurado AND p.credita
  UNION ALL
  SELECT d.codigo_tipo_credito, d.codigo_base_credito, d.cst_pis, d.cst_pis, d.aliquota_pis,
         coalesce(d.cst_cofins, d.cst_pis), d.aliquota_cofins, d.cst_pis, d.cst_pis, d.base_calculo_pis, d.base_calculo_cofins
    FROM periodo p JOIN vorta_fis.pc_depreciacao d ON d.id_apuracao_pis_cofins = p.id
   WHERE NOT p.apurado AND p.credita
),
-- the base lines of every credit (tax, class, type, rate) with the credit:
-- the run's, or those its rule gives
bases AS (
  SELECT c.codigo_tipo_imposto imposto, c.codigo_tipo_receita classe, c.codigo_tipo_credito tipo, c.aliquota,
         d.codigo_base_credito base_cred, d.codigo_situacao_pis_cofins cst, d.base_calculo base,
         c.valor_credito_apurado credito
    FROM periodo p
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_apuracao_pis_cofins = p.id
    JOIN vorta_fis.pc_apuracao_credito_detalhe d ON d.id_pc_apuracao_credito = c.id_pc_apuracao_credito
   WHERE p.apurado AND p.credita
  UNION ALL
  SELECT x.imposto, x.classe, x.tipo, x.aliquota, x.base_cred, x.cst, x.base,
         round(sum(x.base) OVER (PARTITION BY x.imposto, x.classe, x.tipo, x.aliquota) * coalesce(x.aliquota, 0) / 100, 2)
    FROM periodo p
   CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_credito(
           ARRAY(SELECT ROW(f.cod, f.base_cred, f.cst_letra, f.cst_pis, f.aliquota_pis, f.cst_cofins, f.aliquota_cofins,
                            f.vinculo_pis, f.vinculo_cofins, sum(coalesce(f.base_pis, 0)), sum(coalesce(f.base_cofins, 0))
                           )::vorta_fis.credito_fonte
                   FROM fontes_credito f GROUP BY f.cod, f.base_cred, f.cst_letra, f.cst_pis, f.aliquota_pis, f.cst_cofins,
                        f.aliquota_cofins, f.vinculo_pis, f.vinculo_cofins),
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) x
   WHERE NOT p.apurado AND p.credita AND x.base <> 0
),
-- a line's credit is its base times the rate, rounded; what rounding leaves
-- to reach the credit goes to the largest line with a base of credit, so the
-- lines add up to the credit
linhas AS (
  SELECT b.*, round(b.base * coalesce(b.aliquota, 0) / 100, 2) valor,
         row_number() OVER (PARTITION BY b.imposto, b.classe, b.tipo, b.aliquota
                            ORDER BY b.base_cred IS NULL, abs(b.base) DESC, b.base_cred, b.cst) ordem
    FROM bases b
),
-- one amount per row: sequence (0 credit, 1 adjustment), type, base code
-- (adjustments: 1 increase, 0 reduction), tax (3 PIS, 4 COFINS), class (1 MI,
-- 2 NT, 3 EX)
fontes AS (
  SELECT 0 seq, l.tipo codigo_tipo_credito, l.base_cred codigo_base, l.imposto, l.classe,
         l.valor + CASE WHEN l.ordem = 1
                        THEN l.credito - sum(l.valor) OVER (PARTITION BY l.imposto, l.classe, l.tipo, l.aliquota)
                        ELSE 0 END valor
    FROM linhas l
  UNION ALL
  -- the adjustments as the run added them to its credits
  SELECT 1, c.codigo_tipo_credito, x.tipo_ajuste, c.codigo_tipo_imposto, c.codigo_tipo_receita, x.valor
    FROM periodo p
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_apuracao_pis_cofins = p.id
   CROSS JOIN LATERAL (VALUES (1, c.valor_ajuste_acrescimo), (0, -c.valor_ajuste_reducao)) x(tipo_ajuste, valor)
   WHERE p.apurado AND p.credita AND x.valor <> 0
  UNION ALL
  -- a period not run yet: its adjustments, an increase positive and a
  -- reduction negative
  SELECT 1, a.codigo_tipo_credito, a.tipo_ajuste, a.codigo_tipo_imposto, a.codigo_tipo_receita,
         CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END
    FROM periodo p
    JOIN vorta_fis.pc_ajuste_credito a ON a.id_apuracao_pis_cofins = p.id
   WHERE NOT p.apurado AND p.credita
),
tipos AS (
  SELECT f.seq, 100 + mod(f.codigo_tipo_credito, 100) codigo_tipo_credito, f.codigo_base, f.imposto, f.classe,
         coalesce(f.valor, 0) valor
    FROM fontes f
)
SELECT /*PRG# 8794*/ t.*
  FROM (SELECT f.seq, f.codigo_tipo_credito,
               f.codigo_tipo_credito || ' - ' || tc.descricao descricao_tipo_credito,
               CASE WHEN f.seq = 0 THEN to_char(f.codigo_base, '99')
                    WHEN f.codigo_base = 0 THEN ' -'
                    WHEN f.codigo_base = 1 THEN ' +' END codigo_base_credito,
               CASE WHEN f.seq = 0 THEN bc.descricao
                    WHEN f.codigo_base = 0 THEN 'Ajustes (Redução)'
                    ELSE 'Ajustes (Acréscimo)' END descricao_base_credito,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 3 AND f.classe = 1), 0) valor_pis_tr,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 3 AND f.classe = 2), 0) valor_pis_nt,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 3 AND f.classe = 3), 0) valor_pis_ex,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 3 AND f.classe IN (1, 2, 3)), 0) valor_pis_total,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 4 AND f.classe = 1), 0) valor_cofins_tr,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 4 AND f.classe = 2), 0) valor_cofins_nt,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 4 AND f.classe = 3), 0) valor_cofins_ex,
               coalesce(sum(f.valor) FILTER (WHERE f.imposto = 4 AND f.classe IN (1, 2, 3)), 0) valor_cofins_total
          FROM tipos f
          LEFT JOIN vorta_fis.tipo_credito_pis_cofins tc ON tc.codigo_credito = f.codigo_tipo_credito
          LEFT JOIN vorta_fis.base_credito_pis_cofins bc ON f.seq = 0 AND bc.codigo_base_credito = f.codigo_base
         GROUP BY f.codigo_tipo_credito, f.seq, f.codigo_base, tc.descricao, bc.descricao) t
 WHERE t.codigo_base_credito IS NOT NULL
 ORDER BY t.codigo_tipo_credito, t.seq, t.codigo_base_credito
