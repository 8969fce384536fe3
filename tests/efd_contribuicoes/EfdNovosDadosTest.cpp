// The run, the close and the file on new data, periods of both regimes
// (cenario_novos_dados.sql): goods documents of a cancelled-type situation
// without item rows are declared with their identification; a line at a rate
// per unit of product (or by substitution) stops the run and the file naming
// it, with nothing stored or written; a period of the basic rate only refuses
// revenue at specific rates at the run and the close in the file's words; a
// period of specific rates whose revenue is all at the basic rate is written.
// The run and the close are called as the application's login does.
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"
#include "db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace {
using namespace efdm;
using efdlinhas::Campos;

// A period with what the tests change in it.
struct Regime {
    const char* nome;
    Periodo periodo;
    std::vector<int> leiautes;  // the layouts the tests write it in
    qint64 venda;               // the sale whose second item the cases change
    QString basica;             // that item at the regime's basic rate
    QString empresa;            // the sale as the refusals name it
    int cancelados;             // the numbers of its notes 02, 04 and 05 without items: this and the next two
};

const Regime kRegimes[] = {
    {"não cumulativo", DoPeriodo(500, 10, QDate(2019, 3, 1), 1), {2, 3, 4, 5, 6}, 1000960,
     QStringLiteral("cst_pis = '01', aliquota_pis = 1.65, cst_cofins = '01', aliquota_cofins = 7.6"),
     QStringLiteral("960 (modelo 55, série 1, empresa 10)"), 951},
    {"cumulativo", DoPeriodo(601, 60, QDate(2015, 5, 1), 2), {3, 4}, 60000160,
     QStringLiteral("cst_pis = '01', aliquota_pis = 0.65, cst_cofins = '01', aliquota_cofins = 3"),
     QStringLiteral("1960 (modelo 55, série 1, empresa 60)"), 1951},
};

const char* const kNaoApurada = "registro M210/M610, campo COD_CONT (código da contribuição de alíquota por unidade de "
                                "produto ou de substituição tributária, que o programa não apura): ";
const char* const kSoBasica = "registro M210/M610, campo COD_CONT (código da contribuição de alíquota diferenciada ou por "
                              "unidade de produto, num período cujo tipo de contribuição é exclusivamente a alíquota "
                              "básica): ";

// A connection of the application's login, no superuser.
PGconn* Aplicacao()
{
    const QByteArray ci = testdb::ConnInfo().toUtf8();
    const char* keys[] = {"dbname", "user", "application_name", nullptr};
    const char* vals[] = {ci.constData(), "vorta$admin", "Tarvelo", nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    return conn;
}

// The primary message of a statement's error, or "".
QString Erro(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const QString erro = PQresultStatus(r) == PGRES_FATAL_ERROR ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY))
                                                                : QString();
    PQclear(r);
    return erro;
}

// From the first "registro " of a refusal to its ". Corrija": the groups that name the faults.
QString Grupos(const QString& mensagem)
{
    const qsizetype inicio = mensagem.indexOf(QStringLiteral("registro "));
    const qsizetype fim = mensagem.lastIndexOf(QStringLiteral(". Corrija"));
    return inicio < 0 || fim < inicio ? QString() : mensagem.mid(inicio, fim - inicio);
}

class EfdNovosDadosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        for (const char* arquivo : {"cenario_pequeno.sql", "cenario_cumulativo.sql", "cenario_novos_dados.sql"})
            efdfixture::ExecutaArquivo(c, QString::fromLatin1(arquivo));
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        app = Aplicacao();
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        PQfinish(app);
        base.reset();
    }

    QString Apura(const Periodo& p)
    {
        return Erro(app, QStringLiteral("SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(%1, '%2', '%3', %4, "
                                        "0, 0, 0, 0, 100, 0, 0, 100, 0)")
                             .arg(p.empresa)
                             .arg(p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate))
                             .arg(p.id));
    }
    QString Fecha(const Periodo& p)
    {
        return Erro(app, QStringLiteral("SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(%1)").arg(p.id));
    }
    void Sql(const QString& sql) { EXPECT_EQ(Erro(app, sql), QString()) << sql.toStdString(); }
    // The second item of the period's sale.
    void Item(const Regime& r, const QString& valores)
    {
        Sql(QStringLiteral("UPDATE vorta_nfe.item_nota SET %1 WHERE id_nota_fiscal = %2 AND numero_item = 2")
                .arg(valores).arg(r.venda));
    }
    // What a run stores of the period, and its stamp.
    QString Resultados(const Periodo& p)
    {
        return testdb::Scalar(app, QStringLiteral(
            "SELECT md5(concat_ws('|', (SELECT data_apuracao FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1), "
            "(SELECT string_agg(c::text, ';' ORDER BY c::text) FROM vorta_fis.pc_contribuicao c WHERE c.id_apuracao_pis_cofins = %1), "
            "(SELECT string_agg(c::text, ';' ORDER BY c::text) FROM vorta_fis.pc_apuracao_credito c WHERE c.id_apuracao_pis_cofins = %1), "
            "(SELECT string_agg(c::text, ';' ORDER BY c::text) FROM vorta_fis.apuracao_pis_cofins_inconsist c "
            " WHERE c.id_apuracao_pis_cofins = %1)))").arg(p.id));
    }
    QString Copia(const Periodo& p)
    {
        return testdb::Scalar(app, QStringLiteral("SELECT concat_ws('|', md5(arquivo_efd), data_geracao_efd) FROM "
                                                  "vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1").arg(p.id));
    }
    // The writer's refusal of the period in a layout ("" when it wrote the file).
    QString RecusaDoArquivo(const Periodo& p, int layout)
    {
        try {
            GeraComResumo(layout, p, LeResumo(p), pasta.filePath(QStringLiteral("EFD.txt")));
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* app = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// A cancelled (02), denied (04) and unused (05) NF-e without item rows: each
// its C100 with REG, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC and
// CHV_NFE alone and nothing under it, in every layout of each regime; block
// 9 counts them and the checker accepts the file.
TEST_F(EfdNovosDadosTest, CancelledTypeDocumentsWithoutItemsAreDeclaredByTheirIdentification)
{
    for (const Regime& r : kRegimes) {
        SCOPED_TRACE(r.nome);
        ASSERT_EQ(Apura(r.periodo), QString());
        for (const int layout : r.leiautes) {
            SCOPED_TRACE(layout);
            const EfdArquivoLido lido = GeraComResumo(layout, r.periodo, LeResumo(r.periodo), pasta.filePath(QStringLiteral("EFD.txt")));
            const char* const situacoes[] = {"02", "04", "05"};
            for (int k = 0; k < 3; ++k) {
                const QString situacao = QString::fromLatin1(situacoes[k]);
                SCOPED_TRACE(situacao.toStdString());
                const QString num = QString::number(r.cancelados + k);
                const QString chave = testdb::Scalar(app, QStringLiteral("SELECT chave_acesso FROM vorta_nfe.nota_fiscal "
                                                                         "WHERE codigo_empresa = %1 AND numero_documento = %2")
                                                              .arg(r.periodo.empresa).arg(num));
                int achados = 0;
                for (int n = 0; n < lido.linhas.size(); ++n) {
                    const QStringList c = Campos(lido.linhas[n]);
                    if (c.value(0) != QLatin1String("C100") || c.value(7) != num) continue;
                    ++achados;
                    EXPECT_EQ(c.mid(0, 9), (QStringList{"C100", "1", "0", "", "55", situacao, "1", num, chave}));
                    EXPECT_EQ(c.size(), 29);
                    for (int k = 9; k < c.size(); ++k) EXPECT_EQ(c[k], QString()) << "campo " << k + 1;
                    const QString seguinte = Campos(lido.linhas.value(n + 1)).value(0);
                    EXPECT_TRUE(seguinte != QLatin1String("C110") && seguinte != QLatin1String("C170")
                                && seguinte != QLatin1String("C175")) << seguinte.toStdString();
                }
                EXPECT_EQ(achados, 1);
            }
            // block 9 counts every C100 written
            int c100 = 0;
            for (const QString& l : lido.linhas) c100 += l.startsWith(QLatin1String("|C100|"));
            EXPECT_TRUE(efdlinhas::Linhas(lido, QStringLiteral("9900")).contains(QStringLiteral("|9900|C100|%1|").arg(c100)));
        }
    }
}

// A line of the period's sale at a rate per unit of product (CST 03), or at
// a rate by substitution (CST 05), of either tax: the run as the
// application's login refuses it naming the document and the line, and
// stores nothing; the file refuses it naming the same, writes no file and
// leaves the stored copy as it was.
TEST_F(EfdNovosDadosTest, LinesAtASituationNotComputedStopTheRunAndTheFile)
{
    const struct {
        const char* caso;
        QString item;          // besides the basic-rate values
        const char* citacao;   // how the line is named after the document
    } casos[] = {
        {"CST 03 de ambos", QStringLiteral("cst_pis = '03', cst_cofins = '03'"), ", item 2 com CST 03 do PIS"},
        {"CST 03 da COFINS", QStringLiteral("cst_cofins = '03'"), ", item 2 com CST 03 da COFINS"},
        {"CST 05 com alíquota", QStringLiteral("cst_pis = '05', cst_cofins = '05'"), ", item 2 com CST 05 do PIS"},
    };
    for (const Regime& r : kRegimes) {
        SCOPED_TRACE(r.nome);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            ASSERT_EQ(Apura(r.periodo), QString());
            const QString antes = Resultados(r.periodo), copia = Copia(r.periodo);
            Item(r, c.item);
            const QString esperado = QString::fromUtf8(kNaoApurada) + r.empresa + QString::fromUtf8(c.citacao);
            const QString run = Apura(r.periodo);
            EXPECT_TRUE(run.startsWith(QStringLiteral("Não é possível realizar a apuração: "))) << run.toStdString();
            EXPECT_TRUE(run.contains(esperado)) << run.toStdString();
            EXPECT_EQ(Resultados(r.periodo), antes);
            // the line changed after the period's run: the file names that change first
            const QString mudou = RecusaDoArquivo(r.periodo, r.leiautes[0]);
            EXPECT_TRUE(mudou.contains(QStringLiteral("Os documentos do período foram alterados após a apuração")))
                << mudou.toStdString();
            EXPECT_EQ(Copia(r.periodo), copia);
            // a period run before its documents' fingerprint was kept: the
            // file's own check still names the line
            {
                PGconn* dono = testdb::Connect();
                EXPECT_EQ(Erro(dono, QStringLiteral("DELETE FROM vorta_fis.apuracao_pis_cofins_impressao "
                                                    "WHERE id_apuracao_pis_cofins = %1").arg(r.periodo.id)),
                          QString());
                PQfinish(dono);
            }
            for (const int layout : r.leiautes) {
                SCOPED_TRACE(layout);
                const QString arquivo = RecusaDoArquivo(r.periodo, layout);
                EXPECT_TRUE(arquivo.contains(esperado)) << arquivo.toStdString();
                EXPECT_EQ(Grupos(arquivo), Grupos(run));
                EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
                EXPECT_EQ(Copia(r.periodo), copia);
            }
            Item(r, r.basica);
        }
    }
}

// A period run with a CST 02 item at specific rates, then declared of the
// basic rate only (0110 COD_TIPO_CONT 1): the run refuses it, and so do the
// close and the file, all three in the file's words and naming the same
// documents and operations (the cumulative period's other revenue at
// specific rates among them); nothing is stored and the period stays open.
TEST_F(EfdNovosDadosTest, BasicRateOnlyPeriodRefusesSpecificRatesAtTheRunAndTheClose)
{
    const struct {
        const Regime& regime;
        QString especifica;
        QStringList nomeados;
    } casos[] = {
        {kRegimes[0], QStringLiteral("cst_pis = '02', aliquota_pis = 2.1, cst_cofins = '02', aliquota_cofins = 9.65"),
         {QStringLiteral("960 (modelo 55, série 1, empresa 10) com CST 02 e alíquota do PIS de 2,1000 %")}},
        {kRegimes[1], QStringLiteral("cst_pis = '02', aliquota_pis = 1, cst_cofins = '02', aliquota_cofins = 4.6"),
         {QStringLiteral("1960 (modelo 55, série 1, empresa 60) com CST 02 e alíquota do PIS de 1,0000 %"),
          QStringLiteral("outra contribuição 6012 com CST 02 e alíquota do PIS de 1,0000 %")}},
    };
    for (const auto& c : casos) {
        const Regime& r = c.regime;
        SCOPED_TRACE(r.nome);
        const QString tipo = testdb::Scalar(app, QStringLiteral("SELECT tipo_contribuicao FROM vorta_fis.apuracao_pis_cofins "
                                                                "WHERE id_apuracao_pis_cofins = %1").arg(r.periodo.id));
        const auto declara = [&](const QString& t) {
            Sql(QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = %2 WHERE id_apuracao_pis_cofins = %1")
                    .arg(r.periodo.id).arg(t));
        };
        declara(QStringLiteral("2"));
        Item(r, c.especifica);
        ASSERT_EQ(Apura(r.periodo), QString());
        declara(QStringLiteral("1"));
        const QString antes = Resultados(r.periodo);
        const QString run = Apura(r.periodo), fecha = Fecha(r.periodo);
        const QString arquivo = RecusaDoArquivo(r.periodo, r.leiautes.back());
        for (const QString& nomeado : c.nomeados) {
            EXPECT_TRUE(run.contains(QString::fromUtf8(kSoBasica))) << run.toStdString();
            EXPECT_TRUE(run.contains(nomeado)) << run.toStdString();
        }
        EXPECT_TRUE(run.startsWith(QStringLiteral("Não é possível realizar a apuração: "))) << run.toStdString();
        EXPECT_TRUE(fecha.startsWith(QStringLiteral("Não é possível fechar o período: "))) << fecha.toStdString();
        EXPECT_FALSE(Grupos(run).isEmpty());
        EXPECT_EQ(Grupos(fecha), Grupos(run));
        EXPECT_EQ(Grupos(arquivo), Grupos(run));
        EXPECT_FALSE(run.contains(QStringLiteral("CST 01"))) << run.toStdString();
        EXPECT_EQ(Resultados(r.periodo), antes);
        EXPECT_EQ(testdb::Scalar(app, QStringLiteral("SELECT data_fechamento IS NULL FROM vorta_fis.apuracao_pis_cofins "
                                                     "WHERE id_apuracao_pis_cofins = %1").arg(r.periodo.id)), QStringLiteral("t"));
        Item(r, r.basica);
        declara(tipo);
        ASSERT_EQ(Apura(r.periodo), QString());
    }
}

// A period declaring specific rates (0110 COD_TIPO_CONT 2) whose revenue is
// all at the basic rate: the Guia asks COD_TIPO_CONT 2 of codes 02, 03, 52
// and 53, not the converse, so it is run and written in every layout, block
// M the closing summary, and the checker accepts it.
TEST_F(EfdNovosDadosTest, SpecificRatesPeriodWithBasicRevenueOnlyIsWritten)
{
    const struct {
        const Regime& regime;
        QString antes, depois;  // the period made of the basic rate only, and back
    } casos[] = {
        {kRegimes[0], QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 2 WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 1 WHERE id_apuracao_pis_cofins = 500")},
        {kRegimes[1], QStringLiteral("UPDATE vorta_fis.pc_outras_contribuicoes SET cst_pis = '01', cst_cofins = '01', "
                                     "aliquota_pis = 0.65, aliquota_cofins = 3, valor_pis = 6.50, valor_cofins = 30.00 "
                                     "WHERE id_pc_outras_contribuicoes = 6012"),
         QStringLiteral("UPDATE vorta_fis.pc_outras_contribuicoes SET cst_pis = '02', cst_cofins = '02', "
                        "aliquota_pis = 1, aliquota_cofins = 4.6, valor_pis = 10.00, valor_cofins = 46.00 "
                        "WHERE id_pc_outras_contribuicoes = 6012")},
    };
    for (const auto& c : casos) {
        const Regime& r = c.regime;
        SCOPED_TRACE(r.nome);
        Sql(c.antes);
        ASSERT_EQ(Apura(r.periodo), QString());
        const Resumo resumo = LeResumo(r.periodo);
        for (const int layout : r.leiautes) {
            SCOPED_TRACE(layout);
            const EfdArquivoLido lido = GeraComResumo(layout, r.periodo, resumo, pasta.filePath(QStringLiteral("EFD.txt")));
            ConfereBlocoM(lido, layout, r.periodo, resumo);
            EXPECT_EQ(Campos(efdlinhas::Linhas(lido, QStringLiteral("0110")).value(0)).value(3), QStringLiteral("2"));
            for (const QString& reg : {QStringLiteral("M210"), QStringLiteral("M610")}) {
                const QStringList linhas = efdlinhas::Linhas(lido, reg);
                EXPECT_FALSE(linhas.isEmpty());
                for (const QString& l : linhas)
                    EXPECT_EQ(Campo(l, 2), r.periodo.incidencia == 2 ? QStringLiteral("51") : QStringLiteral("01")) << l.toStdString();
            }
        }
        Sql(c.depois);
        ASSERT_EQ(Apura(r.periodo), QString());
    }
}
}
