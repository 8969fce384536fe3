-- Reference tables of the PIS/COFINS assessment.

-- Tax kinds; the assessment uses 3 PIS and 4 COFINS.
CREATE TABLE IF NOT EXISTS vorta_fis.tipo_imposto (
  codigo_tipo_imposto  integer PRIMARY KEY,
  descricao            varchar(60) NOT NULL
);

-- Tax situation codes (CST) of PIS/COFINS. operacao: 'S' output, 'E' input,
-- 'O' others. codigo_tipo_tributacao: 1 taxed, 2 zero rate / not taxed,
-- 3 suspended or exempt, 4 without incidence. The vincular_receita_* flags
-- say to which apportionment classes a credit of this situation is linked
-- (TR = taxed domestic market, NT = non-taxed domestic market, EX = export).
CREATE TABLE IF NOT EXISTS vorta_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_pis_cofins  varchar(2) PRIMARY KEY,
  descricao                   varchar(300) NOT NULL,
  operacao                    char(1) NOT NULL CHECK (operacao IN ('S', 'E', 'O')),
  codigo_tipo_tributacao      smallint NOT NULL DEFAULT 1,
  vincular_receita_tr         smallint NOT NULL DEFAULT 0,
  vincular_receita_nt         smallint NOT NULL DEFAULT 0,
  vincular_receita_ex         smallint NOT NULL DEFAULT 0
);

-- Credit types (EFD table 4.3.6): the first digit is the class of revenue the
-- credit is linked to (1 MI, 2 NT, 3 EX), the last two the kind of credit.
CREATE TABLE IF NOT EXISTS vorta_fis.tipo_credito_pis_cofins (
  codigo_credito  integer PRIMARY KEY,
  descricao       varchar(300) NOT NULL
);

-- Bases of credit (EFD table 4.3.7).
CREATE TABLE IF NOT EXISTS vorta_fis.base_credito_pis_cofins (
  codigo_base_credito  integer PRIMARY KEY,
  descricao            varchar(300) NOT NULL
);

-- Adjustment codes of contributions and credits (EFD table 4.3.8) and of the
-- base of calculation (table 4.3.18).
CREATE TABLE IF NOT EXISTS vorta_fis.ajuste_pis_cofins (
  codigo_ajuste  varchar(10) PRIMARY KEY,
  descricao      varchar(300) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fis.ajuste_pis_cofins_bc (
  codigo_ajuste  varchar(10) PRIMARY KEY,
  descricao      varchar(300) NOT NULL
);

-- Federal revenue codes (DARF) of PIS (tax kind 3) and COFINS (4).
CREATE TABLE IF NOT EXISTS vorta_fis.codigo_receita_pis_cofins (
  id_codigo_receita_pis_cofins  integer PRIMARY KEY,
  codigo_tipo_imposto           integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  codigo_receita                varchar(10) NOT NULL,
  descricao                     varchar(200) NOT NULL
);

-- Operations entered by hand: 'C' generates credit, 'D' generates contribution.
CREATE TABLE IF NOT EXISTS vorta_fis.operacao_pis_cofins (
  id_operacao_pis_cofins  integer PRIMARY KEY,
  descricao               varchar(200) NOT NULL,
  operacao                char(1) NOT NULL CHECK (operacao IN ('C', 'D'))
);

-- Layout versions of the EFD-Contribuições file by the first day of the
-- periods they apply to (kept as data so a new version needs no program change).
CREATE TABLE IF NOT EXISTS vorta_fis.versao_leiaute_efd (
  codigo_versao  char(3) PRIMARY KEY,
  data_inicio    date NOT NULL UNIQUE,
  descricao      varchar(200) NOT NULL
);

-- Fixed contents: these codes are defined by the federal revenue service.
INSERT INTO vorta_fis.tipo_imposto VALUES
  (1, 'ICMS'), (2, 'IPI'), (3, 'PIS/PASEP'), (4, 'COFINS')
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.situacao_tributaria_pis_cofins VALUES
  ('01', 'Operação Tributável com Alíquota Básica', 'S', 1, 0, 0, 0),
  ('02', 'Operação Tributável com Alíquota Diferenciada', 'S', 1, 0, 0, 0),
  ('03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 'S', 1, 0, 0, 0),
  ('04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 'S', 2, 0, 0, 0),
  ('05', 'Operação Tributável por Substituição Tributária', 'S', 2, 0, 0, 0),
  ('06', 'Operação Tributável a Alíquota Zero', 'S', 2, 0, 0, 0),
  ('07', 'Operação Isenta da Contribuição', 'S', 3, 0, 0, 0),
  ('08', 'Operação sem Incidência da Contribuição', 'S', 4, 0, 0, 0),
  ('09', 'Operação com Suspensão da Contribuição', 'S', 3, 0, 0, 0),
  ('49', 'Outras Operações de Saída', 'S', 4, 0, 0, 0),
  ('50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'E', 1, 1, 0, 0),
  ('51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 'E', 1, 0, 1, 0),
  ('52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 'E', 1, 0, 0, 1),
  ('53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'E', 1, 1, 1, 0),
  ('54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'E', 1, 1, 0, 1),
  ('55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'E', 1, 0, 1, 1),
  ('56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'E', 1, 1, 1, 1),
  ('60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'E', 1, 1, 0, 0),
  ('61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 'E', 1, 0, 1, 0),
  ('62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 'E', 1, 0, 0, 1),
  ('63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'E', 1, 1, 1, 0),
  ('64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'E', 1, 1, 0, 1),
  ('65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'E', 1, 0, 1, 1),
  ('66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'E', 1, 1, 1, 1),
  ('67', 'Crédito Presumido - Outras Operações', 'E', 1, 1, 1, 1),
  ('70', 'Operação de Aquisição sem Direito a Crédito', 'E', 4, 0, 0, 0),
  ('71', 'Operação de Aquisição com Isenção', 'E', 3, 0, 0, 0),
  ('72', 'Operação de Aquisição com Suspensão', 'E', 3, 0, 0, 0),
  ('73', 'Operação de Aquisição a Alíquota Zero', 'E', 2, 0, 0, 0),
  ('74', 'Operação de Aquisição sem Incidência da Contribuição', 'E', 4, 0, 0, 0),
  ('75', 'Operação de Aquisição por Substituição Tributária', 'E', 2, 0, 0, 0),
  ('98', 'Outras Operações de Entrada', 'E', 4, 0, 0, 0),
  ('99', 'Outras Operações', 'O', 4, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.tipo_credito_pis_cofins VALUES
  (101, 'Crédito vinculado à receita tributada no mercado interno - Alíquota Básica'),
  (102, 'Crédito vinculado à receita tributada no mercado interno - Alíquotas Diferenciadas'),
  (103, 'Crédito vinculado à receita tributada no mercado interno - Alíquota por Unidade de Produto'),
  (104, 'Crédito vinculado à receita tributada no mercado interno - Estoque de Abertura'),
  (105, 'Crédito vinculado à receita tributada no mercado interno - Aquisição Embalagens para revenda'),
  (106, 'Crédito vinculado à receita tributada no mercado interno - Presumido da Agroindústria'),
  (107, 'Crédito vinculado à receita tributada no mercado interno - Outros Créditos Presumidos'),
  (108, 'Crédito vinculado à receita tributada no mercado interno - Importação'),
  (109, 'Crédito vinculado à receita tributada no mercado interno - Atividade Imobiliária'),
  (199, 'Crédito vinculado à receita tributada no mercado interno - Outros'),
  (201, 'Crédito vinculado à receita não tributada no mercado interno - Alíquota Básica'),
  (202, 'Crédito vinculado à receita não tributada no mercado interno - Alíquotas Diferenciadas'),
  (203, 'Crédito vinculado à receita não tributada no mercado interno - Alíquota por Unidade de Produto'),
  (204, 'Crédito vinculado à receita não tributada no mercado interno - Estoque de Abertura'),
  (205, 'Crédito vinculado à receita não tributada no mercado interno - Aquisição Embalagens para revenda'),
  (206, 'Crédito vinculado à receita não tributada no mercado interno - Presumido da Agroindústria'),
  (207, 'Crédito vinculado à receita não tributada no mercado interno - Outros Créditos Presumidos'),
  (208, 'Crédito vinculado à receita não tributada no mercado interno - Importação'),
  (299, 'Crédito vinculado à receita não tributada no mercado interno - Outros'),
  (301, 'Crédito vinculado à receita de exportação - Alíquota Básica'),
  (302, 'Crédito vinculado à receita de exportação - Alíquotas Diferenciadas'),
  (303, 'Crédito vinculado à receita de exportação - Alíquota por Unidade de Produto'),
  (304, 'Crédito vinculado à receita de exportação - Estoque de Abertura'),
  (305, 'Crédito vinculado à receita de exportação - Aquisição Embalagens para revenda'),
  (306, 'Crédito vinculado à receita de exportação - Presumido da Agroindústria'),
  (307, 'Crédito vinculado à receita de exportação - Outros Créditos Presumidos'),
  (308, 'Crédito vinculado à receita de exportação - Importação'),
  (399, 'Crédito vinculado à receita de exportação - Outros')
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.base_credito_pis_cofins VALUES
  (1, 'Aquisição de bens para revenda'),
  (2, 'Aquisição de bens utilizados como insumo'),
  (3, 'Aquisição de serviços utilizados como insumo'),
  (4, 'Energia elétrica e térmica, inclusive sob a forma de vapor'),
  (5, 'Aluguéis de prédios'),
  (6, 'Aluguéis de máquinas e equipamentos'),
  (7, 'Armazenagem de mercadoria e frete na operação de venda'),
  (8, 'Contraprestações de arrendamento mercantil'),
  (9, 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação)'),
  (10, 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de aquisição)'),
  (11, 'Amortização e Depreciação de edificações e benfeitorias em imóveis'),
  (12, 'Devolução de Vendas Sujeitas à Incidência Não-Cumulativa'),
  (13, 'Outras Operações com Direito a Crédito'),
  (14, 'Atividade de Transporte de Cargas - Subcontratação'),
  (15, 'Atividade Imobiliária - Custo Incorrido de Unidade Imobiliária'),
  (16, 'Atividade Imobiliária - Custo Orçado de unidade não concluída'),
  (17, 'Atividade de Prestação de Serviços de Limpeza, Conservação e Manutenção - vale-transporte, vale-refeição ou vale-alimentação, fardamento ou uniforme'),
  (18, 'Estoque de abertura de bens')
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.versao_leiaute_efd VALUES
  ('002', DATE '2011-04-01', 'Leiaute 002 - ADE Cofis nº 34/2010'),
  ('003', DATE '2012-07-01', 'Leiaute 003 - ADE Cofis nº 20/2012'),
  ('004', DATE '2018-01-01', 'Leiaute 004 - ADE Cofis nº 20/2012 e alterações'),
  ('005', DATE '2019-01-01', 'Leiaute 005 - ADE Cofis nº 82/2018'),
  ('006', DATE '2020-01-01', 'Leiaute 006 - ADE Cofis nº 82/2018 e alterações')
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.ajuste_pis_cofins VALUES
  ('01', 'Ajuste Oriundo de Ação Judicial'),
  ('02', 'Ajuste Oriundo de Processo Administrativo'),
  ('03', 'Ajuste Oriundo da Aplicação da Legislação Tributária'),
  ('04', 'Ajuste Oriundo Especificamente do RTT'),
  ('05', 'Ajuste Oriundo de Outras Situações'),
  ('06', 'Estorno')
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.ajuste_pis_cofins_bc VALUES
  ('01', 'Vendas canceladas'),
  ('02', 'Devoluções de vendas tributadas'),
  ('03', 'ICMS a recolher sobre operações próprias'),
  ('04', 'Outros valores a excluir, vinculados a decisão judicial'),
  ('05', 'Outros valores a excluir, vinculados a processo administrativo'),
  ('06', 'Outros valores a excluir, decorrentes da legislação tributária'),
  ('99', 'Outros valores a excluir')
ON CONFLICT DO NOTHING;

-- the code with its variation, as the DCTF and the EFD-Contribuições (M205/M605) take it
INSERT INTO vorta_fis.codigo_receita_pis_cofins VALUES
  (1, 3, '691201', 'PIS - Não Cumulativo'),
  (2, 3, '810902', 'PIS - Faturamento (Cumulativo)'),
  (3, 4, '585601', 'COFINS - Não Cumulativa'),
  (4, 4, '217201', 'COFINS - Faturamento (Cumulativa)')
ON CONFLICT DO NOTHING;
