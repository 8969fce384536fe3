CREATE TABLE IF NOT EXISTS vorta_fis.empresa (
  codigo_empresa      integer PRIMARY KEY,
  razao_social        varchar(150) NOT NULL,
  nome_fantasia       varchar(100),
  cgc                 varchar(20),
  inscricao_estadual  varchar(20),
  logotipo            bytea
);
