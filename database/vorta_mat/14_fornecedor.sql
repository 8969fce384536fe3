-- Suppliers; an accounting office is an active supplier that is a legal entity.
CREATE TABLE IF NOT EXISTS vorta_mat.fornecedor (
  id_entidade        integer PRIMARY KEY REFERENCES vorta_ven.entidade,
  codigo_fornecedor  integer UNIQUE,
  razao_social       varchar(150) NOT NULL,
  nome_fantasia      varchar(100),
  situacao           char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'I'))
);
