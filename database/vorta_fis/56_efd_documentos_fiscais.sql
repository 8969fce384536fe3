-- Suite tables read by the EFD-Contribuições writer's block A and C registers:
-- EFD document models, the daily reductions of the fiscal printers and the
-- taxes of output documents.
CREATE TABLE IF NOT EXISTS vorta_fis.modelo_documento_efd (
  id_modelo_documento_efd  integer PRIMARY KEY,
  codigo                   varchar(2) NOT NULL,
  descricao                varchar(100)
);

-- Reduction Z of a point of sale on one day.
CREATE TABLE IF NOT EXISTS vorta_fis.reducao_z (
  id_reducao_z         bigint PRIMARY KEY,
  sequencial_pdv       integer NOT NULL,
  codigo_empresa       integer NOT NULL REFERENCES vorta_fis.empresa,
  data                 date NOT NULL,
  contador_reinicio    varchar(10),
  contador_reducao_z   varchar(10),
  numero_coo           varchar(10),
  valor_grande_total   numeric(17,2) NOT NULL DEFAULT 0,
  valor_venda_bruta    numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS reducao_z_empresa ON vorta_fis.reducao_z (codigo_empresa, data);

-- Taxes of an output document (by the note's SEQUENCIAL_NOTA); tax type 11 is ISS.
CREATE TABLE IF NOT EXISTS vorta_fis.tributacao_saida (
  sequencial_nota_saida   bigint NOT NULL,
  codigo_tipo_imposto     integer NOT NULL,
  codigo_tipo_tributacao  smallint NOT NULL DEFAULT 1,
  imposto_debitado        numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tributacao_saida_nota ON vorta_fis.tributacao_saida (sequencial_nota_saida);
