// Database routines of U_VORTA and the routines of Rotinas.
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "Rotinas.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "core/TextFile.h"
#include "db/Query.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
// Fixture for the tests that need a database. GoogleTest builds a new one for each test, so each
// gets its own AttachedDatabase. The routines and Query take no connection, yet the tests expect
// them to see what is set through a.conn, such as the current company, the clock offset and a
// temporary table. That holds only while both work in the same database session.
class RoutinesTest : public ::testing::Test {
protected:
    AttachedDatabase a;
};
}

TEST_F(RoutinesTest, CompanyNameAndLogo)
{
    // Company 71 has no logo at all and 72 has four bytes that are no image, so the two ways of
    // having no picture are checked apart.
    testdb::Exec(a.conn, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
                         "(71, 'empresa minúscula', NULL), (72, 'Com Logo', decode('deadbeef', 'hex'))");
    // Zero and negative codes stand for all companies. A positive code is looked up: its name
    // comes back in upper case, accented letters included, and an unknown code such as 7777 gives
    // an empty string.
    EXPECT_EQ(ObtemNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(ObtemNomeEmpresa(-5), "<Todas>");
    EXPECT_EQ(ObtemNomeEmpresa(71), "EMPRESA MINÚSCULA");
    EXPECT_EQ(ObtemNomeEmpresa(7777), "");
    // ObtemLogotipoEmpresa takes no code and goes by the session's current company, so the company
    // has to be set before each call.
    testdb::Exec(a.conn, "SELECT vorta.pkg_vorta__set_empresa(71)");
    EXPECT_EQ(ObtemEmpresaAtual().toInt(), 71);
    EXPECT_TRUE(ObtemLogotipoEmpresa().isNull());
    testdb::Exec(a.conn, "SELECT vorta.pkg_vorta__set_empresa(72)");
    EXPECT_TRUE(ObtemLogotipoEmpresa().isNull());  // bytes that are no picture give nothing, not an error
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    // The variable is called png, but the bytes stored are a BMP. The 4 by 4 size read back
    // further down shows that the stored bytes were decoded.
    img.save(&buf, "BMP");
    Query q;
    q.SQL = {"UPDATE vorta_fis.empresa SET logotipo = :l WHERE codigo_empresa = 72"};
    q.ParamByName("l").SetValue(png);
    q.ExecSQL();
    EXPECT_EQ(ObtemLogotipoEmpresa().size(), QSize(4, 4));
}

TEST_F(RoutinesTest, UserServerDateAndSequence)
{
    EXPECT_EQ(ObtemUsuarioBanco(), testdb::Scalar(a.conn, "select session_user"));
    // The server time comes back in whole seconds, so it can lie almost a second behind the client
    // clock. The two seconds of margin absorb that: 12:00:05.900 read as 12:00:05 is still later
    // than 12:00:03.900.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime server = ObtemDataServidor();
    EXPECT_GE(server, before);
    EXPECT_EQ(server.time().msec(), 0);
    testdb::Exec(a.conn, "SET vorta.test_clock_offset = '-1 day'");
    // One day is 86400 seconds, so asking for only 80000 leaves 6400 seconds of slack while still
    // proving that the offset reached the routine.
    EXPECT_LT(ObtemDataServidor(), before.addSecs(-80000));
    testdb::Exec(a.conn, "RESET vorta.test_clock_offset");

    testdb::Exec(a.conn, "CREATE SEQUENCE vorta_fis.sq_teste START 5");
    // The first value of a sequence is its START, here 5. The name is accepted with blanks around
    // it and in upper case, and the second call moves the same sequence on to 6.
    EXPECT_EQ(ObtemProximoSequencial("  VORTA_FIS.SQ_TESTE "), 5);
    EXPECT_EQ(ObtemProximoSequencial("vorta_fis.sq_teste"), 6);
    // The message quotes the name with its outer blanks removed. An empty name therefore leaves
    // two blanks in a row in the text.
    const struct { const char* name; const char* message; } bad[] = {
        {" vorta_fis.nao_existe ", "Sequence vorta_fis.nao_existe não existe!"},
        {"x; drop table vorta_fis.empresa", "Sequence x; drop table vorta_fis.empresa não existe!"},
        {"", "Sequence  não existe!"},
    };
    for (const auto& c : bad) {
        try {
            ObtemProximoSequencial(c.name);
            // Reached only when the call did not throw. FAIL returns from the test, so the
            // remaining names are not tried after that.
            FAIL() << c.name;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
            EXPECT_FALSE(e.Technical().isEmpty());
        }
    }
    // the name with a statement in it ran nothing: the table is still there
    EXPECT_EQ(testdb::Scalar(a.conn, "select to_regclass('vorta_fis.empresa') is not null"), "t");
}

TEST_F(RoutinesTest, BuscaValorCampo)
{
    testdb::Exec(a.conn, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (81, 'Oitenta e Um', '1'), (82, 'Dois', '2')");
    // The arguments are the table, the column to return, the key column, an extra condition and
    // the key value. An empty condition adds nothing.
    EXPECT_EQ(BuscaValorCampo("VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 81).toString(), "Oitenta e Um");
    // A key given as a double must still match the integer column.
    EXPECT_EQ(BuscaValorCampo("VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 81.0).toString(), "Oitenta e Um");
    // The table text may carry an alias, which the column names can then use. The key here is
    // text, not a number.
    EXPECT_EQ(BuscaValorCampo("VORTA_FIS.EMPRESA E", "E.CODIGO_EMPRESA", "E.CGC", "", "2").toInt(), 82);
    // The extra condition is combined with the key: row 81 exists but its CGC is '1', so nothing
    // matches. No match gives an invalid QVariant, not an error.
    EXPECT_FALSE(BuscaValorCampo("VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CGC = '2'", 81).isValid());
    EXPECT_FALSE(BuscaValorCampo("VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 9999).isValid());
}

TEST_F(RoutinesTest, ClausulaInFillsTheColumnOfTheValueType)
{
    // Key 5 is emptied first, so that the rows read back are just the four added here.
    LimpaClausulaIN(5);
    AdicionaClausulaIN(5, QVariant(QStringLiteral("texto")));
    AdicionaClausulaIN(5, QVariant(QDate(2015, 3, 17)));
    AdicionaClausulaIN(5, QVariant(42));
    AdicionaClausulaIN(5, QVariant(2.5));
    // Each row is shown as caracter/data/numero with nulls as empty text, so "//42" means only
    // numero was filled. PostgreSQL sorts nulls last in ascending order: the text row comes first,
    // then the date, then 2.5 and 42.
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(coalesce(caracter, '') || '/' || coalesce(to_char(data, 'DD/MM/YYYY'), '') "
                                     "|| '/' || coalesce(numero::text, ''), ';' order by caracter, data, numero) from vorta.clausula_in where chave = 5"),
              "texto//;/17/03/2015/;//2.5;//42");
    // An int is accepted but a 64-bit integer is not, nor are a null, a bool or a byte array. The
    // count of 4 afterwards shows that no refused value left a row behind.
    for (const QVariant& v : {QVariant(), QVariant(true), QVariant(qlonglong(1)), QVariant(QByteArray("x"))})
        EXPECT_THROW(AdicionaClausulaIN(5, v), Exception);
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta.clausula_in where chave = 5"), "4");
}

TEST_F(RoutinesTest, ClausulaInAndSessionRowsArePrivateToTheSession)
{
    // A second session puts rows under the same key and the same kind of name. Neither side may
    // read or delete the rows of the other.
    PGconn* other = testdb::Connect();
    testdb::Exec(other, "INSERT INTO vorta.clausula_in (chave, caracter) VALUES (6, 'outro')");
    testdb::Exec(other, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    AdicionaClausulaIN(6, QVariant(QStringLiteral("meu")));
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(caracter, ',') from vorta.clausula_in where chave = 6"), "meu");
    LimpaClausulaIN(6);
    EXPECT_EQ(testdb::Scalar(other, "select string_agg(caracter, ',') from vorta.clausula_in where chave = 6"), "outro");
    // The other session holds a '*BDE*' row, but this one has none, so the result is empty. The
    // count on the other connection confirms that its row was not deleted either.
    EXPECT_EQ(ObtemParametrosSessao(), "");
    EXPECT_EQ(testdb::Scalar(other, "select count(*) from vorta.vorta_session"), "1");
    PQfinish(other);
}

TEST_F(RoutinesTest, SessionParametersAreReadInOrderAndDeleted)
{
    // The rows are inserted out of order on purpose: n_value decides the order of the output.
    // 'OUTRO' lacks the '*BDE*' mark, so it must be neither returned nor deleted, although its
    // n_value is the lowest.
    testdb::Exec(a.conn, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES "
                         "('*BDE*USER NAME', 'fulano', 2), ('*BDE*LANGUAGE', '3', 1), ('*BDE*X*BDE*Y', 'v', 3), "
                         "('OUTRO', 'fica', 0), ('*BDE*VAZIO', NULL, 4)");
    // Every '*BDE*' in a name is dropped, not just the leading one, so '*BDE*X*BDE*Y' becomes XY.
    // A null value gives an empty text after the equals sign. Reading consumes the rows, which is
    // why the second call returns nothing.
    EXPECT_EQ(ObtemParametrosSessao(), "LANGUAGE=3\nUSER NAME=fulano\nXY=v\nVAZIO=\n");
    EXPECT_EQ(ObtemParametrosSessao(), "");
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(name, ',') from vorta.vorta_session"), "OUTRO");
}

TEST_F(RoutinesTest, RegistroAlterado)
{
    testdb::Exec(a.conn, "CREATE TEMP TABLE r (id integer, nome text DEFAULT 'padrão', b bytea)");
    testdb::Exec(a.conn, "INSERT INTO r VALUES (1, 'a', NULL)");
    Query q;
    UpdateSql upd;
    q.SQL = {"SELECT id, nome FROM r"};
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("nome").SetValue("a");
    // Writing the value the field already had is no change: the answer depends on old and new
    // values, not on whether SetValue was called.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("nome").SetValue("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Post();
    EXPECT_FALSE(RegistroAlterado(&q));  // browse, even with the update pending
    EXPECT_TRUE(q.UpdatesPending());
    // A value set by OnNewRecord makes the appended row count as altered before the user types
    // anything. Without the handler, the appended row further down counts as unaltered.
    q.OnNewRecord = [](Query& d) { d.FieldByName("nome").SetValue("padrão"); };
    q.Append();
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.OnNewRecord = nullptr;
    q.Append();
    EXPECT_FALSE(RegistroAlterado(&q));
}

TEST(Rotinas, ArredondaDecimaisRoundsHalvesToEven)
{
    // The first argument is the number of decimals. A tie goes to the even neighbour, so 2.5 gives
    // 2 and 3.5 gives 4. The value 0.125 is exact in binary, which makes it a true tie at two
    // decimals.
    EXPECT_EQ(ArredondaDecimais(0, 2.5), 2);
    EXPECT_EQ(ArredondaDecimais(0, 3.5), 4);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 1.234), 1.23);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, -1.236), -1.24);
}

TEST(Rotinas, RemoveTrecho)
{
    // Positions count from 1: index 2 and count 3 take "bcd" out of "abcdef". A count past the end
    // is cut to what is there, while an index of 0 or beyond the text, or a count of 0, leaves the
    // text as it was.
    const struct { const char* text; int index, count; const char* result; } cases[] = {
        {"abcdef", 2, 3, "aef"}, {"abcdef", 1, 1, "bcdef"}, {"abcdef", 5, 10, "abcd"},
        {"abcdef", 0, 2, "abcdef"}, {"abcdef", 7, 1, "abcdef"}, {"abcdef", 3, 0, "abcdef"}, {"", 1, 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveTrecho(c.text, c.index, c.count), c.result) << c.text << c.index;
}

TEST(Rotinas, IIf)
{
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIf(false, 1, 2).toInt(), 2);
}

// ------------------------------------------------------------------ line writer

namespace {
struct LineCase {
    const char* select;  // the row, as a SELECT list
    // With 0 the columns are written up to the first one equal to '#FIM#'. A positive number
    // writes exactly that many columns and treats '#FIM#' as an ordinary value.
    int quantidade;
    const char* separador;
    // 1 puts a separator before the first value and trims; 9 trims without the leading separator;
    // 0 and 2 do neither.
    int tipo;
    // The exact bytes expected in the file, in Windows-1252 and with the CR LF, so accented
    // letters are written as single-byte escapes.
    QByteArray line;
};
}

TEST_F(RoutinesTest, GravaLinhaArquivoStyles)
{
    // Trimming is skipped when the separator is itself a blank, so ' a ' keeps its blanks there.
    // '#FIM# ' with a trailing blank is not the end mark and is written as a value. A null leaves
    // an empty place between separators. With a positive count, style 0 puts no separator after
    // the last value, whereas style 1 does. The float sum 0.1 + 0.2 must come out as 0,3, without
    // its binary remainder.
    const LineCase cases[] = {
        {"'A', 'B', '#FIM#', 'chave'", 0, "|", 1, "|A|B|\r\n"},
        {"'#FIM#', 'x'", 0, "|", 1, "|\r\n"},
        {"'  a  ', 'b'::text, '#FIM#'", 0, "|", 1, "|a|b|\r\n"},
        {"'  a  ', '#FIM#'", 0, "|", 9, "a|\r\n"},
        {"'  a  ', '#FIM#'", 0, "|", 0, "  a  |\r\n"},
        {"'  a  ', '#FIM#'", 0, "|", 2, "  a  |\r\n"},
        {"' a ', ' b', '#FIM#'", 0, " ", 1, "  a   b \r\n"},
        {"'a', NULL, 'c', '#FIM#'", 0, "|", 1, "|a||c|\r\n"},
        {"'#FIM# ', '#FIM#'", 0, "|", 1, "|#FIM#|\r\n"},
        {"'a', '#FIM#', 'c', 'd', 'e', 'f', 'g'", 6, "|", 1, "|a|#FIM#|c|d|e|f|\r\n"},
        {"' a ', ' b ', ' c ', 'd'", 3, "|", 0, " a | b | c \r\n"},
        {"1.5::numeric, 42, 9000000000::bigint, 0.1::float8 + 0.2, '#FIM#'", 0, "|", 1, "|1,5|42|9000000000|0,3|\r\n"},
        // numeric columns: decimal comma, no trailing zeros, no sign on a zero
        {"-12.3400::numeric, 0.00::numeric, -0.00::numeric, 100::numeric, -0.50::numeric, '#FIM#'", 0, "|", 1,
         "|-12,34|0|0|100|-0,5|\r\n"},
        // a separator of two bytes inside a value becomes one blank
        {"'a||b', ' c ', '#FIM#'", 0, "||", 1, "||a b||c||\r\n"},
        {"'2015-03-17'::date, '2016-02-29 10:11:12'::timestamp, '#FIM#'", 0, "|", 1, "|17/03/2015|29/02/2016 10:11:12|\r\n"},
        {"'Ação', 'x|y', E'l1\\r\\nl2', '#FIM#'", 0, "|", 1, "|A\xE7\xE3o|x y|l1  l2|\r\n"},
        // control characters become blanks; a letter outside Windows-1252 loses its accent, a sign becomes a blank
        {"E'a\\tb\\x01c', 'Ā→ő', '#FIM#'", 0, "|", 1, "|a b c|A o|\r\n"},
        // values longer than a word: a breaking byte in the first word, the last
        // byte of a word, the tail; a letter beyond ASCII in the first word
        {"'abcdefgh|ijklmnop', 'abcdefghijklmno' || chr(127), E'abcdefg\\x1Fijklmnopq', 'ÇabcdefghI', '#FIM#'", 0, "|", 1,
         "|abcdefgh ijklmnop|abcdefghijklmno |abcdefg ijklmnopq|\xC7" "abcdefghI|\r\n"},
        {"'  abcdefghij  ', '#FIM#'", 0, " ", 1, "   abcdefghij   \r\n"},
        {"12345678.125::numeric, 'abcdefghijklmnop', 'x'", 2, ";", 0, "12345678,125;abcdefghijklmnop\r\n"},
        // values of 4 to 7 bytes and of 9 to 15 (read as two words that overlap):
        // a breaking byte in the first part, in the overlap, in the last part only
        {"'ab|d', 'abc|efg', E'ab\tdefgh', 'abcdefgh|j', 'abc|efghij', 'abcdefghijklm|o', '#FIM#'", 0, "|", 1,
         "|ab d|abc efg|ab defgh|abcdefgh j|abc efghij|abcdefghijklm o|\r\n"},
        // letters beyond ASCII in short and long values and in several values of a line, other values between
        {"'é', 'pão', 'x', 'Descrição complementar 12', 'aé|ç', 'ÇÃO', '#FIM#'", 0, "|", 1,
         "|\xE9|p\xE3o|x|Descri\xE7\xE3o complementar 12|a\xE9 \xE7|\xC7\xC3O|\r\n"},
    };
    QTemporaryDir dir;
    for (const LineCase& c : cases) {
        Query q;
        q.SQL = {QStringLiteral("SELECT ") + c.select};
        q.Open();
        TextFile f;
        f.Rewrite(dir.path() + "/l.txt");
        GravaLinhaArquivo(q, c.quantidade, c.separador, f, c.tipo);
        // The file is closed before it is read through a second handle, so that any output still
        // buffered has reached it.
        f.Close();
        QFile in(dir.path() + "/l.txt");
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.line) << c.select << " tipo " << c.tipo;
    }
}

// The same query opened again with other column types writes them by their new types.
TEST_F(RoutinesTest, GravaLinhaArquivoFollowsTheColumnsOfAReopenedQuery)
{
    QTemporaryDir dir;
    Query q;
    TextFile f;
    f.Rewrite(dir.path() + "/l.txt");
    // The first column is text, then numeric, then date. The text '1.50' stays as it is, while the
    // numeric 1.50 becomes 1,5, so column handling kept from an earlier opening would show in the
    // output.
    const QString selects[] = {"SELECT '1.50'::text, 'a', '#FIM#'", "SELECT 1.50::numeric, 2::integer, '#FIM#'",
                               "SELECT '2015-03-17'::date, 'b', '#FIM#'"};
    for (const QString& select : selects) {
        q.Close();
        q.SQL = {select};
        q.Open();
        GravaLinhaArquivo(q, 0, "|", f, 1);
    }
    f.Close();
    QFile in(dir.path() + "/l.txt");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("|1.50|a|\r\n|1,5|2|\r\n|17/03/2015|b|\r\n"));
}

TEST_F(RoutinesTest, GravaLinhaArquivoWithoutSentinelFailsBeforeTheLineEnd)
{
    QTemporaryDir dir;
    // Both ways of running out of columns: 0 looks for an end mark that never comes, and 4 asks
    // for more columns than the two selected.
    for (int quantidade : {0, 4}) {
        Query q;
        q.SQL = {"SELECT 'a', 'b'"};
        q.Open();
        TextFile f;
        f.Rewrite(dir.path() + "/l.txt");
        EXPECT_THROW(GravaLinhaArquivo(q, quantidade, "|", f, 1), EListError);
        f.Close();
        QFile in(dir.path() + "/l.txt");
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The values written before the failure stay in the file. Only the line end is absent, so
        // a caller that catches the error is left with an unfinished line.
        EXPECT_EQ(in.readAll(), QByteArray("|a|b|")) << quantidade;
    }
}

// A line built value by value on the client is the line the line writer
// writes for the same values in a row: trimmed, "|" and control characters
// blanked, in the file's code page.
TEST_F(RoutinesTest, LinhaArquivoWritesAsTheLineWriter)
{
    // These are SQL literals, not plain values: each is placed twice in the SELECT, and the server
    // evaluates escapes such as E'\\t' before the client reads the text.
    const char* valores[] = {"'A'", "'  a  '", "''", "'Ação'", "'x|y'", "E'l1\\r\\nl2'", "E'a\\tb\\x01c'",
                             "'Ā→ő'", "'abcdefgh|ijklmnop'", "'ÇabcdefghI'", "'  abcdefghij  '", "'1234,50'",
                             "'Descrição complementar 12'", "'é'"};
    QTemporaryDir dir;
    for (const char* valor : valores) {
        Query q;
        q.SQL = {QStringLiteral("SELECT 'C170', %1, 'meio', %1, '#FIM#'").arg(QString::fromUtf8(valor))};
        q.Open();
        // Fields counts from 0, so this is the second column, the value under test as the client
        // receives it.
        const QString texto = q.Fields(1).AsString();
        TextFile f;
        f.Rewrite(dir.path() + "/linha.txt");
        // The line writer goes first, so its line is linhas[0], the reference for the two built by
        // LinhaArquivo.
        GravaLinhaArquivo(q, 0, "|", f, 1);
        LinhaArquivo linha(f);
        linha << "C170" << texto.toStdString() << "meio";
        // a value appended in place
        linha.Abre() += texto.toStdString();
        linha.Fecha().Grava();
        // and built apart, then handed to the file
        std::string apart;
        // Given a string instead of a file, LinhaArquivo collects the line there, and the file
        // receives it only through WriteConverted.
        LinhaArquivo outra(apart);
        outra << "C170" << texto.toStdString() << "meio" << texto.toStdString();
        outra.Grava();
        f.WriteConverted(apart);
        f.Close();
        QFile in(dir.path() + "/linha.txt");
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = in.readAll().split('\n');
        // Three lines, each ended by a line feed, split into three parts and an empty fourth. A
        // line break left inside a value, as in 'l1\r\nl2', would raise the count.
        ASSERT_EQ(linhas.size(), 4) << valor;
        EXPECT_EQ(linhas[1], linhas[0]) << valor;
        EXPECT_EQ(linhas[2], linhas[0]) << valor;
    }
}
