-- Units, operation natures (CFOP) and materials.
CREATE TABLE IF NOT EXISTS vorta_mat.unidade_medida (
  codigo_unidade_medida  varchar(6) PRIMARY KEY,
  descricao              varchar(60) NOT NULL
);

-- receita_pis_cofins = 0: outputs under this nature are no revenue
-- (transfers, shipments for repair, returns of purchases) and stay out of
-- the gross revenue of the apportionment.
CREATE TABLE IF NOT EXISTS vorta_mat.natureza_operacao (
  codigo_natureza_operacao  numeric(9,4) PRIMARY KEY,
  nome                      varchar(200) NOT NULL,
  receita_pis_cofins        smallint NOT NULL DEFAULT 1 CHECK (receita_pis_cofins IN (0, 1))
);

CREATE TABLE IF NOT EXISTS vorta_mat.material (
  codigo_material          integer PRIMARY KEY,
  nome                     varchar(200) NOT NULL,
  codigo_unidade_medida    varchar(6) REFERENCES vorta_mat.unidade_medida,
  id_classificacao_fiscal  integer REFERENCES vorta_fis.classificacao_fiscal,
  tipo_item                varchar(2),
  codigo_ex_ipi            varchar(3),
  codigo_lst               varchar(5),
  aliquota_icms_interno    numeric(7,4)
);
