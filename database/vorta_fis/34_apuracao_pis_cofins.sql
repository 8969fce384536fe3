-- Assessment periods of PIS/COFINS and their detail tables.

CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_apuracao_pis_cofins;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_ajuste_contribuicao;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_ajuste_contribuicao_bc;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_ajuste_credito;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_outras_contribuicoes;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_outros_creditos;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_aquisicao_bem;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_depreciacao;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_apuracao_credito;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_apuracao_credito_detalhe;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_utilizacao_credito;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_pc_contribuicao;
CREATE SEQUENCE IF NOT EXISTS vorta_fis.sq_apuracao_pis_cofins_incons;

-- One period per company and calendar month. Open while the closing pair is
-- null, assessed once data_apuracao is set, closed while the closing pair is set.
CREATE TABLE IF NOT EXISTS vorta_fis.apuracao_pis_cofins (
  id_apuracao_pis_cofins          integer PRIMARY KEY,
  codigo_empresa                  integer NOT NULL REFERENCES vorta_fis.empresa,
  descricao                       varchar(200),
  data_inicial                    date NOT NULL,
  data_final                      date NOT NULL,
  usuario_fechamento              varchar(128),
  data_fechamento                 timestamp,
  tipo_escrituracao               smallint NOT NULL DEFAULT 0 CHECK (tipo_escrituracao IN (0, 1)),
  indicador_situacao_especial     smallint,
  numero_recibo_anterior          varchar(60),
  natureza_pessoa_juridica        smallint NOT NULL DEFAULT 0 CHECK (natureza_pessoa_juridica IN (0, 1, 2)),
  atividade_preponderante         smallint NOT NULL DEFAULT 0 CHECK (atividade_preponderante BETWEEN 0 AND 4),
  nome_contador                   varchar(150),
  cpf_contador                    numeric(11),
  crc_contador                    varchar(20),
  id_entidade_escritorio          integer,
  codigo_incidencia_tributaria    smallint CHECK (codigo_incidencia_tributaria IN (1, 2)),
  metodo_apropriacao_creditos     smallint NOT NULL DEFAULT 2 CHECK (metodo_apropriacao_creditos IN (1, 2)),
  tipo_contribuicao               smallint NOT NULL DEFAULT 1 CHECK (tipo_contribuicao IN (1, 2)),
  data_geracao_efd                timestamp,
  usuario_geracao_efd             varchar(128),
  data_apuracao                   timestamp,
  usuario_apuracao                varchar(128),
  exclusao_ajustes_operacoes      timestamp,
  deduzir_devolucao_vendas        smallint NOT NULL DEFAULT 1 CHECK (deduzir_devolucao_vendas IN (0, 1)),
  utiliza_metodo_ajus_presumido   smallint NOT NULL DEFAULT 0 CHECK (utiliza_metodo_ajus_presumido IN (0, 1)),
  metodo_ajus_aliquota_pis_a      numeric(9,4),
  metodo_ajus_aliquota_cofins_a   numeric(9,4),
  metodo_ajus_aliquota_pis_b      numeric(9,4),
  metodo_ajus_aliquota_cofins_b   numeric(9,4),
  metodo_ajus_aliquota_pis_c      numeric(9,4),
  metodo_ajus_aliquota_cofins_c   numeric(9,4),
  id_codigo_receita_pis           integer REFERENCES vorta_fis.codigo_receita_pis_cofins,
  id_codigo_receita_cofins        integer REFERENCES vorta_fis.codigo_receita_pis_cofins,
  -- results of the presumed-credit calculation (written by the assessment run)
  presumido_saida_bruta           numeric(15,2),
  presumido_saida_devolucao       numeric(15,2),
  presumido_saida_liquido         numeric(15,2),
  presumido_entrada_bruta         numeric(15,2),
  presumido_entrada_devolucao     numeric(15,2),
  presumido_entrada_liquido       numeric(15,2),
  presumido_venda_mi_a                  numeric(15,2),
  presumido_venda_ex_a                  numeric(15,2),
  presumido_rateio_pis_mi_a             numeric(15,2),
  presumido_rateio_pis_ex_a             numeric(15,2),
  presumido_base_pis_mi_a               numeric(15,2),
  presumido_base_pis_ex_a               numeric(15,2),
  presumido_valor_pis_mi_a              numeric(15,2),
  presumido_valor_pis_ex_a              numeric(15,2),
  presumido_rateio_cofins_mi_a          numeric(15,2),
  presumido_rateio_cofins_ex_a          numeric(15,2),
  presumido_base_cofins_mi_a            numeric(15,2),
  presumido_base_cofins_ex_a            numeric(15,2),
  presumido_valor_cofins_mi_a           numeric(15,2),
  presumido_valor_cofins_ex_a           numeric(15,2),
  presumido_venda_mi_b                  numeric(15,2),
  presumido_venda_ex_b                  numeric(15,2),
  presumido_rateio_pis_mi_b             numeric(15,2),
  presumido_rateio_pis_ex_b             numeric(15,2),
  presumido_base_pis_mi_b               numeric(15,2),
  presumido_base_pis_ex_b               numeric(15,2),
  presumido_valor_pis_mi_b              numeric(15,2),
  presumido_valor_pis_ex_b              numeric(15,2),
  presumido_rateio_cofins_mi_b          numeric(15,2),
  presumido_rateio_cofins_ex_b          numeric(15,2),
  presumido_base_cofins_mi_b            numeric(15,2),
  presumido_base_cofins_ex_b            numeric(15,2),
  presumido_valor_cofins_mi_b           numeric(15,2),
  presumido_valor_cofins_ex_b           numeric(15,2),
  presumido_venda_mi_c                  numeric(15,2),
  presumido_venda_ex_c                  numeric(15,2),
  presumido_rateio_pis_mi_c             numeric(15,2),
  presumido_rateio_pis_ex_c             numeric(15,2),
  presumido_base_pis_mi_c               numeric(15,2),
  presumido_base_pis_ex_c               numeric(15,2),
  presumido_valor_pis_mi_c              numeric(15,2),
  presumido_valor_pis_ex_c              numeric(15,2),
  presumido_rateio_cofins_mi_c          numeric(15,2),
  presumido_rateio_cofins_ex_c          numeric(15,2),
  presumido_base_cofins_mi_c            numeric(15,2),
  presumido_base_cofins_ex_c            numeric(15,2),
  presumido_valor_cofins_mi_c           numeric(15,2),
  presumido_valor_cofins_ex_c           numeric(15,2),
  -- the EFD-Contribuições file of the last successful generation
  arquivo_efd                     bytea COMPRESSION lz4,  -- a file of many megabytes: lz4 stores it many times faster than pglz
  -- raised by every change of the row: a save carries the version it read
  versao_registro                 integer NOT NULL DEFAULT 0,
  CHECK (data_final >= data_inicial),
  CHECK ((usuario_fechamento IS NULL) = (data_fechamento IS NULL))
);
CREATE INDEX IF NOT EXISTS apuracao_pis_cofins_empresa
  ON vorta_fis.apuracao_pis_cofins (codigo_empresa, data_inicial);
-- One period per company and calendar month, also when two users save at once.
CREATE UNIQUE INDEX IF NOT EXISTS apuracao_pis_cofins_mes
  ON vorta_fis.apuracao_pis_cofins (codigo_empresa, date_trunc('month', data_inicial::timestamp));
INSERT INTO vorta.erro_mensagem (restricao, mensagem)
VALUES ('apuracao_pis_cofins_mes', 'Existem apurações no período informado, Verifique!'),
       ('produto_principal', 'O material já possui um produto principal.')
ON CONFLICT DO NOTHING;

-- A change that carries another version than the row's was made on a copy
-- read before someone else's change: it is refused, nothing written. Every
-- accepted change raises the version (server routines that leave the column
-- alone pass and raise it too).
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_versao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.versao_registro IS DISTINCT FROM OLD.versao_registro THEN
    RAISE EXCEPTION 'O período foi alterado por outro usuário. Feche e abra novamente.' USING ERRCODE = 'P0001';
  END IF;
  -- the results of a run belong to its month and company: a run period
  -- keeps its dates and its company (what the close compares with the run
  -- would otherwise stand for another month or company); a closed one
  -- refuses them with its own message
  IF (NEW.data_inicial, NEW.data_final) IS DISTINCT FROM (OLD.data_inicial, OLD.data_final)
     AND OLD.data_apuracao IS NOT NULL AND OLD.data_fechamento IS NULL THEN
    RAISE EXCEPTION 'Período já apurado: reabra/limpe a apuração antes de alterar a data.' USING ERRCODE = 'P0001';
  END IF;
  IF NEW.codigo_empresa IS DISTINCT FROM OLD.codigo_empresa AND OLD.data_apuracao IS NOT NULL
     AND OLD.data_fechamento IS NULL THEN
    RAISE EXCEPTION 'Período já apurado: a empresa do período não pode ser alterada.' USING ERRCODE = 'P0001';
  END IF;
  NEW.versao_registro := OLD.versao_registro + 1;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS apuracao_pis_cofins_versao ON vorta_fis.apuracao_pis_cofins;
CREATE TRIGGER apuracao_pis_cofins_versao BEFORE UPDATE ON vorta_fis.apuracao_pis_cofins
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_versao();

-- Contribution adjustments. The creation pair defaults to the database user
-- and the server time, since the screen's insert does not carry it and the
-- closing check compares it with the assessment time.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_ajuste_contribuicao (
  id_pc_ajuste_contribuicao  integer PRIMARY KEY,
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_contribuicao        smallint,
  codigo_tipo_imposto        integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  tipo_ajuste                smallint NOT NULL CHECK (tipo_ajuste IN (0, 1)),
  codigo_ajuste              varchar(10) REFERENCES vorta_fis.ajuste_pis_cofins,
  numero_documento           varchar(60),
  data                       date,
  valor                      numeric(15,2) NOT NULL DEFAULT 0,
  descricao_ajuste           varchar(500),
  aliquota                   numeric(9,4),
  usuario_criacao            varchar(128) DEFAULT session_user,
  data_criacao               timestamp DEFAULT vorta.agora(),
  usuario_alteracao          varchar(128),
  data_alteracao             timestamp
);

-- Adjustments of the base of calculation of the contribution.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_ajuste_contribuicao_bc (
  id_pc_ajuste_contribuicao_bc  integer PRIMARY KEY,
  id_apuracao_pis_cofins        integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_contribuicao           smallint NOT NULL DEFAULT 1 CHECK (codigo_contribuicao IN (1, 2, 51)),
  codigo_tipo_imposto           integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  tipo_ajuste                   smallint NOT NULL CHECK (tipo_ajuste IN (0, 1)),
  codigo_ajuste                 varchar(10) REFERENCES vorta_fis.ajuste_pis_cofins_bc,
  numero_documento              varchar(60),
  data                          date,
  valor                         numeric(15,2) NOT NULL DEFAULT 0,
  descricao_ajuste              varchar(500),
  cst                           varchar(2),
  aliquota                      numeric(9,4) NOT NULL DEFAULT 0,
  codigo_conta_contabil         integer REFERENCES vorta_fis.conta_contabil,
  usuario_criacao               varchar(128) DEFAULT session_user,
  data_criacao                  timestamp DEFAULT vorta.agora(),
  usuario_alteracao             varchar(128),
  data_alteracao                timestamp
);

-- Credit adjustments. codigo_tipo_receita: 1 MI, 2 NT, 3 EX.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_ajuste_credito (
  id_pc_ajuste_credito       integer PRIMARY KEY,
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_tipo_imposto        integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  codigo_tipo_receita        smallint NOT NULL CHECK (codigo_tipo_receita IN (1, 2, 3)),
  codigo_tipo_credito        integer NOT NULL REFERENCES vorta_fis.tipo_credito_pis_cofins,
  tipo_ajuste                smallint NOT NULL CHECK (tipo_ajuste IN (0, 1)),
  codigo_ajuste              varchar(10) REFERENCES vorta_fis.ajuste_pis_cofins,
  numero_documento           varchar(60),
  data                       date,
  valor                      numeric(15,2) NOT NULL DEFAULT 0,
  descricao_ajuste           varchar(500),
  aliquota                   numeric(9,4),
  origem_credito             smallint NOT NULL DEFAULT 0 CHECK (origem_credito IN (0, 1)),
  origem_lancamento          char(1) NOT NULL DEFAULT 'M',
  codigo_conta_contabil      integer REFERENCES vorta_fis.conta_contabil,
  usuario_criacao            varchar(128) DEFAULT session_user,
  data_criacao               timestamp DEFAULT vorta.agora(),
  usuario_alteracao          varchar(128),
  data_alteracao             timestamp
);

-- Other operations that generate contribution.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_outras_contribuicoes (
  id_pc_outras_contribuicoes  integer PRIMARY KEY,
  id_apuracao_pis_cofins      integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  id_operacao_pis_cofins      integer REFERENCES vorta_fis.operacao_pis_cofins,
  id_entidade                 integer REFERENCES vorta_ven.entidade,
  data                        date,
  valor_operacao              numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo_pis            numeric(15,2),
  base_calculo_cofins         numeric(15,2),
  cst_pis                     varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  cst_cofins                  varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  aliquota_pis                numeric(9,4) NOT NULL DEFAULT 0,
  aliquota_cofins             numeric(9,4) NOT NULL DEFAULT 0,
  valor_pis                   numeric(19,6),
  valor_cofins                numeric(19,6),
  descricao                   varchar(500),
  origem_processo             smallint CHECK (origem_processo IN (0, 1, 3, 9)),
  processo_referenciado       varchar(60),
  usuario_criacao             varchar(128) DEFAULT session_user,
  data_criacao                timestamp DEFAULT vorta.agora(),
  usuario_alteracao           varchar(128),
  data_alteracao              timestamp,
  codigo_empresa              integer REFERENCES vorta_fis.empresa,
  codigo_conta_contabil       integer REFERENCES vorta_fis.conta_contabil,
  codigo_objeto_custo         integer REFERENCES vorta_ger.objeto_custo,
  tipo_contribuicao           smallint NOT NULL DEFAULT 1 CHECK (tipo_contribuicao IN (1, 2))
);

-- Other operations that generate credit.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_outros_creditos (
  id_pc_outros_creditos      integer PRIMARY KEY,
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_tipo_credito        integer REFERENCES vorta_fis.tipo_credito_pis_cofins,
  codigo_base_credito        integer REFERENCES vorta_fis.base_credito_pis_cofins,
  id_operacao_pis_cofins     integer REFERENCES vorta_fis.operacao_pis_cofins,
  id_entidade                integer REFERENCES vorta_ven.entidade,
  origem_credito             smallint NOT NULL DEFAULT 0 CHECK (origem_credito IN (0, 1)),
  data                       date,
  valor_operacao             numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo_pis           numeric(15,2),
  cst_pis                    varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  aliquota_pis               numeric(9,4) NOT NULL DEFAULT 0,
  valor_pis                  numeric(15,2),
  base_calculo_cofins        numeric(15,2),
  cst_cofins                 varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  aliquota_cofins            numeric(9,4) NOT NULL DEFAULT 0,
  valor_cofins               numeric(15,2),
  descricao                  varchar(500),
  processo_referenciado      varchar(60),
  origem_processo            smallint CHECK (origem_processo IN (0, 1, 3, 9)),
  codigo_empresa             integer REFERENCES vorta_fis.empresa,
  codigo_conta_contabil      integer REFERENCES vorta_fis.conta_contabil,
  codigo_objeto_custo        integer REFERENCES vorta_ger.objeto_custo,
  usuario_criacao            varchar(128) DEFAULT session_user,
  data_criacao               timestamp DEFAULT vorta.agora(),
  usuario_alteracao          varchar(128),
  data_alteracao             timestamp
);

-- Fixed-asset credits on the acquisition value.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_aquisicao_bem (
  id_pc_aquisicao_bem        integer PRIMARY KEY,
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_tipo_credito        integer REFERENCES vorta_fis.tipo_credito_pis_cofins,
  codigo_base_credito        integer REFERENCES vorta_fis.base_credito_pis_cofins,
  identificacao_bem          smallint CHECK (identificacao_bem IN (1, 2, 3, 4, 5, 6, 99)),
  origem                     char(1) NOT NULL DEFAULT '0' CHECK (origem IN ('0', '1')),
  indicador_utilizacao       smallint CHECK (indicador_utilizacao IN (1, 2, 3, 9)),
  data_operacao              date,
  valor_operacao             numeric(15,2) NOT NULL DEFAULT 0,
  valor_encargo_deduzir      numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo_credito       numeric(15,2),
  numero_parcelas            smallint CHECK (numero_parcelas IN (1, 2, 3, 4, 5, 9)),
  quantidade_parcelas        integer,
  cst_pis                    varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_pis           numeric(15,2),
  aliquota_pis               numeric(9,4) NOT NULL DEFAULT 0,
  valor_pis                  numeric(15,2),
  cst_cofins                 varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_cofins        numeric(15,2),
  aliquota_cofins            numeric(9,4) NOT NULL DEFAULT 0,
  valor_cofins               numeric(15,2),
  descricao_bem              varchar(500),
  processo_referenciado      varchar(60),
  origem_processo            smallint CHECK (origem_processo IN (0, 1, 3, 9)),
  usuario_criacao            varchar(128) DEFAULT session_user,
  data_criacao               timestamp DEFAULT vorta.agora(),
  usuario_alteracao          varchar(128),
  data_alteracao             timestamp,
  codigo_empresa             integer REFERENCES vorta_fis.empresa,
  codigo_conta_contabil      integer REFERENCES vorta_fis.conta_contabil,
  codigo_objeto_custo        integer REFERENCES vorta_ger.objeto_custo
);

-- Fixed-asset credits on the depreciation of the period. origem_lancamento:
-- 'M' entered by hand, 'A' inserted by the depreciation process.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_depreciacao (
  id_pc_depreciacao          integer PRIMARY KEY,
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_tipo_credito        integer REFERENCES vorta_fis.tipo_credito_pis_cofins,
  codigo_base_credito        integer REFERENCES vorta_fis.base_credito_pis_cofins,
  identificacao_bem          smallint CHECK (identificacao_bem IN (1, 2, 3, 4, 5, 6, 99)),
  origem                     char(1) NOT NULL DEFAULT '0' CHECK (origem IN ('0', '1')),
  indicador_utilizacao       smallint CHECK (indicador_utilizacao IN (1, 2, 3, 9)),
  valor_operacao             numeric(15,2) NOT NULL DEFAULT 0,
  valor_encargo_deduzir      numeric(15,2) NOT NULL DEFAULT 0,
  cst_pis                    varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_pis           numeric(15,2),
  aliquota_pis               numeric(9,4) NOT NULL DEFAULT 0,
  valor_pis                  numeric(15,2),
  cst_cofins                 varchar(2) REFERENCES vorta_fis.situacao_tributaria_pis_cofins,
  base_calculo_cofins        numeric(15,2),
  aliquota_cofins            numeric(9,4) NOT NULL DEFAULT 0,
  valor_cofins               numeric(15,2),
  descricao_bem              varchar(500),
  processo_referenciado      varchar(60),
  origem_processo            smallint CHECK (origem_processo IN (0, 1, 3, 9)),
  origem_lancamento          char(1) NOT NULL DEFAULT 'M' CHECK (origem_lancamento IN ('M', 'A')),
  -- MI/NT/EX parts of the credit, kept by the assessment run (the file reads them)
  base_pis_mi numeric(15,2), base_pis_nt numeric(15,2), base_pis_ex numeric(15,2),
  valor_pis_mi numeric(15,2), valor_pis_nt numeric(15,2), valor_pis_ex numeric(15,2),
  base_cofins_mi numeric(15,2), base_cofins_nt numeric(15,2), base_cofins_ex numeric(15,2),
  valor_cofins_mi numeric(15,2), valor_cofins_nt numeric(15,2), valor_cofins_ex numeric(15,2),
  usuario_criacao            varchar(128) DEFAULT session_user,
  data_criacao               timestamp DEFAULT vorta.agora(),
  usuario_alteracao          varchar(128),
  data_alteracao             timestamp,
  codigo_empresa             integer REFERENCES vorta_fis.empresa,
  codigo_conta_contabil      integer REFERENCES vorta_fis.conta_contabil,
  codigo_objeto_custo        integer REFERENCES vorta_ger.objeto_custo
);

-- Results of the assessment run --------------------------------------------

-- Contribution of a period per tax, contribution code and rate.
-- codigo_contribuicao: 1 non-cumulative basic rate, 2 non-cumulative
-- differentiated rates, 51 cumulative basic rate.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_contribuicao (
  id_pc_contribuicao       integer PRIMARY KEY DEFAULT nextval('vorta_fis.sq_pc_contribuicao'),
  id_apuracao_pis_cofins   integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  codigo_tipo_imposto      integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  codigo_contribuicao      smallint NOT NULL,
  receita_bruta            numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo             numeric(15,2) NOT NULL DEFAULT 0,
  base_ajustes             numeric(15,2) NOT NULL DEFAULT 0,
  aliquota                 numeric(9,4) NOT NULL,
  valor_contribuicao       numeric(15,2) NOT NULL DEFAULT 0
);

-- Credits built up by a period (or typed in for an earlier one: then the
-- period id may be null and periodo_apuracao tells the credit's month).
-- codigo_tipo_receita: 1 MI, 2 NT, 3 EX. origem_credito: 0 own operations,
-- 1 merger, spin-off or incorporation (cnpj_sucedida).
CREATE TABLE IF NOT EXISTS vorta_fis.pc_apuracao_credito (
  id_pc_apuracao_credito    integer PRIMARY KEY DEFAULT nextval('vorta_fis.sq_pc_apuracao_credito'),
  id_apuracao_pis_cofins    integer REFERENCES vorta_fis.apuracao_pis_cofins,
  codigo_empresa            integer NOT NULL REFERENCES vorta_fis.empresa,
  codigo_tipo_imposto       integer NOT NULL REFERENCES vorta_fis.tipo_imposto,
  codigo_tipo_receita       smallint NOT NULL CHECK (codigo_tipo_receita IN (1, 2, 3)),
  codigo_tipo_credito       integer NOT NULL REFERENCES vorta_fis.tipo_credito_pis_cofins,
  origem_credito            smallint NOT NULL DEFAULT 0,
  cnpj_sucedida             varchar(20),
  periodo_apuracao          date,
  base_calculo              numeric(15,2) NOT NULL DEFAULT 0,
  aliquota                  numeric(9,4),
  valor_credito_apurado     numeric(15,2) NOT NULL DEFAULT 0,
  valor_ajuste_acrescimo    numeric(15,2) NOT NULL DEFAULT 0,
  valor_ajuste_reducao      numeric(15,2) NOT NULL DEFAULT 0,
  valor_credito_disponivel  numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS pc_apuracao_credito_periodo ON vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins);

-- Base lines of a credit per base of credit and tax situation.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_apuracao_credito_detalhe (
  id_pc_apuracao_credito_detalhe integer PRIMARY KEY DEFAULT nextval('vorta_fis.sq_pc_apuracao_credito_detalhe'),
  id_pc_apuracao_credito     integer NOT NULL REFERENCES vorta_fis.pc_apuracao_credito ON DELETE CASCADE,
  codigo_base_credito        integer,
  codigo_situacao_pis_cofins varchar(2),
  base_calculo_pis_cofins    numeric(15,2) NOT NULL DEFAULT 0,   -- the operations' value
  base_calculo               numeric(15,2) NOT NULL DEFAULT 0    -- the part of the base of this credit
);

-- Uses of a credit. tipo_utilizacao: 'DESC' deducted from the contribution
-- of the period of periodo_utilizacao, 'PER' refund request, 'DCOMP' compensation.
CREATE TABLE IF NOT EXISTS vorta_fis.pc_utilizacao_credito (
  id_pc_utilizacao_credito  integer PRIMARY KEY DEFAULT nextval('vorta_fis.sq_pc_utilizacao_credito'),
  id_pc_apuracao_credito    integer NOT NULL REFERENCES vorta_fis.pc_apuracao_credito ON DELETE CASCADE,
  valor_credito_utilizado   numeric(15,2) NOT NULL CHECK (valor_credito_utilizado >= 0),
  periodo_utilizacao        date NOT NULL,
  tipo_utilizacao           varchar(5) NOT NULL DEFAULT 'DESC' CHECK (tipo_utilizacao IN ('DESC', 'PER', 'DCOMP')),
  usuario_criacao           varchar(128) DEFAULT session_user,
  data_criacao              timestamp DEFAULT vorta.agora(),
  usuario_alteracao         varchar(128),
  data_alteracao            timestamp
);
CREATE INDEX IF NOT EXISTS pc_utilizacao_credito_credito ON vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito);

-- Probable inconsistencies found by the assessment run. tipo: 'S' output, 'E' input.
CREATE TABLE IF NOT EXISTS vorta_fis.apuracao_pis_cofins_inconsist (
  id_apuracao_pis_cofins_incons integer PRIMARY KEY DEFAULT nextval('vorta_fis.sq_apuracao_pis_cofins_incons'),
  id_apuracao_pis_cofins     integer NOT NULL REFERENCES vorta_fis.apuracao_pis_cofins ON DELETE CASCADE,
  tipo                       char(1) NOT NULL CHECK (tipo IN ('S', 'E')),
  origem                     varchar(20),
  codigo_empresa             integer,
  bloco_efd                  varchar(4),
  sequencial_pdv             integer,
  id_nota_fiscal             bigint,
  data_emissao               date,
  numero_documento           bigint,
  descricao                  varchar(200),
  descricao_inconsistencia   varchar(1000) NOT NULL
);

-- Deleting a period: refused while it is closed or while another period
-- uses its credits (also uses still being recorded by a run); otherwise its credits and the deductions it made of
-- earlier credits go with it (its detail rows go by the cascades above),
-- all in the deleting statement's transaction.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_pis_cofins_exclusao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'Não é possível excluir o período de apuração pois o mesmo se encontra fechado!'
      USING ERRCODE = 'P0001';
  END IF;
  -- A run of another period that is recording uses of these credits holds
  -- them until it ends: wait for it, then look at the uses it committed.
  PERFORM 1 FROM vorta_fis.pc_apuracao_credito c
   WHERE c.id_apuracao_pis_cofins = OLD.id_apuracao_pis_cofins
     FOR UPDATE;
  IF EXISTS (SELECT 1
               FROM vorta_fis.pc_apuracao_credito c
               JOIN vorta_fis.pc_utilizacao_credito u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
              WHERE c.id_apuracao_pis_cofins = OLD.id_apuracao_pis_cofins
                AND (u.tipo_utilizacao <> 'DESC'
                     OR u.periodo_utilizacao NOT BETWEEN OLD.data_inicial AND OLD.data_final)) THEN
    RAISE EXCEPTION 'Não é possível excluir o período de apuração pois seus créditos são utilizados em outros períodos!'
      USING ERRCODE = 'P0001';
  END IF;
  DELETE FROM vorta_fis.pc_utilizacao_credito u
   USING vorta_fis.pc_apuracao_credito c
   LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
   WHERE u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
     AND u.tipo_utilizacao = 'DESC'
     AND u.periodo_utilizacao BETWEEN OLD.data_inicial AND OLD.data_final
     AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT codigo_empresa FROM vorta_fis.empresas_escopo(OLD.codigo_empresa));
  -- its own credits go by the cascade (vorta_fis/38_resultados_apuracao.sql)
  RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS apuracao_pis_cofins_exclusao ON vorta_fis.apuracao_pis_cofins;
CREATE TRIGGER apuracao_pis_cofins_exclusao BEFORE DELETE ON vorta_fis.apuracao_pis_cofins
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_exclusao();
