-- A closed period stays as it was closed (its detail rows, the results of its
-- run and its header), whatever screen or connection writes. A write takes
-- the period row's lock shared: a close (which locks the row for update
-- before its checks) waits for a detail save in progress and then sees it,
-- and a save that waited for a close sees the period closed. Writes of the
-- same period do not wait for one another.
--
-- What no session may do by itself (run a period, close or reopen it, stamp
-- it) is done by the functions below that run with the rights of their owner,
-- vorta_fis_guarda, a role no one logs in as or is granted: the application
-- role may not write the stamps of the period row nor the results of a run
-- (database/zz/99_grants.sql), and a change of the closing pair of a closed
-- period is taken only from those functions (current_user is then their
-- owner, which no session can become). Each of the three takes the lock of
-- the period's company first, so that run, close and reopen of one company's
-- periods follow one another and each one's checks see what the others did.

-- The lock of a period's company for the caller's transaction (none when the
-- period is gone), taken before the period row's lock by
-- vorta_fis.apuracao_pis_cofins_trava, which the program and the functions
-- call first in the transaction of a run, close or reopening (a session holds
-- it once however many times it asks).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_trava_empresa(p_id integer) RETURNS void
LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('vorta_fis.apuracao_pis_cofins_empresa'), p.codigo_empresa)
    FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = p_id
$$;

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

-- The audit pairs the close compares with the run, written here whoever
-- changes a detail row, on the server's clock.
-- Creation and change are the database user's and the server's time, never
-- what the statement carries. An update that changes only what the run keeps
-- in a row (the MI/NT/EX parts of a depreciation credit, which only the run
-- may write) is no change of the user's. A row moved to another period
-- counts as deleted from the one it leaves: the deletion record the close
-- reads is written by the trigger "_exclusao" (vorta_fis/35_exclusao_detalhe.sql).
CREATE OR REPLACE FUNCTION vorta_fis.detalhe_carimbo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  -- not the user's data: the audit pairs and the parts the run writes
  c_fora CONSTANT text[] := ARRAY['usuario_criacao', 'data_criacao', 'usuario_alteracao', 'data_alteracao',
    'base_pis_mi', 'base_pis_nt', 'base_pis_ex', 'valor_pis_mi', 'valor_pis_nt', 'valor_pis_ex',
    'base_cofins_mi', 'base_cofins_nt', 'base_cofins_ex', 'valor_cofins_mi', 'valor_cofins_nt', 'valor_cofins_ex'];
BEGIN
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.usuario_criacao := session_user;
    NEW.data_criacao := vorta.agora();
    NEW.usuario_alteracao := NULL;
    NEW.data_alteracao := NULL;
    RETURN NEW;
  END IF;
  NEW.usuario_criacao := OLD.usuario_criacao;
  NEW.data_criacao := OLD.data_criacao;
  IF to_jsonb(NEW) - c_fora IS DISTINCT FROM to_jsonb(OLD) - c_fora THEN
    NEW.usuario_alteracao := session_user;
    NEW.data_alteracao := vorta.agora();
  ELSE
    NEW.usuario_alteracao := OLD.usuario_alteracao;
    NEW.data_alteracao := OLD.data_alteracao;
  END IF;
  RETURN NEW;
END $$;

-- Triggers of one table fire in name order: "_carimbo", "_exclusao", "_periodo_aberto".
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['pc_ajuste_contribuicao', 'pc_ajuste_contribuicao_bc', 'pc_ajuste_credito',
                           'pc_outras_contribuicoes', 'pc_outros_creditos', 'pc_aquisicao_bem', 'pc_depreciacao'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_carimbo', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_carimbo()', t || '_carimbo', t);
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_exclusao', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE OR DELETE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_registra_exclusao()', t || '_exclusao', t);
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

-- The company a credit is counted under: its period's, or its own when it
-- was typed in for an earlier month without a period. The period row is
-- locked shared: a change of the period's company waits for the caller, or
-- the caller waits for it and reads the company it took.
CREATE OR REPLACE FUNCTION vorta_fis.empresa_credito(p_periodo integer, p_empresa integer) RETURNS integer
LANGUAGE sql VOLATILE AS $$
  SELECT coalesce((SELECT a.codigo_empresa FROM vorta_fis.apuracao_pis_cofins a
                    WHERE a.id_apuracao_pis_cofins = p_periodo FOR SHARE), p_empresa)
$$;

-- A credit that a closed period used (deducted, or counted as a refund or
-- compensation request) stays as that period used it: its balance, company
-- and base lines, and the credit itself (a deletion would take the period's
-- use rows with it). Raises the closed-period message; locks shared the
-- periods of the uses under the given company (the credit's, or the one it
-- is being moved to), as a detail write does.
DROP FUNCTION IF EXISTS vorta_fis.trava_credito_utilizado(integer);
CREATE OR REPLACE FUNCTION vorta_fis.trava_credito_utilizado(p_credito integer, p_empresa integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date;
BEGIN
  FOR v_data IN
    SELECT DISTINCT u.periodo_utilizacao FROM vorta_fis.pc_utilizacao_credito u
     WHERE u.id_pc_apuracao_credito = p_credito
     ORDER BY 1
  LOOP
    PERFORM vorta_fis.trava_periodo_uso_empresa(p_empresa, v_data);
  END LOOP;
END $$;

-- Under its company before the change and under the one it takes: a credit
-- moved into a closed period's scope would bring its uses with it.
CREATE OR REPLACE FUNCTION vorta_fis.pc_apuracao_credito_utilizado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorta_fis.trava_credito_utilizado(OLD.id_pc_apuracao_credito,
    vorta_fis.empresa_credito(OLD.id_apuracao_pis_cofins, OLD.codigo_empresa));
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_credito_utilizado(OLD.id_pc_apuracao_credito,
    vorta_fis.empresa_credito(NEW.id_apuracao_pis_cofins, NEW.codigo_empresa));
  RETURN NEW;
END $$;

-- A credit's base lines belong to the credit's period (a credit typed in for
-- an earlier month without a period belongs to none) and to the periods that
-- deducted the credit.
CREATE OR REPLACE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_periodo_aberto() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM vorta_fis.trava_credito_lido(OLD.id_pc_apuracao_credito);
    PERFORM vorta_fis.trava_periodo_aberto(c.id_apuracao_pis_cofins)
       FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = OLD.id_pc_apuracao_credito;
    PERFORM vorta_fis.trava_credito_utilizado(OLD.id_pc_apuracao_credito,
                                              vorta_fis.empresa_credito(c.id_apuracao_pis_cofins, c.codigo_empresa))
       FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = OLD.id_pc_apuracao_credito;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_credito_lido(NEW.id_pc_apuracao_credito);
  PERFORM vorta_fis.trava_periodo_aberto(c.id_apuracao_pis_cofins)
     FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = NEW.id_pc_apuracao_credito;
  PERFORM vorta_fis.trava_credito_utilizado(NEW.id_pc_apuracao_credito,
                                            vorta_fis.empresa_credito(c.id_apuracao_pis_cofins, c.codigo_empresa))
     FROM vorta_fis.pc_apuracao_credito c WHERE c.id_pc_apuracao_credito = NEW.id_pc_apuracao_credito;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pc_apuracao_credito_detalhe_periodo_aberto ON vorta_fis.pc_apuracao_credito_detalhe;
CREATE TRIGGER pc_apuracao_credito_detalhe_periodo_aberto BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_apuracao_credito_detalhe
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_periodo_aberto();

-- The header of a closed period: what it still receives is the EFD file's
-- stored copy with who generated it and when (and the row version every
-- change raises); clearing the closing pair is the reopening, taken only from
-- the owner's functions (vorta_fis.apuracao_pis_cofins_reabre). The other columns are compared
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
      AND NOT (NEW.usuario_fechamento IS NULL AND NEW.data_fechamento IS NULL
               AND current_user = 'vorta_fis_guarda'))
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
-- used this period's credits (deducted them, or a refund or compensation
-- request dated in it; its month in periodo, "MM/YYYY"), which would block
-- both periods' runs. No row when it may be reopened.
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
     AND u.periodo_utilizacao > p.data_final
  HAVING count(*) > 0
  ORDER BY 1
  LIMIT 1
$$;

-- The stored copy of the EFD file: whoever stores it, the server writes who
-- did and when, with the copy (the application role may write the copy but
-- not those two columns).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_arquivo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.usuario_geracao_efd := session_user;
  NEW.data_geracao_efd := vorta.agora();
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS apuracao_pis_cofins_arquivo ON vorta_fis.apuracao_pis_cofins;
CREATE TRIGGER apuracao_pis_cofins_arquivo BEFORE UPDATE OF arquivo_efd ON vorta_fis.apuracao_pis_cofins
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_arquivo();

-- The period row of a run, close or reopening, locked after its company's
-- lock; a period that is gone is told as changed by another user. Their
-- checks must read what other sessions committed up to the locks: a
-- transaction that keeps its first snapshot (repeatable read, serializable)
-- is refused. A transaction left open elsewhere that holds either lock is
-- waited for a bounded time (vorta_fis/35_periodo_espera.sql), then the
-- operation is refused with nothing written; the session's lock_timeout is
-- given back once the locks are held.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_trava(p_id integer) RETURNS vorta_fis.apuracao_pis_cofins
LANGUAGE plpgsql AS $$
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  v_espera_sessao text;
BEGIN
  IF pg_catalog.current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'A apuração, o fechamento e a reabertura do período só podem ser feitos numa transação READ COMMITTED: nada foi gravado.'
      USING ERRCODE = 'P0001';
  END IF;
  v_espera_sessao := vorta_fis.apuracao_pis_cofins_limita_espera();
  BEGIN
    PERFORM vorta_fis.apuracao_pis_cofins_trava_empresa(p_id);
    SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = p_id FOR UPDATE;
  EXCEPTION WHEN lock_not_available THEN
    PERFORM vorta_fis.apuracao_pis_cofins_recusa_ocupado();
  END;
  PERFORM pg_catalog.set_config('lock_timeout', v_espera_sessao, true);
  IF r.id_apuracao_pis_cofins IS NULL THEN
    RAISE EXCEPTION 'O período foi alterado por outro usuário. Feche e abra novamente.' USING ERRCODE = 'P0001';
  END IF;
  RETURN r;
END $$;

-- An earlier period of the period's company that is still open.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_anterior_aberto(p vorta_fis.apuracao_pis_cofins) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM vorta_fis.apuracao_pis_cofins t
                  WHERE t.data_inicial < p.data_inicial
                    AND t.data_fechamento IS NULL
                    AND t.usuario_fechamento IS NULL
                    AND t.codigo_empresa = p.codigo_empresa)
$$;

-- The reopening: the period row locked, the refusals above raised with the
-- screen's texts, then the closing pair cleared. Returns what the screen
-- brings into its copy of the row.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_reabre(p_id integer)
RETURNS TABLE (usuario_fechamento varchar, data_fechamento timestamp, versao_registro integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
#variable_conflict use_column
DECLARE
  r record;
  v_espera_sessao text := vorta_fis.apuracao_pis_cofins_limita_espera();
BEGIN
  PERFORM vorta_fis.apuracao_pis_cofins_trava(p_id);
  SELECT * INTO r FROM vorta_fis.apuracao_pis_cofins_recusa_reabertura(p_id);
  IF r.motivo = 1 THEN
    RAISE EXCEPTION 'Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!'
      USING ERRCODE = 'P0001';
  ELSIF r.motivo = 2 THEN
    RAISE EXCEPTION 'Não é possível reabrir o período de apuração pois seus créditos são utilizados no período %! Reabra esse período e exclua antes a apuração e as utilizações desses créditos.',
      r.periodo USING ERRCODE = 'P0001';
  END IF;
  UPDATE vorta_fis.apuracao_pis_cofins p SET usuario_fechamento = NULL, data_fechamento = NULL
   WHERE p.id_apuracao_pis_cofins = p_id
  RETURNING p.usuario_fechamento, p.data_fechamento, p.versao_registro
       INTO usuario_fechamento, data_fechamento, versao_registro;
  PERFORM pg_catalog.set_config('lock_timeout', v_espera_sessao, true);
  RETURN NEXT;
EXCEPTION WHEN lock_not_available THEN
  PERFORM vorta_fis.apuracao_pis_cofins_recusa_ocupado();
END $$;
ALTER FUNCTION vorta_fis.apuracao_pis_cofins_reabre(integer) OWNER TO vorta_fis_guarda;

-- The close: with the company and the period row locked, the refusals of the
-- close that the database can tell, in the screen's order and with its texts
-- (a run, no earlier period open, no detail row created, changed or deleted
-- since the run started: stamps have whole seconds, so one of the run's own
-- second counts as later), then the closing pair stamped with the database
-- user and the server's time. The screen also refuses negative totals due,
-- from its closing summary, before it calls this. Returns what the screen
-- brings into its copy of the row.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_fecha(p_id integer)
RETURNS TABLE (usuario_fechamento varchar, data_fechamento timestamp, versao_registro integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
#variable_conflict use_column
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  t record;
  v_alterado boolean;
  v_espera_sessao text := vorta_fis.apuracao_pis_cofins_limita_espera();
BEGIN
  r := vorta_fis.apuracao_pis_cofins_trava(p_id);
  IF r.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'A apuração na data atual já está fechada, os dados não serão atualizados.' USING ERRCODE = 'P0001';
  END IF;
  IF r.data_apuracao IS NULL THEN
    RAISE EXCEPTION 'Não é possível fechar o período pois a apuração ainda não foi realizada!' USING ERRCODE = 'P0001';
  END IF;
  IF vorta_fis.apuracao_pis_cofins_anterior_aberto(r) THEN
    RAISE EXCEPTION 'Não é possível fechar o período de apuração pois existem períodos anteriores abertos!' USING ERRCODE = 'P0001';
  END IF;
  PERFORM vorta_fis.apuracao_confere_fontes(p_id, true);
  FOR t IN SELECT * FROM (VALUES
      (1, 'pc_outras_contribuicoes', 'Outras Operações de Contribuição'),
      (2, 'pc_outros_creditos', 'Outras Operações de Créditos'),
      (3, 'pc_ajuste_contribuicao', 'Ajustes de Contribuição'),
      (4, 'pc_ajuste_contribuicao_bc', 'Ajustes da BC de Contribuição'),
      (5, 'pc_ajuste_credito', 'Ajustes de Crédito'),
      (6, 'pc_aquisicao_bem', 'Aquisição de Ativo Imobilizado'),
      (7, 'pc_depreciacao', NULL)) x(ordem, tabela, texto) ORDER BY x.ordem
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM vorta_fis.%I d WHERE d.id_apuracao_pis_cofins = $1 '
                   'AND (d.data_criacao >= $2 OR d.data_alteracao >= $2))', t.tabela)
       INTO v_alterado USING p_id, r.data_apuracao;
    IF v_alterado AND t.texto IS NOT NULL THEN
      RAISE EXCEPTION E'ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de % que foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!',
        t.texto USING ERRCODE = 'P0001';
    ELSIF v_alterado THEN
      RAISE EXCEPTION E'ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!'
        USING ERRCODE = 'P0001';
    END IF;
  END LOOP;
  IF r.exclusao_ajustes_operacoes >= r.data_apuracao THEN
    RAISE EXCEPTION E'ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a apuração. \rPor favor, efetue novamente o processo de apuração!'
      USING ERRCODE = 'P0001';
  END IF;
  PERFORM vorta_fis.apuracao_pis_cofins_recusa_impressao(p_id);
  UPDATE vorta_fis.apuracao_pis_cofins p SET usuario_fechamento = session_user, data_fechamento = vorta.agora()
   WHERE p.id_apuracao_pis_cofins = p_id
  RETURNING p.usuario_fechamento, p.data_fechamento, p.versao_registro
       INTO usuario_fechamento, data_fechamento, versao_registro;
  PERFORM pg_catalog.set_config('lock_timeout', v_espera_sessao, true);
  RETURN NEXT;
EXCEPTION WHEN lock_not_available THEN
  PERFORM vorta_fis.apuracao_pis_cofins_recusa_ocupado();
END $$;
ALTER FUNCTION vorta_fis.apuracao_pis_cofins_fecha(integer) OWNER TO vorta_fis_guarda;

-- The run of a period: with the company and the
-- period row locked, refused when the company and dates it is given are not
-- the row's, while the period is closed or an earlier period
-- of the company is open (the screen's text); then the presumed-credit
-- methods and the assessment proper (vorta_fis.pkg_apuracao_pis_cofins, which
-- the application role may not call by itself), and the user and the
-- server's time of the run's start stamped on the period: a detail row
-- changed after that start is newer than the stamp, and the close sees it.
-- Returns what the screen brings into its copy of the row.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_apura(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date, p_id_apuracao_pis_cofins integer,
  p_presumido_saida_bruta numeric, p_presumido_saida_devolucao numeric, p_presumido_saida_liquida numeric,
  p_percentual_nt numeric, p_percentual_mi numeric, p_percentual_ex numeric,
  p_percentual_nt_cp numeric, p_percentual_mi_cp numeric, p_percentual_ex_cp numeric)
RETURNS TABLE (usuario_apuracao varchar, data_apuracao timestamp, versao_registro integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
#variable_conflict use_column
DECLARE
  r vorta_fis.apuracao_pis_cofins;
  v_inicio timestamp;
  v_espera_sessao text := vorta_fis.apuracao_pis_cofins_limita_espera();
BEGIN
  r := vorta_fis.apuracao_pis_cofins_trava(p_id_apuracao_pis_cofins);
  -- the run reads and stores what the period row says, never other dates or company
  IF (p_codigo_empresa, p_data_inicial, p_data_final) IS DISTINCT FROM (r.codigo_empresa, r.data_inicial, r.data_final) THEN
    RAISE EXCEPTION 'A empresa e as datas informadas não são as do período de apuração: nada foi apurado. Feche e abra novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  IF r.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'O período de apuração está fechado e não pode ser apurado novamente.' USING ERRCODE = 'P0001';
  END IF;
  IF vorta_fis.apuracao_pis_cofins_anterior_aberto(r) THEN
    RAISE EXCEPTION 'Não é possível realizar a apuração pois existem períodos anteriores abertos!' USING ERRCODE = 'P0001';
  END IF;
  PERFORM vorta_fis.apuracao_confere_fontes(p_id_apuracao_pis_cofins, false);
  v_inicio := vorta.agora();
  -- the documents' fingerprint first: a change that comes after it makes the close refuse
  PERFORM vorta_fis.apuracao_pis_cofins_grava_impressao(p_id_apuracao_pis_cofins);
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(p_codigo_empresa, p_data_inicial, p_data_final,
    p_id_apuracao_pis_cofins, p_presumido_saida_bruta, p_presumido_saida_devolucao, p_presumido_saida_liquida,
    p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp);
  PERFORM vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(p_codigo_empresa, p_data_inicial, p_data_final,
    p_id_apuracao_pis_cofins,
    p_percentual_nt, p_percentual_mi, p_percentual_ex, p_percentual_nt_cp, p_percentual_mi_cp, p_percentual_ex_cp);
  UPDATE vorta_fis.apuracao_pis_cofins p SET usuario_apuracao = session_user, data_apuracao = v_inicio
   WHERE p.id_apuracao_pis_cofins = p_id_apuracao_pis_cofins
  RETURNING p.usuario_apuracao, p.data_apuracao, p.versao_registro
       INTO usuario_apuracao, data_apuracao, versao_registro;
  PERFORM pg_catalog.set_config('lock_timeout', v_espera_sessao, true);
  RETURN NEXT;
EXCEPTION WHEN lock_not_available THEN
  PERFORM vorta_fis.apuracao_pis_cofins_recusa_ocupado();
END $$;
ALTER FUNCTION vorta_fis.apuracao_pis_cofins_apura(integer, date, date, integer, numeric, numeric, numeric,
  numeric, numeric, numeric, numeric, numeric, numeric) OWNER TO vorta_fis_guarda;

-- A use of a credit of any type belongs to the period it is dated in, of the
-- company whose scope holds the credit's company: a deduction lowers that
-- period's totals (its run and credit-use dialog write it), and its closing
-- summary counts the refund and compensation requests. Locks those periods
-- shared and refuses a closed one.
CREATE OR REPLACE FUNCTION vorta_fis.trava_periodo_uso_empresa(p_empresa integer, p_data date)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE v_id integer;
BEGIN
  PERFORM vorta_fis.trava_escopo_uso(p_empresa);
  FOR v_id IN
    SELECT p.id_apuracao_pis_cofins
      FROM vorta_fis.apuracao_pis_cofins p
     WHERE p_data BETWEEN p.data_inicial AND p.data_final
       AND (p.codigo_empresa = p_empresa
            OR p.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f
                                     WHERE f.codigo_empresa_filial = p_empresa AND f.coligada = 0))
     ORDER BY p.id_apuracao_pis_cofins
  LOOP
    PERFORM vorta_fis.trava_periodo_aberto(v_id);
  END LOOP;
END $$;

DROP FUNCTION IF EXISTS vorta_fis.trava_periodo_uso_credito(integer, text, date);
CREATE OR REPLACE FUNCTION vorta_fis.trava_periodo_uso_credito(p_credito integer, p_data date)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE v_empresa integer := vorta_fis.trava_credito_lido(p_credito);
BEGIN
  IF v_empresa IS NOT NULL THEN
    PERFORM vorta_fis.trava_periodo_uso_empresa(v_empresa, p_data);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION vorta_fis.pc_utilizacao_credito_periodo_aberto() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM vorta_fis.trava_periodo_uso_credito(OLD.id_pc_apuracao_credito, OLD.periodo_utilizacao);
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  PERFORM vorta_fis.trava_periodo_uso_credito(NEW.id_pc_apuracao_credito, NEW.periodo_utilizacao);
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS pc_utilizacao_credito_periodo_aberto ON vorta_fis.pc_utilizacao_credito;
CREATE TRIGGER pc_utilizacao_credito_periodo_aberto BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_utilizacao_credito
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_utilizacao_credito_periodo_aberto();

DROP TRIGGER IF EXISTS pc_apuracao_credito_utilizado ON vorta_fis.pc_apuracao_credito;
CREATE TRIGGER pc_apuracao_credito_utilizado BEFORE UPDATE OR DELETE ON vorta_fis.pc_apuracao_credito
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_apuracao_credito_utilizado();
