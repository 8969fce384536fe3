-- The rows the parameters editor's grids write at once carry a version too
-- (vorta.versao_registro, beside): the register 1400 categories, the reversal
-- items and the materials excepted from a reversal category, and the ledger
-- accounts of a DIEF expense or stock code. Their updates and deletes name the
-- version they were read with, so a row another user changed or deleted
-- meanwhile is not written over nor deleted on the strength of its key alone.
-- So do the document items whose review mark the assessment's notes pages save
-- (with the presumed-credit flag read with them, on the entry notes).
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['parametro_dipam',
                           'estorno_consumo_proprio', 'estorno_faturamento_efetivo', 'estorno_saidas_sem_retorno',
                           'estorno_proprio_material_esc', 'estorno_proprio_material_dev',
                           'estorno_material_escriturada', 'estorno_material_devolucao',
                           'despesas_contas_dief', 'estoque_contas_dief'] LOOP
    EXECUTE format('ALTER TABLE vorta_fis.%I ADD COLUMN IF NOT EXISTS versao_registro integer NOT NULL DEFAULT 0', t);
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_versao_registro', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta.versao_registro()', t || '_versao_registro', t);
  END LOOP;
END $$;

ALTER TABLE vorta_nfe.item_nota ADD COLUMN IF NOT EXISTS versao_registro integer NOT NULL DEFAULT 0;
DROP TRIGGER IF EXISTS item_nota_versao_registro ON vorta_nfe.item_nota;
CREATE TRIGGER item_nota_versao_registro BEFORE UPDATE ON vorta_nfe.item_nota
  FOR EACH ROW EXECUTE FUNCTION vorta.versao_registro();
