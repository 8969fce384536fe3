// Batches read ahead (CursorAdiantado) and the unidirectional queries that use
// them: rows in order whatever else the connection runs between batches, a
// failed batch raised and undone alone, the waits for the server counted.
#include "TestDatabase.h"

#include "core/Exception.h"
#include "db/CursorAdiantado.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <vector>

namespace {
class CursorAdiantadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "CREATE TEMP TABLE numero (n integer PRIMARY KEY, divisor integer NOT NULL DEFAULT 1)");
        testdb::Exec(a.conn, "INSERT INTO numero (n) SELECT g FROM generate_series(1, 1000) g");
    }

    // Every row of a unidirectional query, reading with FetchSize.
    static Query* Abre(Query& q, const char* sql, int fetchSize)
    {
        q.UniDirectional = true;
        q.FetchSize = fetchSize;
        q.SQL = {QString::fromLatin1(sql)};
        q.Open();
        return &q;
    }

    AttachedDatabase a;
};
}

// Two cursors read in turns, a statement between their batches: each batch
// asked for ahead is taken in by its own cursor, none is lost or mixed.
TEST_F(CursorAdiantadoTest, InterleavedReadersAndStatementsKeepEveryRowInOrder)
{
    Transacao t(*a.db, Database::Isolation::RepeatableRead);
    Query pares, impares;
    Abre(pares, "SELECT n FROM numero WHERE n % 2 = 0 ORDER BY n", 37);
    Abre(impares, "SELECT n FROM numero WHERE n % 2 = 1 ORDER BY n", 50);
    std::vector<int> lidos;
    int esperado = 0;
    while (!pares.Eof() || !impares.Eof()) {
        for (Query* q : {&impares, &pares}) {
            if (q->Eof()) continue;
            lidos.push_back(q->FieldByName("n").AsInteger());
            q->Next();
        }
        if (lidos.size() % 61 == 0) {
            // another statement while a batch is on its way
            Query outra;
            outra.SQL = {"SELECT count(*) FROM numero"};
            outra.Open();
            EXPECT_EQ(outra.Fields(0).AsInteger(), 1000);
        }
    }
    ASSERT_EQ(lidos.size(), 1000u);
    for (int n : lidos) EXPECT_EQ(n, ++esperado);
    t.Commit();
}

// A batch the server fails on (a division by zero past the first batch) is
// raised when it is read; the caller's transaction stays usable.
TEST_F(CursorAdiantadoTest, FailedBatchIsRaisedAndUndoneAlone)
{
    testdb::Exec(a.conn, "UPDATE numero SET divisor = 0 WHERE n = 700");
    Transacao t(*a.db);
    a.db->Execute("INSERT INTO numero (n) VALUES (5000)");
    Query q;
    Abre(q, "SELECT n / divisor AS r FROM numero WHERE n <= 1000 ORDER BY n", 100);
    int lidos = 0;
    EXPECT_THROW(
        {
            for (; !q.Eof(); q.Next()) ++lidos;
        },
        EDatabaseError);
    EXPECT_EQ(lidos, 600);
    q.Close();
    a.db->Execute("INSERT INTO numero (n) VALUES (5001)");
    t.Commit();
    EXPECT_EQ(testdb::Scalar(a.conn, "SELECT count(*) FROM numero WHERE n >= 5000"), "2");
}

// A query closed with a batch on its way, and the raw reader closed the same
// way: the connection goes on with the next statement.
TEST_F(CursorAdiantadoTest, ClosingWithABatchOnItsWayLeavesTheConnectionReady)
{
    Transacao t(*a.db);
    {
        Query q;
        Abre(q, "SELECT n FROM numero ORDER BY n", 10);
        EXPECT_EQ(q.FieldByName("n").AsInteger(), 1);
        q.Close();
    }
    {
        CursorAdiantado cursor(*a.db, "SELECT n FROM numero ORDER BY n DESC", {}, 400);
        const PgResultPtr primeiro = cursor.Proximo();
        ASSERT_EQ(PQntuples(primeiro.get()), 400);
        EXPECT_STREQ(PQgetvalue(primeiro.get(), 0, 0), "1000");
        cursor.Bombeia();
    }
    EXPECT_STREQ(PQgetvalue(a.db->Execute("SELECT count(*) FROM numero").get(), 0, 0), "1000");
    CursorAdiantado cursor(*a.db, "SELECT n FROM numero WHERE n <= 800 ORDER BY n", {}, 400);
    int total = 0;
    for (PgResultPtr lote = cursor.Proximo(); lote && PQntuples(lote.get()) > 0; lote = cursor.Proximo())
        total += PQntuples(lote.get());
    EXPECT_EQ(total, 800);
    cursor.Fecha();
    t.Commit();
}

TEST_F(CursorAdiantadoTest, NeedsATransaction)
{
    EXPECT_THROW(CursorAdiantado(*a.db, "SELECT 1", {}, 10), EDatabaseError);
}

// The time spent waiting for the server's answers is counted: a statement
// that sleeps on the server adds at least its sleep.
TEST_F(CursorAdiantadoTest, WaitsForTheServerAreCounted)
{
    Transacao t(*a.db);
    const qint64 antes = a.db->WaitNanoseconds();
    a.db->Execute("SELECT pg_sleep(0.05)");
    EXPECT_GE(a.db->WaitNanoseconds() - antes, 50'000'000);
    const qint64 meio = a.db->WaitNanoseconds();
    Query q;
    Abre(q, "SELECT n, pg_sleep(CASE WHEN n = 1 THEN 0.05 ELSE 0 END) FROM numero ORDER BY n", 500);
    for (; !q.Eof(); q.Next()) {}
    EXPECT_GE(a.db->WaitNanoseconds() - meio, 50'000'000);
    t.Commit();
}
