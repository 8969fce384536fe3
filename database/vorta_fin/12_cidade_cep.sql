-- Cities (with the IBGE municipality code) and postal codes.
CREATE TABLE IF NOT EXISTS vorta_fin.cidade (
  id_cidade              integer PRIMARY KEY,
  nome                   varchar(100) NOT NULL,
  uf                     char(2) NOT NULL,
  codigo_municipio_ibge  integer
);

CREATE TABLE IF NOT EXISTS vorta_fin.cep (
  cep            varchar(10) PRIMARY KEY,
  codigo_cidade  integer NOT NULL REFERENCES vorta_fin.cidade (id_cidade),
  logradouro     varchar(150),
  bairro         varchar(60)
);
