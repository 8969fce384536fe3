-- ICMS groups of the sales orders and their items: per destination, order
-- category and operation nature, the tax situation, rate and base reduction.
-- Group 0 is the suite's "no group".
CREATE TABLE IF NOT EXISTS vorta_ven.grupo_icms (
  sequencial_grupo_icms  integer PRIMARY KEY,
  codigo_grupo_icms      varchar(10) NOT NULL,
  descricao              varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.item_grupo_icms (
  sequencial_item_grupo_icms   integer PRIMARY KEY,
  sequencial_grupo_icms        integer NOT NULL REFERENCES vorta_ven.grupo_icms,
  destino                      char(2) NOT NULL,
  sequencial_categoria_pedido  integer NOT NULL REFERENCES vorta_ven.categoria_pedido,
  codigo_natureza_operacao     numeric(9,4) NOT NULL,
  codigo_situacao_tributaria   varchar(3) NOT NULL REFERENCES vorta_fis.situacao_tributaria,
  aliquota                     numeric(15,10) NOT NULL DEFAULT 0,
  reducao                      numeric(9,4) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_item_grupo_icms_grupo ON vorta_ven.item_grupo_icms (sequencial_grupo_icms);
