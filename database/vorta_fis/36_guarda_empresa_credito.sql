-- The companies whose periods count a credit's uses, held against a run or
-- close of one of those periods while a use or a company's branches are
-- written, and the company of a period that has credits.

-- The lock of each company given, shared: run, close and reopening take it
-- exclusively (vorta_fis.apuracao_pis_cofins_trava_empresa), so one of them
-- on a period of those companies, even a period created after this write
-- began, waits for the writer's transaction and then sees what it wrote.
-- The guards look for those periods after the locks, which only a fresh
-- snapshot per statement sees: any other isolation level is refused.
CREATE OR REPLACE FUNCTION vorta_fis.trava_empresas_escrita(p_empresas integer[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_catalog.pg_advisory_xact_lock_shared(pg_catalog.hashtext('vorta_fis.apuracao_pis_cofins_empresa'), e.codigo)
     FROM (SELECT DISTINCT x FROM unnest(p_empresas) x WHERE x IS NOT NULL ORDER BY 1) e(codigo);
  IF pg_catalog.current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'Créditos, suas utilizações e as filiais de uma empresa só podem ser gravados numa transação READ COMMITTED: nada foi gravado.'
      USING ERRCODE = 'P0001';
  END IF;
END $$;

-- The companies whose periods count a use of a credit of p_empresa: itself
-- and the companies it is a branch (not an affiliate) of, read once its own
-- lock is held: a change that makes it a branch holds that lock exclusively
-- (vorta_fis.trava_escopo_aberto), so the heads read are the committed ones.
CREATE OR REPLACE FUNCTION vorta_fis.trava_escopo_uso(p_empresa integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_catalog.pg_advisory_xact_lock_shared(pg_catalog.hashtext('vorta_fis.apuracao_pis_cofins_empresa'), p_empresa);
  PERFORM vorta_fis.trava_empresas_escrita(array_prepend(p_empresa,
    ARRAY(SELECT f.codigo_empresa FROM vorta_fis.filial f WHERE f.codigo_empresa_filial = p_empresa AND f.coligada = 0)));
END $$;

-- The company a credit is counted under, with the credit row and its
-- period's row locked shared: a change of either waits for the caller's
-- transaction, or the caller waits for it and reads what it committed. The
-- companies' locks come first, as run and close take theirs before the
-- rows': the company is read, its locks taken, and it is read again locked
-- until it holds still. NULL when the credit is gone.
CREATE OR REPLACE FUNCTION vorta_fis.trava_credito_lido(p_credito integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa integer;
  v_travada integer;
  v_periodo integer;
BEGIN
  SELECT coalesce(a.codigo_empresa, c.codigo_empresa) INTO v_empresa
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
   WHERE c.id_pc_apuracao_credito = p_credito;
  LOOP
    PERFORM vorta_fis.trava_escopo_uso(v_empresa);
    v_travada := v_empresa;
    SELECT c.id_apuracao_pis_cofins, c.codigo_empresa INTO v_periodo, v_empresa
      FROM vorta_fis.pc_apuracao_credito c
     WHERE c.id_pc_apuracao_credito = p_credito
       FOR SHARE;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
    v_empresa := vorta_fis.empresa_credito(v_periodo, v_empresa);
    EXIT WHEN v_empresa IS NOT DISTINCT FROM v_travada;
  END LOOP;
  RETURN v_empresa;
END $$;

-- A period's credits are counted under the period's company: a change of it
-- moves their uses to another company's periods, which must be open, as
-- when a credit itself changes company.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_empresa_creditos() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE v_credito integer;
BEGIN
  IF NEW.codigo_empresa IS NOT DISTINCT FROM OLD.codigo_empresa THEN
    RETURN NEW;
  END IF;
  FOR v_credito IN
    SELECT c.id_pc_apuracao_credito FROM vorta_fis.pc_apuracao_credito c
     WHERE c.id_apuracao_pis_cofins = OLD.id_apuracao_pis_cofins
     ORDER BY 1
  LOOP
    PERFORM vorta_fis.trava_credito_utilizado(v_credito, OLD.codigo_empresa);
    PERFORM vorta_fis.trava_credito_utilizado(v_credito, NEW.codigo_empresa);
  END LOOP;
  RETURN NEW;
END $$;
-- Named to fire after apuracao_pis_cofins_z_fechado: a closed period is told so first.
DROP TRIGGER IF EXISTS apuracao_pis_cofins_zz_empresa_creditos ON vorta_fis.apuracao_pis_cofins;
CREATE TRIGGER apuracao_pis_cofins_zz_empresa_creditos BEFORE UPDATE OF codigo_empresa ON vorta_fis.apuracao_pis_cofins
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_empresa_creditos();
