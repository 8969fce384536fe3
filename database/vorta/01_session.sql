-- Session-private data. The original server keeps these lists in global
-- temporary tables; here each row carries the key of the database session
-- that wrote it and every reader sees its own session's rows only.

-- Key of the current database session: process id plus the backend's start
-- time, so a key is never reused by a later session with the same pid. The
-- server shows backend_start only to the session's own user, and after
-- SET ROLE vorta_user the current user is the role: the key is read with the
-- owner's rights, so it stays the same before and after the switch. A backend
-- without a start time gets no key at all (nothing may be written under a key
-- that another session could share). Its owner may read every backend's
-- start time and nothing more; pg_temp comes last in its path, so no object
-- of the session's own stands in for the server's list.
CREATE OR REPLACE FUNCTION vorta.sessao_atual() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT pg_catalog.pg_backend_pid()::text || '@' ||
         (SELECT extract(epoch FROM a.backend_start)::text
            FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_catalog.pg_backend_pid())
$$;
ALTER FUNCTION vorta.sessao_atual() OWNER TO vorta_sessao;

-- The server's clock: the statement's time, truncated to the second. Every
-- stamp the database writes and compares (the audit pairs of the detail
-- rows, the deletion record, the run, the close, the file) is taken from it;
-- no session setting moves it. A stamp has no zone, so it is read in one
-- fixed zone, the server's own as the database is loaded (a session's
-- TimeZone, which anyone may set, would move it hours either way).
CREATE OR REPLACE FUNCTION vorta.agora() RETURNS timestamp
LANGUAGE sql VOLATILE SET TimeZone FROM CURRENT AS $$
  SELECT pg_catalog.date_trunc('second', pg_catalog.clock_timestamp())::timestamp
$$;

-- SYSDATE as the program reads it (ObtemDataServidor: the module's clock
-- check against the local computer, dates shown to the user). The session
-- setting vorta.test_clock_offset (an interval) shifts it, so that tests can
-- put the server's clock away from the local one; any session can set it, so
-- nothing the server guards is stamped or compared with it.
CREATE OR REPLACE FUNCTION vorta.sysdate() RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
  SELECT vorta.agora()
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

-- Removes the rows of the session lists whose session has ended: their key
-- names no live backend, and that session started before this check (one
-- starting meanwhile is not among the live ones read here). The host calls it
-- when it logs in; it runs with the rights of vorta_sessao, which may delete
-- from these lists (zz/98_dono_sessao.sql).
CREATE OR REPLACE FUNCTION vorta.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_inicio numeric := extract(epoch FROM pg_catalog.clock_timestamp());
  v_vivas  text[];
  v_tabela text;
BEGIN
  PERFORM pg_catalog.pg_stat_clear_snapshot();
  SELECT coalesce(array_agg(a.pid::text || '@' || extract(epoch FROM a.backend_start)::text), '{}')
    INTO v_vivas
    FROM pg_catalog.pg_stat_activity a WHERE a.backend_start IS NOT NULL;
  FOREACH v_tabela IN ARRAY ARRAY['vorta.vorta_session_dados', 'vorta.clausula_in_dados',
                                  'vorta_fis.inconsistencia_contabil_dados', 'vorta_fis.efd_arquivo_parte_dados',
                                  'vorta_fis.efd_nota_credito_dados'] LOOP
    EXECUTE format($q$DELETE FROM %s
                       WHERE sessao <> ALL ($1)
                         AND (split_part(sessao, '@', 2) !~ '^[0-9]+(\.[0-9]+)?$'
                              OR split_part(sessao, '@', 2)::numeric < $2)$q$, v_tabela)
      USING v_vivas, v_inicio;
  END LOOP;
END $$;
ALTER FUNCTION vorta.limpa_sessoes_encerradas() OWNER TO vorta_sessao;
