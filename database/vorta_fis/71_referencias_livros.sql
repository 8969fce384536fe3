-- Catalogues the fiscal-books parameters refer to: ICMS histories and
-- obligations, the EFD document models, the DIEF expense and stock codes, and
-- the group and classification type of the ledger accounts.
CREATE TABLE IF NOT EXISTS vorta_fis.historico_icms (
  id_historico_icms              integer PRIMARY KEY,
  descricao                      varchar(200) NOT NULL,
  tipo                           char(1) NOT NULL CHECK (tipo IN ('D', 'C', 'E')),  -- debit, credit, deduction
  estorno                        smallint CHECK (estorno IN (0, 1)),
  codigo_subitem                 varchar(10),
  descricao_fundamentacao_legal  varchar(500)
);

CREATE TABLE IF NOT EXISTS vorta_fis.tabela_obrigacao_icms (
  id_tabela_obrigacao_icms  integer PRIMARY KEY,
  codigo_obrigacao          varchar(3) NOT NULL,
  descricao                 varchar(200) NOT NULL
);

CREATE TABLE IF NOT EXISTS vorta_fis.modelo_documento_efd (
  id_modelo_documento_efd  integer PRIMARY KEY,
  codigo                   varchar(2) NOT NULL UNIQUE,
  descricao                varchar(200) NOT NULL
);

CREATE TABLE IF NOT EXISTS vorta_fis.despesa_dief (
  id       integer PRIMARY KEY,
  despesa  varchar(200) NOT NULL
);
CREATE OR REPLACE VIEW vorta_fis.v_despesas_dief AS SELECT d.id, d.despesa FROM vorta_fis.despesa_dief d;

CREATE TABLE IF NOT EXISTS vorta_fis.estoque_dief (
  id       integer PRIMARY KEY,
  estoque  varchar(200) NOT NULL
);
CREATE OR REPLACE VIEW vorta_fis.v_estoque_dief AS SELECT e.id, e.estoque FROM vorta_fis.estoque_dief e;

-- Account group ("01" assets, "04" expenses, ...) and classification type
-- ("A" assets, "D" debit, "C" credit) of a ledger account.
ALTER TABLE vorta_fis.conta_contabil ADD COLUMN IF NOT EXISTS grupo_contas varchar(2);
ALTER TABLE vorta_fis.conta_contabil ADD COLUMN IF NOT EXISTS tipo_classificacao char(1);
