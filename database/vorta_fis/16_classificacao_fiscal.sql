-- Nature of revenue codes (EFD tables 4.3.10 to 4.3.16) and the fiscal
-- classification (NCM) of materials and products.
CREATE TABLE IF NOT EXISTS vorta_fis.natureza_receita_pis_cofins (
  id_natureza_receita_pis_cofins  integer PRIMARY KEY,
  codigo_natureza_receita         integer NOT NULL,
  descricao                       varchar(400) NOT NULL,
  cst_pis                         varchar(2)
);

CREATE TABLE IF NOT EXISTS vorta_fis.classificacao_fiscal (
  id_classificacao_fiscal         integer PRIMARY KEY,
  codigo_ncm                      varchar(10) NOT NULL,
  descricao                       varchar(200),
  -- 1: products of this classification stay out of the presumed-credit apportionment
  nao_part_cred_presumido_ex      smallint NOT NULL DEFAULT 0,
  id_natureza_receita_pis_cofins  integer REFERENCES vorta_fis.natureza_receita_pis_cofins
);

-- Nature of revenue of a classification per operation nature (CFOP).
CREATE TABLE IF NOT EXISTS vorta_fis.classificacao_fiscal_pc (
  id_classificacao_fiscal_pc      integer PRIMARY KEY,
  id_classificacao_fiscal         integer NOT NULL REFERENCES vorta_fis.classificacao_fiscal,
  codigo_natureza_operacao        numeric(9,4) NOT NULL,
  id_natureza_receita_pis_cofins  integer REFERENCES vorta_fis.natureza_receita_pis_cofins
);
