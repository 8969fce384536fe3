-- The deletion record of a period is written by the trigger of its detail
-- tables only (vorta_fis/35_exclusao_detalhe.sql): no session may run it or
-- attach it to a table of its own.
REVOKE EXECUTE ON FUNCTION vorta_fis.apuracao_pis_cofins_registra_exclusao() FROM PUBLIC, vorta_user;
