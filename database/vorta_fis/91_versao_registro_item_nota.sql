-- The document items whose review mark the assessment's notes pages save
-- (with the presumed-credit flag read with them, on the entry notes) carry a
-- version too (vorta.versao_registro): a mark saved over another user's change
-- to the item is refused instead of writing the older copy back.
ALTER TABLE vorta_nfe.item_nota ADD COLUMN IF NOT EXISTS versao_registro integer NOT NULL DEFAULT 0;
DROP TRIGGER IF EXISTS item_nota_versao_registro ON vorta_nfe.item_nota;
CREATE TRIGGER item_nota_versao_registro BEFORE UPDATE ON vorta_nfe.item_nota
  FOR EACH ROW EXECUTE FUNCTION vorta.versao_registro();
