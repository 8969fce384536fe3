-- The bounded wait of a run, close or reopening of a period. A transaction
-- left open elsewhere may hold the company's lock, the period row or any row
-- the operation writes (a note item, a result of the run): each lock is
-- waited for only a few seconds (less when the session's own lock_timeout is
-- shorter), then the operation is refused with nothing written.

-- Sets the bound for the rest of the caller's transaction (or until the
-- caller puts back what it returns: the session's own value).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_limita_espera() RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  c_espera_maxima CONSTANT integer := 5000;  -- milliseconds
  v_espera_sessao text := pg_catalog.current_setting('lock_timeout');
  v_espera integer;
BEGIN
  SELECT least(nullif(s.setting::integer, 0), c_espera_maxima) INTO v_espera
    FROM pg_catalog.pg_settings s WHERE s.name = 'lock_timeout';
  PERFORM pg_catalog.set_config('lock_timeout', v_espera::text, true);
  RETURN v_espera_sessao;
END $$;

-- The refusal when the bound ran out.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_recusa_ocupado() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'Outro usuário está trabalhando neste período de apuração ou em outro período da empresa: nada foi gravado. Aguarde o término e tente novamente.'
    USING ERRCODE = 'P0001';
END $$;
