-- What the owner of the session functions (vorta_sessao) may do: read and
-- delete the rows of the session-private lists (limpa_sessoes_encerradas) and
-- write the pending accounting inconsistencies of the calling session. The
-- backends' start times come from its membership of pg_read_all_stats.
GRANT USAGE ON SCHEMA vorta, vorta_fis TO vorta_sessao;
GRANT SELECT, DELETE ON vorta.vorta_session_dados, vorta.clausula_in_dados,
  vorta_fis.efd_arquivo_parte_dados, vorta_fis.efd_nota_credito_dados TO vorta_sessao;
GRANT SELECT, INSERT, UPDATE, DELETE ON vorta_fis.inconsistencia_contabil_dados TO vorta_sessao;
