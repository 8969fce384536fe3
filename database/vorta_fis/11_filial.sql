-- Branches of a company. A branch is itself a company of vorta_fis.empresa;
-- an affiliate (coligada = 1) is listed here but is outside the company's
-- scope for the assessment and its file.
CREATE TABLE IF NOT EXISTS vorta_fis.filial (
  codigo_empresa         integer NOT NULL REFERENCES vorta_fis.empresa,
  codigo_empresa_filial  integer NOT NULL REFERENCES vorta_fis.empresa,
  coligada               smallint NOT NULL DEFAULT 0 CHECK (coligada IN (0, 1)),
  ativo                  smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
CREATE INDEX IF NOT EXISTS filial_filial ON vorta_fis.filial (codigo_empresa_filial);

-- The company and its branches that are not affiliates: the scope of every
-- assessment query of the company.
CREATE OR REPLACE FUNCTION vorta_fis.empresas_escopo(p_empresa integer)
RETURNS TABLE (codigo_empresa integer)
LANGUAGE sql STABLE AS $$
  SELECT p_empresa
  UNION
  SELECT f.codigo_empresa_filial FROM vorta_fis.filial f
   WHERE f.codigo_empresa = p_empresa AND f.coligada = 0
$$;
