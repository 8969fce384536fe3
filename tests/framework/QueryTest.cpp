// The dataset layer against the private PostgreSQL.
#include "TestDatabase.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "core/ExactDecimal.h"
#include "db/Query.h"
#include "db/Transacao.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>

namespace {
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "CREATE TEMP TABLE item (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2), "
                             "data timestamp, grande bigint, foto bytea, CONSTRAINT ck_valor CHECK (valor >= 0))");
        testdb::Exec(a.conn, "INSERT INTO item VALUES (1, 'um', 1.50, '2015-03-17', 9000000000, NULL), "
                             "(2, 'dois', 2.25, '2016-02-29 10:11:12', NULL, '\\x0102'), (3, NULL, NULL, NULL, NULL, NULL)");
    }
    QString Count(const QString& where = "true") { return testdb::Scalar(a.conn, "select count(*) from item where " + where); }

    AttachedDatabase a;
};

void Editable(Query& q, UpdateSql& upd)
{
    q.SQL = {"SELECT id, nome, valor, data FROM item", "/* Clausula WHERE */", "ORDER BY id"};
    q.CachedUpdates = true;
    upd.ModifySQL = {"UPDATE item SET nome = :NOME, valor = :VALOR, data = :DATA WHERE id = :OLD_ID"};
    upd.InsertSQL = {"INSERT INTO item (id, nome, valor, data) VALUES (:ID, :NOME, :VALOR, :DATA)"};
    upd.DeleteSQL = {"DELETE FROM item WHERE id = :OLD_ID"};
    q.UpdateObject = &upd;
}
}

TEST_F(QueryTest, FieldsKeepTheirTypesAndAreFoundWithoutRegardToCase)
{
    Query q;
    q.SQL = {"SELECT id, nome, valor, data, grande, foto FROM item ORDER BY id"};
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("ID").DataType(), FieldType::Integer);
    EXPECT_EQ(q.FieldByName("Nome").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("valor").DataType(), FieldType::Float);
    EXPECT_EQ(q.FieldByName("DATA").DataType(), FieldType::DateTime);
    EXPECT_EQ(q.FieldByName("grande").DataType(), FieldType::LargeInt);
    EXPECT_EQ(q.FieldByName("foto").DataType(), FieldType::Blob);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "um");
    EXPECT_DOUBLE_EQ(q.FieldByName("valor").AsFloat(), 1.5);
    EXPECT_EQ(q.FieldByName("valor").AsString(), "1,5");
    EXPECT_EQ(q.FieldByName("data").AsDateTime(), QDateTime(QDate(2015, 3, 17), QTime(0, 0)));
    EXPECT_EQ(q.FieldByName("grande").AsLargeInt(), 9000000000LL);
    EXPECT_TRUE(q.FieldByName("foto").IsNull());
    q.Next();
    EXPECT_EQ(q.FieldByName("data").AsString(), "29/02/2016 10:11:12");
    EXPECT_EQ(q.FieldByName("foto").AsBytes(), QByteArray("\x01\x02", 2));
    q.Next();
    EXPECT_TRUE(q.FieldByName("nome").IsNull());
    EXPECT_EQ(q.FieldByName("nome").AsString(), "");
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FindField("nada"), nullptr);
    EXPECT_THROW(q.FieldByName("nada"), Exception);
    EXPECT_THROW(q.Fields(6), EListError);
}

TEST_F(QueryTest, OneValuePerParameterNameSentAsARealParameter)
{
    Query q;
    q.SQL = {"SELECT count(*) n FROM item WHERE (nome = :nome OR nome = :NOME || '') AND id >= :id AND id < :id + 2"};
    q.ParamByName("nome").SetAsString("um'; DROP TABLE item; --");
    q.ParamByName("id").SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 0);
    EXPECT_EQ(Count(), "3");
    q.Close();
    q.ParamByName("NOME").SetAsString("um");
    q.Open();
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 1);
    EXPECT_THROW(q.ParamByName("outro"), Exception);
}

TEST_F(QueryTest, AnUnboundParameterIsAnError)
{
    Query q;
    q.SQL = {"SELECT * FROM item WHERE id = :id"};
    EXPECT_THROW(q.Open(), Exception);
    q.ParamByName("id").Clear();
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(QueryTest, EmptyTextBindsAsNull)
{
    Query q;
    q.SQL = {"UPDATE item SET nome = :nome WHERE id = 1"};
    q.ParamByName("nome").SetAsString("");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(Count("nome IS NULL"), "2");
}

TEST_F(QueryTest, TypedParametersReachTheServerWithTheirTypes)
{
    Query q;
    q.SQL = {"SELECT pg_typeof(:i)::text ti, pg_typeof(:f)::text tf, pg_typeof(:d)::text td, :f + 0 soma, :d::date dia"};
    q.ParamByName("i").SetAsInteger(7);
    q.ParamByName("f").SetAsFloat(0.1);
    q.ParamByName("d").SetAsDateTime(QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)));
    q.Open();
    EXPECT_EQ(q.FieldByName("ti").AsString(), "integer");
    EXPECT_EQ(q.FieldByName("tf").AsString(), "numeric");
    EXPECT_EQ(q.FieldByName("td").AsString(), "timestamp without time zone");
    EXPECT_EQ(q.FieldByName("soma").AsString(), "0,1");
    EXPECT_EQ(q.FieldByName("dia").AsDateTime().date(), QDate(2016, 2, 29));
}

TEST_F(QueryTest, AFailedStatementLeavesTheTransactionUsable)
{
    Database& db = *a.db;
    db.StartTransaction();
    Query q;
    q.SQL = {"UPDATE item SET nome = 'novo' WHERE id = 1"};
    q.ExecSQL();
    q.SQL = {"UPDATE item SET valor = -1 WHERE id = 2"};
    try {
        q.ExecSQL();
        FAIL() << "the check constraint did not fire";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ConstraintName(), "ck_valor");
        EXPECT_EQ(e.SqlState(), "23514");
    }
    q.SQL = {"UPDATE item SET nome = 'outro' WHERE id = 3"};
    q.ExecSQL();
    db.Commit();
    EXPECT_EQ(Count("nome IN ('novo', 'outro')"), "2");
    EXPECT_EQ(Count("valor < 0"), "0");
}

// A copy sends its pieces in order; a failed one, refused by the server or
// ended by the sender, copies nothing and leaves the transaction usable.
TEST_F(QueryTest, CopyInSendsPiecesAndFailsAlone)
{
    Database& db = *a.db;
    const auto pecas = [](QStringList linhas) {
        return [linhas]() mutable { return linhas.isEmpty() ? QByteArray() : linhas.takeFirst().toUtf8(); };
    };
    db.StartTransaction();
    db.CopyIn("COPY item (id, nome) FROM STDIN", pecas({"10\tdez\n11\t", "onze\n", "12\tdo", "ze\n"}));
    EXPECT_THROW(db.CopyIn("COPY item (id, nome) FROM STDIN", pecas({"13\ttreze\n", "1\tum de novo\n"})),
                 EDatabaseError);
    EXPECT_THROW(db.CopyIn("COPY item (id, nome) FROM STDIN",
                           [n = 0]() mutable -> QByteArray {
                               if (n++ == 0) return "14\tquatorze\n";
                               throw Exception("leitura interrompida");
                           }),
                 Exception);
    EXPECT_THROW(db.CopyIn("COPY nao_existe FROM STDIN", pecas({})), EDatabaseError);
    Query q;
    q.SQL = {"UPDATE item SET nome = 'novo' WHERE id = 1"};
    q.ExecSQL();
    db.Commit();
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(id || '=' || nome, ',' order by id) from item where id >= 10"),
              "10=dez,11=onze,12=doze");
    EXPECT_EQ(Count("id IN (13, 14)"), "0");
    EXPECT_EQ(Count("nome = 'novo'"), "1");
}

TEST_F(QueryTest, RollbackUndoesEveryStatement)
{
    Database& db = *a.db;
    db.StartTransaction();
    Query q;
    q.SQL = {"DELETE FROM item"};
    q.ExecSQL();
    EXPECT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Count(), "3");
    EXPECT_THROW(db.Commit(), EDatabaseError);
}

// The one transaction object: it finishes only what it opened. Each case
// deletes row 1 inside a Transacao, alone or inside the caller's transaction,
// and ends it by commit, by rollback or by an error passing through it.
TEST_F(QueryTest, TransacaoFinishesOnlyWhatItOpened)
{
    enum class Fim { Commit, Rollback, Erro };
    const struct {
        bool chamadorAbriu;
        Fim fim;
        bool chamadorConfirma;
        const char* linha1Depois;  // count of row 1 in the end
    } casos[] = {
        {false, Fim::Commit, false, "0"},
        {false, Fim::Rollback, false, "1"},
        {false, Fim::Erro, false, "1"},
        // inside the caller's transaction: our commit keeps the work in it...
        {true, Fim::Commit, true, "0"},
        {true, Fim::Commit, false, "1"},
        // ...and our rollback undoes our work alone, the caller's stays
        {true, Fim::Rollback, true, "1"},
        {true, Fim::Erro, true, "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "chamador " << c.chamadorAbriu << " fim " << int(c.fim));
        testdb::Exec(a.conn, "DELETE FROM item; INSERT INTO item (id, nome) VALUES (1, 'um'), (2, 'dois')");
        Database& db = *a.db;
        Query apaga;
        apaga.SQL = {"DELETE FROM item WHERE id = :id"};
        if (c.chamadorAbriu) {
            db.StartTransaction();
            apaga.ParamByName("id").SetAsInteger(2);
            apaga.ExecSQL();  // the caller's own work
        }
        try {
            Transacao t(db);
            EXPECT_EQ(t.Propria(), !c.chamadorAbriu);
            apaga.ParamByName("id").SetAsInteger(1);
            apaga.ExecSQL();
            if (c.fim == Fim::Commit) t.Commit();
            if (c.fim == Fim::Rollback) t.Rollback();
            if (c.fim == Fim::Erro) throw Exception("falhou");
        } catch (const Exception&) {
        }
        EXPECT_EQ(db.InTransaction(), c.chamadorAbriu);
        if (c.chamadorAbriu) {
            if (c.chamadorConfirma) db.Commit();
            else db.Rollback();
            EXPECT_EQ(Count("id = 2"), c.chamadorConfirma ? "0" : "1");
        }
        EXPECT_EQ(Count("id = 1"), c.linha1Depois);
    }
}

TEST_F(QueryTest, CachedUpdatesAreAppliedInTheCallersTransaction)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.Open();
    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.FieldByName("nome").SetValue("UM");
    q.FieldByName("valor").SetValue("7,25");
    EXPECT_EQ(q.FieldByName("nome").OldValue().toString(), "um");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("id").SetValue(10);
    q.FieldByName("nome").SetValue("dez");
    q.FieldByName("data").SetValue("17/03/2015");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Count(), "3");  // nothing reached the server yet

    a.db->StartTransaction();
    q.ApplyUpdates();
    a.db->Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Count("id = 1 AND nome = 'UM' AND valor = 7.25"), "1");
    EXPECT_EQ(Count("id = 2"), "0");
    EXPECT_EQ(Count("id = 10 AND data = '2015-03-17'"), "1");

    // after the commit the applied values are the old values of the next change
    q.First();
    q.Edit();
    q.FieldByName("nome").SetValue("um de novo");
    q.Post();
    a.db->StartTransaction();
    q.ApplyUpdates();
    a.db->Commit();
    q.CommitUpdates();
    EXPECT_EQ(Count("nome = 'um de novo'"), "1");
}

TEST_F(QueryTest, AFailedApplyKeepsTheCacheAndRollsBackWhole)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.Open();
    q.Edit();
    q.FieldByName("nome").SetValue("mudou");
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("valor").SetValue(-5.0);
    q.Post();
    a.db->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    a.db->Rollback();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Count("nome = 'mudou'"), "0");
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "um");
    q.Next();
    EXPECT_DOUBLE_EQ(q.FieldByName("valor").AsFloat(), 2.25);
}

TEST_F(QueryTest, AnUpdateThatTouchesNoRowIsAnError)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.Open();
    q.Edit();
    q.FieldByName("nome").SetValue("x");
    q.Post();
    testdb::Exec(a.conn, "DELETE FROM item WHERE id = 1");  // someone else removed it
    a.db->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    a.db->Rollback();
}

TEST_F(QueryTest, CancelUpdatesRestoresRowsAndOrder)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.Open();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("id").SetValue(4);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);
    q.CancelUpdates();
    ASSERT_EQ(q.RecordCount(), 3);
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next()) ids << q.FieldByName("id").AsInteger();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
}

TEST_F(QueryTest, HooksRunAroundPostAndScroll)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    QStringList events;
    q.AfterOpen = [&](Query&) { events << "open"; };
    q.AfterScroll = [&](Query& d) { events << "scroll" + d.FieldByName("id").AsString(); };
    q.OnNewRecord = [&](Query& d) { d.FieldByName("id").SetValue(99); events << "new"; };
    q.BeforePost = [&](Query& d) {
        events << "beforepost";
        if (d.FieldByName("nome").IsNull()) throw Exception("Informe o nome.");
    };
    q.AfterPost = [&](Query&) { events << "afterpost"; };
    q.Open();
    q.Next();
    q.Append();
    EXPECT_THROW(q.Post(), Exception);
    EXPECT_EQ(q.State(), DataSetState::Insert);  // the row stays in edit with its input
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 99);
    q.FieldByName("nome").SetValue("noventa e nove");
    q.Post();
    EXPECT_EQ(events, (QStringList{"open", "scroll1", "scroll2", "new", "beforepost", "beforepost", "afterpost"}));
}

TEST_F(QueryTest, ReadOnlyQueriesRefuseChanges)
{
    Query q;
    q.SQL = {"SELECT * FROM item"};
    q.Open();
    EXPECT_THROW(q.Edit(), Exception);
    EXPECT_THROW(q.FieldByName("nome").SetValue("x"), Exception);
}

TEST_F(QueryTest, InvalidValuesAreRefusedWithTheFieldName)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.Open();
    q.Edit();
    try {
        q.FieldByName("valor").SetValue("abc");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("valor"));
    }
    EXPECT_THROW(q.FieldByName("data").SetValue("31/02/2016"), Exception);
    EXPECT_THROW(q.FieldByName("id").SetValue("1,5"), Exception);
    q.FieldByName("valor").SetValue("");
    EXPECT_TRUE(q.FieldByName("valor").IsNull());
}

TEST_F(QueryTest, LiveQueryWritesAtPost)
{
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.CachedUpdates = false;
    q.Open();
    q.Edit();
    q.FieldByName("nome").SetValue("já");
    q.Post();
    EXPECT_EQ(Count("nome = 'já'"), "1");
    EXPECT_FALSE(q.UpdatesPending());
    q.Delete();
    EXPECT_EQ(Count("id = 1"), "0");
}

TEST_F(QueryTest, UniDirectionalReadsInBatches)
{
    testdb::Exec(a.conn, "INSERT INTO item (id) SELECT g FROM generate_series(100, 1099) g");
    a.db->StartTransaction(Database::Isolation::RepeatableRead);
    Query q;
    q.UniDirectional = true;
    q.FetchSize = 300;
    q.SQL = {"SELECT id FROM item WHERE id >= 100 ORDER BY id"};
    q.Open();
    long long sum = 0;
    int n = 0;
    for (; !q.Eof(); q.Next()) { sum += q.FieldByName("id").AsInteger(); ++n; }
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(sum, (100LL + 1099) * 1000 / 2);
    EXPECT_THROW(q.First(), Exception);
    q.Close();
    a.db->Commit();
    Query outside;
    outside.UniDirectional = true;
    outside.SQL = {"SELECT 1"};
    EXPECT_THROW(outside.Open(), EDatabaseError);
}

// At the end the last row stays current, as with a buffered query, also when the
// rows fill the last batch exactly (the next fetch then brings nothing).
TEST_F(QueryTest, UniDirectionalKeepsTheLastRowAtTheEnd)
{
    testdb::Exec(a.conn, "INSERT INTO item (id) SELECT g FROM generate_series(100, 699) g");
    a.db->StartTransaction();
    for (int fetchSize : {300, 301, 599, 600, 601}) {
        Query q;
        q.UniDirectional = true;
        q.FetchSize = fetchSize;
        q.SQL = {"SELECT id FROM item WHERE id >= 100 ORDER BY id"};
        q.Open();
        int n = 0;
        for (; !q.Eof(); q.Next()) ++n;
        EXPECT_EQ(n, 600) << fetchSize;
        EXPECT_EQ(q.FieldByName("id").AsInteger(), 699) << fetchSize;
        q.Next();
        EXPECT_TRUE(q.Eof()) << fetchSize;
        EXPECT_EQ(q.FieldByName("id").AsInteger(), 699) << fetchSize;
        q.Close();
    }
    a.db->Commit();
}

TEST_F(QueryTest, LocateFindsTheRow)
{
    Query q;
    q.SQL = {"SELECT id, nome FROM item ORDER BY id"};
    q.Open();
    EXPECT_TRUE(q.Locate("nome", "DOIS", true));
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
    EXPECT_FALSE(q.Locate("nome", "DOIS"));
    EXPECT_TRUE(q.Locate("id", 3));
    EXPECT_EQ(q.RecNo(), 3);
}

TEST_F(QueryTest, NumericColumnsAreExactDecimalsBothWays)
{
    Query q;
    q.SQL = {"SELECT 0.1::numeric + 0.2::numeric soma, 2.675::numeric(9,3) valor, 12345678901234567.89::numeric grande,",
             "       1.5::float8 binario, :p::numeric ida"};
    q.ParamByName("p").SetValue(QVariant::fromValue(*ExactDecimal::Parse(std::string_view("98765432109876.54"))));
    q.Open();
    // the value as the server holds it, not its nearest double
    EXPECT_EQ(q.FieldByName("soma").Value().value<ExactDecimal>(), *ExactDecimal::Parse(std::string_view("0.3")));
    EXPECT_EQ(q.FieldByName("valor").AsDecimal().Round(2).ToServerText(), "2.68");
    EXPECT_EQ(q.FieldByName("grande").AsString(), "12345678901234567,89");
    EXPECT_EQ(q.FieldByName("ida").AsDecimal().ToServerText(), "98765432109876.54");
    q.FieldByName("valor").DisplayFormat = "#,0.00";
    EXPECT_EQ(q.FieldByName("valor").DisplayText(), "2,68");
    EXPECT_DOUBLE_EQ(q.FieldByName("valor").AsFloat(), 2.675);  // kept for callers that want a double
    EXPECT_EQ(q.FieldByName("binario").Value().typeId(), QMetaType::Double);
    std::string linha;
    q.FieldByName("grande").AppendText(linha);
    EXPECT_EQ(linha, "12345678901234567,89");
}

// Rows read as they are needed: a held cursor keeps the rest on the server, the
// other statements of the connection go on between two reads, and everything
// that needs every row reads the rest first.
TEST_F(QueryTest, FetchOnDemandReadsBatchesAsTheyAreNeeded)
{
    testdb::Exec(a.conn, "INSERT INTO item (id, valor) SELECT g, g FROM generate_series(100, 1099) g");
    // the libpq connection is used directly below: the held result's commit first
    const auto cursors = [&] {
        a.db->WaitForBackgroundCommit();
        return testdb::Scalar(a.conn, "SELECT count(*) FROM pg_cursors");
    };
    Query q;
    q.FetchOnDemand = true;
    q.FetchSize = 300;
    q.SQL = {"SELECT id, valor FROM item WHERE id >= 100 ORDER BY id"};
    q.Open();
    EXPECT_EQ(q.DisplayRowCount(), 300);
    EXPECT_FALSE(q.AllFetched());
    EXPECT_EQ(cursors(), "1");

    // another statement and a transaction of someone else between two reads
    Query outra;
    outra.SQL = {"SELECT count(*) AS n FROM item"};
    outra.Open();
    EXPECT_EQ(outra.FieldByName("n").AsInteger(), 1003);
    {
        Transacao t(*a.db);
        testdb::Exec(a.conn, "UPDATE item SET valor = 0 WHERE id = 1");
        t.Commit();
    }
    testdb::Exec(a.conn, "DELETE FROM item WHERE id = 1099");  // after the open: the result keeps it

    int n = 0;
    long long soma = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        soma += q.FieldByName("id").AsInteger();
    }
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(soma, (100LL + 1099) * 1000 / 2);
    EXPECT_TRUE(q.AllFetched());
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 1099);
    EXPECT_EQ(cursors(), "0") << "the cursor is closed once read to the end";

    // Last, Locate, RecordCount and SetRecNo read what they need
    const struct { const char* what; std::function<void(Query&)> run; int recNo; } cases[] = {
        {"Last", [](Query& x) { x.Last(); }, 1000},
        {"Locate", [](Query& x) { EXPECT_TRUE(x.Locate("id", 1000)); }, 901},
        {"RecordCount", [](Query& x) { EXPECT_EQ(x.RecordCount(), 1000); }, 1},
        {"SetRecNo", [](Query& x) { x.SetRecNo(700); }, 700},
    };
    testdb::Exec(a.conn, "INSERT INTO item (id) VALUES (1099)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        q.Close();
        q.Open();
        EXPECT_EQ(q.DisplayRowCount(), 300);
        c.run(q);
        EXPECT_EQ(q.RecNo(), c.recNo);
        EXPECT_GE(q.DisplayRowCount(), c.recNo);
    }
    q.Close();
    EXPECT_EQ(cursors(), "0") << "closing the query closes its cursor";

    // inside a transaction every row is read at the open
    Transacao t(*a.db);
    q.Open();
    EXPECT_TRUE(q.AllFetched());
    EXPECT_EQ(q.DisplayRowCount(), 1000);
    q.Close();
    t.Commit();
}

// The rest of a held result is computed while the screen paints: an error of a
// later row reaches the reader of those rows, not an unrelated statement.
TEST_F(QueryTest, FetchOnDemandReportsALaterRowsErrorToItsReader)
{
    testdb::Exec(a.conn, "INSERT INTO item (id) SELECT g FROM generate_series(100, 1099) g");
    Query q;
    q.FetchOnDemand = true;
    q.FetchSize = 300;
    q.SQL = {"SELECT id, 1 / (id - 900) AS r FROM item WHERE id >= 100 ORDER BY id"};
    q.Open();
    EXPECT_EQ(q.DisplayRowCount(), 300);
    Query outra;
    outra.SQL = {"SELECT 1 AS um"};
    EXPECT_NO_THROW(outra.Open());
    try {
        q.FetchAll();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "22012") << e.Technical().toStdString();
    }
    outra.Close();
    EXPECT_NO_THROW(outra.Open()) << "the connection goes on";
}

// Totals over the whole result from one aggregate statement, exact, with the
// changes made here (cached or saved) since the open.
TEST_F(QueryTest, ServerTotalsCountRowsNotReadAndChangesMadeHere)
{
    testdb::Exec(a.conn, "DELETE FROM item; INSERT INTO item (id, valor) SELECT g, g / 100.0 + 0.01 FROM generate_series(1, 1000) g");
    const auto soma = [&] {
        a.db->WaitForBackgroundCommit();
        return ExactDecimal::Parse(testdb::Scalar(a.conn, "SELECT sum(valor) FROM item").toStdString()).value();
    };
    Query q;
    UpdateSql upd;
    Editable(q, upd);
    q.FetchOnDemand = true;
    q.FetchSize = 100;
    q.Open();
    ASSERT_FALSE(q.AllFetched());
    Query::Totals t = q.ServerTotals({"VALOR"});
    EXPECT_EQ(t.rows, 1000);
    EXPECT_EQ(t.sums[0].value<ExactDecimal>(), soma());

    // cached: a changed row, a new row, a deleted row, and a row in edit
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("valor").SetValue("100,10");
    q.Post();
    q.Append();
    q.FieldByName("id").SetValue(5000);
    q.FieldByName("valor").SetValue("0,05");
    q.Post();
    q.First();
    q.Delete();
    q.SetRecNo(3);
    q.Edit();
    q.FieldByName("valor").SetValue("7");
    t = q.ServerTotals({"VALOR"});
    q.Post();
    {
        Transacao tr(*a.db);
        q.ApplyUpdates();
        tr.Commit();
    }
    q.CommitUpdates();
    EXPECT_EQ(t.rows, 1000);
    EXPECT_EQ(t.sums[0].value<ExactDecimal>(), soma()) << "the same as the table once the changes are saved";
    EXPECT_EQ(q.ServerTotals({"VALOR"}).sums[0].value<ExactDecimal>(), soma());

    // a delete undone gives its row back to the totals
    q.First();
    q.Delete();
    q.CancelUpdates();
    EXPECT_EQ(q.ServerTotals({"VALOR"}).sums[0].value<ExactDecimal>(), soma());
}
