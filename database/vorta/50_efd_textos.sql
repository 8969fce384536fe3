-- Text functions the EFD-Contribuições registers format their fields with.
-- Created only when the suite does not already provide them.
DO $$
BEGIN
  IF to_regprocedure('vorta.retira_espacos(text)') IS NULL THEN
    -- without leading, trailing and repeated blanks
    EXECUTE $f$
      CREATE FUNCTION vorta.retira_espacos(p_texto text) RETURNS text
      LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
      $b$ SELECT nullif(btrim(regexp_replace(p_texto, '\s+', ' ', 'g')), '') $b$ $f$;
  END IF;
  IF to_regprocedure('vorta.so_numero(text)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vorta.so_numero(p_texto text) RETURNS text
      LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
      $b$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $b$ $f$;
  END IF;
  IF to_regprocedure('vorta.tira_acento(text)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vorta.tira_acento(p_texto text) RETURNS text
      LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
      $b$ SELECT translate(p_texto,
            'ÁÀÂÃÄáàâãäÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñªº°',
            'AAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnaoo') $b$ $f$;
  END IF;
END $$;
