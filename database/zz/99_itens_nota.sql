-- The MI/NT/EX parts of a note item are results of the run of its period
-- (the EFD file reads them): the application role writes every other column
-- of the items, which stay editable, but not those (written by the run, with
-- its owner's rights, 99_guarda_direitos.sql).
DO $$
DECLARE
  c_partes CONSTANT text[] := ARRAY['base_pis_mi', 'base_pis_nt', 'base_pis_ex', 'valor_pis_mi', 'valor_pis_nt',
    'valor_pis_ex', 'base_cofins_mi', 'base_cofins_nt', 'base_cofins_ex', 'valor_cofins_mi', 'valor_cofins_nt',
    'valor_cofins_ex'];
  v_altera text;
BEGIN
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_altera
    FROM pg_attribute a
   WHERE a.attrelid = 'vorta_nfe.item_nota'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname <> ALL (c_partes);
  REVOKE UPDATE ON vorta_nfe.item_nota FROM vorta_user;
  EXECUTE format('GRANT UPDATE (%s) ON vorta_nfe.item_nota TO vorta_user', v_altera);
END $$;
