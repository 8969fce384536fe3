-- The owner of the run, close and reopening (vorta_fis_guarda) reads the
-- suite and writes only what those functions and the triggers they fire
-- write: the period row's stamps and presumed-credit results, the run's
-- results and fingerprint, the uses of credits the run deducts, and the
-- MI/NT/EX parts the run keeps with the depreciation credits and the note
-- items. Nothing else: not the companies, branches, catalogues or books
-- parameters, not the rights of a user, not the session-private lists, nor
-- any sequence but those of the rows it inserts. (Loaded after
-- 99_grants.sql, which grants it what it grants the application role.)
DO $$
DECLARE
  s text;
  c_partes CONSTANT text := 'base_pis_mi, base_pis_nt, base_pis_ex, valor_pis_mi, valor_pis_nt, valor_pis_ex, '
    'base_cofins_mi, base_cofins_nt, base_cofins_ex, valor_cofins_mi, valor_cofins_nt, valor_cofins_ex';
BEGIN
  FOREACH s IN ARRAY ARRAY['vorta','vorta_fis','vorta_fin','vorta_ger','vorta_mat','vorta_nfe','vorta_pdv','vorta_rh','vorta_ven'] LOOP
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON ALL TABLES IN SCHEMA %I FROM vorta_fis_guarda', s);
    EXECUTE format('REVOKE USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA %I FROM vorta_fis_guarda', s);
  END LOOP;
  EXECUTE format('GRANT UPDATE (%s) ON vorta_fis.pc_depreciacao, vorta_nfe.item_nota TO vorta_fis_guarda', c_partes);
END $$;
GRANT UPDATE ON vorta_fis.apuracao_pis_cofins TO vorta_fis_guarda;
GRANT INSERT, DELETE ON vorta_fis.pc_contribuicao, vorta_fis.apuracao_pis_cofins_inconsist,
  vorta_fis.apuracao_pis_cofins_impressao, vorta_fis.apuracao_pis_cofins_impressao_item,
  vorta_fis.pc_utilizacao_credito TO vorta_fis_guarda;
GRANT INSERT, UPDATE, DELETE ON vorta_fis.pc_apuracao_credito TO vorta_fis_guarda;
-- (a credit's base lines go with it by the cascade, run as the table's owner)
GRANT INSERT ON vorta_fis.pc_apuracao_credito_detalhe TO vorta_fis_guarda;
GRANT USAGE ON SEQUENCE vorta_fis.sq_pc_contribuicao, vorta_fis.sq_apuracao_pis_cofins_incons,
  vorta_fis.sq_pc_utilizacao_credito, vorta_fis.sq_pc_apuracao_credito, vorta_fis.sq_pc_apuracao_credito_detalhe
  TO vorta_fis_guarda;
