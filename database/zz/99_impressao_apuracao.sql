-- The fingerprint of a run's documents (vorta_fis/37_impressao_apuracao.sql)
-- is written by the run only, with its owner's rights.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta_fis.apuracao_pis_cofins_impressao,
  vorta_fis.apuracao_pis_cofins_impressao_item FROM vorta_user;
REVOKE EXECUTE ON FUNCTION vorta_fis.apuracao_pis_cofins_grava_impressao(integer) FROM PUBLIC, vorta_user;
