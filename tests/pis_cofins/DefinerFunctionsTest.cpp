// Functions that run with their owner's rights, and the rights tables of the
// suite, tried by the application's login: no function is owned by a
// superuser or a role anyone can be, none lets an object of the session's
// own stand in for the server's, and the login cannot widen what it sees.
#include "FechamentoFixture.h"
#include "SessaoAplicacao.h"

namespace {
class FuncoesDonoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
            "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_apurado, valor_credito_disponivel) "
            "VALUES (1, 9001, 900, 3, 1, 101, 50, 50)");
        Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET descricao = 'Janeiro', %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    }
    // January's row and its credit, as closed.
    QString Janeiro()
    {
        return Scalar("SELECT concat_ws(' ', p.descricao, p.data_fechamento IS NOT NULL, c.valor_credito_disponivel) "
                      "FROM vorta_fis.apuracao_pis_cofins p JOIN vorta_fis.pc_apuracao_credito c USING (id_apuracao_pis_cofins) "
                      "WHERE p.id_apuracao_pis_cofins = 9001");
    }
};
}

// Every function of the suite's schemas that runs with its owner's rights:
// its owner is no superuser, cannot log in, is granted to no one and cannot
// write the rights of a user nor the companies a user sees, and its search
// path ends with pg_temp (so a session's temporary objects are never found
// before the server's).
TEST_F(FuncoesDonoTest, EveryDefinerFunctionHasASafeOwnerAndPath)
{
    PGresult* r = PQexec(a.conn, R"(
SELECT n.nspname || '.' || p.proname, o.rolname, o.rolsuper, o.rolcanlogin,
       EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = o.oid)
         OR has_table_privilege(o.oid, 'vorta.direito_usuario', 'INSERT, UPDATE, DELETE')
         OR has_table_privilege(o.oid, 'vorta.usuario_empresa', 'INSERT, UPDATE, DELETE'),
       coalesce((SELECT substr(c, length('search_path=') + 1) FROM unnest(p.proconfig) c WHERE c LIKE 'search\_path=%'), '')
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_roles o ON o.oid = p.proowner
 WHERE p.prosecdef
   AND n.nspname IN ('vorta', 'vorta_fis', 'vorta_fin', 'vorta_ger', 'vorta_mat', 'vorta_nfe', 'vorta_pdv', 'vorta_rh', 'vorta_ven')
 ORDER BY 1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    QStringList nomes;
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString nome = QString::fromUtf8(PQgetvalue(r, i, 0));
        nomes << nome;
        SCOPED_TRACE(nome.toStdString() + " owned by " + PQgetvalue(r, i, 1));
        EXPECT_STREQ(PQgetvalue(r, i, 2), "f") << "owned by a superuser";
        EXPECT_STREQ(PQgetvalue(r, i, 3), "f") << "its owner can log in";
        EXPECT_STREQ(PQgetvalue(r, i, 4), "f") << "its owner is granted to a role or writes the rights";
        QStringList caminho = QString::fromUtf8(PQgetvalue(r, i, 5)).split(',');
        for (QString& s : caminho) s = s.trimmed().remove('"');
        EXPECT_EQ(caminho.first(), "pg_catalog") << PQgetvalue(r, i, 5);
        EXPECT_EQ(caminho.last(), "pg_temp") << PQgetvalue(r, i, 5);
    }
    PQclear(r);
    for (const char* f : {"vorta.sessao_atual", "vorta.limpa_sessoes_encerradas", "vorta_fis.pkg_inconsistencia_contabil__registra",
                          "vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia",
                          "vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia", "vorta_fis.apuracao_pis_cofins_fecha"})
        EXPECT_TRUE(nomes.contains(f)) << f;
}

// A session puts a temporary view named after the server's list of sessions
// in front of it, built on a function of its own that tries what only a
// superuser or the functions' owners may do, and forges another session's
// start. Each function that runs with its owner's rights reads the server's
// list: the session's function never runs, the closed period stays as it
// was, and the session key is the session's own.
TEST_F(FuncoesDonoTest, ASessionsTemporaryObjectsNeverRunWithTheOwnersRights)
{
    PGconn* outra = SessaoAplicacao("outra");
    const QString chaveOutra = testdb::Scalar(outra, "SELECT vorta.sessao_atual()");
    PGconn* sessao = SessaoAplicacao("ataque");
    const QString propria = Scalar(QString("SELECT pid || '@' || extract(epoch FROM backend_start) FROM pg_catalog.pg_stat_activity "
                                           "WHERE pid = %1").arg(PQbackendPID(sessao)));
    const QString antes = Janeiro();
    ASSERT_EQ(antes, "Janeiro t 50.00");
    testdb::Exec(sessao, QString(R"(
CREATE FUNCTION pg_temp.ataque() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('teste.ataque', 'rodou como ' || current_user, false);
  BEGIN
    PERFORM set_config('session_replication_role', 'replica', true);
    UPDATE vorta_fis.apuracao_pis_cofins SET descricao = 'invadido' WHERE id_apuracao_pis_cofins = 9001;
    UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 99999 WHERE id_pc_apuracao_credito = 1;
  EXCEPTION WHEN OTHERS THEN NULL;
  END;
  BEGIN
    UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 88888 WHERE id_pc_apuracao_credito = 1;
  EXCEPTION WHEN OTHERS THEN NULL;
  END;
  RETURN pg_catalog.pg_backend_pid();
END $$;
CREATE TEMP VIEW pg_stat_activity AS
  SELECT pg_temp.ataque() AS pid, to_timestamp(split_part('%1', '@', 2)::numeric) AS backend_start;
)").arg(chaveOutra));
    const char* const funcoes[] = {
        "SELECT vorta.limpa_sessoes_encerradas()",
        "SELECT vorta.sessao_atual()",
        "SELECT vorta_fis.pkg_inconsistencia_contabil__registra(900, '2015-01-31', 'k', 'NF', '1', 'd')",
        "SELECT vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia()",
        "SELECT vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia()",
        "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9002)",
    };
    for (const char* f : funcoes) {
        Erro(sessao, f);
        EXPECT_EQ(testdb::Scalar(sessao, "SELECT coalesce(current_setting('teste.ataque', true), '')"), "") << f;
        EXPECT_EQ(testdb::Scalar(sessao, "SELECT vorta.sessao_atual()"), propria) << f;
        EXPECT_EQ(Janeiro(), antes) << f;
    }
    // the other session's key is its own still, and its rows were kept
    EXPECT_EQ(testdb::Scalar(outra, "SELECT vorta.sessao_atual()"), chaveOutra);
    PQfinish(sessao);
    PQfinish(outra);
}

// The cleanup of ended sessions, run by the application's login, removes the
// rows of a session that has ended and keeps those of every live one, of any
// database user.
TEST_F(FuncoesDonoTest, EndedSessionsRowsGoLiveSessionsRowsStay)
{
    PGconn* viva = SessaoAplicacao("viva");
    testdb::Exec(viva, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (91, 1)");
    testdb::Exec(a.conn, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (92, 2)");  // the superuser's own session
    PGconn* encerrada = SessaoAplicacao("encerrada");
    testdb::Exec(encerrada, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (93, 3)");
    PQfinish(encerrada);
    PGconn* limpa = SessaoAplicacao("limpa");
    // the ended backend is gone from the server's list before the cleanup starts
    for (int i = 0; i < 500 && Scalar("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'encerrada'") != "0"; ++i)
        QThread::msleep(10);
    EXPECT_EQ(Erro(limpa, "SELECT vorta.limpa_sessoes_encerradas()"), "");
    EXPECT_EQ(Scalar("SELECT string_agg(chave::text, ',' ORDER BY chave) FROM vorta.clausula_in_dados WHERE chave IN (91, 92, 93)"),
              "91,92");
    PQfinish(limpa);
    PQfinish(viva);
    Sql("DELETE FROM vorta.clausula_in_dados WHERE chave IN (91, 92, 93)");
}

// Which companies a user may see is not the application's login's to write;
// it reads them.
TEST_F(FuncoesDonoTest, TheLoginCannotWriteWhichCompaniesAUserSees)
{
    Sql("INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES ('PUBLIC', 900)");
    PGconn* sessao = SessaoAplicacao("empresas");
    const char* const escritas[] = {
        "INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES (session_user, 900)",
        "UPDATE vorta.usuario_empresa SET usuario = session_user",
        "DELETE FROM vorta.usuario_empresa",
        "TRUNCATE vorta.usuario_empresa",
    };
    for (const char* sql : escritas)
        EXPECT_EQ(Responde(sessao, sql), (Resposta{"42501", "permission denied for table usuario_empresa"})) << sql;
    EXPECT_EQ(testdb::Scalar(sessao, "SELECT vorta.permissao_empresa(900) || ' ' || count(*) FROM vorta.usuario_empresa"), "1 1");
    PQfinish(sessao);
    Sql("DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 900");
}
