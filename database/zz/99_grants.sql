-- The application role reaches every object of the suite's schemas; so does
-- the owner of the functions that run, close and reopen the assessment
-- periods (vorta_fis_guarda), which the restrictions below leave whole.
DO $$
DECLARE
  s text;
  r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['vorta_user', 'vorta_fis_guarda'] LOOP
    FOREACH s IN ARRAY ARRAY['vorta','vorta_fis','vorta_fin','vorta_ger','vorta_mat','vorta_nfe','vorta_pdv','vorta_rh','vorta_ven'] LOOP
      EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, r);
      EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', s, r);
      EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO %I', s, r);
      EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO %I', s, r);
    END LOOP;
  END LOOP;
END $$;

-- The session lists are reached through their views and the suite's functions
-- only (each session sees its own rows), and the rights that restrict the
-- role are not the role's to write.
REVOKE ALL ON vorta.vorta_session_dados, vorta.clausula_in_dados,
              vorta_fis.inconsistencia_contabil_dados, vorta_fis.efd_arquivo_parte_dados FROM vorta_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta.direito_usuario FROM vorta_user;
-- nor which companies a user may see (written by the suite's administration)
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta.usuario_empresa FROM vorta_user;

-- What only the assessment's own functions write (vorta_fis/35_periodo_fechado.sql):
-- the stamps of the period row (run, close, deletion record, file) and the
-- results of the run (the presumed-credit columns, the contribution, the
-- probable inconsistencies, the MI/NT/EX parts of the depreciation credits).
-- The application role writes the other columns; of the stored EFD file, the
-- copy (the server stamps who stored it and when), not on insert.
DO $$
DECLARE
  c_carimbos CONSTANT text[] := ARRAY['usuario_fechamento', 'data_fechamento', 'data_apuracao', 'usuario_apuracao',
    'exclusao_ajustes_operacoes', 'usuario_geracao_efd', 'data_geracao_efd'];
  c_partes CONSTANT text[] := ARRAY['base_pis_mi', 'base_pis_nt', 'base_pis_ex', 'valor_pis_mi', 'valor_pis_nt',
    'valor_pis_ex', 'base_cofins_mi', 'base_cofins_nt', 'base_cofins_ex', 'valor_cofins_mi', 'valor_cofins_nt',
    'valor_cofins_ex'];
  v_insere text;
  v_altera text;
BEGIN
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
           FILTER (WHERE a.attname NOT IN ('arquivo_efd', 'versao_registro')),
         string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
    INTO v_insere, v_altera
    FROM pg_attribute a
   WHERE a.attrelid = 'vorta_fis.apuracao_pis_cofins'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname <> ALL (c_carimbos) AND a.attname NOT LIKE 'presumido\_%';
  REVOKE INSERT, UPDATE ON vorta_fis.apuracao_pis_cofins FROM vorta_user;
  EXECUTE format('GRANT INSERT (%s), UPDATE (%s) ON vorta_fis.apuracao_pis_cofins TO vorta_user', v_insere, v_altera);

  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_altera
    FROM pg_attribute a
   WHERE a.attrelid = 'vorta_fis.pc_depreciacao'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname <> ALL (c_partes);
  REVOKE INSERT, UPDATE ON vorta_fis.pc_depreciacao FROM vorta_user;
  EXECUTE format('GRANT INSERT (%1$s), UPDATE (%1$s) ON vorta_fis.pc_depreciacao TO vorta_user', v_altera);
END $$;
REVOKE INSERT, UPDATE, DELETE ON vorta_fis.pc_contribuicao, vorta_fis.apuracao_pis_cofins_inconsist FROM vorta_user;
-- the two steps of the run are called by vorta_fis.apuracao_pis_cofins_apura only
REVOKE EXECUTE ON FUNCTION
  vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(integer, date, date, integer, numeric, numeric, numeric,
    numeric, numeric, numeric, numeric, numeric, numeric),
  vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(integer, date, date, integer,
    numeric, numeric, numeric, numeric, numeric, numeric)
  FROM PUBLIC, vorta_user;
