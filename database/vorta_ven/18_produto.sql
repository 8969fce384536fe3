-- Products sold; a material may have several, one of them the principal.
CREATE TABLE IF NOT EXISTS vorta_ven.produto (
  codigo_produto           varchar(30) PRIMARY KEY,
  codigo_material          integer REFERENCES vorta_mat.material,
  descricao                varchar(200) NOT NULL,
  codigo_barra             varchar(20),
  codigo_unidade_medida    varchar(6) REFERENCES vorta_mat.unidade_medida,
  principal                smallint NOT NULL DEFAULT 1,
  id_classificacao_fiscal  integer REFERENCES vorta_fis.classificacao_fiscal
);
-- At most one principal product per material: the revenue of a material is
-- read through it, and a second one would count the material twice.
CREATE UNIQUE INDEX IF NOT EXISTS produto_principal ON vorta_ven.produto (codigo_material) WHERE principal = 1;
