-- Entry-note categories.
CREATE TABLE IF NOT EXISTS vorta_mat.categoria_nota_entrada (
  sequencial_categoria_entrada  integer PRIMARY KEY,
  descricao                     varchar(100) NOT NULL,
  ativa                         smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
