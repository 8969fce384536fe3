-- Fiscal-books parameters of the companies and their child tables: the
-- register 1400 categories, the DIEF expense and stock codes with their ledger
-- accounts, and the technical notes (also read by the EFD-Contribuições writer).
-- Every child row names its parameters row by a foreign key: a child of a row
-- that was never saved is refused, and a parameters row with children cannot
-- be deleted.
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_parametro_livros;
CREATE TABLE IF NOT EXISTS vorta_fis.parametro_livros (
  id_parametro_livro              integer PRIMARY KEY,
  codigo_empresa                  integer NOT NULL CONSTRAINT fk_parametro_livros_empresa REFERENCES vorta_fis.empresa,
  abreviacao_entrada              smallint CHECK (abreviacao_entrada IN (0, 1)),
  exibir_ipi_observacoes          smallint CHECK (exibir_ipi_observacoes IN (0, 1)),
  abreviacao_saida                smallint CHECK (abreviacao_saida IN (0, 1)),
  codigo_situacao_pis_cofins      varchar(3),
  aliquota_pis                    numeric(9,4),
  aliquota_cofins                 numeric(9,4),
  calcula_feef                    smallint CHECK (calcula_feef IN (0, 1)),
  percentual_feef                 numeric(9,4),
  competencia_inicio_feef         date,
  id_historico_icms               integer CONSTRAINT fk_parametro_livros_hist_feef REFERENCES vorta_fis.historico_icms,
  codigo_receita_feef             varchar(20),
  id_tabela_obrigacao_feef        integer CONSTRAINT fk_parametro_livros_obrig_feef REFERENCES vorta_fis.tabela_obrigacao_icms,
  codigo_receita_fundersul        varchar(20),
  id_tabela_obrigacao_fundersul   integer CONSTRAINT fk_parametro_livros_obrig_fundersul REFERENCES vorta_fis.tabela_obrigacao_icms,
  codigo_receita_difal            varchar(20),
  id_tabela_obrigacao_difal       integer CONSTRAINT fk_parametro_livros_obrig_difal REFERENCES vorta_fis.tabela_obrigacao_icms,
  caminho_base                    varchar(500),
  gera_estorno_consumo_proprio    smallint CHECK (gera_estorno_consumo_proprio IN (0, 1)),
  codigo_ajuste_consumo_proprio   varchar(10),
  id_historico_consumo_proprio    integer CONSTRAINT fk_parametro_livros_hist_consumo REFERENCES vorta_fis.historico_icms,
  gera_est_saidas_beneficiadas    smallint CHECK (gera_est_saidas_beneficiadas IN (0, 1)),
  cod_ajuste_saidas_beneficiadas  varchar(10),
  id_hist_saidas_beneficiadas     integer CONSTRAINT fk_parametro_livros_hist_saidas REFERENCES vorta_fis.historico_icms
);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_parametro_dipam;
CREATE TABLE IF NOT EXISTS vorta_fis.parametro_dipam (
  id_parametro_dipam            integer PRIMARY KEY,
  id_parametro_livro            integer NOT NULL CONSTRAINT fk_parametro_dipam_livro REFERENCES vorta_fis.parametro_livros,
  sequencial_categoria_pedido   integer CONSTRAINT fk_parametro_dipam_cat_pedido REFERENCES vorta_ven.categoria_pedido,
  sequencial_categoria_entrada  integer CONSTRAINT fk_parametro_dipam_cat_entrada REFERENCES vorta_mat.categoria_nota_entrada,
  codigo_ipm                    varchar(20),
  descricao                     varchar(100)
);
CREATE INDEX IF NOT EXISTS ix_parametro_dipam_livro ON vorta_fis.parametro_dipam (id_parametro_livro);
-- A category stands once per direction in a parameters row's register 1400
-- (two IPM codes for one category would leave the file's choice to chance).
CREATE UNIQUE INDEX IF NOT EXISTS uk_parametro_dipam_saida
  ON vorta_fis.parametro_dipam (id_parametro_livro, sequencial_categoria_pedido);
CREATE UNIQUE INDEX IF NOT EXISTS uk_parametro_dipam_entrada
  ON vorta_fis.parametro_dipam (id_parametro_livro, sequencial_categoria_entrada);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_parametros_despesas_dief;
CREATE TABLE IF NOT EXISTS vorta_fis.parametros_despesas_dief (
  id_parametros_despesas_dief  integer PRIMARY KEY,
  id_parametros                integer NOT NULL CONSTRAINT fk_despesas_dief_livro REFERENCES vorta_fis.parametro_livros,
  codigo_despesa_dief          integer NOT NULL  -- a code of vorta_fis.v_despesas_dief
);
CREATE INDEX IF NOT EXISTS ix_despesas_dief_livro ON vorta_fis.parametros_despesas_dief (id_parametros);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_despesas_contas_dief;
CREATE TABLE IF NOT EXISTS vorta_fis.despesas_contas_dief (
  id_despesas_conta_dief       integer PRIMARY KEY,
  id_parametros_despesas_dief  integer NOT NULL CONSTRAINT fk_despesas_contas_dief_despesa REFERENCES vorta_fis.parametros_despesas_dief,
  codigo_conta_contabil        integer NOT NULL CONSTRAINT fk_despesas_contas_dief_conta REFERENCES vorta_fis.conta_contabil
);
CREATE INDEX IF NOT EXISTS ix_despesas_contas_dief ON vorta_fis.despesas_contas_dief (id_parametros_despesas_dief);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_parametros_estoque_dief;
CREATE TABLE IF NOT EXISTS vorta_fis.parametros_estoque_dief (
  id_parametros_estoque_dief  integer PRIMARY KEY,
  id_parametros               integer NOT NULL CONSTRAINT fk_estoque_dief_livro REFERENCES vorta_fis.parametro_livros,
  codigo_estoque_dief         integer NOT NULL  -- a code of vorta_fis.v_estoque_dief
);
CREATE INDEX IF NOT EXISTS ix_estoque_dief_livro ON vorta_fis.parametros_estoque_dief (id_parametros);

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_estoque_contas_dief;
CREATE TABLE IF NOT EXISTS vorta_fis.estoque_contas_dief (
  id_estoque_contas_dief      integer PRIMARY KEY,
  -- a stock code is deleted with its accounts (the screen deletes it without asking for them)
  id_parametros_estoque_dief  integer NOT NULL CONSTRAINT fk_estoque_contas_dief_estoque REFERENCES vorta_fis.parametros_estoque_dief ON DELETE CASCADE,
  codigo_conta_contabil       integer NOT NULL CONSTRAINT fk_estoque_contas_dief_conta REFERENCES vorta_fis.conta_contabil
);
CREATE INDEX IF NOT EXISTS ix_estoque_contas_dief ON vorta_fis.estoque_contas_dief (id_parametros_estoque_dief);

-- Technical notes of a company per electronic document model. MODELO_DOC is
-- an ID_MODELO_DOCUMENTO_EFD; it has no foreign key, so a row naming a model
-- the catalogue lacks still lists.
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_parametro_nota_tecnica;
CREATE TABLE IF NOT EXISTS vorta_fis.parametro_nota_tecnica (
  id_parametro        integer PRIMARY KEY,
  codigo              varchar(8),
  nome                varchar(200),
  versao              numeric(12,2),
  modelo_doc          integer,
  data_homologacao    date,
  data_producao       date,
  id_parametro_livro  integer NOT NULL CONSTRAINT fk_nota_tecnica_livro REFERENCES vorta_fis.parametro_livros,
  codigo_empresa      integer NOT NULL CONSTRAINT fk_nota_tecnica_empresa REFERENCES vorta_fis.empresa
);
CREATE INDEX IF NOT EXISTS ix_nota_tecnica_empresa ON vorta_fis.parametro_nota_tecnica (codigo_empresa, modelo_doc);

-- A parameters row with child rows is not deleted: the message names what holds it.
CREATE OR REPLACE FUNCTION vorta_fis.parametro_livros_antes_excluir() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM vorta_fis.parametro_dipam WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.parametros_despesas_dief WHERE id_parametros = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.parametros_estoque_dief WHERE id_parametros = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.parametro_nota_tecnica WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_consumo_proprio WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_faturamento_efetivo WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_saidas_sem_retorno WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_categoria_escriturada WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_categoria_devolucao WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_benef_escriturada WHERE id_parametro_livro = OLD.id_parametro_livro)
     OR EXISTS (SELECT 1 FROM vorta_fis.estorno_benef_devolucao WHERE id_parametro_livro = OLD.id_parametro_livro) THEN
    RAISE EXCEPTION 'Não é possível excluir os parâmetros: existem categorias, códigos DIEF, notas técnicas ou estornos cadastrados para eles. Exclua-os primeiro.'
      USING ERRCODE = '23503';
  END IF;
  RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS tg_parametro_livros_antes_excluir ON vorta_fis.parametro_livros;
CREATE TRIGGER tg_parametro_livros_antes_excluir BEFORE DELETE ON vorta_fis.parametro_livros
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.parametro_livros_antes_excluir();

-- Texts of the refused writes.
INSERT INTO vorta.erro_mensagem (restricao, mensagem) VALUES
  ('uk_parametro_dipam_saida', 'Esta categoria já está informada no Registro 1400. Por favor, verifique!'),
  ('uk_parametro_dipam_entrada', 'Esta categoria já está informada no Registro 1400. Por favor, verifique!'),
  ('fk_parametro_dipam_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir categorias.'),
  ('fk_despesas_dief_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir despesas DIEF.'),
  ('fk_estoque_dief_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estoques DIEF.'),
  ('fk_nota_tecnica_livro', 'Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir notas técnicas.'),
  ('fk_despesas_contas_dief_despesa', 'Existem Contas Cadastradas! Faça a exclusão primeiro! '),
  ('fk_parametro_livros_hist_feef', 'Histórico ICMS não cadastrado.'),
  ('fk_parametro_livros_hist_consumo', 'Histórico não cadastrado.'),
  ('fk_parametro_livros_hist_saidas', 'Histórico não cadastrado.')
ON CONFLICT (restricao) DO UPDATE SET mensagem = EXCLUDED.mensagem;
