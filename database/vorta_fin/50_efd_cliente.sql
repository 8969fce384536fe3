-- Customer data read by the EFD-Contribuições participant register (SUFRAMA).
CREATE TABLE IF NOT EXISTS vorta_fin.cliente (
  id_entidade  integer PRIMARY KEY REFERENCES vorta_ven.entidade,
  suframa      varchar(20)
);
