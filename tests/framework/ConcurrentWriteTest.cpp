// A write refused because another session changed the same rows at the same
// time (a serialization failure under repeatable read, a deadlock) reaches
// the user in Portuguese, saying that nothing was saved; the server's English
// text stays in the technical details.
#include "TestDatabase.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"

#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const QString kConflito = "Outro usuário alterou os mesmos dados ao mesmo tempo: a operação não foi gravada. "
                          "Tente novamente.";

void Executa(const QString& sql)
{
    Query q;
    q.SQL = QStringList{sql};
    q.ExecSQL();
}

// Whether backend `pid` comes to wait for a lock that backend `dono` holds
// (polled, at most 30 s).
bool EsperaBloqueio(PGconn* observador, int pid, int dono)
{
    const QString sql = QString("SELECT %1 = ANY(pg_blocking_pids(%2))").arg(dono).arg(pid);
    for (int i = 0; i < 1500; ++i) {
        if (testdb::Scalar(observador, sql) == "t") return true;
        QThread::msleep(20);
    }
    return false;
}

class EscritaConcorrenteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS conta_concorrente; "
                             "CREATE TABLE conta_concorrente (id integer PRIMARY KEY, valor numeric); "
                             "INSERT INTO conta_concorrente VALUES (1, 10), (2, 20)");
        outra = testdb::Connect("outra");
        observador = testdb::Connect("observador");
    }
    void TearDown() override
    {
        PQfinish(outra);
        PQfinish(observador);
    }
    QString Valores() { return testdb::Scalar(a.conn, "SELECT string_agg(valor::text, ' ' ORDER BY id) FROM conta_concorrente"); }
    // The error the write raises on the module's connection, inside its own transaction.
    template <class F>
    EDatabaseError Recusa(Database::Isolation isolamento, F escrita)
    {
        try {
            Transacao t(*a.db, isolamento);
            escrita();
            t.Commit();
        } catch (const EDatabaseError& e) {
            return e;
        }
        return EDatabaseError(QStringLiteral("(gravada)"));
    }

    AttachedDatabase a;
    PGconn* outra = nullptr;
    PGconn* observador = nullptr;
};
}

TEST_F(EscritaConcorrenteTest, ASerializationFailureIsToldInPortuguese)
{
    const EDatabaseError e = Recusa(Database::Isolation::RepeatableRead, [&] {
        Executa("UPDATE conta_concorrente SET valor = 21 WHERE id = 2");  // the snapshot is taken here
        testdb::Exec(outra, "UPDATE conta_concorrente SET valor = 11 WHERE id = 1");
        Executa("UPDATE conta_concorrente SET valor = 12 WHERE id = 1");
    });
    EXPECT_EQ(e.Message(), kConflito);
    EXPECT_EQ(e.SqlState(), "40001");
    EXPECT_TRUE(e.Technical().contains("could not serialize access")) << e.Technical().toStdString();
    EXPECT_EQ(Valores(), "11 20");
}

TEST_F(EscritaConcorrenteTest, ADeadlockIsToldInPortuguese)
{
    // this connection is the one the server picks to refuse
    testdb::Exec(a.conn, "SET deadlock_timeout = '10ms'");
    testdb::Exec(outra, "SET deadlock_timeout = '10min'");
    const EDatabaseError e = Recusa(Database::Isolation::ReadCommitted, [&] {
        Executa("UPDATE conta_concorrente SET valor = 11 WHERE id = 1");
        testdb::Exec(outra, "BEGIN; UPDATE conta_concorrente SET valor = 22 WHERE id = 2");
        ASSERT_EQ(PQsendQuery(outra, "UPDATE conta_concorrente SET valor = 13 WHERE id = 1"), 1);
        ASSERT_TRUE(EsperaBloqueio(observador, PQbackendPID(outra), PQbackendPID(a.conn)));
        Executa("UPDATE conta_concorrente SET valor = 21 WHERE id = 2");
    });
    testdb::Exec(a.conn, "RESET deadlock_timeout");
    EXPECT_EQ(e.Message(), kConflito);
    EXPECT_EQ(e.SqlState(), "40P01");
    EXPECT_TRUE(e.Technical().contains("deadlock detected")) << e.Technical().toStdString();
    while (PGresult* r = PQgetResult(outra)) PQclear(r);
    testdb::Exec(outra, "COMMIT");
    EXPECT_EQ(Valores(), "13 22");
}
