-- Session-private data. The original server keeps these lists in global
-- temporary tables; here each row carries the key of the database session
-- that wrote it and every reader sees its own session's rows only.

-- Key of the current database session: process id plus the backend's start
-- time, so a key is never reused by a later session with the same pid.
CREATE OR REPLACE FUNCTION vorta.sessao_atual() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT pg_backend_pid()::text || '@' ||
         coalesce((SELECT extract(epoch FROM backend_start)::text
                     FROM pg_stat_activity WHERE pid = pg_backend_pid()), '')
$$;

-- Server date and time: the statement's time, truncated to the second.
-- The setting vorta.test_clock_offset (an interval) shifts it for tests.
CREATE OR REPLACE FUNCTION vorta.sysdate() RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
  SELECT date_trunc('second', clock_timestamp())::timestamp
       + coalesce(nullif(current_setting('vorta.test_clock_offset', true), '')::interval, interval '0')
$$;

-- Connection parameters handed over by the host ("*BDE*" + name).
CREATE TABLE IF NOT EXISTS vorta.vorta_session_dados (
  sessao  text NOT NULL DEFAULT vorta.sessao_atual(),
  name    varchar(100) NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX IF NOT EXISTS vorta_session_dados_sessao ON vorta.vorta_session_dados (sessao);
CREATE OR REPLACE VIEW vorta.vorta_session AS
  SELECT name, c_value, n_value FROM vorta.vorta_session_dados
   WHERE sessao = vorta.sessao_atual()
  WITH CASCADED CHECK OPTION;

-- Keyed value lists read by SQL as IN lists.
CREATE TABLE IF NOT EXISTS vorta.clausula_in_dados (
  sessao   text NOT NULL DEFAULT vorta.sessao_atual(),
  chave    integer NOT NULL,
  numero   numeric,
  data     timestamp,
  caracter varchar(4000)
);
CREATE INDEX IF NOT EXISTS clausula_in_dados_chave ON vorta.clausula_in_dados (sessao, chave);
CREATE OR REPLACE VIEW vorta.clausula_in AS
  SELECT chave, numero, data, caracter FROM vorta.clausula_in_dados
   WHERE sessao = vorta.sessao_atual()
  WITH CASCADED CHECK OPTION;
