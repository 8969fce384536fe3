-- Blocks D (transport and communication documents) and F (other operations
-- and fixed-asset credits) of the EFD-Contribuições file.

-- Whether register D500 carries the key of the electronic document
-- (CHV_DOC_E, its 23rd field): the field belongs to the published layout
-- from the periods of 2025 on (communication invoices of model 62); the
-- structure of a register follows the period, never a company's data.
CREATE OR REPLACE FUNCTION vorta_fis.efd_d500_chave_documento(p_inicio timestamp, p_layout integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT p_layout >= 6 AND p_inicio >= DATE '2025-01-01'
$$;

-- Other operations and fixed-asset credits of the assessment period entered
-- for a company that no establishment of the layout carries (an associated
-- company, a natural-person branch from layout 005 on, no company at all):
-- block F would leave them out while the assessment counts them.
CREATE OR REPLACE FUNCTION vorta_fis.efd_operacoes_sem_estabelecimento(
  p_empresa numeric, p_id_apuracao numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS TABLE (codigo_empresa integer, razao_social text, lancamentos bigint) LANGUAGE sql STABLE AS $$
  WITH coberta AS (
    SELECT unnest(vorta_fis.efd_grupo_inscricao(est.cod, p_layout)) cod
      FROM vorta_fis.efd_estabelecimentos(p_empresa, p_inicio, p_fim, p_layout) est(cod)
  ),
  lancamento AS (
    SELECT o.codigo_empresa FROM vorta_fis.pc_outras_contribuicoes o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
    UNION ALL
    SELECT o.codigo_empresa FROM vorta_fis.pc_outros_creditos o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
    UNION ALL
    SELECT o.codigo_empresa FROM vorta_fis.pc_depreciacao o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
    UNION ALL
    SELECT o.codigo_empresa FROM vorta_fis.pc_aquisicao_bem o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
  )
  SELECT l.codigo_empresa, e.razao_social::text, count(*)
    FROM lancamento l
    LEFT JOIN vorta_fis.empresa e ON e.codigo_empresa = l.codigo_empresa
   WHERE l.codigo_empresa IS NULL OR l.codigo_empresa NOT IN (SELECT c.cod FROM coberta c)
   GROUP BY l.codigo_empresa, e.razao_social
   ORDER BY l.codigo_empresa NULLS FIRST
$$;

-- Process references of the period's other operations and fixed-asset
-- credits longer than the 20 characters the file's NUM_PROC holds: cutting
-- would declare another process.
CREATE OR REPLACE FUNCTION vorta_fis.efd_processos_longos(p_id_apuracao numeric)
RETURNS TABLE (origem text, id integer, processo text) LANGUAGE sql STABLE AS $$
  SELECT x.origem, x.id, x.processo
    FROM (SELECT 'Outras contribuições' origem, o.id_pc_outras_contribuicoes id, trim(o.processo_referenciado) processo,
                 o.origem_processo
            FROM vorta_fis.pc_outras_contribuicoes o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
          UNION ALL
          SELECT 'Outros créditos', o.id_pc_outros_creditos, trim(o.processo_referenciado), o.origem_processo
            FROM vorta_fis.pc_outros_creditos o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
          UNION ALL
          SELECT 'Depreciação', o.id_pc_depreciacao, trim(o.processo_referenciado), o.origem_processo
            FROM vorta_fis.pc_depreciacao o WHERE o.id_apuracao_pis_cofins = p_id_apuracao
          UNION ALL
          SELECT 'Aquisição de bens', o.id_pc_aquisicao_bem, trim(o.processo_referenciado), o.origem_processo
            FROM vorta_fis.pc_aquisicao_bem o WHERE o.id_apuracao_pis_cofins = p_id_apuracao) x
   WHERE x.origem_processo IS NOT NULL AND length(x.processo) > 20
   ORDER BY x.origem, x.id
$$;

-- Whether a period row belongs to the establishment's rows of block F:
-- company 0 (or none) stands for every company; layout 006 takes every
-- company of the establishment's CNPJ.
CREATE OR REPLACE FUNCTION vorta_fis.efd_empresa_bloco_f(p_linha integer, p_empresa numeric, p_layout integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce(p_empresa, 0) = 0 OR p_linha = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
$$;
