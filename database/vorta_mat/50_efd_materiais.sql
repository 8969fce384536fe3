-- Material columns read by the EFD-Contribuições item register (0200): the EFD
-- item type and the genre (vorta_fis.tipo_item_efd, vorta_fis.genero_item).
ALTER TABLE vorta_mat.material
  ADD COLUMN IF NOT EXISTS id_tipo_item_efd  integer REFERENCES vorta_fis.tipo_item_efd,
  ADD COLUMN IF NOT EXISTS id_genero_item    integer REFERENCES vorta_fis.genero_item;
