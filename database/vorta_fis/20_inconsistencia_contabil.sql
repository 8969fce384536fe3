-- Inconsistencies of a failed accounting posting. The posting routines leave
-- them pending in the session; grava_inconsistencia publishes them to the
-- list the error screen shows, zera_inconsistencia clears the pending state.
-- Both lists are private to the database session; the application role
-- reaches them through the view and these functions only, which run with
-- the rights of vorta_sessao (it writes the session lists and nothing else).
CREATE TABLE IF NOT EXISTS vorta_fis.inconsistencia_contabil_dados (
  sessao          text NOT NULL DEFAULT vorta.sessao_atual(),
  pendente        smallint NOT NULL DEFAULT 1,
  codigo_empresa  integer,
  data            timestamp,
  chave           varchar(100),
  especie         varchar(20),
  documento       varchar(60),
  descricao_erro  varchar(4000)
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabil_dados_sessao
  ON vorta_fis.inconsistencia_contabil_dados (sessao, pendente);

CREATE OR REPLACE VIEW vorta_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM vorta_fis.inconsistencia_contabil_dados
   WHERE sessao = vorta.sessao_atual() AND pendente = 0;
-- (a plain view: "delete all" through it reaches only the session's own rows)

-- What the posting routines call to leave an inconsistency pending.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_inconsistencia_contabil__registra(
  p_empresa integer, p_data timestamp, p_chave text, p_especie text, p_documento text, p_descricao text)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  INSERT INTO vorta_fis.inconsistencia_contabil_dados
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_empresa, p_data, p_chave, p_especie, p_documento, p_descricao);
$$;

CREATE OR REPLACE FUNCTION vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  UPDATE vorta_fis.inconsistencia_contabil_dados SET pendente = 0
   WHERE sessao = vorta.sessao_atual() AND pendente = 1;
$$;

CREATE OR REPLACE FUNCTION vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM vorta_fis.inconsistencia_contabil_dados
   WHERE sessao = vorta.sessao_atual() AND pendente = 1;
$$;

ALTER FUNCTION vorta_fis.pkg_inconsistencia_contabil__registra(integer, timestamp, text, text, text, text) OWNER TO vorta_sessao;
ALTER FUNCTION vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia() OWNER TO vorta_sessao;
ALTER FUNCTION vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia() OWNER TO vorta_sessao;
