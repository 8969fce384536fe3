-- Partner columns read by the EFD-Contribuições accountant register (0100).
ALTER TABLE vorta_ven.entidade ADD COLUMN IF NOT EXISTS fax varchar(20);
CREATE INDEX IF NOT EXISTS produto_material ON vorta_ven.produto (codigo_material);
