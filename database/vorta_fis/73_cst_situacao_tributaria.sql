-- ICMS tax situations (CST) of the ICMS group items.
CREATE TABLE IF NOT EXISTS vorta_fis.situacao_tributaria (
  codigo_situacao_tributaria  varchar(3) PRIMARY KEY,
  descricao                   varchar(200) NOT NULL
);
