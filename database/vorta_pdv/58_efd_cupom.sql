-- Coupons of the points of sale (only the link to the point of sale).
CREATE TABLE IF NOT EXISTS vorta_pdv.cupom (
  id_cupom        bigint PRIMARY KEY,
  sequencial_pdv  integer NOT NULL REFERENCES vorta_fin.pdv
);
