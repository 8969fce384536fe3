CREATE TABLE IF NOT EXISTS vorta_fis.empresa (
  codigo_empresa      integer PRIMARY KEY,
  razao_social        varchar(150) NOT NULL,
  nome_fantasia       varchar(100),
  cgc                 varchar(20),
  inscricao_estadual  varchar(20),
  logotipo            bytea,
  -- registration and address (EFD registers 0000 and 0140)
  tipo_pessoa           char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('J', 'F')),
  inscricao_municipal   varchar(20),
  uf                    char(2),
  cep                   varchar(10),
  endereco              varchar(150),
  numero                varchar(20),
  complemento_endereco  varchar(60),
  bairro                varchar(60),
  fone                  varchar(20),
  e_mail                varchar(100),
  ativo                 smallint NOT NULL DEFAULT 1,
  -- PIS/COFINS: regime (1 non-cumulative, 2 cumulative), adjustment code used
  -- for sales returns, and the presumed-credit adjustment methods A, B, C
  incidencia_trib_pis_cofins     smallint CHECK (incidencia_trib_pis_cofins IN (1, 2)),
  codigo_ajuste_pis_cofins       varchar(10),
  utiliza_metodo_ajus_presumido  smallint CHECK (utiliza_metodo_ajus_presumido IN (0, 1)),
  metodo_ajus_aliquota_pis_a     numeric(9,4),
  metodo_ajus_aliquota_cofins_a  numeric(9,4),
  metodo_ajus_aliquota_pis_b     numeric(9,4),
  metodo_ajus_aliquota_cofins_b  numeric(9,4),
  metodo_ajus_aliquota_pis_c     numeric(9,4),
  metodo_ajus_aliquota_cofins_c  numeric(9,4)
);
