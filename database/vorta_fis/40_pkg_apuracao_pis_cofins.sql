-- Package vorta_fis.pkg_apuracao_pis_cofins: the PIS/COFINS assessment.
--
-- Rules of this assessment:
-- * Contribution: output items of the company and its branches (not the
--   affiliates) issued in the period whose revenue has an apportionment
--   class, plus the period's other contribution operations, grouped by tax,
--   contribution code (codigo_contribuicao: the Guia's code of the tax
--   situation and rate in the regime) and rate. The contribution of a group is the sum of its
--   items' tax amounts; when the group has base adjustments it is
--   ROUND((base + adjustments) x rate / 100, 2). Usual rates: non-cumulative
--   PIS 1.65 % and COFINS 7.6 %, cumulative PIS 0.65 % and COFINS 3 %.
-- * Credits (non-cumulative regime only): incoming items, other credit
--   operations, fixed-asset acquisitions and depreciation whose tax
--   situation gives right to credit. Their bases are summed per tax, credit
--   type and rate, and each sum is split over the classes MI, NT and EX that
--   the situations link it to, by the period's apportionment percentages
--   (the presumed-credit percentages for presumed credits, situations 60 to
--   67; see pesos_mintex). The class parts of a credit are rounded to cents
--   once and add up exactly to its sum (partes_soma); the credit of a part
--   is ROUND(base x rate / 100, 2). Each item and each row entered by hand
--   keeps its own rounded parts for display (partes_mintex). Credit
--   adjustments raise or lower the available credit, never below zero.
-- * Use of credits: the contribution due of each tax (contribution plus
--   increases minus reductions) is reduced by the available balances,
--   earlier periods' credits first (oldest first), then the period's own
--   (MI, NT, EX), never above the contribution and never above a balance.
--   Each deduction is a 'DESC' use dated on the period's last day.

-- Basic rate of a tax (3 PIS, 4 COFINS) in a period's regime (2 cumulative):
-- the rate of the codes 01 and 51 of the Guia's table 4.3.5.
CREATE OR REPLACE FUNCTION vorta_fis.aliquota_basica(p_regime integer, p_imposto integer)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_regime, 1) = 2 THEN CASE WHEN p_imposto = 3 THEN 0.65 ELSE 3 END
              ELSE CASE WHEN p_imposto = 3 THEN 1.65 ELSE 7.6 END END
$$;

-- Contribution code (M210/M610 COD_CONT, the Guia's table 4.3.5) of revenue
-- of one tax, by its tax situation and rate in a period's regime: a rate per
-- unit of product (situation 03) gives 03, a differentiated rate (situation
-- 02, or any other situation at a rate other than the basic one) 02, the
-- basic rate 01; the cumulative regime (2) adds 50 (51, 52, 53). Notes and
-- other operations alike, so that every revenue of one code and rate makes
-- one group. Plain SQL, inlined into the set-based statements that group by it.
DROP FUNCTION IF EXISTS vorta_fis.codigo_contribuicao(integer, integer);
CREATE OR REPLACE FUNCTION vorta_fis.codigo_contribuicao(p_regime integer, p_imposto integer, p_cst text,
                                                         p_aliquota numeric)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_regime, 1) = 2 THEN 50 ELSE 0 END
       + CASE lpad(btrim(p_cst), 2, '0')
              WHEN '03' THEN 3
              WHEN '02' THEN 2
              ELSE CASE WHEN p_aliquota = vorta_fis.aliquota_basica(p_regime, p_imposto) THEN 1 ELSE 2 END
         END
$$;

-- Layout code of the EFD-Contribuições file for a period starting on p_data:
-- code and description of the latest layout version valid on that date (the
-- oldest layout for dates before every version).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__buscaversaoefdfiscal(p_data date)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT v.codigo_versao || ' - ' || v.descricao
    FROM vorta_fis.versao_leiaute_efd v
   ORDER BY (v.data_inicio <= p_data) DESC,
            CASE WHEN v.data_inicio <= p_data THEN v.data_inicio END DESC NULLS LAST,
            v.data_inicio
   LIMIT 1
$$;

-- Weights of the classes MI, NT and EX in a base: the classes the tax
-- situation links the credit to (p_vincular_* = 1), in proportion to their
-- apportionment percentages; when those are all 0 the whole base goes to the
-- first linked class in the order MI, NT, EX. A class's share of a base B is
-- B x PESO / PESO_TOTAL (PESO_TOTAL 0: no linked class, every share 0);
-- ULTIMA is the last linked class (1 MI, 2 NT, 3 EX, 0 none). Plain SQL, so
-- that the planner inlines it into the set-based statements of the run.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__pesos_mintex(
  p_vincular_mi numeric, p_vincular_nt numeric, p_vincular_ex numeric,
  p_percentual_mi numeric, p_percentual_nt numeric, p_percentual_ex numeric)
RETURNS TABLE (peso_mi numeric, peso_nt numeric, peso_ex numeric, peso_total numeric, ultima integer)
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s.total <> 0 THEN s.mi ELSE s.lmi END,
         CASE WHEN s.total <> 0 THEN s.nt ELSE s.lnt * (1 - s.lmi) END,
         CASE WHEN s.total <> 0 THEN s.ex ELSE s.lex * (1 - s.lmi) * (1 - s.lnt) END,
         CASE WHEN s.total <> 0 THEN s.total ELSE greatest(s.lmi, s.lnt, s.lex) END,
         CASE WHEN s.lex = 1 THEN 3 WHEN s.lnt = 1 THEN 2 WHEN s.lmi = 1 THEN 1 ELSE 0 END
    FROM (SELECT l.lmi, l.lnt, l.lex, l.lmi * l.pmi AS mi, l.lnt * l.pnt AS nt, l.lex * l.pex AS ex,
                 l.lmi * l.pmi + l.lnt * l.pnt + l.lex * l.pex AS total
            FROM (SELECT CASE WHEN p_vincular_mi = 1 THEN 1 ELSE 0 END::numeric AS lmi,
                         CASE WHEN p_vincular_nt = 1 THEN 1 ELSE 0 END::numeric AS lnt,
                         CASE WHEN p_vincular_ex = 1 THEN 1 ELSE 0 END::numeric AS lex,
                         coalesce(p_percentual_mi, 0) AS pmi, coalesce(p_percentual_nt, 0) AS pnt,
                         coalesce(p_percentual_ex, 0) AS pex OFFSET 0) l OFFSET 0) s
$$;

-- Split of one row's base and tax over the classes MI, NT and EX by the
-- weights above: each part is rounded to cents and the last linked class
-- takes what rounding leaves, so the parts add up to the base; the tax of each
-- part is ROUND(part x rate / 100, 2). No weights (null): every part is 0.
-- Plain SQL, inlined by the planner.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__partes_pesos(
  p_peso_mi numeric, p_peso_nt numeric, p_peso_ex numeric, p_peso_total numeric, p_ultima integer,
  p_aliquota numeric, p_base_calculo numeric)
RETURNS TABLE (base_mi numeric, base_nt numeric, base_ex numeric, valor_mi numeric, valor_nt numeric, valor_ex numeric)
LANGUAGE sql IMMUTABLE AS $$
  SELECT x.mi, x.nt, x.ex,
         round(x.mi * x.aliquota / 100, 2), round(x.nt * x.aliquota / 100, 2), round(x.ex * x.aliquota / 100, 2)
    FROM (SELECT CASE WHEN p_ultima = 1 THEN r.base - r.nt - r.ex ELSE r.mi END AS mi,
                 CASE WHEN p_ultima = 2 THEN r.base - r.mi - r.ex ELSE r.nt END AS nt,
                 CASE WHEN p_ultima = 3 THEN r.base - r.mi - r.nt ELSE r.ex END AS ex,
                 r.aliquota
            FROM (SELECT CASE WHEN coalesce(p_peso_total, 0) = 0 THEN 0 ELSE round(coalesce(p_base_calculo, 0), 2) END AS base,
                         coalesce(p_aliquota, 0) AS aliquota,
                         CASE WHEN coalesce(p_peso_total, 0) = 0 THEN 0
                              ELSE round(coalesce(p_base_calculo, 0) * p_peso_mi / p_peso_total, 2) END AS mi,
                         CASE WHEN coalesce(p_peso_total, 0) = 0 THEN 0
                              ELSE round(coalesce(p_base_calculo, 0) * p_peso_nt / p_peso_total, 2) END AS nt,
                         CASE WHEN coalesce(p_peso_total, 0) = 0 THEN 0
                              ELSE round(coalesce(p_base_calculo, 0) * p_peso_ex / p_peso_total, 2) END AS ex
                  OFFSET 0) r) x
$$;

-- The same split from the link flags and percentages.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__partes_mintex(
  p_vincular_mi numeric, p_vincular_nt numeric, p_vincular_ex numeric,
  p_percentual_mi numeric, p_percentual_nt numeric, p_percentual_ex numeric,
  p_aliquota numeric, p_base_calculo numeric)
RETURNS TABLE (base_mi numeric, base_nt numeric, base_ex numeric, valor_mi numeric, valor_nt numeric, valor_ex numeric)
LANGUAGE sql IMMUTABLE AS $$
  SELECT p.base_mi, p.base_nt, p.base_ex, p.valor_mi, p.valor_nt, p.valor_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__pesos_mintex(p_vincular_mi, p_vincular_nt, p_vincular_ex,
           p_percentual_mi, p_percentual_nt, p_percentual_ex) w
   CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_pesos(w.peso_mi, w.peso_nt, w.peso_ex, w.peso_total,
           w.ultima, p_aliquota, p_base_calculo) p
$$;

-- Rounded parts of a sum over the classes MI, NT and EX from their unrounded
-- shares: each share rounded to cents once, and what rounding leaves to reach
-- ROUND(total, 2) goes to the largest share (ties: MI, then NT, then EX), so
-- the three parts add up exactly to the sum.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__partes_soma(
  p_total numeric, p_mi numeric, p_nt numeric, p_ex numeric)
RETURNS TABLE (mi numeric, nt numeric, ex numeric)
LANGUAGE sql IMMUTABLE AS $$
  SELECT r.mi + CASE WHEN r.maior = 1 THEN r.resto ELSE 0 END,
         r.nt + CASE WHEN r.maior = 2 THEN r.resto ELSE 0 END,
         r.ex + CASE WHEN r.maior = 3 THEN r.resto ELSE 0 END
    FROM (SELECT round(coalesce(p_mi, 0), 2) AS mi, round(coalesce(p_nt, 0), 2) AS nt, round(coalesce(p_ex, 0), 2) AS ex,
                 round(coalesce(p_total, 0), 2) - round(coalesce(p_mi, 0), 2) - round(coalesce(p_nt, 0), 2)
                   - round(coalesce(p_ex, 0), 2) AS resto,
                 CASE WHEN abs(coalesce(p_mi, 0)) >= abs(coalesce(p_nt, 0)) AND abs(coalesce(p_mi, 0)) >= abs(coalesce(p_ex, 0)) THEN 1
                      WHEN abs(coalesce(p_nt, 0)) >= abs(coalesce(p_ex, 0)) THEN 2 ELSE 3 END AS maior OFFSET 0) r
$$;

-- Split of a base and its tax over the classes MI, NT and EX, one row at a
-- time (the credit rows entered by hand): the parts of partes_mintex. The
-- appropriation method (1 direct, 2 proportional to gross revenue) is
-- received for the record: the direct method's cost shares are not kept in
-- the database, so both use the revenue percentages. p_valor_imposto comes
-- back unchanged.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__calculobasevalormintex(
  p_vincular_mi numeric, p_vincular_nt numeric, p_vincular_ex numeric,
  p_percentual_mi numeric, p_percentual_nt numeric, p_percentual_ex numeric,
  p_aliquota numeric, p_base_calculo numeric,
  INOUT p_valor_imposto numeric,
  INOUT p_base_mi numeric, INOUT p_base_nt numeric, INOUT p_base_ex numeric,
  INOUT p_valor_mi numeric, INOUT p_valor_nt numeric, INOUT p_valor_ex numeric,
  p_metodo_apropriacao_creditos integer DEFAULT 2)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  SELECT x.base_mi, x.base_nt, x.base_ex, x.valor_mi, x.valor_nt, x.valor_ex
    INTO p_base_mi, p_base_nt, p_base_ex, p_valor_mi, p_valor_nt, p_valor_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__partes_mintex(p_vincular_mi, p_vincular_nt, p_vincular_ex,
           p_percentual_mi, p_percentual_nt, p_percentual_ex, p_aliquota, p_base_calculo) x;
END $$;

-- Gross revenue of a period split into the apportionment classes.
-- One row per class (EX, MI, NT) for the non-cumulative regime, none for the
-- cumulative one (code 2). RATEIO is the class's apportionable revenue less
-- its sales returns (only when p_deduzir_devolucao_vendas is 1, and only when
-- they do not exceed it); PERCENTUAL its share of the three, to six
-- decimals. What rounding leaves to reach exactly 100 goes to the class with
-- the largest RATEIO (ties: MI, then NT, then EX), so the split is the same
-- on every run. The _CP twins leave out products whose classification is
-- excluded from the presumed credit. Every row carries the six percentages
-- and the period's totals.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__receita_bruta(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date,
  p_deduzir_devolucao_vendas integer, p_codigo_incidencia_tributaria integer)
RETURNS TABLE (
  receita numeric, valor_devolucao numeric, valor_icms_st numeric, despesas_acessorias numeric,
  valor_ipi numeric, rateio numeric, rateio_credito text, percentual numeric, descricao text,
  receita_cp numeric, valor_devolucao_cp numeric, valor_icms_st_cp numeric, despesas_acessorias_cp numeric,
  valor_ipi_cp numeric, rateio_cp numeric, percentual_cp numeric, deduzir_devolucao_vendas integer,
  perc_nt numeric, perc_mi numeric, perc_ex numeric, perc_nt_cp numeric, perc_mi_cp numeric, perc_ex_cp numeric,
  presumido_saida_bruta numeric, presumido_saida_devolucao numeric, presumido_saida_liquita numeric)
LANGUAGE sql STABLE AS $$
WITH escopo AS (
  SELECT codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa)
),
saidas AS (
  SELECT v.rateio_credito AS classe,
         v.valor_contabil AS receita, v.total_rateio AS rateio, 0::numeric AS devolucao,
         v.valor_icms_st, v.despesas_acessorias, v.vlr_ipi_item AS valor_ipi,
         coalesce(cf.nao_part_cred_presumido_ex, 0) <> 0 AS fora_cp
    FROM vorta_fis.v_nota_saida_pis_cofins v
    LEFT JOIN vorta_mat.material m ON m.codigo_material = v.codigo_material
    LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 0) = 1
    LEFT JOIN vorta_fis.classificacao_fiscal cf
           ON cf.id_classificacao_fiscal = coalesce(p.id_classificacao_fiscal, m.id_classificacao_fiscal)
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM escopo)
     AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
     -- a class (EX, MI or NT: the view gives no other), tested as IS NOT NULL,
     -- which the planner estimates for what it is: almost every item
     AND v.rateio_credito IS NOT NULL
),
devolucoes AS (
  SELECT CASE WHEN v.uf = 'EX' OR trunc(v.cfop) IN (1503, 2503) THEN 'EX'
              WHEN coalesce(v.codigo_tipo_tributacao, 0) <> 1 OR v.aliquota_pis = 0 THEN 'NT'
              ELSE 'MI' END AS classe,
         0::numeric AS receita, 0::numeric AS rateio, v.total_rateio AS devolucao,
         0::numeric AS valor_icms_st, 0::numeric AS despesas_acessorias, 0::numeric AS valor_ipi,
         coalesce(cf.nao_part_cred_presumido_ex, 0) <> 0 AS fora_cp
    FROM vorta_fis.v_nota_entrada_pis_cofins v
    LEFT JOIN vorta_mat.material m ON m.codigo_material = v.codigo_material
    LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 0) = 1
    LEFT JOIN vorta_fis.classificacao_fiscal cf
           ON cf.id_classificacao_fiscal = coalesce(p.id_classificacao_fiscal, m.id_classificacao_fiscal)
   WHERE p_deduzir_devolucao_vendas = 1
     AND v.codigo_empresa IN (SELECT codigo_empresa FROM escopo)
     AND v.data_saida_entrada BETWEEN p_data_inicial AND p_data_final
     AND v.nota_devolucao = 1
     AND v.cod_sit NOT IN ('02', '03', '04', '05')
),
linhas AS (
  SELECT * FROM saidas
  UNION ALL SELECT * FROM devolucoes
  UNION ALL SELECT c, 0, 0, 0, 0, 0, 0, false FROM unnest(ARRAY['MI', 'NT', 'EX']) c
),
classes AS (
  SELECT l.classe,
         sum(l.receita) AS receita, sum(l.devolucao) AS devolucao, sum(l.valor_icms_st) AS icms_st,
         sum(l.despesas_acessorias) AS despesas, sum(l.valor_ipi) AS ipi, sum(l.rateio) AS bruto,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.receita END) AS receita_cp,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.devolucao END) AS devolucao_cp,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.valor_icms_st END) AS icms_st_cp,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.despesas_acessorias END) AS despesas_cp,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.valor_ipi END) AS ipi_cp,
         sum(CASE WHEN l.fora_cp THEN 0 ELSE l.rateio END) AS bruto_cp
    FROM linhas l
   GROUP BY l.classe
),
liquido AS (
  SELECT c.*,
         CASE WHEN c.devolucao <= c.bruto THEN c.bruto - c.devolucao ELSE c.bruto END AS rateio,
         CASE WHEN c.devolucao_cp <= c.bruto_cp THEN c.bruto_cp - c.devolucao_cp ELSE c.bruto_cp END AS rateio_cp,
         CASE c.classe WHEN 'MI' THEN 1 WHEN 'NT' THEN 2 ELSE 3 END AS ordem
    FROM classes c
),
parcial AS (
  SELECT l.*,
         CASE WHEN sum(l.rateio) OVER () = 0 THEN 0
              ELSE round(l.rateio / sum(l.rateio) OVER () * 100, 6) END AS perc,
         CASE WHEN sum(l.rateio_cp) OVER () = 0 THEN 0
              ELSE round(l.rateio_cp / sum(l.rateio_cp) OVER () * 100, 6) END AS perc_cp,
         row_number() OVER (ORDER BY l.rateio DESC, l.ordem) AS maior,
         row_number() OVER (ORDER BY l.rateio_cp DESC, l.ordem) AS maior_cp
    FROM liquido l
),
ajustado AS (
  SELECT p.*,
         CASE WHEN p.maior = 1 AND sum(p.perc) OVER () <> 0
              THEN 100 - sum(p.perc) OVER () + p.perc ELSE p.perc END AS pct,
         CASE WHEN p.maior_cp = 1 AND sum(p.perc_cp) OVER () <> 0
              THEN 100 - sum(p.perc_cp) OVER () + p.perc_cp ELSE p.perc_cp END AS pct_cp
    FROM parcial p
)
SELECT a.receita, a.devolucao, a.icms_st, a.despesas, a.ipi, a.rateio, a.classe, a.pct,
       CASE a.classe WHEN 'EX' THEN 'Exportação' WHEN 'NT' THEN 'Não Tributado - Mercado Interno'
                     ELSE 'Tributado - Mercado Interno' END,
       a.receita_cp, a.devolucao_cp, a.icms_st_cp, a.despesas_cp, a.ipi_cp, a.rateio_cp, a.pct_cp,
       p_deduzir_devolucao_vendas,
       sum(CASE WHEN a.classe = 'NT' THEN a.pct ELSE 0 END) OVER (),
       sum(CASE WHEN a.classe = 'MI' THEN a.pct ELSE 0 END) OVER (),
       sum(CASE WHEN a.classe = 'EX' THEN a.pct ELSE 0 END) OVER (),
       sum(CASE WHEN a.classe = 'NT' THEN a.pct_cp ELSE 0 END) OVER (),
       sum(CASE WHEN a.classe = 'MI' THEN a.pct_cp ELSE 0 END) OVER (),
       sum(CASE WHEN a.classe = 'EX' THEN a.pct_cp ELSE 0 END) OVER (),
       sum(a.receita) OVER (), sum(a.devolucao) OVER (), sum(a.rateio) OVER ()
  FROM ajustado a
 WHERE coalesce(p_codigo_incidencia_tributaria, 1) <> 2
 ORDER BY a.classe
$$;

-- Credit type of a part: the item's own type (table 4.3.6, MI code) moved to
-- the class (first digit 1 MI, 2 NT, 3 EX); without one, 01 basic rates
-- (1.65 / 7.6), 02 other rates, 07 other presumed credits (situations 60 to 67).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__tipo_credito(
  p_codigo integer, p_classe integer, p_cst text, p_aliquota_pis numeric)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT p_classe * 100 + CASE
           WHEN p_codigo IS NOT NULL THEN mod(p_codigo, 100)
           WHEN p_cst BETWEEN '60' AND '67' THEN 7
           WHEN p_aliquota_pis IN (1.65, 7.6) THEN 1
           ELSE 2 END
$$;

-- 'P' for a presumed credit (situations 60 to 67), else 'C': the split of a
-- presumed credit uses the presumed-credit percentages.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__tipo_credito_letra(p_cst text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_cst BETWEEN '60' AND '67' THEN 'P' ELSE 'C' END
$$;

-- The class weights of every tax situation, for a common credit (LETRA 'C',
-- the period's percentages) and for a presumed one ('P', the presumed-credit
-- percentages). Plain SQL without WITH, so that the planner merges it into the
-- caller's statement: joined by letter and situation, a caller looks the
-- weights of one row up by the situation's key or hashes them all once.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__pesos_situacao(
  p_percentual_mi numeric, p_percentual_nt numeric, p_percentual_ex numeric,
  p_percentual_mi_cp numeric, p_percentual_nt_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (letra text, cst text, peso_mi numeric, peso_nt numeric, peso_ex numeric, peso_total numeric, ultima integer)
LANGUAGE sql STABLE AS $$
  SELECT p.letra, st.codigo_situacao_pis_cofins, w.peso_mi, w.peso_nt, w.peso_ex, w.peso_total, w.ultima
    FROM vorta_fis.situacao_tributaria_pis_cofins st
   CROSS JOIN (VALUES ('C', p_percentual_mi, p_percentual_nt, p_percentual_ex),
                      ('P', p_percentual_mi_cp, p_percentual_nt_cp, p_percentual_ex_cp)) p(letra, mi, nt, ex)
   CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__pesos_mintex(
         st.vincular_receita_tr, st.vincular_receita_nt, st.vincular_receita_ex, p.mi, p.nt, p.ex) w
$$;

-- Incoming items of the period (entry date) of the company and its branches,
-- with the MI/NT/EX parts of their PIS and COFINS credits. Items without
-- right to credit, and every item of a cumulative period, have zero parts.
-- Plain SQL without WITH, so that the planner merges it into the caller's
-- statement: the input-notes page then reads the notes in its order through
-- the index nota_fiscal_entrada_ordem and works out the parts of the rows it
-- fetches only, while the assessment run reads the whole period at once.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date, p_id_apuracao_pis_cofins integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric,
  p_codigo_incidencia_tributaria integer DEFAULT 1)
RETURNS TABLE (
  id_item_nota bigint, id_nota_fiscal bigint, sequencial_nota bigint, codigo_empresa integer,
  modelo text, cod_sit text, bloco_efd text, especie text, serie text, numero_documento bigint,
  documento bigint, data_emissao date, data_saida_entrada date, categoria text, situacao_nfe text,
  forma_emissao text, id_entidade integer, cpf_cnpj text, rg_inscricao text, razao_social text,
  codigo_municipio integer, uf text, tipo_pessoa text, simples_nacional smallint, nota_devolucao smallint,
  ncm text, codigo_material integer, codigo_produto text, descricao text, quantidade numeric,
  unidade_medida text, valor_unitario numeric, valor_desconto numeric, despesas_acessorias numeric,
  total_item numeric, total_rateio numeric, valor_total numeric, valor_icms_destacado_nfe numeric,
  cfop numeric, codigo_tipo_credito integer, codigo_base_credito integer,
  credito_presumido_pis_cofins numeric, codigo_tipo_tributacao smallint, tipo_credito text,
  cst_pis text, base_calculo_pis numeric, aliquota_pis numeric, valor_pis numeric,
  base_pis_mi numeric, base_pis_nt numeric, base_pis_ex numeric,
  valor_pis_mi numeric, valor_pis_nt numeric, valor_pis_ex numeric,
  cst_cofins text, base_calculo_cofins numeric, aliquota_cofins numeric, valor_cofins numeric,
  base_cofins_mi numeric, base_cofins_nt numeric, base_cofins_ex numeric,
  valor_cofins_mi numeric, valor_cofins_nt numeric, valor_cofins_ex numeric,
  base_calculo_icms numeric, aliquota_icms numeric, valor_icms numeric,
  conferido smallint, usuario_conferido text, data_conferido timestamp,
  utiliza_metodo_presumido_a smallint, utiliza_metodo_presumido_b smallint, utiliza_metodo_presumido_c smallint)
LANGUAGE sql STABLE AS $$
  SELECT v.id_item_nota, v.id_nota_fiscal, v.sequencial_nota, v.codigo_empresa,
         v.modelo, v.cod_sit, v.bloco_efd, v.especie, v.serie, v.numero_documento,
         v.documento, v.data_emissao, v.data_saida_entrada, v.categoria, v.situacao_nfe,
         v.forma_emissao, v.id_entidade, v.cpf_cnpj, v.rg_inscricao, v.razao_social,
         v.codigo_municipio, v.uf, v.tipo_pessoa, v.simples_nacional, v.nota_devolucao,
         v.ncm, v.codigo_material, v.codigo_produto, v.descricao, v.quantidade,
         v.unidade_medida, v.valor_unitario, v.valor_desconto, v.despesas_acessorias,
         v.total_item, v.total_rateio, v.valor_total, v.valor_icms_destacado_nfe,
         v.cfop, v.codigo_tipo_credito, v.codigo_base_credito,
         v.credito_presumido_pis_cofins, v.codigo_tipo_tributacao,
         vorta_fis.pkg_apuracao_pis_cofins__tipo_credito_letra(v.cst_pis),
         v.cst_pis, v.base_calculo_pis, v.aliquota_pis, v.valor_pis,
         pp.base_mi, pp.base_nt, pp.base_ex, pp.valor_mi, pp.valor_nt, pp.valor_ex,
         v.cst_cofins, v.base_calculo_cofins, v.aliquota_cofins, v.valor_cofins,
         pc.base_mi, pc.base_nt, pc.base_ex, pc.valor_mi, pc.valor_nt, pc.valor_ex,
         v.base_calculo_icms, v.aliquota_icms, v.valor_icms,
         v.conferido, v.usuario_conferido, v.data_conferido,
         v.utiliza_metodo_presumido_a, v.utiliza_metodo_presumido_b, v.utiliza_metodo_presumido_c
    FROM vorta_fis.v_nota_entrada_pis_cofins v
    CROSS JOIN LATERAL (SELECT vorta_fis.pkg_apuracao_pis_cofins__tipo_credito_letra(v.cst_pis) AS letra,
                               coalesce(p_codigo_incidencia_tributaria, 1) <> 2
                               AND v.cod_sit NOT IN ('02', '03', '04', '05') AS credita) x
    -- the class weights of the item's situations (PIS, COFINS)
    LEFT JOIN vorta_fis.pkg_apuracao_pis_cofins__pesos_situacao(
      p_percentual_mi, p_percentual_nt, p_percentual_ex, p_percentual_mi_cp, p_percentual_nt_cp, p_percentual_ex_cp) wp
      ON x.credita AND wp.letra = x.letra AND wp.cst = v.cst_pis
    LEFT JOIN vorta_fis.pkg_apuracao_pis_cofins__pesos_situacao(
      p_percentual_mi, p_percentual_nt, p_percentual_ex, p_percentual_mi_cp, p_percentual_nt_cp, p_percentual_ex_cp) wc
      ON x.credita AND wc.letra = x.letra AND wc.cst = coalesce(v.cst_cofins, v.cst_pis)
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_pesos(
        wp.peso_mi, wp.peso_nt, wp.peso_ex, wp.peso_total, wp.ultima, v.aliquota_pis, v.base_calculo_pis) pp
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_pesos(
        wc.peso_mi, wc.peso_nt, wc.peso_ex, wc.peso_total, wc.ultima, v.aliquota_cofins, v.base_calculo_cofins) pc
   -- the scope as an array: the notes are found by company and date through
   -- the index before any per-note work
   WHERE v.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e))
     AND v.data_saida_entrada BETWEEN p_data_inicial AND p_data_final
$$;

-- MI/NT/EX parts of the PIS and COFINS credit of one of the period's own
-- credit rows (other credits, acquisitions, depreciation): the classes come
-- from the links of the PIS tax situation (none in the cumulative regime), the
-- percentages are the common ones for a common credit ('C') and the presumed
-- ones otherwise. LETRA is the credit's letter.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__partes_credito_periodo(
  p_cst_pis text, p_codigo_incidencia_tributaria integer, p_metodo_apropriacao_creditos integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric,
  p_aliquota_pis numeric, p_base_calculo_pis numeric, p_valor_pis numeric,
  p_aliquota_cofins numeric, p_base_calculo_cofins numeric, p_valor_cofins numeric)
RETURNS TABLE (
  letra text,
  base_pis_mi numeric, base_pis_nt numeric, base_pis_ex numeric,
  valor_pis_mi numeric, valor_pis_nt numeric, valor_pis_ex numeric,
  base_cofins_mi numeric, base_cofins_nt numeric, base_cofins_ex numeric,
  valor_cofins_mi numeric, valor_cofins_nt numeric, valor_cofins_ex numeric)
LANGUAGE sql STABLE AS $$
  SELECT x.letra,
         pp.base_mi, pp.base_nt, pp.base_ex, pp.valor_mi, pp.valor_nt, pp.valor_ex,
         pc.base_mi, pc.base_nt, pc.base_ex, pc.valor_mi, pc.valor_nt, pc.valor_ex
    FROM (SELECT vorta_fis.pkg_apuracao_pis_cofins__tipo_credito_letra(p_cst_pis) AS letra,
                 coalesce(p_codigo_incidencia_tributaria, 1) <> 2 AS credita) x
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = p_cst_pis
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_mintex(
        CASE WHEN x.credita THEN st.vincular_receita_tr ELSE 0 END,
        CASE WHEN x.credita THEN st.vincular_receita_nt ELSE 0 END,
        CASE WHEN x.credita THEN st.vincular_receita_ex ELSE 0 END,
        CASE x.letra WHEN 'C' THEN p_percentual_mi ELSE p_percentual_mi_cp END,
        CASE x.letra WHEN 'C' THEN p_percentual_nt ELSE p_percentual_nt_cp END,
        CASE x.letra WHEN 'C' THEN p_percentual_ex ELSE p_percentual_ex_cp END,
        p_aliquota_pis, p_base_calculo_pis) pp
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_mintex(
        CASE WHEN x.credita THEN st.vincular_receita_tr ELSE 0 END,
        CASE WHEN x.credita THEN st.vincular_receita_nt ELSE 0 END,
        CASE WHEN x.credita THEN st.vincular_receita_ex ELSE 0 END,
        CASE x.letra WHEN 'C' THEN p_percentual_mi ELSE p_percentual_mi_cp END,
        CASE x.letra WHEN 'C' THEN p_percentual_nt ELSE p_percentual_nt_cp END,
        CASE x.letra WHEN 'C' THEN p_percentual_ex ELSE p_percentual_ex_cp END,
        p_aliquota_cofins, p_base_calculo_cofins) pc
$$;

-- Other credit operations of a period with their MI/NT/EX parts.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__ppl_outros_creditos(
  p_id_apuracao_pis_cofins integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (
  id_pc_outros_creditos integer, id_apuracao_pis_cofins integer, codigo_empresa integer,
  codigo_tipo_credito integer, codigo_base_credito integer, id_operacao_pis_cofins integer,
  desc_operacao text, id_entidade integer, codigo_entidade integer, nome_entidade text,
  origem_credito smallint, desc_origem text, data date, valor_operacao numeric,
  cst_pis text, desc_cst text, base_calculo_pis numeric, aliquota_pis numeric, valor_pis numeric,
  cst_cofins text, base_calculo_cofins numeric, aliquota_cofins numeric, valor_cofins numeric,
  base_pis_mi numeric, base_pis_nt numeric, base_pis_ex numeric,
  valor_pis_mi numeric, valor_pis_nt numeric, valor_pis_ex numeric,
  base_cofins_mi numeric, base_cofins_nt numeric, base_cofins_ex numeric,
  valor_cofins_mi numeric, valor_cofins_nt numeric, valor_cofins_ex numeric,
  descricao text, processo_referenciado text, origem_processo smallint,
  codigo_conta_contabil integer, conta numeric, desc_conta_contabil text,
  codigo_objeto_custo integer, desc_objeto_custo text, tipo_credito text,
  usuario_criacao text, data_criacao timestamp, criacao text,
  usuario_alteracao text, data_alteracao timestamp, alteracao text)
LANGUAGE sql STABLE AS $$
  SELECT o.id_pc_outros_creditos, o.id_apuracao_pis_cofins, o.codigo_empresa,
         o.codigo_tipo_credito, o.codigo_base_credito, o.id_operacao_pis_cofins,
         op.descricao, o.id_entidade, e.codigo_entidade, e.nome,
         o.origem_credito, CASE WHEN o.origem_credito <> 0 THEN 'Importação' ELSE 'Mercado Interno' END,
         o.data, o.valor_operacao,
         o.cst_pis, st.descricao, o.base_calculo_pis, o.aliquota_pis, o.valor_pis,
         o.cst_cofins, o.base_calculo_cofins, o.aliquota_cofins, o.valor_cofins,
         x.base_pis_mi, x.base_pis_nt, x.base_pis_ex, x.valor_pis_mi, x.valor_pis_nt, x.valor_pis_ex,
         x.base_cofins_mi, x.base_cofins_nt, x.base_cofins_ex, x.valor_cofins_mi, x.valor_cofins_nt, x.valor_cofins_ex,
         o.descricao, o.processo_referenciado, o.origem_processo,
         o.codigo_conta_contabil, cc.conta, cc.descricao,
         o.codigo_objeto_custo, oc.descricao, x.letra,
         o.usuario_criacao, o.data_criacao,
         o.usuario_criacao || ' - ' || to_char(o.data_criacao, 'DD/MM/YYYY HH24:MI'),
         o.usuario_alteracao, o.data_alteracao,
         o.usuario_alteracao || ' - ' || to_char(o.data_alteracao, 'DD/MM/YYYY HH24:MI')
    FROM vorta_fis.pc_outros_creditos o
    JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = o.id_apuracao_pis_cofins
    LEFT JOIN vorta_fis.operacao_pis_cofins op ON op.id_operacao_pis_cofins = o.id_operacao_pis_cofins
    LEFT JOIN vorta_ven.entidade e ON e.id_entidade = o.id_entidade
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = o.cst_pis
    LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = o.codigo_conta_contabil
    LEFT JOIN vorta_ger.objeto_custo oc ON oc.codigo_objeto_custo = o.codigo_objeto_custo
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_credito_periodo(
        o.cst_pis, a.codigo_incidencia_tributaria, a.metodo_apropriacao_creditos,
        p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp,
        o.aliquota_pis, o.base_calculo_pis, o.valor_pis,
        o.aliquota_cofins, o.base_calculo_cofins, o.valor_cofins) x
   WHERE o.id_apuracao_pis_cofins = p_id_apuracao_pis_cofins
$$;

-- Text of an asset group code.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__grupo_bem(p_codigo integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_codigo
           WHEN 1 THEN '1 - Edificações e benfeitorias  em imóveis próprios'
           WHEN 2 THEN '2 - Edificações e benfeitorias em imóveis de terceiros'
           WHEN 3 THEN '3 - Instalações'
           WHEN 4 THEN '4 - Máquinas'
           WHEN 5 THEN '5 - Equipamentos'
           WHEN 6 THEN '6 - Veículos'
           WHEN 99 THEN '99 - Outros Bens' END
$$;

-- Fixed-asset acquisitions of a period with the MI/NT/EX parts of the credit
-- of the period's installment (the stored PIS and COFINS bases).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__ppl_aquisicao_bem(
  p_id_apuracao_pis_cofins integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (
  id_pc_aquisicao_bem integer, id_apuracao_pis_cofins integer, codigo_empresa integer,
  codigo_tipo_credito integer, codigo_base_credito integer, identificacao_bem smallint, grupo_bem text,
  origem text, desc_origem text, indicador_utilizacao smallint, descricao_bem text, data_operacao date,
  valor_operacao numeric, valor_encargo_deduzir numeric, base_calculo_credito numeric,
  numero_parcelas smallint, quantidade_parcelas integer, desc_parcelas text, valor_parcelas numeric,
  cst_pis text, descricao_cst text, base_calculo_pis numeric, aliquota_pis numeric, valor_pis numeric,
  cst_cofins text, base_calculo_cofins numeric, aliquota_cofins numeric, valor_cofins numeric,
  base_pis_mi numeric, base_pis_nt numeric, base_pis_ex numeric,
  valor_pis_mi numeric, valor_pis_nt numeric, valor_pis_ex numeric,
  base_cofins_mi numeric, base_cofins_nt numeric, base_cofins_ex numeric,
  valor_cofins_mi numeric, valor_cofins_nt numeric, valor_cofins_ex numeric,
  processo_referenciado text, origem_processo smallint,
  codigo_conta_contabil integer, conta numeric, desc_conta_contabil text,
  codigo_objeto_custo integer, desc_objeto_custo text, tipo_credito text,
  usuario_criacao text, data_criacao timestamp, criacao text,
  usuario_alteracao text, data_alteracao timestamp, alteracao text)
LANGUAGE sql STABLE AS $$
  SELECT b.id_pc_aquisicao_bem, b.id_apuracao_pis_cofins, b.codigo_empresa,
         b.codigo_tipo_credito, b.codigo_base_credito, b.identificacao_bem,
         vorta_fis.pkg_apuracao_pis_cofins__grupo_bem(b.identificacao_bem),
         b.origem, CASE b.origem WHEN '1' THEN 'Mercado Externo' ELSE 'Mercado Interno' END,
         b.indicador_utilizacao, b.descricao_bem, b.data_operacao,
         b.valor_operacao, b.valor_encargo_deduzir, b.base_calculo_credito,
         b.numero_parcelas, b.quantidade_parcelas,
         CASE WHEN b.numero_parcelas = 1 THEN 'Integral'
              WHEN coalesce(b.quantidade_parcelas, 0) = 0 THEN ''
              WHEN b.quantidade_parcelas = 1 THEN '1 Mês'
              ELSE b.quantidade_parcelas || ' Meses' END,
         CASE WHEN b.numero_parcelas <> 1 AND coalesce(b.quantidade_parcelas, 0) <> 0
              THEN round(b.base_calculo_credito / b.quantidade_parcelas, 2)
              ELSE b.base_calculo_credito END,
         b.cst_pis, st.descricao, b.base_calculo_pis, b.aliquota_pis, b.valor_pis,
         b.cst_cofins, b.base_calculo_cofins, b.aliquota_cofins, b.valor_cofins,
         x.base_pis_mi, x.base_pis_nt, x.base_pis_ex, x.valor_pis_mi, x.valor_pis_nt, x.valor_pis_ex,
         x.base_cofins_mi, x.base_cofins_nt, x.base_cofins_ex, x.valor_cofins_mi, x.valor_cofins_nt, x.valor_cofins_ex,
         b.processo_referenciado, b.origem_processo,
         b.codigo_conta_contabil, cc.conta, cc.descricao, b.codigo_objeto_custo, oc.descricao, x.letra,
         b.usuario_criacao, b.data_criacao,
         b.usuario_criacao || ' - ' || to_char(b.data_criacao, 'DD/MM/YYYY HH24:MI'),
         b.usuario_alteracao, b.data_alteracao,
         b.usuario_alteracao || ' - ' || to_char(b.data_alteracao, 'DD/MM/YYYY HH24:MI')
    FROM vorta_fis.pc_aquisicao_bem b
    JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = b.id_apuracao_pis_cofins
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = b.cst_pis
    LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = b.codigo_conta_contabil
    LEFT JOIN vorta_ger.objeto_custo oc ON oc.codigo_objeto_custo = b.codigo_objeto_custo
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_credito_periodo(
        b.cst_pis, a.codigo_incidencia_tributaria, a.metodo_apropriacao_creditos,
        p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp,
        b.aliquota_pis, b.base_calculo_pis, b.valor_pis,
        b.aliquota_cofins, b.base_calculo_cofins, b.valor_cofins) x
   WHERE b.id_apuracao_pis_cofins = p_id_apuracao_pis_cofins
$$;

-- Depreciation credits of a period with their MI/NT/EX parts; VALOR_BASE is
-- the depreciation less the deduction.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__ppl_depreciacao(
  p_id_apuracao_pis_cofins integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (
  id_pc_depreciacao integer, id_apuracao_pis_cofins integer, codigo_empresa integer,
  codigo_tipo_credito integer, codigo_base_credito integer, identificacao_bem smallint, grupo_bem text,
  origem text, desc_origem text, indicador_utilizacao smallint, descricao_bem text,
  valor_operacao numeric, valor_encargo_deduzir numeric, valor_base numeric,
  cst_pis text, descricao_cst text, base_calculo_pis numeric, aliquota_pis numeric, valor_pis numeric,
  cst_cofins text, base_calculo_cofins numeric, aliquota_cofins numeric, valor_cofins numeric,
  base_pis_mi numeric, base_pis_nt numeric, base_pis_ex numeric,
  valor_pis_mi numeric, valor_pis_nt numeric, valor_pis_ex numeric,
  base_cofins_mi numeric, base_cofins_nt numeric, base_cofins_ex numeric,
  valor_cofins_mi numeric, valor_cofins_nt numeric, valor_cofins_ex numeric,
  processo_referenciado text, origem_processo smallint, origem_lancamento text,
  codigo_conta_contabil integer, conta numeric, desc_conta_contabil text,
  codigo_objeto_custo integer, desc_objeto_custo text, tipo_credito text,
  usuario_criacao text, data_criacao timestamp, criacao text,
  usuario_alteracao text, data_alteracao timestamp, alteracao text)
LANGUAGE sql STABLE AS $$
  SELECT d.id_pc_depreciacao, d.id_apuracao_pis_cofins, d.codigo_empresa,
         d.codigo_tipo_credito, d.codigo_base_credito, d.identificacao_bem,
         vorta_fis.pkg_apuracao_pis_cofins__grupo_bem(d.identificacao_bem),
         d.origem, CASE d.origem WHEN '1' THEN 'Mercado Externo' ELSE 'Mercado Interno' END,
         d.indicador_utilizacao, d.descricao_bem,
         d.valor_operacao, d.valor_encargo_deduzir, d.valor_operacao - d.valor_encargo_deduzir,
         d.cst_pis, st.descricao, d.base_calculo_pis, d.aliquota_pis, d.valor_pis,
         d.cst_cofins, d.base_calculo_cofins, d.aliquota_cofins, d.valor_cofins,
         x.base_pis_mi, x.base_pis_nt, x.base_pis_ex, x.valor_pis_mi, x.valor_pis_nt, x.valor_pis_ex,
         x.base_cofins_mi, x.base_cofins_nt, x.base_cofins_ex, x.valor_cofins_mi, x.valor_cofins_nt, x.valor_cofins_ex,
         d.processo_referenciado, d.origem_processo, d.origem_lancamento,
         d.codigo_conta_contabil, cc.conta, cc.descricao, d.codigo_objeto_custo, oc.descricao, x.letra,
         d.usuario_criacao, d.data_criacao,
         d.usuario_criacao || ' - ' || to_char(d.data_criacao, 'DD/MM/YYYY HH24:MI'),
         d.usuario_alteracao, d.data_alteracao,
         d.usuario_alteracao || ' - ' || to_char(d.data_alteracao, 'DD/MM/YYYY HH24:MI')
    FROM vorta_fis.pc_depreciacao d
    JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = d.id_apuracao_pis_cofins
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = d.cst_pis
    LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = d.codigo_conta_contabil
    LEFT JOIN vorta_ger.objeto_custo oc ON oc.codigo_objeto_custo = d.codigo_objeto_custo
    CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_credito_periodo(
        d.cst_pis, a.codigo_incidencia_tributaria, a.metodo_apropriacao_creditos,
        p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp,
        d.aliquota_pis, d.base_calculo_pis, d.valor_pis,
        d.aliquota_cofins, d.base_calculo_cofins, d.valor_cofins) x
   WHERE d.id_apuracao_pis_cofins = p_id_apuracao_pis_cofins
$$;

-- Refuses apportionment percentages that do not sum to 100 (or are not all 0).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__confere_percentuais(
  p_nt numeric, p_mi numeric, p_ex numeric) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE v_soma numeric := coalesce(p_nt, 0) + coalesce(p_mi, 0) + coalesce(p_ex, 0);
BEGIN
  IF least(coalesce(p_nt, 0), coalesce(p_mi, 0), coalesce(p_ex, 0)) < 0
     OR (v_soma <> 0 AND abs(v_soma - 100) > 0.000001) THEN
    RAISE EXCEPTION 'Percentuais de rateio inválidos (MI %, NT %, EX %): a soma deve ser 100.', p_mi, p_nt, p_ex
      USING ERRCODE = 'P0001';
  END IF;
END $$;

-- The period row, checked: it exists, belongs to the company, has the dates
-- given and is open.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__periodo_aberto(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date, p_id integer)
RETURNS vorta_fis.apuracao_pis_cofins LANGUAGE plpgsql AS $$
DECLARE r vorta_fis.apuracao_pis_cofins;
BEGIN
  SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = p_id FOR UPDATE;
  IF NOT FOUND OR r.codigo_empresa <> p_codigo_empresa
     OR r.data_inicial <> p_data_inicial OR r.data_final <> p_data_final THEN
    RAISE EXCEPTION 'Período de apuração % não encontrado para a empresa % de % a %.',
      p_id, p_codigo_empresa, to_char(p_data_inicial, 'DD/MM/YYYY'), to_char(p_data_final, 'DD/MM/YYYY')
      USING ERRCODE = 'P0001';
  END IF;
  IF r.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'O período de apuração está fechado e não pode ser apurado novamente.' USING ERRCODE = 'P0001';
  END IF;
  RETURN r;
END $$;

-- Refuses a new run of a period whose credits are already used by another
-- period or by a refund or compensation request: both steps of the run call
-- it before they write anything.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__confere_reapuracao(
  p_id integer, p_data_inicial date, p_data_final date) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF EXISTS (SELECT 1
               FROM vorta_fis.pc_apuracao_credito c
               JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
              WHERE c.id_apuracao_pis_cofins = p_id
                AND (u.tipo_utilizacao <> 'DESC' OR u.periodo_utilizacao NOT BETWEEN p_data_inicial AND p_data_final)) THEN
    RAISE EXCEPTION 'Não é possível apurar o período pois seus créditos já foram utilizados em outros períodos ou em pedidos de ressarcimento/compensação!'
      USING ERRCODE = 'P0001';
  END IF;
END $$;

-- Presumed-credit adjustment methods A, B and C. For each method whose rates
-- the period carries (the period uses the methods): the net outbound value is
-- split into MI and EX by the presumed-credit percentages (VENDA), the net
-- value of the incoming items marked for the method likewise (RATEIO = BASE),
-- and the tax of each part is ROUND(base x method rate / 100, 2). The
-- incoming value is that of the items marked for any method; its returns are
-- the returns of purchases (CFOP x201, x202, x410, x411) of marked items.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date, p_id_apuracao_pis_cofins integer,
  p_presumido_saida_bruta numeric, p_presumido_saida_devolucao numeric, p_presumido_saida_liquida numeric,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  v_usa boolean;
  v_bruta numeric; v_devol numeric;
  v_e1 numeric; v_e2 numeric; v_e3 numeric;
  v_d1 numeric; v_d2 numeric; v_d3 numeric;
  v_ent numeric[];
  v_dev numeric[];
  v_liq numeric;
  v_aliq_pis numeric; v_aliq_cofins numeric;
  v_mi numeric := coalesce(p_percentual_mi_cp, 0);
  v_ex numeric := coalesce(p_percentual_ex_cp, 0);
  v_nt numeric := coalesce(p_percentual_nt_cp, 0);
  v_venda_mi numeric; v_venda_ex numeric; v_rat_mi numeric; v_rat_ex numeric;
  m text;
  k integer := 0;
BEGIN
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_percentuais(p_percentual_nt, p_percentual_mi, p_percentual_ex);
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_percentuais(p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp);
  r := vorta_fis.pkg_apuracao_pis_cofins__periodo_aberto(p_codigo_empresa, p_data_inicial, p_data_final, p_id_apuracao_pis_cofins);
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_reapuracao(p_id_apuracao_pis_cofins, p_data_inicial, p_data_final);
  v_usa := r.utiliza_metodo_ajus_presumido = 1;

  SELECT coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_a = 1), 0),
         coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_b = 1), 0),
         coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_c = 1), 0),
         coalesce(sum(v.total_rateio), 0)
    INTO v_e1, v_e2, v_e3, v_bruta
    FROM vorta_fis.v_nota_entrada_pis_cofins v
   WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e)
     AND v.data_saida_entrada BETWEEN p_data_inicial AND p_data_final
     AND v.nota_devolucao = 0
     AND v.cod_sit NOT IN ('02', '03', '04', '05')
     AND (v.utiliza_metodo_presumido_a = 1 OR v.utiliza_metodo_presumido_b = 1 OR v.utiliza_metodo_presumido_c = 1);

  SELECT coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_a = 1), 0),
         coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_b = 1), 0),
         coalesce(sum(v.total_rateio) FILTER (WHERE v.utiliza_metodo_presumido_c = 1), 0),
         coalesce(sum(v.total_rateio), 0)
    INTO v_d1, v_d2, v_d3, v_devol
    FROM vorta_fis.v_nota_saida_pis_cofins v
   WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e)
     AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
     AND mod(trunc(v.cfop)::integer, 1000) IN (201, 202, 410, 411)
     AND v.cod_sit NOT IN ('02', '03', '04', '05')
     AND (v.utiliza_metodo_presumido_a = 1 OR v.utiliza_metodo_presumido_b = 1 OR v.utiliza_metodo_presumido_c = 1);

  v_ent := ARRAY[v_e1, v_e2, v_e3];
  v_dev := ARRAY[v_d1, v_d2, v_d3];
  UPDATE vorta_fis.apuracao_pis_cofins SET
         presumido_saida_bruta = round(coalesce(p_presumido_saida_bruta, 0), 2),
         presumido_saida_devolucao = round(coalesce(p_presumido_saida_devolucao, 0), 2),
         presumido_saida_liquido = round(coalesce(p_presumido_saida_liquida, 0), 2),
         presumido_entrada_bruta = v_bruta,
         presumido_entrada_devolucao = v_devol,
         presumido_entrada_liquido = greatest(v_bruta - v_devol, 0)
   WHERE id_apuracao_pis_cofins = p_id_apuracao_pis_cofins;

  FOREACH m IN ARRAY ARRAY['a', 'b', 'c'] LOOP
    k := k + 1;
    EXECUTE format('SELECT metodo_ajus_aliquota_pis_%1$s, metodo_ajus_aliquota_cofins_%1$s
                      FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = $1', m)
       INTO v_aliq_pis, v_aliq_cofins USING p_id_apuracao_pis_cofins;
    IF v_usa AND (v_aliq_pis IS NOT NULL OR v_aliq_cofins IS NOT NULL) THEN
      v_liq := greatest(v_ent[k] - v_dev[k], 0);
      -- the MI and EX parts are two of the three parts of the value, rounded once
      SELECT ps.mi, ps.ex INTO v_venda_mi, v_venda_ex
        FROM vorta_fis.pkg_apuracao_pis_cofins__partes_soma(coalesce(p_presumido_saida_liquida, 0) * (v_mi + v_nt + v_ex) / 100,
               coalesce(p_presumido_saida_liquida, 0) * v_mi / 100, coalesce(p_presumido_saida_liquida, 0) * v_nt / 100,
               coalesce(p_presumido_saida_liquida, 0) * v_ex / 100) ps;
      SELECT ps.mi, ps.ex INTO v_rat_mi, v_rat_ex
        FROM vorta_fis.pkg_apuracao_pis_cofins__partes_soma(v_liq * (v_mi + v_nt + v_ex) / 100, v_liq * v_mi / 100, v_liq * v_nt / 100, v_liq * v_ex / 100) ps;
    ELSE
      v_venda_mi := NULL; v_venda_ex := NULL; v_rat_mi := NULL; v_rat_ex := NULL;
    END IF;
    EXECUTE format('UPDATE vorta_fis.apuracao_pis_cofins SET
         presumido_venda_mi_%1$s = $2, presumido_venda_ex_%1$s = $3,
         presumido_rateio_pis_mi_%1$s = $4, presumido_rateio_pis_ex_%1$s = $5,
         presumido_base_pis_mi_%1$s = $4, presumido_base_pis_ex_%1$s = $5,
         presumido_valor_pis_mi_%1$s = round($4 * $6 / 100, 2), presumido_valor_pis_ex_%1$s = round($5 * $6 / 100, 2),
         presumido_rateio_cofins_mi_%1$s = $4, presumido_rateio_cofins_ex_%1$s = $5,
         presumido_base_cofins_mi_%1$s = $4, presumido_base_cofins_ex_%1$s = $5,
         presumido_valor_cofins_mi_%1$s = round($4 * $7 / 100, 2), presumido_valor_cofins_ex_%1$s = round($5 * $7 / 100, 2)
       WHERE id_apuracao_pis_cofins = $1', m)
      USING p_id_apuracao_pis_cofins, v_venda_mi, v_venda_ex, v_rat_mi, v_rat_ex,
            coalesce(v_aliq_pis, 0), coalesce(v_aliq_cofins, 0);
  END LOOP;
END $$;

-- A credit source summed by the keys the split of the credits reads: the
-- credit type code, the base of credit, the situation that tells a presumed
-- credit (CST_LETRA), the situation and rate of each tax, the situation whose
-- links split each tax, and the two bases.
CREATE TYPE vorta_fis.credito_fonte AS (
  cod integer, base_cred integer, cst_letra text,
  cst_pis text, aliquota_pis numeric, cst_cofins text, aliquota_cofins numeric,
  vinculo_pis text, vinculo_cofins text, base_pis numeric, base_cofins numeric);

-- The split of a period's credits, the one rule of the run and of the credit
-- pages: the bases of the sources are summed per tax, credit type, rate, base
-- of credit and tax situation; each sum is split over the classes it is
-- linked to; the classes of a credit (tax, type, rate) are rounded once so
-- that they add up exactly to its sum; within a class, each line (base of
-- credit, situation) is rounded and what rounding leaves goes to the largest.
-- One row per line: TIPO is the credit's code in its class (101, 201, 301...),
-- BASE_TOTAL the line's sources' value, BASE its part of the credit's base. A
-- credit is ROUND(sum of its lines' BASE x rate / 100, 2).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__partes_credito(
  p_fontes vorta_fis.credito_fonte[],
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (imposto integer, classe integer, tipo integer, aliquota numeric, base_cred integer, cst text,
               base_total numeric, base numeric)
LANGUAGE sql STABLE AS $$
  WITH somas AS (
    SELECT x.imposto, vorta_fis.pkg_apuracao_pis_cofins__tipo_credito(f.cod, 0, x.cst, x.aliquota) AS tipo,
           x.aliquota, f.base_cred, x.cst, x.vinculo,
           vorta_fis.pkg_apuracao_pis_cofins__tipo_credito_letra(f.cst_letra) = 'P' AS presumido,
           sum(x.base) AS base
      FROM unnest(p_fontes) f
     CROSS JOIN LATERAL (VALUES (3, f.cst_pis, f.aliquota_pis, f.base_pis, f.vinculo_pis),
                                (4, f.cst_cofins, f.aliquota_cofins, f.base_cofins, f.vinculo_cofins))
           x(imposto, cst, aliquota, base, vinculo)
     GROUP BY 1, 2, 3, 4, 5, 6, 7
  ), cotas AS (
    -- the unrounded share of each class in each sum
    SELECT s.imposto, c.classe, s.tipo, s.aliquota, s.base_cred, s.cst, s.base,
           s.base * c.peso / w.peso_total AS cota
      FROM somas s
      LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = s.vinculo
     CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__pesos_mintex(
           st.vincular_receita_tr, st.vincular_receita_nt, st.vincular_receita_ex,
           CASE WHEN s.presumido THEN p_percentual_mi_cp ELSE p_percentual_mi END,
           CASE WHEN s.presumido THEN p_percentual_nt_cp ELSE p_percentual_nt END,
           CASE WHEN s.presumido THEN p_percentual_ex_cp ELSE p_percentual_ex END) w
     CROSS JOIN LATERAL (VALUES (1, w.peso_mi), (2, w.peso_nt), (3, w.peso_ex)) c(classe, peso)
     WHERE w.peso_total <> 0 AND c.peso <> 0
  ), creditos AS (
    -- the classes of a credit (tax, type, rate) rounded once, adding up to its sum
    SELECT g.imposto, g.tipo, g.aliquota, ps.mi, ps.nt, ps.ex
      FROM (SELECT k.imposto, k.tipo, k.aliquota, sum(k.cota) AS total,
                   sum(k.cota) FILTER (WHERE k.classe = 1) AS mi, sum(k.cota) FILTER (WHERE k.classe = 2) AS nt,
                   sum(k.cota) FILTER (WHERE k.classe = 3) AS ex
              FROM cotas k GROUP BY k.imposto, k.tipo, k.aliquota) g
     CROSS JOIN LATERAL vorta_fis.pkg_apuracao_pis_cofins__partes_soma(g.total, g.mi, g.nt, g.ex) ps
  ), detalhes AS (
    -- per base of credit and tax situation within a credit's class
    SELECT k.imposto, k.classe, k.tipo, k.aliquota, k.base_cred, k.cst, sum(k.base) AS base_total, sum(k.cota) AS cota
      FROM cotas k GROUP BY 1, 2, 3, 4, 5, 6
  ), arredondados AS (
    SELECT d.*, round(d.cota, 2) AS base,
           (CASE d.classe WHEN 1 THEN c.mi WHEN 2 THEN c.nt ELSE c.ex END)
             - sum(round(d.cota, 2)) OVER w AS resto,
           row_number() OVER (w ORDER BY abs(d.cota) DESC, d.base_cred, d.cst) AS ordem
      FROM detalhes d
      JOIN creditos c ON c.imposto = d.imposto AND c.tipo = d.tipo AND c.aliquota IS NOT DISTINCT FROM d.aliquota
    WINDOW w AS (PARTITION BY d.imposto, d.classe, d.tipo, d.aliquota)
  )
  SELECT a.imposto, a.classe, a.classe * 100 + a.tipo, a.aliquota, a.base_cred, a.cst, a.base_total,
         a.base + CASE WHEN a.ordem = 1 THEN a.resto ELSE 0 END
    FROM arredondados a
$$;

-- The assessment of an open period: contribution, credits, their use and the
-- probable inconsistencies (rules at the head of this file). A new run
-- replaces the results of the last one; it is refused while credits of the
-- period are used by another period or by a refund or compensation request.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date, p_id_apuracao_pis_cofins integer,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS void LANGUAGE plpgsql
-- one batch over the whole period: its joins and groupings are meant to stay
-- in memory, and the input items meet their situations' weights (a few dozen
-- rows) through a hash, never by sorting every item, and their parts are
-- worked out per item, never through a cache of earlier items' parts (hashing
-- the key costs more than the parts); its statements run once per period, so
-- compiling them to machine code (up to 0.4 s each) costs more than it saves
SET work_mem = '64MB' SET enable_mergejoin = off SET enable_memoize = off SET jit = off AS $$
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  v_reg integer;
  v_id integer := p_id_apuracao_pis_cofins;
  r_aj record;
  r_cr record;
  v_credito integer;
  v_devido numeric;
  v_saldo numeric;
  v_uso numeric;
  t integer;
BEGIN
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_percentuais(p_percentual_nt, p_percentual_mi, p_percentual_ex);
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_percentuais(p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp);
  r := vorta_fis.pkg_apuracao_pis_cofins__periodo_aberto(p_codigo_empresa, p_data_inicial, p_data_final, v_id);
  v_reg := coalesce(r.codigo_incidencia_tributaria, 1);

  PERFORM vorta_fis.pkg_apuracao_pis_cofins__confere_reapuracao(v_id, p_data_inicial, p_data_final);

  -- results of the last run
  DELETE FROM vorta_fis.pc_contribuicao WHERE id_apuracao_pis_cofins = v_id;
  DELETE FROM vorta_fis.apuracao_pis_cofins_inconsist WHERE id_apuracao_pis_cofins = v_id;
  DELETE FROM vorta_fis.pc_utilizacao_credito u
   USING vorta_fis.pc_apuracao_credito c
   LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
   WHERE u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
     AND u.tipo_utilizacao = 'DESC'
     AND u.periodo_utilizacao BETWEEN p_data_inicial AND p_data_final
     AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e);
  DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_apuracao_pis_cofins = v_id;

  -- The period's items, each set read once: the outputs that are revenue
  -- (those with a class) and the inputs with the MI/NT/EX parts of each item.
  PERFORM set_config('client_min_messages', 'warning', true);
  DROP TABLE IF EXISTS pg_temp.apc_saidas;
  CREATE TEMP TABLE apc_saidas AS
  SELECT v.codigo_empresa, v.bloco_efd, v.id_nota_fiscal, v.data_emissao, v.numero_documento, v.descricao, v.valor_contabil,
         v.cst_pis, v.aliquota_pis, v.base_calculo_pis, v.valor_pis,
         v.cst_cofins, v.aliquota_cofins, v.base_calculo_cofins, v.valor_cofins
    FROM vorta_fis.v_nota_saida_pis_cofins v
   WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e)
     AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
     AND v.rateio_credito IS NOT NULL;  -- a class: EX, MI or NT

  DROP TABLE IF EXISTS pg_temp.apc_entradas;
  CREATE TEMP TABLE apc_entradas AS
  SELECT n.id_item_nota, n.codigo_empresa, n.bloco_efd, n.id_nota_fiscal, n.data_emissao, n.numero_documento, n.descricao,
         n.cod_sit, n.codigo_tipo_credito, n.codigo_base_credito,
         n.cst_pis, n.aliquota_pis, n.base_calculo_pis, n.valor_pis,
         n.cst_cofins, n.aliquota_cofins, n.base_calculo_cofins, n.valor_cofins,
         n.base_pis_mi, n.base_pis_nt, n.base_pis_ex, n.valor_pis_mi, n.valor_pis_nt, n.valor_pis_ex,
         n.base_cofins_mi, n.base_cofins_nt, n.base_cofins_ex, n.valor_cofins_mi, n.valor_cofins_nt, n.valor_cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(p_codigo_empresa, p_data_inicial, p_data_final, v_id,
           p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp,
           v_reg) n;
  ANALYZE apc_saidas;
  ANALYZE apc_entradas;

  -- contribution per tax, contribution code and rate
  INSERT INTO vorta_fis.pc_contribuicao (id_apuracao_pis_cofins, codigo_tipo_imposto, codigo_contribuicao,
                                         receita_bruta, base_calculo, base_ajustes, aliquota, valor_contribuicao)
  WITH fontes AS (
    -- one plain scan per tax: a row-by-row pairing of the items with the two
    -- taxes costs more than reading the set twice
    SELECT 3 AS imposto, vorta_fis.codigo_contribuicao(v_reg, 3, v.cst_pis, v.aliquota_pis) AS cod,
           v.aliquota_pis AS aliquota, v.valor_contabil AS receita, v.base_calculo_pis AS base
      FROM apc_saidas v WHERE v.aliquota_pis > 0
    UNION ALL
    SELECT 4, vorta_fis.codigo_contribuicao(v_reg, 4, v.cst_cofins, v.aliquota_cofins), v.aliquota_cofins,
           v.valor_contabil, v.base_calculo_cofins
      FROM apc_saidas v WHERE v.aliquota_cofins > 0
    UNION ALL
    SELECT x.imposto, vorta_fis.codigo_contribuicao(v_reg, x.imposto, x.cst, x.aliquota), x.aliquota, o.valor_operacao,
           coalesce(x.base, o.valor_operacao)
      FROM vorta_fis.pc_outras_contribuicoes o
     CROSS JOIN LATERAL (VALUES (3, o.cst_pis, o.aliquota_pis, o.base_calculo_pis),
                                (4, o.cst_cofins, o.aliquota_cofins, o.base_calculo_cofins)) x(imposto, cst, aliquota, base)
     WHERE o.id_apuracao_pis_cofins = v_id AND x.aliquota > 0
  ), grupos AS (
    SELECT f.imposto, f.cod, f.aliquota, sum(f.receita) AS receita, sum(f.base) AS base
      FROM fontes f GROUP BY f.imposto, f.cod, f.aliquota
  )
  -- the contribution of a group is its base (adjusted) times its rate, rounded
  -- once: what the file's M210/M610 must show against their base and rate,
  -- not the sum of the items' rounded amounts, which drifts as items add up
  SELECT v_id, g.imposto, g.cod, g.receita, g.base, aj.valor, g.aliquota,
         round((g.base + aj.valor) * g.aliquota / 100, 2)
    FROM grupos g
   CROSS JOIN LATERAL (
     SELECT coalesce(sum(CASE WHEN b.tipo_ajuste = 1 THEN b.valor ELSE -b.valor END), 0) AS valor
       FROM vorta_fis.pc_ajuste_contribuicao_bc b
      WHERE b.id_apuracao_pis_cofins = v_id AND b.codigo_tipo_imposto = g.imposto
        AND b.codigo_contribuicao = g.cod AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = g.aliquota)) aj;

  -- the parts are kept with the items (a row whose parts did not change is
  -- not written again)
  UPDATE vorta_nfe.item_nota i
     SET base_pis_mi = n.base_pis_mi, base_pis_nt = n.base_pis_nt, base_pis_ex = n.base_pis_ex,
         valor_pis_mi = n.valor_pis_mi, valor_pis_nt = n.valor_pis_nt, valor_pis_ex = n.valor_pis_ex,
         base_cofins_mi = n.base_cofins_mi, base_cofins_nt = n.base_cofins_nt, base_cofins_ex = n.base_cofins_ex,
         valor_cofins_mi = n.valor_cofins_mi, valor_cofins_nt = n.valor_cofins_nt, valor_cofins_ex = n.valor_cofins_ex
    FROM apc_entradas n
   WHERE i.id_item_nota = n.id_item_nota
     AND (i.base_pis_mi, i.base_pis_nt, i.base_pis_ex, i.valor_pis_mi, i.valor_pis_nt, i.valor_pis_ex,
          i.base_cofins_mi, i.base_cofins_nt, i.base_cofins_ex, i.valor_cofins_mi, i.valor_cofins_nt, i.valor_cofins_ex)
         IS DISTINCT FROM
         (n.base_pis_mi, n.base_pis_nt, n.base_pis_ex, n.valor_pis_mi, n.valor_pis_nt, n.valor_pis_ex,
          n.base_cofins_mi, n.base_cofins_nt, n.base_cofins_ex, n.valor_cofins_mi, n.valor_cofins_nt, n.valor_cofins_ex);

  -- and those of the depreciation credits, kept with their rows
  UPDATE vorta_fis.pc_depreciacao d
     SET base_pis_mi = x.base_pis_mi, base_pis_nt = x.base_pis_nt, base_pis_ex = x.base_pis_ex,
         valor_pis_mi = x.valor_pis_mi, valor_pis_nt = x.valor_pis_nt, valor_pis_ex = x.valor_pis_ex,
         base_cofins_mi = x.base_cofins_mi, base_cofins_nt = x.base_cofins_nt, base_cofins_ex = x.base_cofins_ex,
         valor_cofins_mi = x.valor_cofins_mi, valor_cofins_nt = x.valor_cofins_nt, valor_cofins_ex = x.valor_cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_depreciacao(v_id,
           p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp) x
   WHERE d.id_pc_depreciacao = x.id_pc_depreciacao;

  IF v_reg <> 2 THEN
    -- Credits: the bases of every credit source are summed per tax, credit
    -- type, rate, base of credit and tax situation first; each sum is split
    -- over the classes it is linked to, the shares of a credit's classes are
    -- rounded once so that they add up exactly to the sum, and a credit is
    -- ROUND(base x rate / 100, 2).
    DROP TABLE IF EXISTS pg_temp.apc_partes;
    CREATE TEMP TABLE apc_partes AS
    WITH fontes AS (
      SELECT e.codigo_tipo_credito AS cod, e.codigo_base_credito AS base_cred, e.cst_pis AS cst_letra,
             e.cst_pis, e.aliquota_pis, e.base_calculo_pis AS base_pis,
             coalesce(e.cst_cofins, e.cst_pis) AS cst_cofins, e.aliquota_cofins, e.base_calculo_cofins AS base_cofins,
             e.cst_pis AS vinculo_pis, coalesce(e.cst_cofins, e.cst_pis) AS vinculo_cofins
        FROM apc_entradas e
       WHERE e.cod_sit NOT IN ('02', '03', '04', '05')
      UNION ALL
      SELECT o.codigo_tipo_credito, o.codigo_base_credito, o.cst_pis, o.cst_pis, o.aliquota_pis, o.base_calculo_pis,
             coalesce(o.cst_cofins, o.cst_pis), o.aliquota_cofins, o.base_calculo_cofins, o.cst_pis, o.cst_pis
        FROM vorta_fis.pc_outros_creditos o WHERE o.id_apuracao_pis_cofins = v_id
      UNION ALL
      SELECT b.codigo_tipo_credito, b.codigo_base_credito, b.cst_pis, b.cst_pis, b.aliquota_pis, b.base_calculo_pis,
             coalesce(b.cst_cofins, b.cst_pis), b.aliquota_cofins, b.base_calculo_cofins, b.cst_pis, b.cst_pis
        FROM vorta_fis.pc_aquisicao_bem b WHERE b.id_apuracao_pis_cofins = v_id
      UNION ALL
      SELECT d.codigo_tipo_credito, d.codigo_base_credito, d.cst_pis, d.cst_pis, d.aliquota_pis, d.base_calculo_pis,
             coalesce(d.cst_cofins, d.cst_pis), d.aliquota_cofins, d.base_calculo_cofins, d.cst_pis, d.cst_pis
        FROM vorta_fis.pc_depreciacao d WHERE d.id_apuracao_pis_cofins = v_id
    )
    -- the sources summed by every key the split reads, so that it works on a few rows
    SELECT p.*
      FROM vorta_fis.pkg_apuracao_pis_cofins__partes_credito(
             ARRAY(SELECT ROW(f.cod, f.base_cred, f.cst_letra, f.cst_pis, f.aliquota_pis, f.cst_cofins, f.aliquota_cofins,
                              f.vinculo_pis, f.vinculo_cofins, sum(coalesce(f.base_pis, 0)), sum(coalesce(f.base_cofins, 0))
                             )::vorta_fis.credito_fonte
                     FROM fontes f GROUP BY f.cod, f.base_cred, f.cst_letra, f.cst_pis, f.aliquota_pis, f.cst_cofins,
                          f.aliquota_cofins, f.vinculo_pis, f.vinculo_cofins),
             p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp) p;

    INSERT INTO vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto,
                codigo_tipo_receita, codigo_tipo_credito, origem_credito, base_calculo, aliquota, valor_credito_apurado)
    SELECT v_id, p_codigo_empresa, p.imposto, p.classe, p.tipo, 0, sum(p.base), p.aliquota,
           round(sum(p.base) * coalesce(p.aliquota, 0) / 100, 2)
      FROM apc_partes p
     GROUP BY p.imposto, p.classe, p.tipo, p.aliquota
    HAVING sum(p.base) <> 0;

    INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, codigo_base_credito,
                codigo_situacao_pis_cofins, base_calculo_pis_cofins, base_calculo)
    SELECT c.id_pc_apuracao_credito, p.base_cred, p.cst, p.base_total, p.base
      FROM apc_partes p
      JOIN vorta_fis.pc_apuracao_credito c
        ON c.id_apuracao_pis_cofins = v_id AND c.codigo_tipo_imposto = p.imposto
       AND c.codigo_tipo_receita = p.classe AND c.codigo_tipo_credito = p.tipo
       AND c.aliquota IS NOT DISTINCT FROM p.aliquota
     WHERE p.base <> 0;
    DROP TABLE pg_temp.apc_partes;

    -- credit adjustments: onto the credit of the same tax, class and type
    -- (and rate, when the adjustment has one); a new credit when there is none
    FOR r_aj IN SELECT * FROM vorta_fis.pc_ajuste_credito WHERE id_apuracao_pis_cofins = v_id
               ORDER BY id_pc_ajuste_credito LOOP
      SELECT c.id_pc_apuracao_credito INTO v_credito
        FROM vorta_fis.pc_apuracao_credito c
       WHERE c.id_apuracao_pis_cofins = v_id AND c.codigo_tipo_imposto = r_aj.codigo_tipo_imposto
         AND c.codigo_tipo_receita = r_aj.codigo_tipo_receita AND c.codigo_tipo_credito = r_aj.codigo_tipo_credito
         AND (coalesce(r_aj.aliquota, 0) = 0 OR c.aliquota = r_aj.aliquota)
       ORDER BY c.id_pc_apuracao_credito LIMIT 1;
      IF v_credito IS NULL THEN
        INSERT INTO vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto,
                    codigo_tipo_receita, codigo_tipo_credito, origem_credito, aliquota)
        VALUES (v_id, p_codigo_empresa, r_aj.codigo_tipo_imposto, r_aj.codigo_tipo_receita, r_aj.codigo_tipo_credito,
                r_aj.origem_credito, nullif(r_aj.aliquota, 0))
        RETURNING id_pc_apuracao_credito INTO v_credito;
      END IF;
      UPDATE vorta_fis.pc_apuracao_credito
         SET valor_ajuste_acrescimo = valor_ajuste_acrescimo + CASE WHEN r_aj.tipo_ajuste = 1 THEN r_aj.valor ELSE 0 END,
             valor_ajuste_reducao = valor_ajuste_reducao + CASE WHEN r_aj.tipo_ajuste = 1 THEN 0 ELSE r_aj.valor END
       WHERE id_pc_apuracao_credito = v_credito;
    END LOOP;

    UPDATE vorta_fis.pc_apuracao_credito
       SET valor_credito_disponivel = greatest(valor_credito_apurado + valor_ajuste_acrescimo - valor_ajuste_reducao, 0)
     WHERE id_apuracao_pis_cofins = v_id;

    -- use of the credits against the contribution due
    FOREACH t IN ARRAY ARRAY[3, 4] LOOP
      SELECT coalesce((SELECT sum(c.valor_contribuicao) FROM vorta_fis.pc_contribuicao c
                        WHERE c.id_apuracao_pis_cofins = v_id AND c.codigo_tipo_imposto = t), 0)
           + coalesce((SELECT sum(CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END)
                         FROM vorta_fis.pc_ajuste_contribuicao a
                        WHERE a.id_apuracao_pis_cofins = v_id AND a.codigo_tipo_imposto = t), 0)
        INTO v_devido;
      FOR r_cr IN
        SELECT c.id_pc_apuracao_credito, c.valor_credito_disponivel
          FROM vorta_fis.pc_apuracao_credito c
          LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
         WHERE c.codigo_tipo_imposto = t
           AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e)
           AND (c.id_apuracao_pis_cofins = v_id
                OR coalesce(c.periodo_apuracao, a.data_inicial) < p_data_inicial)
         ORDER BY (c.id_apuracao_pis_cofins IS NOT DISTINCT FROM v_id), coalesce(c.periodo_apuracao, a.data_inicial),
                  c.codigo_tipo_receita, c.id_pc_apuracao_credito
      LOOP
        EXIT WHEN v_devido <= 0;
        SELECT r_cr.valor_credito_disponivel - coalesce(sum(u.valor_credito_utilizado), 0) INTO v_saldo
          FROM vorta_fis.pc_utilizacao_credito u WHERE u.id_pc_apuracao_credito = r_cr.id_pc_apuracao_credito;
        v_uso := least(v_saldo, v_devido);
        IF v_uso > 0 THEN
          INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado,
                      periodo_utilizacao, tipo_utilizacao)
          VALUES (r_cr.id_pc_apuracao_credito, v_uso, p_data_final, 'DESC');
          v_devido := v_devido - v_uso;
        END IF;
      END LOOP;
    END LOOP;
  END IF;

  -- probable inconsistencies of the period's items: the checks first, the
  -- message texts only for the items that fail one
  INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins, tipo, origem, codigo_empresa,
              bloco_efd, id_nota_fiscal, data_emissao, numero_documento, descricao, descricao_inconsistencia)
  SELECT v_id, f.tipo_nota, 'Nota Fiscal', f.codigo_empresa, f.bloco_efd, f.id_nota_fiscal, f.data_emissao,
         f.numero_documento, f.descricao, x.texto
    FROM (SELECT v.*, c.pis, c.cofins,
                 v.cst_pis IS NULL OR v.cst_cofins IS NULL AS sem_cst,
                 abs(v.valor_pis - c.pis) > 0.01 AS pis_difere,
                 abs(v.valor_cofins - c.cofins) > 0.01 AS cofins_difere,
                 v.credito AND v.codigo_base_credito IS NULL AS sem_base,
                 v.credito AND NOT EXISTS (SELECT 1 FROM vorta_fis.situacao_tributaria_pis_cofins st
                                            WHERE st.codigo_situacao_pis_cofins = v.cst_pis
                                              AND 1 IN (st.vincular_receita_tr, st.vincular_receita_nt, st.vincular_receita_ex))
                   AS sem_vinculo
            FROM (SELECT 'S' AS tipo_nota, s.codigo_empresa, s.bloco_efd, s.id_nota_fiscal, s.data_emissao, s.numero_documento,
                         s.descricao, s.cst_pis, s.aliquota_pis, s.base_calculo_pis, s.valor_pis,
                         s.cst_cofins, s.aliquota_cofins, s.base_calculo_cofins, s.valor_cofins,
                         NULL::integer AS codigo_base_credito, false AS credito
                    FROM apc_saidas s
                  UNION ALL
                  SELECT 'E', e.codigo_empresa, e.bloco_efd, e.id_nota_fiscal, e.data_emissao, e.numero_documento,
                         e.descricao, e.cst_pis, e.aliquota_pis, e.base_calculo_pis, e.valor_pis,
                         e.cst_cofins, e.aliquota_cofins, e.base_calculo_cofins, e.valor_cofins,
                         e.codigo_base_credito, v_reg <> 2 AND e.cst_pis BETWEEN '50' AND '67'
                    FROM apc_entradas e
                   WHERE e.cod_sit NOT IN ('02', '03', '04', '05')) v
           CROSS JOIN LATERAL (SELECT round(v.base_calculo_pis * v.aliquota_pis / 100, 2) AS pis,
                                      round(v.base_calculo_cofins * v.aliquota_cofins / 100, 2) AS cofins) c) f
   CROSS JOIN LATERAL (VALUES
     (f.sem_cst, 'Item sem Situação Tributária (CST) de PIS/COFINS informada.'),
     (f.pis_difere,
      'Valor do PIS (' || to_char(f.valor_pis, 'FM9999999999990.00') || ') difere da base de cálculo vezes a alíquota ('
        || to_char(f.pis, 'FM9999999999990.00') || ').'),
     (f.cofins_difere,
      'Valor da COFINS (' || to_char(f.valor_cofins, 'FM9999999999990.00') || ') difere da base de cálculo vezes a alíquota ('
        || to_char(f.cofins, 'FM9999999999990.00') || ').'),
     (f.sem_base, 'Item com direito a crédito sem Base de Crédito informada.'),
     (f.sem_vinculo,
      'Item com direito a crédito cuja Situação Tributária (CST) não está vinculada a nenhuma receita: o crédito não foi apurado.')
   ) x(falha, texto)
   WHERE (f.sem_cst OR f.pis_difere OR f.cofins_difere OR f.sem_base OR f.sem_vinculo)
     AND x.falha;
  DROP TABLE pg_temp.apc_saidas;
  DROP TABLE pg_temp.apc_entradas;
END $$;
