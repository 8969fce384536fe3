-- The deletion record of a period: the server's time of the latest detail
-- row deleted from it, or moved out of it, which the close compares with the
-- run. The application role may not write the period's stamps, so the
-- trigger writes it with its owner's rights; it is callable only as the
-- trigger of these tables (no session may execute it or attach it to a table
-- of its own, zz/99_registro_exclusao.sql), so the period it stamps is always
-- the one of a row being deleted or moved. It fires after "_carimbo" and
-- before "_periodo_aberto": the period row is locked for the deleting
-- transaction before the shared lock of the period check, so two deletions
-- of one period wait for each other instead of deadlocking, and a closed
-- period refuses the stamp with the closed-period message. The triggers are
-- made with the others of these tables (vorta_fis/35_periodo_fechado.sql).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_registra_exclusao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF TG_OP = 'DELETE' OR NEW.id_apuracao_pis_cofins IS DISTINCT FROM OLD.id_apuracao_pis_cofins THEN
    UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = vorta.agora()
     WHERE id_apuracao_pis_cofins = OLD.id_apuracao_pis_cofins;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $$;
ALTER FUNCTION vorta_fis.apuracao_pis_cofins_registra_exclusao() OWNER TO vorta_fis_guarda;

