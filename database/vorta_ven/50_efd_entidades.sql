-- Business partners and products read by the EFD-Contribuições registers.
CREATE TABLE IF NOT EXISTS vorta_ven.entidade (
  id_entidade  numeric PRIMARY KEY,
  nome         varchar(150)
);
ALTER TABLE vorta_ven.entidade
  ADD COLUMN IF NOT EXISTS nome                  varchar(150),
  ADD COLUMN IF NOT EXISTS tipo_entidade         varchar(1),
  ADD COLUMN IF NOT EXISTS cpf_cnpj              varchar(20),
  ADD COLUMN IF NOT EXISTS rg_inscricao          varchar(20),
  ADD COLUMN IF NOT EXISTS endereco              varchar(150),
  ADD COLUMN IF NOT EXISTS numero                varchar(20),
  ADD COLUMN IF NOT EXISTS complemento_endereco  varchar(100),
  ADD COLUMN IF NOT EXISTS bairro                varchar(100),
  ADD COLUMN IF NOT EXISTS cep                   varchar(10),
  ADD COLUMN IF NOT EXISTS id_pais               integer,
  ADD COLUMN IF NOT EXISTS fone                  varchar(30),
  ADD COLUMN IF NOT EXISTS fax                   varchar(30),
  ADD COLUMN IF NOT EXISTS e_mail                varchar(150);

CREATE TABLE IF NOT EXISTS vorta_ven.produto (
  codigo_produto  varchar(60) PRIMARY KEY,
  codigo_material integer
);
ALTER TABLE vorta_ven.produto
  ADD COLUMN IF NOT EXISTS codigo_material          integer,
  ADD COLUMN IF NOT EXISTS principal                smallint,
  ADD COLUMN IF NOT EXISTS descricao                varchar(200),
  ADD COLUMN IF NOT EXISTS codigo_barra             varchar(60),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida    varchar(10),
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal  integer;
CREATE INDEX IF NOT EXISTS produto_material ON vorta_ven.produto (codigo_material);
