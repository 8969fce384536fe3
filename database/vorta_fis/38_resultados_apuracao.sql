-- The credits a run builds up for its period (and their base lines) are
-- results of the run, as its contribution is: written only by the run's
-- functions, with their owner's rights (vorta_fis_guarda). A session may still
-- type in, change or delete a credit of an earlier month that has no period.
-- Also let through: the cascade of a period's deletion (it runs as the
-- table's owner) and a superuser.
CREATE OR REPLACE FUNCTION vorta_fis.credito_apurado_do_dono(p_periodo_antigo integer, p_periodo_novo integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF (p_periodo_antigo IS NOT NULL OR p_periodo_novo IS NOT NULL)
     AND current_user <> 'vorta_fis_guarda'
     AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                      WHERE r.rolname = current_user
                        AND (r.rolsuper OR r.oid = (SELECT c.relowner FROM pg_catalog.pg_class c
                                                     WHERE c.oid = 'vorta_fis.pc_apuracao_credito'::regclass))) THEN
    RAISE EXCEPTION 'Os créditos de um período de apuração são gravados somente pela apuração do período: nada foi gravado. Apure o período novamente.'
      USING ERRCODE = 'P0001';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION vorta_fis.pc_apuracao_credito_do_dono() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    PERFORM vorta_fis.credito_apurado_do_dono(OLD.id_apuracao_pis_cofins, NULL);
    RETURN OLD;
  END IF;
  PERFORM vorta_fis.credito_apurado_do_dono(CASE WHEN TG_OP = 'UPDATE' THEN OLD.id_apuracao_pis_cofins END,
                                            NEW.id_apuracao_pis_cofins);
  RETURN NEW;
END $$;

-- A base line follows its credit (old and new credit when it is moved).
CREATE OR REPLACE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_do_dono() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorta_fis.credito_apurado_do_dono(
    CASE WHEN TG_OP <> 'INSERT' THEN (SELECT c.id_apuracao_pis_cofins FROM vorta_fis.pc_apuracao_credito c
                                       WHERE c.id_pc_apuracao_credito = OLD.id_pc_apuracao_credito) END,
    CASE WHEN TG_OP <> 'DELETE' THEN (SELECT c.id_apuracao_pis_cofins FROM vorta_fis.pc_apuracao_credito c
                                       WHERE c.id_pc_apuracao_credito = NEW.id_pc_apuracao_credito) END);
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $$;

-- Named to fire after the closed period's guards: a closed period's credit
-- is refused with the closed period's message first.
DROP TRIGGER IF EXISTS pc_apuracao_credito_z_do_dono ON vorta_fis.pc_apuracao_credito;
CREATE TRIGGER pc_apuracao_credito_z_do_dono BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_apuracao_credito
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_apuracao_credito_do_dono();
DROP TRIGGER IF EXISTS pc_apuracao_credito_detalhe_z_do_dono ON vorta_fis.pc_apuracao_credito_detalhe;
CREATE TRIGGER pc_apuracao_credito_detalhe_z_do_dono BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.pc_apuracao_credito_detalhe
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.pc_apuracao_credito_detalhe_do_dono();

-- A period's own credits go with the period when it is deleted (after the
-- deletion's checks, vorta_fis.apuracao_pis_cofins_exclusao), by the cascade.
ALTER TABLE vorta_fis.pc_apuracao_credito DROP CONSTRAINT IF EXISTS pc_apuracao_credito_id_apuracao_pis_cofins_fkey,
  ADD CONSTRAINT pc_apuracao_credito_id_apuracao_pis_cofins_fkey FOREIGN KEY (id_apuracao_pis_cofins)
      REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE;
