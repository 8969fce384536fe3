-- Assessment and note objects the writer reads, for databases that do not
-- have them yet: each is created only when missing, so the suite's own
-- definitions win wherever they exist.
CREATE TABLE IF NOT EXISTS vorta_fis.filial (
  codigo_empresa         integer NOT NULL,
  codigo_empresa_filial  integer NOT NULL,
  coligada               smallint NOT NULL DEFAULT 0,
  ativo                  smallint NOT NULL DEFAULT 1,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

CREATE TABLE IF NOT EXISTS vorta_fis.codigo_receita_pis_cofins (
  id_codigo_receita_pis_cofins  integer PRIMARY KEY,
  codigo_tipo_imposto           integer,
  codigo_receita                varchar(10)
);

CREATE TABLE IF NOT EXISTS vorta_fis.apuracao_pis_cofins (
  id_apuracao_pis_cofins        numeric PRIMARY KEY,
  codigo_empresa                integer NOT NULL,
  descricao                     varchar(200),
  data_inicial                  date NOT NULL,
  data_final                    date NOT NULL,
  usuario_fechamento            varchar(60),
  data_fechamento               timestamp,
  tipo_escrituracao             integer DEFAULT 0,
  indicador_situacao_especial   integer,
  numero_recibo_anterior        varchar(60),
  natureza_pessoa_juridica      integer DEFAULT 0,
  atividade_preponderante       integer DEFAULT 0,
  nome_contador                 varchar(150),
  cpf_contador                  numeric,
  crc_contador                  varchar(30),
  id_entidade_escritorio        numeric,
  codigo_incidencia_tributaria  integer,
  metodo_apropriacao_creditos   integer DEFAULT 2,
  tipo_contribuicao             integer DEFAULT 1,
  deduzir_devolucao_vendas      integer DEFAULT 1,
  id_codigo_receita_pis         integer,
  id_codigo_receita_cofins      integer,
  arquivo_efd                   bytea
);
ALTER TABLE vorta_fis.apuracao_pis_cofins ADD COLUMN IF NOT EXISTS arquivo_efd bytea;

CREATE TABLE IF NOT EXISTS vorta_fis.operacao_pis_cofins (
  id_operacao_pis_cofins  integer PRIMARY KEY,
  descricao               varchar(200),
  operacao                varchar(1)
);

CREATE TABLE IF NOT EXISTS vorta_fis.pc_outras_contribuicoes (
  id_pc_outras_contribuicoes  numeric PRIMARY KEY,
  id_apuracao_pis_cofins      numeric NOT NULL,
  codigo_empresa              integer,
  id_operacao_pis_cofins      integer,
  id_entidade                 numeric,
  valor_operacao              numeric(15,2)
);
CREATE TABLE IF NOT EXISTS vorta_fis.pc_outros_creditos (
  id_pc_outros_creditos   numeric PRIMARY KEY,
  id_apuracao_pis_cofins  numeric NOT NULL,
  codigo_empresa          integer,
  id_operacao_pis_cofins  integer,
  id_entidade             numeric,
  valor_operacao          numeric(15,2)
);
CREATE TABLE IF NOT EXISTS vorta_fis.pc_aquisicao_bem (
  id_pc_aquisicao_bem     numeric PRIMARY KEY,
  id_apuracao_pis_cofins  numeric NOT NULL,
  codigo_empresa          integer
);
CREATE TABLE IF NOT EXISTS vorta_fis.pc_depreciacao (
  id_pc_depreciacao       numeric PRIMARY KEY,
  id_apuracao_pis_cofins  numeric NOT NULL,
  codigo_empresa          integer
);

-- Notes: "E" input, "S" output; bloco_efd is the register block the note goes to.
CREATE TABLE IF NOT EXISTS vorta_nfe.nota_fiscal (
  id_nota_fiscal      numeric PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  entrada_saida       varchar(1) NOT NULL,
  id_entidade         numeric,
  modelo              varchar(2),
  cod_sit             varchar(2),
  bloco_efd           varchar(4),
  data_emissao        date,
  data_saida_entrada  date,
  finalidade_emissao  integer,
  situacao            varchar(1),
  origem              varchar(2),
  inf_complementares  varchar(4000)
);
CREATE TABLE IF NOT EXISTS vorta_nfe.item_nota (
  id_nota_fiscal          numeric NOT NULL,
  num_item                integer NOT NULL,
  codigo_produto          varchar(60),
  codigo_material         integer,
  descricao               varchar(200),
  unidade_medida          varchar(10),
  ncm                     varchar(12),
  cfop                    numeric,
  aliquota_icms           numeric(7,2),
  cst_pis                 integer,
  aliquota_pis            numeric(7,4),
  codigo_tipo_tributacao  integer,
  rateio_credito          varchar(2),
  total_rateio            numeric,
  valor_pis_mi            numeric(15,2),
  valor_pis_nt            numeric(15,2),
  valor_pis_ex            numeric(15,2),
  valor_cofins_mi         numeric(15,2),
  valor_cofins_nt         numeric(15,2),
  valor_cofins_ex         numeric(15,2),
  PRIMARY KEY (id_nota_fiscal, num_item)
);
CREATE TABLE IF NOT EXISTS vorta_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao     numeric NOT NULL,
  id_nota_fiscal_referenciada  numeric NOT NULL
);

-- The two note views: one row per note item, input ("E") or output ("S").
DO $$
BEGIN
  IF to_regclass('vorta_fis.v_nota_saida_pis_cofins') IS NULL
     OR to_regclass('vorta_fis.v_nota_entrada_pis_cofins') IS NULL THEN
    CREATE VIEW vorta_nfe.v_nota_item_efd_teste AS
      SELECT n.codigo_empresa, n.id_nota_fiscal, n.entrada_saida, n.data_emissao, n.data_saida_entrada,
             n.bloco_efd, n.modelo, n.cod_sit,
             n.id_entidade, n.id_entidade::text AS cod_part, e.nome AS razao_social,
             p.codigo_bacen AS codigo_pais_dest, e.cpf_cnpj, e.rg_inscricao, e.tipo_entidade,
             c.codigo_municipio_ibge AS codigo_municipio, e.endereco, e.numero, e.bairro,
             CASE WHEN n.finalidade_emissao = 4 THEN 1 ELSE 0 END AS nota_devolucao,
             i.num_item, i.codigo_produto, i.unidade_medida, i.cst_pis, i.aliquota_pis,
             i.codigo_tipo_tributacao, i.rateio_credito, i.total_rateio,
             i.valor_pis_mi, i.valor_pis_nt, i.valor_pis_ex,
             i.valor_cofins_mi, i.valor_cofins_nt, i.valor_cofins_ex
        FROM vorta_nfe.nota_fiscal n
        JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
        LEFT JOIN vorta_ven.entidade e ON e.id_entidade = n.id_entidade
        LEFT JOIN vorta_fis.pais p ON p.id_pais = e.id_pais
        LEFT JOIN vorta_fin.cep ce ON ce.cep = e.cep
        LEFT JOIN vorta_fin.cidade c ON c.id_cidade = ce.codigo_cidade;
    CREATE VIEW vorta_fis.v_nota_saida_pis_cofins AS
      SELECT * FROM vorta_nfe.v_nota_item_efd_teste WHERE entrada_saida = 'S';
    CREATE VIEW vorta_fis.v_nota_entrada_pis_cofins AS
      SELECT * FROM vorta_nfe.v_nota_item_efd_teste WHERE entrada_saida = 'E';
  END IF;
END $$;
