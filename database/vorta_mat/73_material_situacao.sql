-- What the reversal exceptions read of a material: its situation (D: in use),
-- group and family.
ALTER TABLE vorta_mat.material ADD COLUMN IF NOT EXISTS situacao char(1) NOT NULL DEFAULT 'D';
ALTER TABLE vorta_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo integer;
ALTER TABLE vorta_mat.material ADD COLUMN IF NOT EXISTS codigo_familia integer;
