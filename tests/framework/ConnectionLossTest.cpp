// A connection whose server session ends in the middle of an operation (as an
// administrator's pg_terminate_backend or a restarted server ends it): the user
// is told in Portuguese that nothing was saved, the client library's text goes
// to the technical details, and the next operation works on a new session with
// the old one's role, date style and company, on the same PGconn.
#include "FormTestSupport.h"
#include "ModuleFrame.h"
#include "TestDatabase.h"

#include "DataModule_Library.h"
#include "U_Erro.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/Guard.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace {
const QString kNaoGravada = "A conexão com o banco de dados foi perdida e a operação não foi gravada. "
                            "A conexão será refeita na próxima operação: tente novamente.";
const QString kTextoDoServidor = "terminating connection due to administrator command";

// The server side: a session whose process id is marked ends itself when it
// changes a row of conta_perda (on update, or at commit for conta_perda_commit).
void CriaGatilhos(PGconn* admin)
{
    testdb::Exec(admin, R"(
        DROP TABLE IF EXISTS sessao_condenada, conta_perda, conta_perda_commit;
        CREATE TABLE sessao_condenada (pid integer);
        CREATE TABLE conta_perda (id integer PRIMARY KEY, valor numeric);
        CREATE TABLE conta_perda_commit (id integer PRIMARY KEY);
        GRANT ALL ON conta_perda, conta_perda_commit TO vorta_user;
        CREATE OR REPLACE FUNCTION encerra_sessao_condenada() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER AS $$
        BEGIN
          IF EXISTS (SELECT 1 FROM sessao_condenada WHERE pid = pg_backend_pid()) THEN
            PERFORM pg_terminate_backend(pg_backend_pid());
            PERFORM pg_sleep(30);  -- the termination ends the session before this ends
          END IF;
          RETURN NEW;
        END $$;
        CREATE TRIGGER conta_perda_encerra BEFORE UPDATE ON conta_perda
          FOR EACH ROW EXECUTE FUNCTION encerra_sessao_condenada();
        CREATE CONSTRAINT TRIGGER conta_perda_commit_encerra AFTER INSERT ON conta_perda_commit
          DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION encerra_sessao_condenada();
    )");
}

void Executa(const QString& sql)
{
    Query q;
    q.SQL = QStringList{sql};
    q.ExecSQL();
}

// An operation that writes a row and then changes it, in one transaction.
void GravaConta(Database& db, int id)
{
    Transacao t(db);
    Executa(QStringLiteral("INSERT INTO conta_perda VALUES (%1, 10)").arg(id));
    Executa(QStringLiteral("UPDATE conta_perda SET valor = 20 WHERE id = %1").arg(id));
    t.Commit();
}

// The session state a module relies on, as the session reports it.
QString EstadoSessao(PGconn* conn)
{
    return testdb::Scalar(conn, "SELECT current_user || ' | ' || coalesce(vorta.pkg_vorta__get_empresa()::text, '-') "
                                "|| ' | ' || current_setting('DateStyle')");
}

// The session of conn ends itself at its next change of conta_perda.
void CondenaSessao(PGconn* admin, PGconn* conn)
{
    testdb::Exec(admin, QStringLiteral("INSERT INTO sessao_condenada VALUES (%1)").arg(PQbackendPID(conn)));
}

// How the session goes: while the operation runs, or before it starts (the
// server restarted, or an administrator ended the idle session).
struct Perda {
    const char* nome;
    void (*perde)(PGconn* admin, PGconn* conn);
};

const Perda kPerdas[] = {
    {"while the operation runs", CondenaSessao},
    {"between two operations", [](PGconn* admin, PGconn* conn) {
         // waits (up to 10 s) until the backend has gone
         ASSERT_EQ(testdb::Scalar(admin, QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(PQbackendPID(conn))), "t");
     }},
};

class ConnectionLossTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = testdb::Connect("admin");
        CriaGatilhos(admin);
    }
    void TearDown() override { PQfinish(admin); }
    void Condena(PGconn* conn) { CondenaSessao(admin, conn); }
    QString Contas() { return testdb::Scalar(admin, "SELECT coalesce(string_agg(id || '=' || valor, ','), '-') FROM conta_perda"); }

    PGconn* admin = nullptr;
};

// The two ways the database component holds its session.
struct Conexao {
    const char* nome;
    // Connects db with the role, the date style and company 77 set; returns the handle.
    std::function<PGconn*(Database& db, PGconn*& owned)> conecta;
};

const Conexao kConexoes[] = {
    {"the host's connection, attached", [](Database& db, PGconn*& owned) {
         owned = testdb::Connect();
         testdb::Exec(owned, "SET ROLE vorta_user; SET DateStyle = 'ISO, DMY'; SELECT vorta.pkg_vorta__set_empresa(77)");
         db.AttachHandle(owned);
         return owned;
     }},
    {"its own login", [](Database& db, PGconn*&) {
         db.Params() = QStringList{"SERVER NAME=" + testdb::ConnInfo()};
         db.AfterConnect = [](Database&) {
             Executa("SET ROLE vorta_user");
             Executa("SELECT vorta.set_nls_parameters()");
             Executa("SELECT vorta.pkg_vorta__set_empresa(77)");
         };
         db.Open();
         return db.Handle();
     }},
};
}

TEST_F(ConnectionLossTest, TheLostOperationIsNotSavedAndItsRetryRunsOnTheSameHandleWithTheSessionAsItWas)
{
    for (const Conexao& c : kConexoes) for (const Perda& perda : kPerdas) {
        SCOPED_TRACE(std::string(c.nome) + ", lost " + perda.nome);
        testdb::Exec(admin, "TRUNCATE conta_perda");
        PGconn* owned = nullptr;
        {
            Database db(QStringLiteral("Data_Base"));
            PGconn* conn = c.conecta(db, owned);
            const int pidAntes = PQbackendPID(conn);
            perda.perde(admin, conn);
            try {
                GravaConta(db, 1);
                ADD_FAILURE() << "the operation went through";
            } catch (const EConexaoPerdida& e) {
                EXPECT_EQ(e.Message(), kNaoGravada);
                EXPECT_TRUE(e.Technical().contains(kTextoDoServidor)) << e.Technical().toStdString();
            }
            EXPECT_EQ(Contas(), "-");

            GravaConta(db, 1);  // the retry, in the same run
            EXPECT_EQ(Contas(), "1=20");
            EXPECT_EQ(db.Handle(), conn);
            EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
            EXPECT_NE(PQbackendPID(conn), pidAntes);
            EXPECT_EQ(EstadoSessao(conn), "vorta_user | 77 | ISO, DMY");
        }
        if (owned) PQfinish(owned);
    }
}

TEST_F(ConnectionLossTest, ATransactionLostWithItsSessionRefusesEveryFurtherStatementAndItsCommit)
{
    AttachedDatabase a;
    Condena(a.conn);
    {
        Transacao t(*a.db);
        Executa("INSERT INTO conta_perda VALUES (1, 10)");
        EXPECT_THROW(Executa("UPDATE conta_perda SET valor = 20 WHERE id = 1"), EConexaoPerdida);
        // a caller that goes on must not write the rest in a new session
        EXPECT_THROW(Executa("INSERT INTO conta_perda VALUES (2, 10)"), EConexaoPerdida);
        try {
            t.Commit();
            ADD_FAILURE() << "the commit went through";
        } catch (const EConexaoPerdida& e) {
            EXPECT_EQ(e.Message(), kNaoGravada);
        }
    }
    EXPECT_EQ(Contas(), "-");
    Executa("INSERT INTO conta_perda VALUES (3, 30)");
    EXPECT_EQ(Contas(), "3=30");
}

TEST_F(ConnectionLossTest, ACommitWhoseAnswerIsLostSaysThatWhetherItWasSavedIsNotKnown)
{
    AttachedDatabase a;
    Condena(a.conn);
    Transacao t(*a.db);
    Executa("INSERT INTO conta_perda_commit VALUES (1)");
    try {
        t.Commit();
        ADD_FAILURE() << "the commit went through";
    } catch (const EConexaoPerdida& e) {
        EXPECT_TRUE(e.Message().contains("não é possível saber se ela foi gravada")) << e.Message().toStdString();
        EXPECT_TRUE(e.Technical().contains(kTextoDoServidor)) << e.Technical().toStdString();
    }
    EXPECT_EQ(testdb::Scalar(admin, "SELECT count(*) FROM conta_perda_commit"), "0");
}

TEST_F(ConnectionLossTest, AGridsCursorLostWithItsSessionSaysSoOnceAndKeepsTheRowsRead)
{
    AttachedDatabase a;
    testdb::Exec(admin, "INSERT INTO conta_perda SELECT g, g FROM generate_series(1, 100) g");
    Query grade;
    grade.SQL = {"SELECT id FROM conta_perda ORDER BY id"};
    grade.FetchOnDemand = true;
    grade.FetchSize = 30;
    grade.Open();
    ASSERT_EQ(grade.FetchMore(), 30);  // 60 rows read

    Condena(a.conn);
    EXPECT_THROW(GravaConta(*a.db, 500), EConexaoPerdida);
    Executa("SELECT 1");  // the next operation connects again

    EXPECT_THROW(grade.FetchMore(), EConexaoPerdida);
    EXPECT_TRUE(grade.AllFetched());
    EXPECT_EQ(grade.FetchMore(), 0);  // said once: a grid scrolling on is not told again
    grade.Close();
    grade.Open();
    grade.FetchAll();
    EXPECT_EQ(grade.RecordCount(), 100);
}

// A query read ahead whose session ends while its next batch is on its way
// (the server still working on it): reading on tells of the lost connection as
// any query does, once, whether the query itself meets the loss or the end of
// its transaction does and a statement has run on a new session meanwhile.
TEST_F(ConnectionLossTest, AQueryReadAheadLostWithItsSessionSaysSoOnce)
{
    for (const bool leDepois : {false, true}) {
        SCOPED_TRACE(leDepois ? "the loss seen by the next operation" : "the loss seen by the query");
        AttachedDatabase a;
        const int pidAntes = PQbackendPID(a.conn);
        {
            auto t = std::make_unique<Transacao>(*a.db);
            Query q;
            q.UniDirectional = true;
            q.FetchSize = 50;
            // the second batch keeps the server busy until its session ends
            q.SQL = {"SELECT g, pg_sleep(CASE WHEN g = 60 THEN 30 ELSE 0 END) FROM generate_series(1, 200) g"};
            q.Open();
            ASSERT_EQ(q.Fields(0).AsInteger(), 1);
            ASSERT_EQ(testdb::Scalar(admin, QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pidAntes)), "t");
            if (leDepois) {
                // the transaction's owner gives up while the batch is on its
                // way; the next operation connects again and gets its own answer
                t.reset();
                Query outra;
                outra.SQL = {"SELECT pg_backend_pid(), 7"};
                outra.Open();
                EXPECT_NE(outra.Fields(0).AsInteger(), pidAntes);
                EXPECT_EQ(outra.Fields(1).AsInteger(), 7);
            }
            int lidas = 0;
            try {
                for (; !q.Eof(); q.Next()) ++lidas;
                ADD_FAILURE() << "every row was read";
            } catch (const EConexaoPerdida& e) {
                EXPECT_EQ(e.Message(), kNaoGravada);
            }
            EXPECT_EQ(lidas, 50);
            // said once: reading on finds the end
            EXPECT_NO_THROW(q.Next());
            EXPECT_TRUE(q.Eof());
            EXPECT_NO_THROW(q.Close());
        }
        // nothing of the old session is left for the next statement
        Executa("INSERT INTO conta_perda VALUES (1, 10)");
        EXPECT_EQ(Contas(), "1=10");
        testdb::Exec(admin, "TRUNCATE conta_perda");
    }
}

// Through the module: the error screen shows the Portuguese text and keeps the
// client library's for "Copiar informações técnicas"; the retry shows nothing.
TEST_F(ConnectionLossTest, TheErrorScreenShowsThatTheOperationWasNotSavedAndTheRetrySucceeds)
{
    CriaFormulariosGlobais();
    if (!DataModule_Library) DataModule_Library = new TDataModule_Library(ModuleApplication());
    PGconn* conn = testdb::Connect();
    DBSync(nullptr, conn, nullptr);
    DataModule_Library->SetEmpresa(5);  // the new session must get the company chosen last
    Condena(conn);
    int mostradas = 0;
    const auto opera = [&] {
        WhileOpen(F_Erro, [&] {
            if (!F_Erro->isVisible()) return;
            ++mostradas;
            F_Erro->SpeedButton1->click();
        });
        Guarded([] { GravaConta(*DataModule_Library->Database1, 1); });
        QCoreApplication::processEvents();
    };
    opera();
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), kNaoGravada);
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(kTextoDoServidor)) << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(Contas(), "-");

    mostradas = 0;
    opera();
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(Contas(), "1=20");
    EXPECT_EQ(testdb::Scalar(conn, "SELECT vorta.pkg_vorta__get_empresa()"), "5");
    LibExit();
    PQfinish(conn);
}
