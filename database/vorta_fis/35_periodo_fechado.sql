-- A closed period stays as it was closed (its detail rows, the results of its
-- run and its header), whatever screen or connection writes; it is reopened
-- only through vorta_fis.apuracao_pis_cofins_reabre, which makes the reopening
-- checks. A write takes the period row's lock shared: a close
-- (which locks the row for update before its checks) waits for a detail save
-- in progress and then sees it, and a save that waited for a close sees the
-- period closed. Writes of the same period do not wait for one another.

-- Locks the period shared and refuses it when closed. A period that is gone
-- (a deletion cascading to its rows) refuses nothing.
CREATE OR REPLACE FUNCTION vorta_fis.trava_periodo_aberto(p_id integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_fechamento timestamp;
BEGIN
  SELECT p.data_fechamento INTO v_fechamento
    FROM vorta_fis.apuracao_pis_cofins p
   WHERE p.id_apuracao_pis_cofins = p_id
     FOR SHARE;
  IF v_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'A apuração na data atual já está fechada, os dados não serão atualizados.'
      USING ERRCODE = 'P0001';
  END IF;
END $$;

-- The entry tables of a period: the period of the old row and of the new one.
CREATE OR REPLACE FUNCTION vorta_fis.detalhe_periodo_aberto() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN PERFORM vorta_fis.trava_periodo_aberto(OLD.id_apuracao_pis_cofins); END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_periodo_aberto(NEW.id_apuracao_pis_cofins);
  RETURN NEW;
END $$;

-- The audit pairs the close compares with the run, and the deletion record it
-- reads, written here whoever changes a detail row. Creation and change are
-- the database user's and the server's time, never what the statement
-- carries. An update that changes only what the run keeps in a row (the
-- MI/NT/EX parts of a depreciation credit) is no change of the user's. A
-- deletion stamps its period first: the period row is then locked for the
-- deleting transaction before the shared lock of the period check, so two
-- deletions of one period wait for each other instead of deadlocking, and a
-- closed period refuses the stamp with the closed-period message.
CREATE OR REPLACE FUNCTION vorta_fis.detalhe_carimbo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  -- not the user's data: the audit pairs and the parts the run writes
  c_fora CONSTANT text[] := ARRAY['usuario_criacao', 'data_criacao', 'usuario_alteracao', 'data_alteracao',
    'base_pis_mi', 'base_pis_nt', 'base_pis_ex', 'valor_pis_mi', 'valor_pis_nt', 'valor_pis_ex',
    'base_cofins_mi', 'base_cofins_nt', 'base_cofins_ex', 'valor_cofins_mi', 'valor_cofins_nt', 'valor_cofins_ex'];
BEGIN
  IF TG_OP = 'DELETE' THEN
    UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = vorta.sysdate()
     WHERE id_apuracao_pis_cofins = OLD.id_apuracao_pis_cofins;
    RETURN OLD;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.usuario_criacao := session_user;
    NEW.data_criacao := vorta.sysdate();
    NEW.usuario_alteracao := NULL;
    NEW.data_alteracao := NULL;
    RETURN NEW;
  END IF;
  NEW.usuario_criacao := OLD.usuario_criacao;
  NEW.data_criacao := OLD.data_criacao;
  IF to_jsonb(NEW) - c_fora IS DISTINCT FROM to_jsonb(OLD) - c_fora THEN
    NEW.usuario_alteracao := session_user;
    NEW.data_alteracao := vorta.sysdate();
  ELSE
    NEW.usuario_alteracao := OLD.usuario_alteracao;
    NEW.data_alteracao := OLD.data_alteracao;
  END IF;
  RETURN NEW;
END $$;

-- Triggers of one table fire in name order: "_carimbo" before "_periodo_aberto".
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['pc_ajuste_contribuicao', 'pc_ajuste_contribuicao_bc', 'pc_ajuste_credito',
                           'pc_outras_contribuicoes', 'pc_outros_creditos', 'pc_aquisicao_bem', 'pc_depreciacao'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_carimbo', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_carimbo()', t || '_carimbo', t);
  END LOOP;
  -- the detail tables and the results of the run
  FOREACH t IN ARRAY ARRAY['pc_ajuste_contribuicao', 'pc_ajuste_contribuicao_bc', 'pc_ajuste_credito',
                           'pc_outras_contribuicoes', 'pc_outros_creditos', 'pc_aquisicao_bem', 'pc_depreciacao',
                           'pc_contribuicao', 'pc_apuracao_credito', 'apuracao_pis_cofins_inconsist'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_periodo_aberto', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_periodo_aberto()', t || '_periodo_aberto', t);
  END LOOP;
END $$;

-- A credit's base lines belong to the credit's period (a credit typed in for
-- an earlier month without a period belongs to none).
CREATE OR REPLACE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_periodo_aberto() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM vorta_fis.trava_periodo_aberto(c.id_apuracao_pis_cofins)
       FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = OLD.id_pc_apuracao_credito;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_periodo_aberto(c.id_apuracao_pis_cofins)
     FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = NEW.id_pc_apuracao_credito;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pc_apuracao_credito_detalhe_periodo_aberto ON vorta_fis.pc_apuracao_credito_detalhe;
CREATE TRIGGER pc_apuracao_credito_detalhe_periodo_aberto BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_apuracao_credito_detalhe
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_periodo_aberto();

-- The header of a closed period: what it still receives is the EFD file's
-- stored copy with who generated it and when (and the row version every
-- change raises); clearing the closing pair is the reopening, allowed only
-- inside vorta_fis.apuracao_pis_cofins_reabre. The other columns are compared
-- as a list built from the table (the stored file, many megabytes, is never
-- read for it).
DO $do$
DECLARE
  v_novo text;
  v_antigo text;
BEGIN
  SELECT string_agg('NEW.' || quote_ident(a.attname), ', ' ORDER BY a.attnum),
         string_agg('OLD.' || quote_ident(a.attname), ', ' ORDER BY a.attnum)
    INTO v_novo, v_antigo
    FROM pg_attribute a
   WHERE a.attrelid = 'vorta_fis.apuracao_pis_cofins'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('arquivo_efd', 'usuario_geracao_efd', 'data_geracao_efd', 'versao_registro',
                           'usuario_fechamento', 'data_fechamento');
  EXECUTE format($f$
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_fechado() RETURNS trigger
LANGUAGE plpgsql AS $b$
BEGIN
  IF OLD.data_fechamento IS NULL THEN
    RETURN NEW;
  END IF;
  IF ((NEW.usuario_fechamento, NEW.data_fechamento) IS DISTINCT FROM (OLD.usuario_fechamento, OLD.data_fechamento)
      AND NOT (NEW.data_fechamento IS NULL
               AND coalesce(current_setting('vorta_fis.reabertura', true), '') = OLD.id_apuracao_pis_cofins::text))
     OR ROW(%s) IS DISTINCT FROM ROW(%s) THEN
    RAISE EXCEPTION 'A apuração na data atual já está fechada, os dados não serão atualizados.' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END $b$
$f$, v_novo, v_antigo);
END $do$;
-- Named to fire after apuracao_pis_cofins_versao: a change made on a stale
-- copy of the row is told so first.
DROP TRIGGER IF EXISTS apuracao_pis_cofins_z_fechado ON vorta_fis.apuracao_pis_cofins;
CREATE TRIGGER apuracao_pis_cofins_z_fechado BEFORE UPDATE ON vorta_fis.apuracao_pis_cofins
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_fechado();

-- Why a closed period may not be reopened, read from the rows as they are:
-- motivo 1, a later period of the company is closed; motivo 2, a later period
-- deducted this period's credits (its month in periodo, "MM/YYYY"), which
-- would block both periods' runs. No row when it may be reopened.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_recusa_reabertura(p_id integer)
RETURNS TABLE (motivo integer, periodo text)
LANGUAGE sql STABLE AS $$
  SELECT 1, NULL::text
    FROM vorta_fis.apuracao_pis_cofins p
   WHERE p.id_apuracao_pis_cofins = p_id
     AND EXISTS (SELECT 1 FROM vorta_fis.apuracao_pis_cofins t
                  WHERE t.data_final > p.data_final
                    AND t.data_fechamento IS NOT NULL
                    AND t.usuario_fechamento IS NOT NULL
                    AND t.codigo_empresa = p.codigo_empresa)
  UNION ALL
  SELECT 2, to_char(min(u.periodo_utilizacao), 'MM/YYYY')
    FROM vorta_fis.apuracao_pis_cofins p
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_apuracao_pis_cofins = p.id_apuracao_pis_cofins
    JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
   WHERE p.id_apuracao_pis_cofins = p_id
     AND u.tipo_utilizacao = 'DESC'
     AND u.periodo_utilizacao > p.data_final
  HAVING count(*) > 0
  ORDER BY 1
  LIMIT 1
$$;

-- The reopening: the period row locked, the refusals above raised with the
-- screen's texts, then the closing pair cleared. Returns what the screen
-- brings into its copy of the row.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_reabre(p_id integer)
RETURNS TABLE (usuario_fechamento varchar, data_fechamento timestamp, versao_registro integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
  r record;
BEGIN
  PERFORM 1 FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O período foi alterado por outro usuário. Feche e abra novamente.' USING ERRCODE = 'P0001';
  END IF;
  SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins_recusa_reabertura(p_id);
  IF r.motivo = 1 THEN
    RAISE EXCEPTION 'Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!'
      USING ERRCODE = 'P0001';
  ELSIF r.motivo = 2 THEN
    RAISE EXCEPTION 'Não é possível reabrir o período de apuração pois seus créditos são utilizados no período %! Reabra e exclua a apuração desse período antes.',
      r.periodo USING ERRCODE = 'P0001';
  END IF;
  PERFORM set_config('vorta_fis.reabertura', p_id::text, true);
  UPDATE vorta_fis.apuracao_pis_cofins p SET usuario_fechamento = NULL, data_fechamento = NULL
   WHERE p.id_apuracao_pis_cofins = p_id
  RETURNING p.usuario_fechamento, p.data_fechamento, p.versao_registro
       INTO usuario_fechamento, data_fechamento, versao_registro;
  PERFORM set_config('vorta_fis.reabertura', '', true);
  RETURN NEXT;
END $$;

-- A deduction of a credit belongs to the period it is dated in, of the
-- company whose scope holds the credit's company: the period whose run and
-- credit-use dialog write it (and whose totals it lowers). Refund and
-- compensation requests belong to no period.
CREATE OR REPLACE FUNCTION vorta_fis.trava_periodo_uso_credito(p_credito integer, p_tipo text, p_data date)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_empresa integer;
  v_id integer;
BEGIN
  IF p_tipo IS DISTINCT FROM 'DESC' THEN
    RETURN;
  END IF;
  SELECT coalesce(a.codigo_empresa, c.codigo_empresa) INTO v_empresa
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
   WHERE c.id_pc_apuracao_credito = p_credito;
  FOR v_id IN
    SELECT p.id_apuracao_pis_cofins
      FROM vorta_fis.apuracao_pis_cofins p
     WHERE p_data BETWEEN p.data_inicial AND p.data_final
       AND (p.codigo_empresa = v_empresa
            OR p.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f
                                     WHERE f.codigo_empresa_filial = v_empresa AND f.coligada = 0))
     ORDER BY p.id_apuracao_pis_cofins
  LOOP
    PERFORM vorta_fis.trava_periodo_aberto(v_id);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION vorta_fis.pc_utilizacao_credito_periodo_aberto() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM vorta_fis.trava_periodo_uso_credito(OLD.id_pc_apuracao_credito, OLD.tipo_utilizacao, OLD.periodo_utilizacao);
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_periodo_uso_credito(NEW.id_pc_apuracao_credito, NEW.tipo_utilizacao, NEW.periodo_utilizacao);
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pc_utilizacao_credito_periodo_aberto ON vorta_fis.pc_utilizacao_credito;
CREATE TRIGGER pc_utilizacao_credito_periodo_aberto BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_utilizacao_credito
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_utilizacao_credito_periodo_aberto();
