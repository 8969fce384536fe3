-- Fiscal documents (incoming and outgoing) and their items.
CREATE SEQUENCE IF NOT EXISTS vorta_nfe.sq_nota_fiscal;
CREATE SEQUENCE IF NOT EXISTS vorta_nfe.sq_item_nota;

CREATE TABLE IF NOT EXISTS vorta_nfe.nota_fiscal (
  id_nota_fiscal          bigint PRIMARY KEY DEFAULT nextval('vorta_nfe.sq_nota_fiscal'),
  sequencial_nota         bigint,
  codigo_empresa          integer NOT NULL REFERENCES vorta_fis.empresa,
  tipo_nota               char(1) NOT NULL CHECK (tipo_nota IN ('E', 'S')),   -- E incoming, S outgoing
  origem                  varchar(2),                 -- 'ES' entered by hand, 'NF' issued by the suite, 'XM' imported XML
  emitente                smallint NOT NULL DEFAULT 0 CHECK (emitente IN (0, 1)),  -- 0 own issue, 1 third party
  id_entidade             integer NOT NULL REFERENCES vorta_ven.entidade,
  modelo                  varchar(2) NOT NULL,        -- fiscal model: 55, 01, 65, 57, 06, 21, 22, NS (services) ...
  especie                 varchar(10),
  serie                   varchar(3),
  numero_documento        bigint NOT NULL,
  data_emissao            date NOT NULL,
  data_saida_entrada      date,
  cod_sit                 varchar(2) NOT NULL DEFAULT '00',   -- EFD document situation
  situacao                char(1) NOT NULL DEFAULT 'A',       -- A authorized, D being typed, P in process, E issued in contingency, not yet authorized, C cancelled
  forma_emissao           varchar(20) NOT NULL DEFAULT 'Normal', -- Normal, Contigencia, SCAN, DPEC, FS-DA
  chave_acesso            varchar(44),
  finalidade_emissao      smallint NOT NULL DEFAULT 1,        -- 1 normal, 4 return of goods
  categoria               varchar(40),
  operacao                varchar(80),
  forma_pagamento         smallint,
  modalidade_frete        smallint,
  nota_devolucao          smallint NOT NULL DEFAULT 0 CHECK (nota_devolucao IN (0, 1)),  -- 1: return of goods sold
  importacao              smallint NOT NULL DEFAULT 0,
  tipo_di                 smallint,
  numero_di               varchar(20),
  numero_acdraw           varchar(20),
  possui_resolucao_icms_sefaz smallint NOT NULL DEFAULT 0,
  valor_total             numeric(15,2) NOT NULL DEFAULT 0,
  total_produtos          numeric(15,2) NOT NULL DEFAULT 0,
  valor_desoneracao_icms  numeric(15,2) NOT NULL DEFAULT 0,
  inf_complementares      text,
  UNIQUE (codigo_empresa, tipo_nota, id_entidade, modelo, serie, numero_documento)
);
CREATE INDEX IF NOT EXISTS nota_fiscal_emissao ON vorta_nfe.nota_fiscal (codigo_empresa, data_emissao);
CREATE INDEX IF NOT EXISTS nota_fiscal_entrada ON vorta_nfe.nota_fiscal (codigo_empresa, data_saida_entrada);
-- the input notes in the order of the input-notes page (company, entry date,
-- number; a note's items together), so its first rows leave before the period
-- is read whole
CREATE INDEX IF NOT EXISTS nota_fiscal_entrada_ordem ON vorta_nfe.nota_fiscal
  (codigo_empresa, data_saida_entrada, numero_documento, id_nota_fiscal) WHERE tipo_nota = 'E';
-- the item's account of the input-notes page finds its note by the sequence number
CREATE INDEX IF NOT EXISTS nota_fiscal_sequencial ON vorta_nfe.nota_fiscal (sequencial_nota);

CREATE TABLE IF NOT EXISTS vorta_nfe.item_nota (
  id_item_nota            bigint PRIMARY KEY DEFAULT nextval('vorta_nfe.sq_item_nota'),
  id_nota_fiscal          bigint NOT NULL REFERENCES vorta_nfe.nota_fiscal ON DELETE CASCADE,
  numero_item             integer NOT NULL,
  codigo_material         integer REFERENCES vorta_mat.material,
  codigo_produto          varchar(30),
  descricao               varchar(200),
  ncm                     varchar(10),
  quantidade              numeric(15,5) NOT NULL DEFAULT 0,
  unidade_medida          varchar(6),
  valor_unitario          numeric(17,6) NOT NULL DEFAULT 0,
  total_item              numeric(15,2) NOT NULL DEFAULT 0,
  valor_desconto          numeric(15,2) NOT NULL DEFAULT 0,
  despesas_acessorias     numeric(15,2) NOT NULL DEFAULT 0,
  valor_frete             numeric(15,2) NOT NULL DEFAULT 0,
  valor_seguro            numeric(15,2) NOT NULL DEFAULT 0,
  cfop                    numeric(9,4) NOT NULL,
  cst_icms                varchar(3),
  base_calculo_icms       numeric(15,2) NOT NULL DEFAULT 0,
  aliquota_icms           numeric(7,4) NOT NULL DEFAULT 0,
  valor_icms              numeric(15,2) NOT NULL DEFAULT 0,
  valor_icms_destacado_nfe numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo_icms_st    numeric(15,2) NOT NULL DEFAULT 0,
  aliquota_icms_st        numeric(7,4) NOT NULL DEFAULT 0,
  aliquota_reducao_st     numeric(7,4) NOT NULL DEFAULT 0,
  valor_icms_st           numeric(15,2) NOT NULL DEFAULT 0,
  cst_ipi                 varchar(2),
  base_calculo_ipi        numeric(15,2) NOT NULL DEFAULT 0,
  aliquota_ipi            numeric(7,4) NOT NULL DEFAULT 0,
  vlr_ipi_item            numeric(15,2) NOT NULL DEFAULT 0,
  cst_pis                 varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_pis        numeric(15,2) NOT NULL DEFAULT 0,
  aliquota_pis            numeric(9,4) NOT NULL DEFAULT 0,
  valor_pis               numeric(15,2) NOT NULL DEFAULT 0,
  cst_cofins              varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_cofins     numeric(15,2) NOT NULL DEFAULT 0,
  aliquota_cofins         numeric(9,4) NOT NULL DEFAULT 0,
  valor_cofins            numeric(15,2) NOT NULL DEFAULT 0,
  -- credit of an incoming item: base (EFD table 4.3.7) and type (table 4.3.6,
  -- the MI code; the NT and EX parts use the same kind with first digit 2 and 3)
  codigo_base_credito     integer REFERENCES vorta_fis.base_credito_pis_cofins,
  codigo_tipo_credito     integer REFERENCES vorta_fis.tipo_credito_pis_cofins,
  credito_presumido_pis_cofins numeric(7,4),
  id_natureza_receita_pis_cofins integer REFERENCES vorta_fis.natureza_receita_pis_cofins,
  cod_cta_item            varchar(40),               -- account classification of the item
  utiliza_metodo_presumido_a smallint NOT NULL DEFAULT 0,
  utiliza_metodo_presumido_b smallint NOT NULL DEFAULT 0,
  utiliza_metodo_presumido_c smallint NOT NULL DEFAULT 0,
  -- review mark of the assessment
  conferido               smallint NOT NULL DEFAULT 0,
  usuario_conferido       varchar(128),
  data_conferido          timestamp,
  -- MI/NT/EX parts of the credit of an incoming item, written by the assessment run
  base_pis_mi numeric(15,2), base_pis_nt numeric(15,2), base_pis_ex numeric(15,2),
  valor_pis_mi numeric(15,2), valor_pis_nt numeric(15,2), valor_pis_ex numeric(15,2),
  base_cofins_mi numeric(15,2), base_cofins_nt numeric(15,2), base_cofins_ex numeric(15,2),
  valor_cofins_mi numeric(15,2), valor_cofins_nt numeric(15,2), valor_cofins_ex numeric(15,2),
  UNIQUE (id_nota_fiscal, numero_item)
)
-- the assessment run writes the class parts of every input item back: free
-- room on each page lets those updates stay on the page (no index covers them)
WITH (fillfactor = 80);
CREATE INDEX IF NOT EXISTS item_nota_nota ON vorta_nfe.item_nota (id_nota_fiscal);
-- the few items marked for the presumed-credit methods, found without reading the others
CREATE INDEX IF NOT EXISTS item_nota_metodo_presumido ON vorta_nfe.item_nota (id_nota_fiscal)
  WHERE utiliza_metodo_presumido_a = 1 OR utiliza_metodo_presumido_b = 1 OR utiliza_metodo_presumido_c = 1;

-- A return note and the outgoing note it returns.
CREATE TABLE IF NOT EXISTS vorta_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao     bigint NOT NULL REFERENCES vorta_nfe.nota_fiscal ON DELETE CASCADE,
  id_nota_fiscal_referenciada  bigint NOT NULL REFERENCES vorta_nfe.nota_fiscal,
  PRIMARY KEY (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada)
);
