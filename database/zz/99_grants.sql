-- The application role reaches every object of the suite's schemas.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['vorta','vorta_fis','vorta_fin','vorta_ger','vorta_mat','vorta_nfe','vorta_pdv','vorta_rh','vorta_ven'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO vorta_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO vorta_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO vorta_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO vorta_user', s);
  END LOOP;
END $$;

-- The session lists are reached through their views and the suite's functions
-- only (each session sees its own rows), and the rights that restrict the
-- role are not the role's to write.
REVOKE ALL ON vorta.vorta_session_dados, vorta.clausula_in_dados,
              vorta_fis.inconsistencia_contabil_dados, vorta_fis.efd_arquivo_parte_dados FROM vorta_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta.direito_usuario FROM vorta_user;
