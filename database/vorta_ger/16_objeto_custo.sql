-- Cost objects and the employees who may use them.
CREATE TABLE IF NOT EXISTS vorta_ger.objeto_custo (
  codigo_objeto_custo  integer PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  ativo                smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  data_criacao         date
);

CREATE TABLE IF NOT EXISTS vorta_ger.objeto_custo_funcionario (
  codigo_objeto_custo  integer NOT NULL REFERENCES vorta_ger.objeto_custo,
  codigo_funcionario   integer NOT NULL REFERENCES vorta_rh.funcionario,
  PRIMARY KEY (codigo_objeto_custo, codigo_funcionario)
);
