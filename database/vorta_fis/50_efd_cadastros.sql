-- Reference tables and company columns read by the EFD-Contribuições registers.
ALTER TABLE vorta_fis.empresa
  ADD COLUMN IF NOT EXISTS uf                        varchar(2),
  ADD COLUMN IF NOT EXISTS cep                       varchar(10),
  ADD COLUMN IF NOT EXISTS tipo_pessoa               varchar(1),
  ADD COLUMN IF NOT EXISTS inscricao_municipal       varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_ajuste_pis_cofins  integer;

CREATE TABLE IF NOT EXISTS vorta_fis.pais (
  id_pais       integer PRIMARY KEY,
  nome          varchar(100),
  codigo_bacen  integer
);
ALTER TABLE vorta_fis.pais ADD COLUMN IF NOT EXISTS codigo_bacen integer;

CREATE TABLE IF NOT EXISTS vorta_fis.tipo_item_efd (
  id_tipo_item_efd  integer PRIMARY KEY,
  codigo_tipo_efd   varchar(2),
  descricao         varchar(100)
);
ALTER TABLE vorta_fis.tipo_item_efd ADD COLUMN IF NOT EXISTS codigo_tipo_efd varchar(2);

CREATE TABLE IF NOT EXISTS vorta_fis.classificacao_fiscal (
  id_classificacao_fiscal  integer PRIMARY KEY,
  codigo_ncm               varchar(12)
);
ALTER TABLE vorta_fis.classificacao_fiscal ADD COLUMN IF NOT EXISTS codigo_ncm varchar(12);

CREATE TABLE IF NOT EXISTS vorta_fis.genero_item (
  id_genero_item  integer PRIMARY KEY,
  codigo          varchar(2),
  descricao       varchar(100)
);
ALTER TABLE vorta_fis.genero_item ADD COLUMN IF NOT EXISTS codigo varchar(2);

-- Parts of a file on its way into APURACAO_PIS_COFINS.ARQUIVO_EFD: the writer
-- sends the file in parts, so its own memory does not grow with the file.
-- Private to the database session, as the suite's scratch lists are.
CREATE TABLE IF NOT EXISTS vorta_fis.efd_arquivo_parte_dados (
  sessao  text NOT NULL DEFAULT vorta.sessao_atual(),
  ordem   integer NOT NULL,
  parte   bytea NOT NULL
);
CREATE INDEX IF NOT EXISTS efd_arquivo_parte_sessao ON vorta_fis.efd_arquivo_parte_dados (sessao, ordem);
CREATE OR REPLACE VIEW vorta_fis.efd_arquivo_parte AS
  SELECT ordem, parte FROM vorta_fis.efd_arquivo_parte_dados
   WHERE sessao = vorta.sessao_atual()
  WITH CASCADED CHECK OPTION;
