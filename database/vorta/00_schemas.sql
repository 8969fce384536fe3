-- Schemas of the suite and the roles the modules rely on.
-- Roles are cluster-wide, so they are created only when missing.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta_user') THEN
    CREATE ROLE vorta_user NOLOGIN;
  END IF;
  -- Default login of a module that connects by itself (its password is a setting).
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta$admin') THEN
    CREATE ROLE "vorta$admin" LOGIN;
  END IF;
  -- Owner of the functions that run, close and reopen the assessment periods
  -- and write their stamps: no one logs in as it or is granted it, so what
  -- only those functions may write no session can write by itself.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta_fis_guarda') THEN
    CREATE ROLE vorta_fis_guarda NOLOGIN;
  END IF;
  -- Owner of the functions that read and clear the session-private lists
  -- (vorta/01_session.sql, vorta_fis/20_inconsistencia_contabil.sql): it
  -- reads every backend's start time and writes those lists, nothing else.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta_sessao') THEN
    CREATE ROLE vorta_sessao NOLOGIN;
  END IF;
END $$;
GRANT vorta_user TO "vorta$admin";
GRANT pg_read_all_stats TO vorta_sessao;

CREATE SCHEMA IF NOT EXISTS vorta;
CREATE SCHEMA IF NOT EXISTS vorta_fis;
CREATE SCHEMA IF NOT EXISTS vorta_fin;
CREATE SCHEMA IF NOT EXISTS vorta_ger;
CREATE SCHEMA IF NOT EXISTS vorta_mat;
CREATE SCHEMA IF NOT EXISTS vorta_nfe;
CREATE SCHEMA IF NOT EXISTS vorta_pdv;
CREATE SCHEMA IF NOT EXISTS vorta_rh;
CREATE SCHEMA IF NOT EXISTS vorta_ven;
