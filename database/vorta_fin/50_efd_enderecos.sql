-- Postal codes, cities and customer data read by the EFD-Contribuições registers.
CREATE TABLE IF NOT EXISTS vorta_fin.cidade (
  id_cidade              integer PRIMARY KEY,
  nome                   varchar(100),
  uf                     varchar(2),
  codigo_municipio_ibge  integer
);
ALTER TABLE vorta_fin.cidade ADD COLUMN IF NOT EXISTS codigo_municipio_ibge integer;

CREATE TABLE IF NOT EXISTS vorta_fin.cep (
  cep            varchar(10) PRIMARY KEY,
  codigo_cidade  integer
);
ALTER TABLE vorta_fin.cep ADD COLUMN IF NOT EXISTS codigo_cidade integer;

CREATE TABLE IF NOT EXISTS vorta_fin.cliente (
  id_entidade  numeric PRIMARY KEY,
  suframa      varchar(20)
);
ALTER TABLE vorta_fin.cliente ADD COLUMN IF NOT EXISTS suframa varchar(20);
