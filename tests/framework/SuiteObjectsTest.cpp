// The suite's server objects the framework relies on, and the handler guard.
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "ui/Guard.h"

#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <libpq-fe.h>
#include <sys/stat.h>

TEST(SuiteObjects, RightsAreReadPerDatabaseUserAndProgram)
{
    PGconn* tarvelo = testdb::Connect("Tarvelo");
    PGconn* other = testdb::Connect("Tarvelo_2");
    testdb::Exec(tarvelo, "INSERT INTO vorta.direito_usuario (usuario, programa, no_insert, no_update, no_delete) "
                          "VALUES (session_user, 'TARVELO', 1, 0, 1)");
    const QString rights = "select coalesce(vorta.pkg_vorta__get_no_insert(), 0) || '/' || coalesce(vorta.pkg_vorta__get_no_update(), 0)"
                           " || '/' || coalesce(vorta.pkg_vorta__get_no_delete(), 0)";
    EXPECT_EQ(testdb::Scalar(tarvelo, rights), "1/0/1");
    EXPECT_EQ(testdb::Scalar(other, rights), "0/0/0") << "another program keeps every right";
    PQfinish(tarvelo);
    PQfinish(other);
}

// The module's own login switches to the application role (SET ROLE
// vorta_user): the session's key, and so its private lists, stay the same
// after the switch, and rows that an ended session with the same process id
// left are never read as this session's.
TEST(SuiteObjects, SessionListsStayPrivateAcrossTheRoleSwitch)
{
    PGconn* admin = testdb::Connect();
    PGconn* modulo = PQconnectdb((testdb::ConnInfo() + " user=vorta$admin application_name=Tarvelo").toUtf8().constData());
    ASSERT_EQ(PQstatus(modulo), CONNECTION_OK) << PQerrorMessage(modulo);
    const QString pid = QString::number(PQbackendPID(modulo));
    testdb::Exec(admin, QString("INSERT INTO vorta.clausula_in_dados (sessao, chave, numero) VALUES ('%1@', 77, 100);"
                                "INSERT INTO vorta.vorta_session_dados (sessao, name, c_value, n_value) VALUES ('%1@', '*BDE*X', 'velho', 1)")
                            .arg(pid));
    testdb::Exec(modulo, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (77, 1);"
                         "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ('*BDE*X', 'novo', 1)");
    const QString antes = testdb::Scalar(modulo, "select vorta.sessao_atual()");
    EXPECT_TRUE(antes.startsWith(pid + "@") && antes.size() > pid.size() + 1) << antes.toStdString();

    testdb::Exec(modulo, "SET ROLE vorta_user");
    ASSERT_EQ(testdb::Scalar(modulo, "select current_user"), "vorta_user");
    EXPECT_EQ(testdb::Scalar(modulo, "select vorta.sessao_atual()"), antes);
    testdb::Exec(modulo, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (77, 2)");
    EXPECT_EQ(testdb::Scalar(modulo, "select string_agg(numero::text, ',' order by numero) from vorta.clausula_in where chave = 77"), "1,2");
    EXPECT_EQ(testdb::Scalar(modulo, "select string_agg(c_value, ',') from vorta.vorta_session"), "novo");

    // the role reaches the lists through their views only, and cannot write the rights that restrict it
    const char* proibidos[] = {
        "select count(*) from vorta.clausula_in_dados",
        "select count(*) from vorta.vorta_session_dados",
        "delete from vorta_fis.inconsistencia_contabil_dados",
        "select count(*) from vorta_fis.efd_arquivo_parte_dados",
        "insert into vorta.direito_usuario (usuario, programa) values (session_user, 'OUTRO')",
        "update vorta.direito_usuario set no_insert = 0",
        "delete from vorta.direito_usuario",
    };
    for (const char* sql : proibidos) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(modulo, sql), PQclear);
        EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "42501") << sql;
    }
    // what the role does use still works through the suite's functions and views
    testdb::Exec(modulo, "SELECT vorta_fis.pkg_inconsistencia_contabil__registra(1, '2015-03-17', 'k', 'NF', '1', 'd');"
                         "SELECT vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia();"
                         "DELETE FROM vorta_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(testdb::Scalar(modulo, "select coalesce(vorta.pkg_vorta__get_no_insert(), 0)"), "0");
    PQfinish(modulo);
    testdb::Exec(admin, "DELETE FROM vorta.clausula_in_dados WHERE chave = 77; DELETE FROM vorta.vorta_session_dados");
    PQfinish(admin);
}

// The private cluster trusts every local connection: its socket folder is
// reachable by the cluster's owner only.
TEST(SuiteObjects, PrivateClusterSocketIsTheOwnersOnly)
{
    PGconn* c = testdb::Connect();
    const QString host = QString::fromUtf8(PQhost(c));
    PQfinish(c);
    if (!host.startsWith('/')) GTEST_SKIP() << "not a private cluster on a Unix socket";
    struct stat pasta {};
    ASSERT_EQ(stat(host.toLocal8Bit().constData(), &pasta), 0) << host.toStdString();
    EXPECT_EQ(pasta.st_mode & 0077, 0u) << std::oct << (pasta.st_mode & 0777);
}

TEST(SuiteObjects, ErrorTextsByConstraintName)
{
    PGconn* c = testdb::Connect();
    testdb::Exec(c, "INSERT INTO vorta.erro_mensagem VALUES ('fk_periodo_empresa', 'Empresa não cadastrada.'), ('fk_periodo', 'Outra.')");
    const struct { const char* raw; const char* text; } cases[] = {
        {"insert or update on table \"x\" violates foreign key constraint \"fk_periodo_empresa\"", "Empresa não cadastrada."},
        {"violates foreign key constraint \"FK_PERIODO\"", "Outra."},
        {"ORA-02291: integrity constraint (VORTA_FIS.FK_PERIODO_EMPRESA) violated", "Empresa não cadastrada."},
        {"some other failure", "some other failure"},
    };
    for (const auto& k : cases) {
        PGresult* r = PQexecParams(c, "select vorta.pkg_erro__mensagem_erro($1)", 1, nullptr, &k.raw, nullptr, nullptr, 0);
        EXPECT_STREQ(PQgetvalue(r, 0, 0), k.text) << k.raw;
        PQclear(r);
    }
    PQfinish(c);
}

TEST(SuiteObjects, AccountingInconsistenciesArePrivateAndPublishedByGrava)
{
    PGconn* mine = testdb::Connect();
    PGconn* other = testdb::Connect();
    testdb::Exec(mine, "SELECT vorta_fis.pkg_inconsistencia_contabil__registra(1, '2015-03-17', 'k', 'NF', '123', 'Conta sem centro de custo')");
    EXPECT_EQ(testdb::Scalar(mine, "select count(*) from vorta_fis.inconsistencia_contabilizacao"), "0");
    testdb::Exec(mine, "SELECT vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    testdb::Exec(mine, "SELECT vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia()");
    EXPECT_EQ(testdb::Scalar(mine, "select descricao_erro from vorta_fis.inconsistencia_contabilizacao"), "Conta sem centro de custo");
    EXPECT_EQ(testdb::Scalar(other, "select count(*) from vorta_fis.inconsistencia_contabilizacao"), "0");
    testdb::Exec(other, "DELETE FROM vorta_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(testdb::Scalar(mine, "select count(*) from vorta_fis.inconsistencia_contabilizacao"), "1");
    testdb::Exec(mine, "DELETE FROM vorta_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(testdb::Scalar(mine, "select count(*) from vorta_fis.inconsistencia_contabilizacao"), "0");
    PQfinish(mine);
    PQfinish(other);
}

TEST(SuiteObjects, ServerTimeIsTheStatementsTimeInsideATransaction)
{
    AttachedDatabase a;
    a.db->StartTransaction();
    const QDateTime first = ObtemDataServidor();
    QThread::msleep(1100);
    const QDateTime second = ObtemDataServidor();
    a.db->Rollback();
    EXPECT_GE(first.secsTo(second), 1);
}

TEST(HandlerGuard, ErrorsGoToTheModuleHandlerAndAbortIsSilent)
{
    QStringList handled;
    SetExceptionHandler([&](const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    Guarded([] { throw Exception("Falhou."); });
    Guarded([] { Abort(); });
    Guarded([] { throw std::runtime_error("raw"); });
    EXPECT_EQ(handled, (QStringList{"Falhou.", "raw"}));

    // without a handler, or when the handler itself fails, a plain error box shows the text
    ScriptedMessages messages;
    SetExceptionHandler([](const std::exception&) { throw std::runtime_error("handler broke"); });
    Guarded([] { throw Exception("Primeiro erro."); });
    SetExceptionHandler(nullptr);
    Guarded([] { throw Exception("Segundo erro."); });
    Guarded([] { Abort(); });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Primeiro erro.");
    EXPECT_EQ(messages.shown[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(messages.shown[1].text, "Segundo erro.");
}
