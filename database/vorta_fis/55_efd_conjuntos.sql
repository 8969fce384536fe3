-- Company and note sets shared by the EFD-Contribuições register statements.

-- The branch set of a company (the company and its branches that are not
-- associated companies) is the assessment's own scope, vorta_fis.empresas_escopo.

-- Whether a branch moved in the period of its head company: a note, an other
-- operation, a fixed-asset acquisition or a depreciation row of the period.
CREATE OR REPLACE FUNCTION vorta_fis.efd_filial_com_movimento(
  p_empresa numeric, p_filial numeric, p_inicio timestamp, p_fim timestamp)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM vorta_fis.v_nota_saida_pis_cofins v
                  WHERE v.codigo_empresa = p_filial AND v.data_emissao BETWEEN p_inicio AND p_fim)
      OR EXISTS (SELECT 1 FROM vorta_fis.v_nota_entrada_pis_cofins v
                  WHERE v.codigo_empresa = p_filial AND v.data_saida_entrada BETWEEN p_inicio AND p_fim)
      OR EXISTS (SELECT 1
                   FROM vorta_fis.apuracao_pis_cofins a
                  WHERE a.codigo_empresa = p_empresa
                    AND a.data_inicial <= p_fim AND a.data_final >= p_inicio
                    AND (EXISTS (SELECT 1 FROM vorta_fis.pc_outras_contribuicoes o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_outros_creditos o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_aquisicao_bem o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_depreciacao o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)))
$$;

-- Active branch set: a branch other than the company counts when active, or
-- inactive with movement in the period.
CREATE OR REPLACE FUNCTION vorta_fis.efd_filiais_ativas(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS SETOF integer LANGUAGE sql STABLE AS $$
  SELECT c.cod
    FROM vorta_fis.empresas_escopo(p_empresa::integer) c(cod)
   WHERE c.cod = p_empresa
      OR EXISTS (SELECT 1 FROM vorta_fis.filial f
                  WHERE f.codigo_empresa = p_empresa AND f.codigo_empresa_filial = c.cod AND f.coligada = 0
                    AND (f.ativo = 1
                         OR (f.ativo = 0 AND vorta_fis.efd_filial_com_movimento(p_empresa, c.cod, p_inicio, p_fim))))
$$;

-- Companies whose documents an establishment (X010, 0140) carries: in layout
-- 006, where an establishment is one CNPJ, every company of the same scope
-- (the head company and its branches) with the same trimmed CNPJ, whatever its
-- state registration; in the earlier layouts the company alone. An array, so
-- that the note queries reach the notes through the company index.
CREATE OR REPLACE FUNCTION vorta_fis.efd_grupo_inscricao(p_empresa numeric, p_layout integer)
RETURNS integer[] LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_layout < 6 THEN ARRAY[p_empresa::integer]
              ELSE ARRAY(SELECT p_empresa::integer
                         UNION
                         SELECT g.codigo_empresa::integer
                           FROM vorta_fis.empresa e
                           JOIN vorta_fis.empresa g ON trim(g.cgc) = trim(e.cgc) AND g.tipo_pessoa = 'J'
                          WHERE e.codigo_empresa = p_empresa
                            AND g.codigo_empresa IN (
                                  SELECT s.cod
                                    FROM vorta_fis.empresas_escopo(coalesce(
                                           (SELECT min(f.codigo_empresa) FROM vorta_fis.filial f
                                             WHERE f.codigo_empresa_filial = p_empresa AND f.coligada = 0),
                                           p_empresa)::integer) s(cod)))
         END
$$;

-- Establishment rows (X010, 0140) of a company per layout: 002 the branch set;
-- 003 and 004 the active branch set; 005 its legal entities; 006 its legal
-- entities, one per CNPJ under the lowest company code.
CREATE OR REPLACE FUNCTION vorta_fis.efd_estabelecimentos(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS SETOF integer LANGUAGE sql STABLE AS $$
  SELECT b.cod FROM vorta_fis.empresas_escopo(p_empresa::integer) b(cod)
   WHERE p_layout <= 2
  UNION ALL
  SELECT a.cod FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
   WHERE p_layout IN (3, 4)
  UNION ALL
  SELECT a.cod
    FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
    JOIN vorta_fis.empresa e ON e.codigo_empresa = a.cod
   WHERE p_layout = 5 AND e.tipo_pessoa = 'J'
  UNION ALL
  SELECT min(a.cod)
    FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
    JOIN vorta_fis.empresa e ON e.codigo_empresa = a.cod
   WHERE p_layout >= 6 AND e.tipo_pessoa = 'J'
   GROUP BY trim(e.cgc)
$$;

-- Input notes with credit of the establishments of a writer run, computed once
-- per run: the register statements of the run (block 0's lists, the documents
-- and their items) read them again and again. Private to the database
-- session; the writer fills them at the start of its run, inside its
-- transaction, and empties them before it ends. A row without a note marks a
-- key as computed.
CREATE UNLOGGED TABLE IF NOT EXISTS vorta_fis.efd_nota_credito_dados (
  sessao          text NOT NULL DEFAULT vorta.sessao_atual(),
  empresa         numeric NOT NULL,
  layout          integer NOT NULL,
  inicio          timestamp NOT NULL,
  fim             timestamp NOT NULL,
  id_nota_fiscal  bigint
);
CREATE INDEX IF NOT EXISTS efd_nota_credito_dados_chave
  ON vorta_fis.efd_nota_credito_dados (sessao, empresa, layout, inicio, fim, id_nota_fiscal);

-- Input notes with credit of a set of companies in the period: a row taxed with
-- credit (tax type 1), or PIS plus COFINS above zero over the note's rows.
CREATE OR REPLACE FUNCTION vorta_fis.efd_notas_entrada_credito_calculadas(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS SETOF bigint LANGUAGE sql STABLE AS $$
  SELECT v.id_nota_fiscal
    FROM vorta_fis.v_nota_entrada_pis_cofins v
   WHERE v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
     AND v.data_saida_entrada BETWEEN p_inicio AND p_fim
     AND v.bloco_efd IN ('A100', 'C100', 'C500', 'D100', 'D500')
   GROUP BY v.id_nota_fiscal
  HAVING bool_or(v.codigo_tipo_tributacao = 1)
      OR round(sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)), 2)
       + round(sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)), 2) > 0
$$;

-- The same notes, read from the run's set when the writer prepared it.
CREATE OR REPLACE FUNCTION vorta_fis.efd_notas_entrada_credito(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS SETOF bigint LANGUAGE sql STABLE AS $$
  SELECT d.id_nota_fiscal
    FROM vorta_fis.efd_nota_credito_dados d
   WHERE d.sessao = vorta.sessao_atual() AND d.empresa = p_empresa AND d.layout = p_layout
     AND d.inicio = p_inicio AND d.fim = p_fim AND d.id_nota_fiscal IS NOT NULL
  UNION ALL
  SELECT c.id
    FROM vorta_fis.efd_notas_entrada_credito_calculadas(p_empresa, p_inicio, p_fim, p_layout) c(id)
   WHERE NOT EXISTS (SELECT 1 FROM vorta_fis.efd_nota_credito_dados d
                      WHERE d.sessao = vorta.sessao_atual() AND d.empresa = p_empresa AND d.layout = p_layout
                        AND d.inicio = p_inicio AND d.fim = p_fim AND d.id_nota_fiscal IS NULL)
$$;

-- Computes the set of every establishment of a run once (inside the writer's
-- transaction, which reads one snapshot); the number of rows kept.
CREATE OR REPLACE FUNCTION vorta_fis.efd_prepara_notas_credito(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE v_linhas bigint;
BEGIN
  DELETE FROM vorta_fis.efd_nota_credito_dados WHERE sessao = vorta.sessao_atual();
  INSERT INTO vorta_fis.efd_nota_credito_dados (empresa, layout, inicio, fim, id_nota_fiscal)
  SELECT est.cod, p_layout, p_inicio, p_fim, c.id
    FROM vorta_fis.efd_estabelecimentos(p_empresa, p_inicio, p_fim, p_layout) est(cod)
    CROSS JOIN LATERAL (SELECT x.id FROM vorta_fis.efd_notas_entrada_credito_calculadas(est.cod, p_inicio, p_fim, p_layout) x(id)
                        UNION ALL
                        SELECT NULL::bigint) c;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END
$$;

-- The end of a run: its sets are not kept for later statements of the session.
CREATE OR REPLACE FUNCTION vorta_fis.efd_libera_notas_credito()
RETURNS bigint LANGUAGE sql AS $$
  WITH x AS (DELETE FROM vorta_fis.efd_nota_credito_dados WHERE sessao = vorta.sessao_atual() RETURNING 1)
  SELECT count(*) FROM x
$$;

-- Companies of the period's scope with documents that no establishment of the
-- layout carries (a natural-person branch from layout 005 on, an inactive
-- branch without a list of its own): the file would leave them out while the
-- assessment counts them.
CREATE OR REPLACE FUNCTION vorta_fis.efd_empresas_sem_estabelecimento(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS TABLE (codigo_empresa integer, razao_social text, documentos bigint) LANGUAGE sql STABLE AS $$
  WITH coberta AS (
    SELECT unnest(vorta_fis.efd_grupo_inscricao(est.cod, p_layout)) cod
      FROM vorta_fis.efd_estabelecimentos(p_empresa, p_inicio, p_fim, p_layout) est(cod)
  )
  SELECT e.codigo_empresa, e.razao_social::text, d.documentos
    FROM (SELECT s.cod FROM vorta_fis.empresas_escopo(p_empresa::integer) s(cod)
           WHERE s.cod NOT IN (SELECT c.cod FROM coberta c)) s
    JOIN vorta_fis.empresa e ON e.codigo_empresa = s.cod
    CROSS JOIN LATERAL (
      SELECT count(*) documentos
        FROM (SELECT n.id_nota_fiscal FROM vorta_nfe.nota_fiscal n
               WHERE n.codigo_empresa = s.cod AND n.tipo_nota = 'S'
                 AND n.data_emissao BETWEEN p_inicio AND p_fim
                 AND vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota) IS NOT NULL
              UNION ALL
              SELECT c.id FROM vorta_fis.efd_notas_entrada_credito(s.cod, p_inicio, p_fim, 2) c(id)) x) d
   WHERE d.documentos > 0
   ORDER BY e.codigo_empresa
$$;

-- Complementary texts of the documents an establishment's registers cite
-- (A110, C110, C500 and D500 through COD_INF; register 0450 lists them): one
-- code per text, the last six digits of the lowest note id that carries it;
-- a text whose code another text already holds takes the lowest free code,
-- so that no two texts share a code. Texts empty once line breaks are
-- removed, accents taken out and the text cut to 247 characters are left out,
-- and so are those of notes without items (no document line cites them).
CREATE OR REPLACE FUNCTION vorta_fis.efd_informacoes(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS TABLE (id_nota_fiscal bigint, cod_inf text, txt text) LANGUAGE sql STABLE AS $$
  WITH nota AS (
    SELECT n.id_nota_fiscal, n.inf_complementares
      FROM vorta_nfe.nota_fiscal n
     WHERE n.id_nota_fiscal IN (SELECT c.id FROM vorta_fis.efd_notas_entrada_credito(p_empresa, p_inicio, p_fim, p_layout) c(id))
       AND (vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota) IN ('C500', 'D500') OR n.cod_sit NOT IN ('02', '03', '04', '05'))
    UNION ALL
    SELECT n.id_nota_fiscal, n.inf_complementares
      FROM vorta_nfe.nota_fiscal n
     WHERE n.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
       AND n.tipo_nota = 'S'
       AND n.data_emissao BETWEEN p_inicio AND p_fim
       AND vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota) IN ('A100', 'C100')
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       -- a note without items has no document line to cite its text
       AND EXISTS (SELECT 1 FROM vorta_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal)
  ),
  citada AS (
    SELECT n.id_nota_fiscal, substr(trim(vorta.tira_acento(n.inf_complementares)), 1, 247) txt
      FROM nota n
     WHERE trim(substr(vorta.tira_acento(translate(n.inf_complementares, E'\r\n', '')), 1, 247)) <> ''
  ),
  texto AS (
    SELECT c.txt, min(c.id_nota_fiscal) primeira, lpad(right(min(c.id_nota_fiscal)::text, 6), 6, '0') candidato
      FROM citada c
     GROUP BY c.txt
  ),
  escolha AS (
    SELECT t.txt, t.primeira, t.candidato,
           row_number() OVER (PARTITION BY t.candidato ORDER BY t.primeira) ordem
      FROM texto t
  ),
  perdedor AS (
    SELECT e.txt, row_number() OVER (ORDER BY e.primeira) ordem FROM escolha e WHERE e.ordem > 1
  ),
  livre AS (
    SELECT l.codigo, row_number() OVER (ORDER BY l.codigo) ordem
      FROM (SELECT lpad(g::text, 6, '0') codigo
              FROM generate_series(1, 999999) g
             WHERE lpad(g::text, 6, '0') NOT IN (SELECT t.candidato FROM texto t)
             LIMIT (SELECT count(*) FROM perdedor)) l
  ),
  codigo AS (
    SELECT e.txt, e.candidato cod_inf FROM escolha e WHERE e.ordem = 1
    UNION ALL
    SELECT p.txt, l.codigo FROM perdedor p JOIN livre l ON l.ordem = p.ordem
  )
  SELECT c.id_nota_fiscal, k.cod_inf, c.txt
    FROM citada c
    JOIN codigo k ON k.txt = c.txt
$$;

-- Documents an establishment carries, with the EFD block of each: its input
-- documents with credit and its output documents of the period.
CREATE OR REPLACE FUNCTION vorta_fis.efd_documentos(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS TABLE (bloco text, id_nota_fiscal bigint) LANGUAGE sql STABLE AS $$
  SELECT vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota), n.id_nota_fiscal
    FROM vorta_fis.efd_notas_entrada_credito(p_empresa, p_inicio, p_fim, p_layout) c(id)
    JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = c.id
  UNION ALL
  SELECT vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota), n.id_nota_fiscal
    FROM vorta_nfe.nota_fiscal n
   WHERE n.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
     AND n.tipo_nota = 'S'
     AND n.data_emissao BETWEEN p_inicio AND p_fim
$$;
