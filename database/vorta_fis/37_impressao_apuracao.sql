-- The fingerprint of the documents a run read. The notes belong to the suite's
-- document modules and stay editable after a period is run or closed: the run
-- keeps, per source, counts and sums of the documents' items per tax situation
-- (CST) and rate, so that the close and the EFD file refuse a period whose
-- documents no longer are those of its results, and the period's summary
-- shows what the run read, not today's documents.
--
-- Sources (what the run reads, with its own filters): the output items that
-- are revenue (a class: cancelled, denied and voided documents and natures
-- that are no revenue have none), and the input items of documents that are
-- not cancelled, denied or voided (sales returns apart). Each one per EFD
-- block, so that a refusal names the kind of document (notes, coupons,
-- transport and service documents). The period's own entry rows are guarded
-- by their stamps and the closed-period triggers (35_periodo_fechado.sql).

-- A period run with a fingerprint: the run's start it was taken for.
CREATE TABLE IF NOT EXISTS vorta_fis.apuracao_pis_cofins_impressao (
  id_apuracao_pis_cofins  integer PRIMARY KEY REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  data_impressao          timestamp NOT NULL
);

-- Its rows: one per source and key, with the item count and the sums.
-- fonte 'S' output, 'E' input items; classe the revenue class of an output
-- (MI, NT, EX); devolucao 1 for an input that returns goods sold.
CREATE TABLE IF NOT EXISTS vorta_fis.apuracao_pis_cofins_impressao_item (
  id_apuracao_pis_cofins  integer NOT NULL
                          REFERENCES vorta_fis.apuracao_pis_cofins_impressao ON DELETE CASCADE,
  fonte                   char(1) NOT NULL CHECK (fonte IN ('S', 'E')),
  bloco_efd               text,
  classe                  text,
  devolucao               smallint NOT NULL DEFAULT 0,
  cst_pis                 text,
  aliquota_pis            numeric(9,4),
  cst_cofins              text,
  aliquota_cofins         numeric(9,4),
  codigo_tipo_credito     integer,
  codigo_base_credito     integer,
  quantidade              bigint NOT NULL,
  valor_contabil          numeric NOT NULL DEFAULT 0,
  total_rateio            numeric NOT NULL DEFAULT 0,
  base_pis                numeric NOT NULL DEFAULT 0,
  valor_pis               numeric NOT NULL DEFAULT 0,
  base_cofins             numeric NOT NULL DEFAULT 0,
  valor_cofins            numeric NOT NULL DEFAULT 0,
  credito_presumido       numeric NOT NULL DEFAULT 0   -- the inputs' presumed-credit flags, summed
);
CREATE INDEX IF NOT EXISTS apuracao_pis_cofins_impressao_item_periodo
  ON vorta_fis.apuracao_pis_cofins_impressao_item (id_apuracao_pis_cofins);

-- Written by the run only, which refuses a closed period; a closed period's
-- fingerprint stays as the close found it.
DROP TRIGGER IF EXISTS apuracao_pis_cofins_impressao_periodo_aberto ON vorta_fis.apuracao_pis_cofins_impressao;
CREATE TRIGGER apuracao_pis_cofins_impressao_periodo_aberto
  BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.apuracao_pis_cofins_impressao
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_periodo_aberto();

-- A row of documents grouped as the fingerprint keeps them.
CREATE TYPE vorta_fis.documentos_apuracao AS (
  fonte char(1), bloco_efd text, classe text, devolucao smallint,
  cst_pis text, aliquota_pis numeric, cst_cofins text, aliquota_cofins numeric,
  codigo_tipo_credito integer, codigo_base_credito integer, quantidade bigint,
  valor_contabil numeric, total_rateio numeric, base_pis numeric, valor_pis numeric,
  base_cofins numeric, valor_cofins numeric, credito_presumido numeric);

-- The documents of a company's scope and dates as they are now, grouped as
-- the fingerprint keeps them: each source read once, the two grouped
-- together. Plain SQL, so that the planner merges it into its caller.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_documentos(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date)
RETURNS SETOF vorta_fis.documentos_apuracao
LANGUAGE sql STABLE AS $$
  SELECT x.fonte, x.bloco_efd, x.classe, x.devolucao, x.cst_pis, x.aliquota_pis, x.cst_cofins, x.aliquota_cofins,
         x.codigo_tipo_credito, x.codigo_base_credito,
         count(*), coalesce(sum(x.valor_contabil), 0), coalesce(sum(x.total_rateio), 0),
         coalesce(sum(x.base_calculo_pis), 0), coalesce(sum(x.valor_pis), 0),
         coalesce(sum(x.base_calculo_cofins), 0), coalesce(sum(x.valor_cofins), 0), coalesce(sum(x.credito_presumido), 0)
    FROM (SELECT 'S'::char(1) AS fonte, v.bloco_efd, v.rateio_credito AS classe, 0::smallint AS devolucao,
                 v.cst_pis::text AS cst_pis, v.aliquota_pis, v.cst_cofins::text AS cst_cofins, v.aliquota_cofins,
                 NULL::integer AS codigo_tipo_credito, NULL::integer AS codigo_base_credito,
                 v.valor_contabil, v.total_rateio, v.base_calculo_pis, v.valor_pis, v.base_calculo_cofins, v.valor_cofins,
                 NULL::numeric AS credito_presumido
            FROM vorta_fis.v_nota_saida_pis_cofins v
           WHERE v.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e))
             AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
             AND v.rateio_credito IS NOT NULL
          UNION ALL
          SELECT 'E'::char(1), v.bloco_efd, NULL::text, v.nota_devolucao,
                 v.cst_pis::text, v.aliquota_pis, v.cst_cofins::text, v.aliquota_cofins,
                 v.codigo_tipo_credito, v.codigo_base_credito,
                 v.valor_contabil, v.total_rateio, v.base_calculo_pis, v.valor_pis, v.base_calculo_cofins, v.valor_cofins,
                 v.credito_presumido_pis_cofins
            FROM vorta_fis.v_nota_entrada_pis_cofins v
           WHERE v.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e))
             AND v.data_saida_entrada BETWEEN p_data_inicial AND p_data_final
             AND v.cod_sit NOT IN ('02', '03', '04', '05')) x
   GROUP BY x.fonte, x.bloco_efd, x.classe, x.devolucao, x.cst_pis, x.aliquota_pis, x.cst_cofins, x.aliquota_cofins,
            x.codigo_tipo_credito, x.codigo_base_credito
$$;

-- The documents a period's summary and report show: those its run read when
-- it has a fingerprint, else those of the scope and dates given (a period not
-- yet run, or run before fingerprints were kept).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_documentos_apurados(
  p_id integer, p_codigo_empresa integer, p_data_inicial date, p_data_final date)
RETURNS SETOF vorta_fis.documentos_apuracao
LANGUAGE sql STABLE AS $$
  SELECT i.fonte, i.bloco_efd, i.classe, i.devolucao, i.cst_pis, i.aliquota_pis, i.cst_cofins, i.aliquota_cofins,
         i.codigo_tipo_credito, i.codigo_base_credito, i.quantidade, i.valor_contabil, i.total_rateio,
         i.base_pis, i.valor_pis, i.base_cofins, i.valor_cofins, i.credito_presumido
    FROM vorta_fis.apuracao_pis_cofins_impressao_item i
   WHERE i.id_apuracao_pis_cofins = p_id
  UNION ALL
  SELECT d.*
    FROM vorta_fis.apuracao_pis_cofins_documentos(p_codigo_empresa, p_data_inicial, p_data_final) d
   WHERE NOT EXISTS (SELECT 1 FROM vorta_fis.apuracao_pis_cofins_impressao h WHERE h.id_apuracao_pis_cofins = p_id)
$$;

-- Takes the fingerprint of a period's documents for its run (called by the
-- run, vorta_fis.apuracao_pis_cofins_apura, with its owner's rights: the
-- application role may not write it), scope and dates from the period row.
-- Taken before the run reads the documents: a change committed in between
-- makes the close refuse, never pass.
-- Grouped in memory by hashing, as the run's own statements (a sort of every
-- item spills to disk), and never compiled to machine code: it runs once.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_grava_impressao(p_id integer) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp SET work_mem = '64MB' SET jit = off AS $$
DECLARE r vorta_fis.apuracao_pis_cofins;
BEGIN
  SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = p_id;
  DELETE FROM vorta_fis.apuracao_pis_cofins_impressao h WHERE h.id_apuracao_pis_cofins = p_id;
  INSERT INTO vorta_fis.apuracao_pis_cofins_impressao (id_apuracao_pis_cofins, data_impressao)
  VALUES (p_id, vorta.agora());
  INSERT INTO vorta_fis.apuracao_pis_cofins_impressao_item (id_apuracao_pis_cofins, fonte, bloco_efd, classe,
              devolucao, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, codigo_tipo_credito,
              codigo_base_credito, quantidade, valor_contabil, total_rateio, base_pis, valor_pis, base_cofins,
              valor_cofins, credito_presumido)
  SELECT p_id, d.*
    FROM vorta_fis.apuracao_pis_cofins_documentos(r.codigo_empresa, r.data_inicial, r.data_final) d;
END $$;

-- Texts of the refusal, kept apart so that the comparison reads plainly.
CREATE OR REPLACE FUNCTION vorta_fis.impressao_valor(p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(to_char(coalesce(p, 0), 'FM999,999,999,999,990.00'), ',.', '.,')
$$;

CREATE OR REPLACE FUNCTION vorta_fis.impressao_fonte(p_fonte text, p_bloco text, p_devolucao smallint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_fonte = 'E' AND p_devolucao = 1 THEN 'notas de devolução de vendas'
              ELSE CASE p_bloco
                     WHEN 'C100' THEN 'notas fiscais'
                     WHEN 'C400' THEN 'cupons fiscais (ECF)'
                     WHEN 'C500' THEN 'notas de energia, água, gás e comunicação'
                     WHEN 'C800' THEN 'cupons fiscais eletrônicos (CF-e SAT)'
                     WHEN 'D100' THEN 'conhecimentos de transporte'
                     WHEN 'D200' THEN 'conhecimentos de transporte'
                     WHEN 'D500' THEN 'notas de serviço de comunicação'
                     WHEN 'A100' THEN 'notas fiscais de serviço'
                     ELSE 'outros documentos fiscais' END
                   || CASE p_fonte WHEN 'S' THEN ' de saída' ELSE ' de entrada' END
         END
         || CASE WHEN p_bloco IS NULL THEN '' ELSE ' (registro ' || p_bloco || ')' END
$$;

CREATE OR REPLACE FUNCTION vorta_fis.impressao_situacao(p_cst text, p_aliquota numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT 'CST ' || coalesce(p_cst, 'não informada') || ' à alíquota de '
         || translate(to_char(coalesce(p_aliquota, 0), 'FM990.00999'), '.', ',') || '%'
$$;

-- The first difference between a period's fingerprint and its documents as
-- they are now, as the refusal's text; NULL when they match or when the
-- period has no fingerprint. The period's scope and dates come from its row.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_confere_impressao(p_id integer) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp SET work_mem = '64MB' SET jit = off AS $$
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  d record;
  c record;
BEGIN
  SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = p_id;
  IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM vorta_fis.apuracao_pis_cofins_impressao h
                               WHERE h.id_apuracao_pis_cofins = p_id) THEN
    RETURN NULL;
  END IF;
  -- the stored rows (lado 0) and today's (lado 1) summed side by side per key:
  -- a key whose sums differ is a change
  SELECT g.* INTO d
    FROM (SELECT x.fonte, x.bloco_efd, x.devolucao, x.cst_pis, x.aliquota_pis, x.cst_cofins, x.aliquota_cofins,
                 array_agg(x.medidas ORDER BY x.lado) FILTER (WHERE x.lado = 0) AS apurado,
                 array_agg(x.medidas ORDER BY x.lado) FILTER (WHERE x.lado = 1) AS atual
            FROM (SELECT 0 AS lado, i.fonte, i.bloco_efd, i.classe, i.devolucao, i.cst_pis, i.aliquota_pis, i.cst_cofins,
                         i.aliquota_cofins, i.codigo_tipo_credito, i.codigo_base_credito,
                         ARRAY[i.quantidade, i.valor_contabil, i.total_rateio, i.base_pis, i.valor_pis, i.base_cofins,
                               i.valor_cofins, i.credito_presumido]::numeric[] AS medidas
                    FROM vorta_fis.apuracao_pis_cofins_impressao_item i
                   WHERE i.id_apuracao_pis_cofins = p_id
                  UNION ALL
                  SELECT 1, n.fonte, n.bloco_efd, n.classe, n.devolucao, n.cst_pis, n.aliquota_pis, n.cst_cofins,
                         n.aliquota_cofins, n.codigo_tipo_credito, n.codigo_base_credito,
                         ARRAY[n.quantidade, n.valor_contabil, n.total_rateio, n.base_pis, n.valor_pis, n.base_cofins,
                               n.valor_cofins, n.credito_presumido]::numeric[]
                    FROM vorta_fis.apuracao_pis_cofins_documentos(r.codigo_empresa, r.data_inicial, r.data_final) n) x
           GROUP BY x.fonte, x.bloco_efd, x.classe, x.devolucao, x.cst_pis, x.aliquota_pis, x.cst_cofins,
                    x.aliquota_cofins, x.codigo_tipo_credito, x.codigo_base_credito) g
   WHERE g.apurado IS DISTINCT FROM g.atual
   ORDER BY g.fonte DESC, g.bloco_efd, g.devolucao, g.cst_pis, g.aliquota_pis, g.cst_cofins, g.aliquota_cofins
   LIMIT 1;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  -- the first measure that differs, named
  SELECT k.texto, coalesce(d.apurado[1][k.n], 0) AS apurado, coalesce(d.atual[1][k.n], 0) AS atual INTO c
    FROM (VALUES (1, 'itens'), (2, 'valor contábil'), (3, 'valor dos itens'), (4, 'base de cálculo do PIS'),
                 (5, 'valor do PIS'), (6, 'base de cálculo da COFINS'), (7, 'valor da COFINS'), (8, 'crédito presumido')) k(n, texto)
   WHERE coalesce(d.apurado[1][k.n], 0) <> coalesce(d.atual[1][k.n], 0)
   ORDER BY k.n LIMIT 1;
  RETURN format('Os documentos do período foram alterados após a apuração: %s, %s (PIS) e %s (COFINS): '
                '%s %s na apuração e %s agora. Não é possível prosseguir com dados diferentes dos apurados; %s',
                vorta_fis.impressao_fonte(d.fonte, d.bloco_efd, d.devolucao),
                vorta_fis.impressao_situacao(d.cst_pis, d.aliquota_pis),
                vorta_fis.impressao_situacao(d.cst_cofins, d.aliquota_cofins),
                c.texto,
                CASE WHEN c.texto = 'itens' THEN c.apurado::bigint::text ELSE vorta_fis.impressao_valor(c.apurado) END,
                CASE WHEN c.texto = 'itens' THEN c.atual::bigint::text ELSE vorta_fis.impressao_valor(c.atual) END,
                CASE WHEN r.data_fechamento IS NOT NULL THEN 'reabra e apure novamente.' ELSE 'apure novamente.' END);
END $$;

-- The close's refusal, raised (vorta_fis.apuracao_pis_cofins_fecha).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_recusa_impressao(p_id integer) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE v_texto text;
BEGIN
  v_texto := vorta_fis.apuracao_pis_cofins_confere_impressao(p_id);
  IF v_texto IS NOT NULL THEN
    RAISE EXCEPTION '%', v_texto USING ERRCODE = 'P0001';
  END IF;
END $$;
