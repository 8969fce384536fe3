-- Business partners (customers, suppliers, carriers, accounting offices).
-- tipo_entidade: 'J' legal entity, 'F' natural person, 'E' foreign.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_entidade;
CREATE TABLE IF NOT EXISTS vorta_ven.entidade (
  id_entidade            integer PRIMARY KEY DEFAULT nextval('vorta_ven.sq_entidade'),
  codigo_entidade        integer UNIQUE,
  nome                   varchar(150) NOT NULL,
  fantasia               varchar(100),
  tipo_entidade          char(1) NOT NULL DEFAULT 'J' CHECK (tipo_entidade IN ('J', 'F', 'E')),
  cpf_cnpj               varchar(20),
  rg_inscricao           varchar(20),
  endereco               varchar(150),
  numero                 varchar(20),
  complemento_endereco   varchar(60),
  bairro                 varchar(60),
  cep                    varchar(10),
  id_cidade              integer REFERENCES vorta_fin.cidade,
  uf                     char(2),
  id_pais                integer REFERENCES vorta_fis.pais,
  fone                   varchar(20),
  e_mail                 varchar(100),
  consumidor_final       smallint NOT NULL DEFAULT 0,
  suframa                varchar(20),
  data_validade_suframa  date,
  simples_nacional       smallint NOT NULL DEFAULT 0
);
