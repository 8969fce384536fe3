-- A closed period's detail rows stay as they were closed, whatever screen or
-- connection writes. A write takes the period row's lock shared: a close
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

DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['pc_ajuste_contribuicao', 'pc_ajuste_contribuicao_bc', 'pc_ajuste_credito',
                           'pc_outras_contribuicoes', 'pc_outros_creditos', 'pc_aquisicao_bem', 'pc_depreciacao'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_periodo_aberto', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_periodo_aberto()', t || '_periodo_aberto', t);
  END LOOP;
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
