-- Points of sale (fiscal printers and CF-e SAT equipment), as the EFD-Contribuições
-- writer reads them: the series their coupons carry and the equipment data.
CREATE TABLE IF NOT EXISTS vorta_fin.pdv (
  sequencial_pdv                integer PRIMARY KEY,
  codigo_empresa                integer REFERENCES vorta_fis.empresa,
  codigo_pdv                    varchar(10),
  serie_nota                    varchar(3),
  modelo                        varchar(40),
  numero_serie                  varchar(40),
  id_modelo_documento_efd       integer REFERENCES vorta_fis.modelo_documento_efd,
  sat_numero_serie_equipamento  varchar(20)
);
