-- The suite's package: current company of the session and the user's rights.

CREATE OR REPLACE FUNCTION vorta.pkg_vorta__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('vorta.empresa', coalesce(p_empresa::text, ''), false);
  SELECT NULL::void
$$;

CREATE OR REPLACE FUNCTION vorta.pkg_vorta__get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('vorta.empresa', true), '')::numeric::integer
$$;

-- Rights withheld from a database user in a program (1 = withheld).
-- The program is the connection's application_name (the host sets it to the module's name).
CREATE TABLE IF NOT EXISTS vorta.direito_usuario (
  usuario    varchar(128) NOT NULL,
  programa   varchar(128) NOT NULL,
  no_insert  smallint NOT NULL DEFAULT 0,
  no_update  smallint NOT NULL DEFAULT 0,
  no_delete  smallint NOT NULL DEFAULT 0,
  PRIMARY KEY (usuario, programa)
);

CREATE OR REPLACE FUNCTION vorta.pkg_vorta__direito(p_coluna text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE p_coluna WHEN 'I' THEN d.no_insert WHEN 'U' THEN d.no_update ELSE d.no_delete END
    FROM vorta.direito_usuario d
   WHERE upper(d.usuario) = upper(session_user)
     AND upper(d.programa) = upper(current_setting('application_name'))
$$;
CREATE OR REPLACE FUNCTION vorta.pkg_vorta__get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT vorta.pkg_vorta__direito('I') $$;
CREATE OR REPLACE FUNCTION vorta.pkg_vorta__get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT vorta.pkg_vorta__direito('U') $$;
CREATE OR REPLACE FUNCTION vorta.pkg_vorta__get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT vorta.pkg_vorta__direito('D') $$;

-- National-language settings: implicit text to date conversions read day/month/year.
CREATE OR REPLACE FUNCTION vorta.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('datestyle', 'ISO, DMY', false);
  SELECT NULL::void
$$;
