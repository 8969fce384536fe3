-- The uses of a credit and the scope of a company, as a closed period saw them.

-- Who created a use of a credit and when, and who last changed it, are the
-- database user's and the server's time, as for the detail rows of a period,
-- whatever the statement sends.
DROP TRIGGER IF EXISTS pc_utilizacao_credito_carimbo ON vorta_fis.pc_utilizacao_credito;
CREATE TRIGGER pc_utilizacao_credito_carimbo BEFORE INSERT OR UPDATE ON vorta_fis.pc_utilizacao_credito
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.detalhe_carimbo('sem_periodo');

-- The scope of a company (itself and its branches that are not affiliates)
-- is what the run, the closing summary, the file and the guards of its
-- periods read; it has no dates, so a change of it reaches every closed
-- period of the company. A change of vorta_fis.filial that puts a company
-- into a scope or takes one out of it is refused while the head company has
-- a closed period. The head's periods are locked shared meanwhile: a close
-- waits for the change, and a change that waited for a close sees the
-- period closed.
CREATE OR REPLACE FUNCTION vorta_fis.trava_escopo_aberto(p_empresa integer, p_filial integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_fechados bigint;
BEGIN
  -- a run or close of the head's periods, even ones created meanwhile, waits for this change,
  -- which waits for a use of the branch's credits being written (vorta_fis.trava_escopo_uso)
  PERFORM vorta_fis.trava_empresas_escrita(ARRAY[p_empresa]);
  PERFORM pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('vorta_fis.apuracao_pis_cofins_empresa'), p_filial);
  -- every row is read (and so locked), not just up to the first closed one
  SELECT count(*) FILTER (WHERE x.data_fechamento IS NOT NULL) INTO v_fechados
    FROM (SELECT p.data_fechamento FROM vorta_fis.apuracao_pis_cofins p
           WHERE p.codigo_empresa = p_empresa
           ORDER BY p.id_apuracao_pis_cofins
             FOR SHARE) x;
  IF v_fechados > 0 THEN
    RAISE EXCEPTION 'Não é possível incluir ou retirar a filial % da empresa % pois a empresa possui períodos de apuração de PIS/COFINS fechados!',
      p_filial, p_empresa USING ERRCODE = 'P0001';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION vorta_fis.filial_escopo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE'
     AND (NEW.codigo_empresa, NEW.codigo_empresa_filial, NEW.coligada)
         IS NOT DISTINCT FROM (OLD.codigo_empresa, OLD.codigo_empresa_filial, OLD.coligada) THEN
    RETURN NEW;  -- the active flag is no part of the scope
  END IF;
  IF TG_OP <> 'INSERT' AND OLD.coligada = 0 THEN
    PERFORM vorta_fis.trava_escopo_aberto(OLD.codigo_empresa, OLD.codigo_empresa_filial);
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  IF NEW.coligada = 0 THEN
    PERFORM vorta_fis.trava_escopo_aberto(NEW.codigo_empresa, NEW.codigo_empresa_filial);
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS filial_escopo ON vorta_fis.filial;
CREATE TRIGGER filial_escopo BEFORE INSERT OR UPDATE OR DELETE ON vorta_fis.filial
  FOR EACH ROW EXECUTE FUNCTION vorta_fis.filial_escopo();
