-- Suite tables read by the EFD-Contribuições writer: the coupon an output note
-- was issued for, and the taxes of input documents (by the note's SEQUENCIAL_NOTA).
CREATE TABLE IF NOT EXISTS vorta_mat.nota_saida (
  id_nota_fiscal  bigint PRIMARY KEY REFERENCES vorta_nfe.nota_fiscal ON DELETE CASCADE,
  id_cupom        bigint REFERENCES vorta_pdv.cupom
);

CREATE TABLE IF NOT EXISTS vorta_mat.tributacao_entrada (
  sequencial_nota_entrada  bigint NOT NULL,
  codigo_tipo_imposto      integer NOT NULL,
  codigo_tipo_tributacao   smallint NOT NULL DEFAULT 1,
  imposto_creditado        numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tributacao_entrada_nota ON vorta_mat.tributacao_entrada (sequencial_nota_entrada);
