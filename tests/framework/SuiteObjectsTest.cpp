// The suite's server objects the framework relies on, and the handler guard.
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "ui/Guard.h"

#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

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
