-- Rows that the screens edit in a form of their own carry a version, raised
-- by the database with every change. A screen's save sends the version its
-- copy was read with ("versao_registro = :OLD_VERSAO_REGISTRO"): when another
-- user changed the row meanwhile the versions differ and the save is refused,
-- nothing written, instead of silently undoing the other user's change. A
-- statement that leaves the column alone (a server routine, a plain session)
-- passes and raises it too. A screen's delete names the version it read in its
-- condition, so a row changed meanwhile is not found and not deleted.
CREATE OR REPLACE FUNCTION vorta.versao_registro() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.versao_registro IS DISTINCT FROM OLD.versao_registro THEN
    RAISE EXCEPTION 'O registro foi alterado por outro usuário. Feche e abra novamente.' USING ERRCODE = 'P0001';
  END IF;
  NEW.versao_registro := OLD.versao_registro + 1;
  RETURN NEW;
END $$;

-- The fiscal-books parameters row and the child rows its dialogs change, and
-- the detail rows of an assessment period that its entry dialogs change (the
-- period row has its own version, with the period's message). The trigger's
-- name sorts after the tables' other triggers (the audit stamps, the closed
-- period's refusal): they see the version the statement carried.
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['parametro_livros', 'parametro_nota_tecnica', 'parametros_despesas_dief',
                           'parametros_estoque_dief', 'estorno_categoria_escriturada', 'estorno_categoria_devolucao',
                           'estorno_benef_escriturada', 'estorno_benef_devolucao',
                           'pc_ajuste_contribuicao', 'pc_ajuste_contribuicao_bc', 'pc_ajuste_credito',
                           'pc_outras_contribuicoes', 'pc_outros_creditos', 'pc_aquisicao_bem', 'pc_depreciacao',
                           -- rows the parameters editor's grids write at once: the register 1400 categories,
                           -- the reversal items, the materials excepted from a reversal category and the
                           -- ledger accounts of a DIEF expense or stock code
                           'parametro_dipam', 'estorno_consumo_proprio', 'estorno_faturamento_efetivo',
                           'estorno_saidas_sem_retorno', 'estorno_proprio_material_esc', 'estorno_proprio_material_dev',
                           'estorno_material_escriturada', 'estorno_material_devolucao',
                           'despesas_contas_dief', 'estoque_contas_dief',
                           -- the uses of a credit: the credit-use page replaces a period's own
                           -- deductions only when they are still the ones it read, versions included
                           'pc_utilizacao_credito'] LOOP
    EXECUTE format('ALTER TABLE vorta_fis.%I ADD COLUMN IF NOT EXISTS versao_registro integer NOT NULL DEFAULT 0', t);
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON vorta_fis.%I', t || '_versao_registro', t);
    EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE ON vorta_fis.%I '
                   'FOR EACH ROW EXECUTE FUNCTION vorta.versao_registro()', t || '_versao_registro', t);
  END LOOP;
END $$;
