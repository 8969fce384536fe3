-- Materials, units and operation natures read by the EFD-Contribuições registers.
CREATE TABLE IF NOT EXISTS vorta_mat.unidade_medida (
  codigo_unidade_medida  varchar(10) PRIMARY KEY,
  descricao              varchar(100)
);
ALTER TABLE vorta_mat.unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE IF NOT EXISTS vorta_mat.material (
  codigo_material  integer PRIMARY KEY,
  nome             varchar(200)
);
ALTER TABLE vorta_mat.material
  ADD COLUMN IF NOT EXISTS nome                     varchar(200),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida    varchar(10),
  ADD COLUMN IF NOT EXISTS id_tipo_item_efd         integer,
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal  integer,
  ADD COLUMN IF NOT EXISTS id_genero_item           integer,
  ADD COLUMN IF NOT EXISTS codigo_ex_ipi            varchar(3),
  ADD COLUMN IF NOT EXISTS codigo_lst               varchar(10),
  ADD COLUMN IF NOT EXISTS aliquota_icms_interno    numeric(15,4);

CREATE TABLE IF NOT EXISTS vorta_mat.natureza_operacao (
  codigo_natureza_operacao  integer PRIMARY KEY,
  nome                      varchar(200)
);
ALTER TABLE vorta_mat.natureza_operacao ADD COLUMN IF NOT EXISTS nome varchar(200);
