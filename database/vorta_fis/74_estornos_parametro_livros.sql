-- The reversal tables of the fiscal-books parameters: the ICMS group items of
-- the own-consumption reversal (own consumption, effective billing) and of the
-- outputs without return, and the entry and return-order categories of both
-- reversals, each category with the materials excepted from it. Every row names
-- a stored parameters row (a child of a row that was never saved is refused);
-- an item or category stands once per parameters row and table; a category
-- with excepted materials cannot be deleted.

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_consumo_proprio;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_consumo_proprio (
  id_estorno_consumo_proprio  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_consumo_proprio_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_item_grupo_icms  integer NOT NULL CONSTRAINT fk_est_consumo_proprio_item REFERENCES vorta_ven.item_grupo_icms,
  CONSTRAINT uk_est_consumo_proprio UNIQUE (id_parametro_livro, sequencial_item_grupo_icms)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_faturamento_efetivo;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_faturamento_efetivo (
  id_estorno_fat_efetivo  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_fat_efetivo_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_item_grupo_icms  integer NOT NULL CONSTRAINT fk_est_fat_efetivo_item REFERENCES vorta_ven.item_grupo_icms,
  CONSTRAINT uk_est_fat_efetivo UNIQUE (id_parametro_livro, sequencial_item_grupo_icms)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_saidas_sem_retorno;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_saidas_sem_retorno (
  id_estorno_saidas_sem_retorno  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_saidas_sem_retorno_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_item_grupo_icms  integer NOT NULL CONSTRAINT fk_est_saidas_sem_retorno_item REFERENCES vorta_ven.item_grupo_icms,
  CONSTRAINT uk_est_saidas_sem_retorno UNIQUE (id_parametro_livro, sequencial_item_grupo_icms)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_cat_escriturada;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_categoria_escriturada (
  id_estorno_cat_escriturada  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_cat_escriturada_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_categoria_entrada  integer NOT NULL CONSTRAINT fk_est_cat_escriturada_categoria REFERENCES vorta_mat.categoria_nota_entrada,
  CONSTRAINT uk_est_cat_escriturada UNIQUE (id_parametro_livro, sequencial_categoria_entrada)
);
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_est_proprio_material_esc;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_proprio_material_esc (
  id_est_proprio_material_esc  integer PRIMARY KEY,
  id_estorno_cat_escriturada  integer NOT NULL CONSTRAINT fk_est_proprio_mat_esc_categoria REFERENCES vorta_fis.estorno_categoria_escriturada,
  codigo_material  integer NOT NULL CONSTRAINT fk_est_proprio_mat_esc_material REFERENCES vorta_mat.material,
  CONSTRAINT uk_est_proprio_mat_esc UNIQUE (id_estorno_cat_escriturada, codigo_material)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_categoria_devolucao;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_categoria_devolucao (
  id_estorno_cat_devolucao  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_cat_devolucao_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_categoria_pedido  integer NOT NULL CONSTRAINT fk_est_cat_devolucao_categoria REFERENCES vorta_ven.categoria_pedido,
  CONSTRAINT uk_est_cat_devolucao UNIQUE (id_parametro_livro, sequencial_categoria_pedido)
);
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_est_proprio_material_dev;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_proprio_material_dev (
  id_est_proprio_material_dev  integer PRIMARY KEY,
  id_estorno_cat_devolucao  integer NOT NULL CONSTRAINT fk_est_proprio_mat_dev_categoria REFERENCES vorta_fis.estorno_categoria_devolucao,
  codigo_material  integer NOT NULL CONSTRAINT fk_est_proprio_mat_dev_material REFERENCES vorta_mat.material,
  CONSTRAINT uk_est_proprio_mat_dev UNIQUE (id_estorno_cat_devolucao, codigo_material)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_benef_escriturada;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_benef_escriturada (
  id_estorno_benef_escriturada  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_benef_escriturada_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_categoria_entrada  integer NOT NULL CONSTRAINT fk_est_benef_escriturada_categoria REFERENCES vorta_mat.categoria_nota_entrada,
  CONSTRAINT uk_est_benef_escriturada UNIQUE (id_parametro_livro, sequencial_categoria_entrada)
);
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_est_material_escriturada;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_material_escriturada (
  id_est_material_escriturada  integer PRIMARY KEY,
  id_estorno_benef_escriturada  integer NOT NULL CONSTRAINT fk_est_mat_escriturada_categoria REFERENCES vorta_fis.estorno_benef_escriturada,
  codigo_material  integer NOT NULL CONSTRAINT fk_est_mat_escriturada_material REFERENCES vorta_mat.material,
  CONSTRAINT uk_est_mat_escriturada UNIQUE (id_estorno_benef_escriturada, codigo_material)
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_benef_devolucao;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_benef_devolucao (
  id_estorno_benef_devolucao  integer PRIMARY KEY,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_est_benef_devolucao_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_categoria_pedido  integer NOT NULL CONSTRAINT fk_est_benef_devolucao_categoria REFERENCES vorta_ven.categoria_pedido,
  CONSTRAINT uk_est_benef_devolucao UNIQUE (id_parametro_livro, sequencial_categoria_pedido)
);
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estorno_material_devolucao;
CREATE TABLE IF NOT EXISTS vorta_fis.estorno_material_devolucao (
  id_est_material_devolucao  integer PRIMARY KEY,
  id_estorno_benef_devolucao  integer NOT NULL CONSTRAINT fk_est_mat_devolucao_categoria REFERENCES vorta_fis.estorno_benef_devolucao,
  codigo_material  integer NOT NULL CONSTRAINT fk_est_mat_devolucao_material REFERENCES vorta_mat.material,
  CONSTRAINT uk_est_mat_devolucao UNIQUE (id_estorno_benef_devolucao, codigo_material)
);

-- Texts of the refused writes.
INSERT INTO vorta.erro_mensagem (restricao, mensagem) VALUES
  ('fk_est_consumo_proprio_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_consumo_proprio_item', 'Item do Grupo ICMS não cadastrado.'),
  ('uk_est_consumo_proprio', 'Item do Grupo ICMS já incluído neste estorno.'),
  ('fk_est_fat_efetivo_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_fat_efetivo_item', 'Item do Grupo ICMS não cadastrado.'),
  ('uk_est_fat_efetivo', 'Item do Grupo ICMS já incluído neste estorno.'),
  ('fk_est_saidas_sem_retorno_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_saidas_sem_retorno_item', 'Item do Grupo ICMS não cadastrado.'),
  ('uk_est_saidas_sem_retorno', 'Item do Grupo ICMS já incluído neste estorno.'),
  ('fk_est_cat_escriturada_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_cat_escriturada_categoria', 'Categoria não cadastrado.'),
  ('uk_est_cat_escriturada', 'Categoria já cadastrada neste estorno.'),
  ('fk_est_proprio_mat_esc_categoria', 'Não é possível excluir esta categoria. Existem materiais cadastrados.'),
  ('fk_est_proprio_mat_esc_material', 'Material não cadastrado.'),
  ('uk_est_proprio_mat_esc', 'Material já incluído nas exceções desta categoria.'),
  ('fk_est_cat_devolucao_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_cat_devolucao_categoria', 'Categoria não cadastrado.'),
  ('uk_est_cat_devolucao', 'Categoria já cadastrada neste estorno.'),
  ('fk_est_proprio_mat_dev_categoria', 'Não é possível excluir esta categoria. Existem materiais cadastrados.'),
  ('fk_est_proprio_mat_dev_material', 'Material não cadastrado.'),
  ('uk_est_proprio_mat_dev', 'Material já incluído nas exceções desta categoria.'),
  ('fk_est_benef_escriturada_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_benef_escriturada_categoria', 'Categoria não cadastrado.'),
  ('uk_est_benef_escriturada', 'Categoria já cadastrada neste estorno.'),
  ('fk_est_mat_escriturada_categoria', 'Não é possível excluir esta categoria. Existem materiais cadastrados.'),
  ('fk_est_mat_escriturada_material', 'Material não cadastrado.'),
  ('uk_est_mat_escriturada', 'Material já incluído nas exceções desta categoria.'),
  ('fk_est_benef_devolucao_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.'),
  ('fk_est_benef_devolucao_categoria', 'Categoria não cadastrado.'),
  ('uk_est_benef_devolucao', 'Categoria já cadastrada neste estorno.'),
  ('fk_est_mat_devolucao_categoria', 'Não é possível excluir esta categoria. Existem materiais cadastrados.'),
  ('fk_est_mat_devolucao_material', 'Material não cadastrado.'),
  ('uk_est_mat_devolucao', 'Material já incluído nas exceções desta categoria.')
ON CONFLICT (restricao) DO UPDATE SET mensagem = EXCLUDED.mensagem;
