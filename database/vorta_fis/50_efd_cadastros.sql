-- Reference tables of the EFD-Contribuições item register (0200).
CREATE TABLE IF NOT EXISTS vorta_fis.tipo_item_efd (
  id_tipo_item_efd  integer PRIMARY KEY,
  codigo_tipo_efd   varchar(2),
  descricao         varchar(100)
);

CREATE TABLE IF NOT EXISTS vorta_fis.genero_item (
  id_genero_item  integer PRIMARY KEY,
  codigo          varchar(2),
  descricao       varchar(100)
);

-- Parts of a file on its way into APURACAO_PIS_COFINS.ARQUIVO_EFD: the writer
-- sends the file in parts, so its own memory does not grow with the file.
-- Private to the database session, as the suite's scratch lists are.
CREATE TABLE IF NOT EXISTS vorta_fis.efd_arquivo_parte_dados (
  sessao  text NOT NULL DEFAULT vorta.sessao_atual(),
  ordem   integer NOT NULL,
  parte   bytea COMPRESSION lz4 NOT NULL
);
CREATE INDEX IF NOT EXISTS efd_arquivo_parte_sessao ON vorta_fis.efd_arquivo_parte_dados (sessao, ordem);
CREATE OR REPLACE VIEW vorta_fis.efd_arquivo_parte AS
  SELECT ordem, parte FROM vorta_fis.efd_arquivo_parte_dados
   WHERE sessao = vorta.sessao_atual()
  WITH CASCADED CHECK OPTION;
