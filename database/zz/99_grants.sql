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
