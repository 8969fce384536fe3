-- Sales-order categories (the operation: V sale, D return, ...).
CREATE TABLE IF NOT EXISTS vorta_ven.categoria_pedido (
  sequencial_categoria_pedido  integer PRIMARY KEY,
  descricao                    varchar(100) NOT NULL,
  operacao                     char(1) NOT NULL DEFAULT 'V',
  ativa                        smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
