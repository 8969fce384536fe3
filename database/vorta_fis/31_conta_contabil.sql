-- Ledger accounts of a company, their cost objects and the accounting
-- package routines the assessment reads.
CREATE TABLE IF NOT EXISTS vorta_fis.conta_contabil (
  codigo_conta_contabil  integer PRIMARY KEY,
  codigo_empresa         integer NOT NULL REFERENCES vorta_fis.empresa,
  conta                  numeric(12) NOT NULL,       -- reduced account number typed by users
  classificacao          varchar(40) NOT NULL,       -- structured code, e.g. 3.1.01.001
  descricao              varchar(150) NOT NULL,
  codigo_conta_pai       integer REFERENCES vorta_fis.conta_contabil,
  possui_centro_custo    smallint NOT NULL DEFAULT 0 CHECK (possui_centro_custo IN (0, 1)),
  ativa                  smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1)),
  codigo_referencial     varchar(40),               -- entry of the referential chart
  data_inicio_referencial date,
  data_criacao           date,
  grupo_contas           varchar(2),                -- nature of the account (01 assets ... 09 others)
  UNIQUE (codigo_empresa, conta)
);
-- the account of a note item's classification, read per row by the notes pages
CREATE INDEX IF NOT EXISTS conta_contabil_classificacao ON vorta_fis.conta_contabil (classificacao, codigo_empresa);

CREATE TABLE IF NOT EXISTS vorta_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil  integer NOT NULL REFERENCES vorta_fis.conta_contabil,
  codigo_objeto_custo    integer NOT NULL REFERENCES vorta_ger.objeto_custo,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

-- 0 for an account without children, else 1.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_conta_contabil__possui_filhos(p_conta integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vorta_fis.conta_contabil c WHERE c.codigo_conta_pai = p_conta)
              THEN 1 ELSE 0 END
$$;

-- Level of an account from its structured code: the number of its parts.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_conta_contabil__nivel(p_classificacao text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_classificacao IS NULL THEN NULL
              ELSE array_length(string_to_array(btrim(p_classificacao), '.'), 1) END
$$;

-- Referential-chart entry of an account on a date (null before its start).
CREATE OR REPLACE FUNCTION vorta_fis.pkg_conta_contabil__plano_contabil_referencial(p_conta integer, p_data date)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT c.codigo_referencial FROM vorta_fis.conta_contabil c
   WHERE c.codigo_conta_contabil = p_conta
     AND (c.data_inicio_referencial IS NULL OR c.data_inicio_referencial <= p_data)
$$;
