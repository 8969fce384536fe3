-- The owner of the run, close and reopening (vorta_fis_guarda) writes the
-- assessment's own tables and the parts the run keeps with the note items;
-- everything else of the suite it only reads: not the rights of a user, the
-- companies a user sees nor the session-private lists. (Loaded after
-- 99_grants.sql, which grants it what it grants the application role.)
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['vorta','vorta_fin','vorta_ger','vorta_mat','vorta_nfe','vorta_pdv','vorta_rh','vorta_ven'] LOOP
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON ALL TABLES IN SCHEMA %I FROM vorta_fis_guarda', s);
  END LOOP;
END $$;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta_fis.inconsistencia_contabil_dados, vorta_fis.efd_arquivo_parte_dados,
  vorta_fis.efd_nota_credito_dados FROM vorta_fis_guarda;
GRANT UPDATE ON vorta_nfe.item_nota TO vorta_fis_guarda;
