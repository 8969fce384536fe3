// A company of the cumulative regime, assessed by the server's run, in every
// layout in force: services (one cancelled), a goods sale, a return and a
// cancelled return, other revenue of both contribution types. Its files pass
// the checker with its cross-register rules, and block M is the closing
// summary, the sum of its contribution lines and the bases times the rates
// worked out here.
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using namespace efdm;
using efdlinhas::Campos;

struct PeriodoCumulativo {
    int id;
    QDate inicio;
    std::vector<int> leiautes;
};
const PeriodoCumulativo kPeriodos[] = {
    {601, QDate(2015, 5, 1), {3, 4}},
    {602, QDate(2019, 3, 1), {5}},
    {603, QDate(2021, 8, 1), {6}},
};

// 16.279,05 of basic-rate revenue (notes and other revenue, one group) and
// 1.000,00 of specific rates, less the one valid return.
constexpr qint64 kPis = 10581 + 1000 - 325;
constexpr qint64 kCofins = 48837 + 4600 - 1500;

Periodo DoPeriodo(const PeriodoCumulativo& c)
{
    Periodo p;
    p.id = c.id;
    p.empresa = 60;
    p.inicio = c.inicio;
    p.fim = c.inicio.addMonths(1).addDays(-1);
    p.incidencia = 2;
    return p;
}

class EfdCumulativoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_cumulativo.sql"));
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        outra = testdb::Connect("outra");
        ASSERT_TRUE(pasta.isValid());
        for (const PeriodoCumulativo& c : kPeriodos) Apura(DoPeriodo(c));
    }
    void TearDown() override
    {
        PQfinish(outra);
        base.reset();
    }

    void Apura(const Periodo& p)
    {
        testdb::Exec(outra, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                           "60, DATE '%1', DATE '%2', %3, 0, 100, 0, 0, 100, 0)")
                                .arg(p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate)).arg(p.id));
    }

    EfdArquivoLido Gera(int layout, const Periodo& p)
    {
        return GeraComResumo(layout, p, efdm::LeResumo(p), pasta.filePath(QStringLiteral("EFD.txt")), 1);
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// Every file is clean on the checker; M200/M600 are the closing summary, the
// sum of their cumulative lines (51 and 52, no non-cumulative code) and the
// bases times the rates; the service sold on credit says so; the cancelled
// service is bare and without items; the
// cancelled return reduces nothing; 0110 leaves the method empty and 0111 out.
TEST_F(EfdCumulativoTest, FilesOfEveryLayoutInForceAreTheSummaryAndPassTheChecker)
{
    for (const PeriodoCumulativo& c : kPeriodos) {
        const Periodo p = DoPeriodo(c);
        const Resumo r = efdm::LeResumo(p);
        EXPECT_EQ(CentavosDoResumo(r.contribuicaoPis), kPis);
        EXPECT_EQ(CentavosDoResumo(r.contribuicaoCofins), kCofins);
        for (const int layout : c.leiautes) {
            SCOPED_TRACE(QStringLiteral("%1 leiaute %2").arg(c.inicio.toString("MM/yyyy")).arg(layout).toStdString());
            const EfdArquivoLido lido = Gera(layout, p);
            ConfereBlocoM(lido, layout, p, r, 2);
            EXPECT_EQ(Centavos(Campo(Linhas(lido, QStringLiteral("M200")).value(0), 9)), kPis);
            EXPECT_EQ(Centavos(Campo(Linhas(lido, QStringLiteral("M600")).value(0), 9)), kCofins);
            for (const QString& reg : {QStringLiteral("M210"), QStringLiteral("M610")}) {
                QSet<QString> codigos;
                for (const QString& l : Linhas(lido, reg)) codigos.insert(Campo(l, 2));
                EXPECT_EQ(codigos, (QSet<QString>{QStringLiteral("51"), QStringLiteral("52")})) << reg.toStdString();
            }
            // one return, one reduction per tax
            EXPECT_EQ(Linhas(lido, QStringLiteral("M220")).size(), 1);
            EXPECT_EQ(Linhas(lido, QStringLiteral("M620")).size(), 1);
            EXPECT_EQ(Centavos(Campo(Linhas(lido, QStringLiteral("M220")).value(0), 3)), 325);

            EXPECT_EQ(Campos(Linhas(lido, QStringLiteral("0110")).value(0)).mid(1, 2), (QStringList{"2", ""}));
            EXPECT_TRUE(Linhas(lido, QStringLiteral("0111")).isEmpty());

            const QStringList a100 = Linhas(lido, QStringLiteral("A100"));
            ASSERT_EQ(a100.size(), 2);
            const QStringList cancelado = Campos(a100.value(1));
            EXPECT_EQ(cancelado.value(4), QStringLiteral("02"));
            // identification and date only: no value, no payment, no execution date
            EXPECT_EQ(cancelado.value(9), p.inicio.addDays(5).toString(QStringLiteral("ddMMyyyy")));
            EXPECT_EQ(cancelado.mid(10).join(QString()), QString()) << a100.value(1).toStdString();
            EXPECT_EQ(Centavos(Campo(a100.value(0), 12)), 98000);
            EXPECT_EQ(Campo(a100.value(0), 13), QStringLiteral("1"));  // sold on credit
            EXPECT_EQ(Linhas(lido, QStringLiteral("A170")).size(), 1);
            EXPECT_EQ(Linhas(lido, QStringLiteral("F100")).size(), 2);
            // the sale cancelled late: identification only, no item, no partner of its own in 0150
            const QStringList c100 = Linhas(lido, QStringLiteral("C100"));
            ASSERT_EQ(c100.size(), 2);
            EXPECT_EQ(Campo(c100.value(1), 6), QStringLiteral("03"));
            EXPECT_EQ(Linhas(lido, QStringLiteral("C170")).size(), 2);
        }
    }
}

// Regime x tax situation and rate: the notes and the other revenue go under
// the Guia's code of their situation and rate in the regime, one group per
// code and rate; the cumulative basic rate (0,65 %) is a differentiated one in
// the non-cumulative regime.
TEST_F(EfdCumulativoTest, ContributionCodeFollowsTheRegimeTheSituationAndTheRate)
{
    const Periodo p = DoPeriodo(kPeriodos[2]);
    const struct {
        int regime;
        const char* codigos;  // "code:rate" of the PIS contribution rows, in order
    } casos[] = {
        {1, "2:0.6500 2:1.0000"},
        {2, "51:0.6500 52:1.0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = %1 "
                                           "WHERE id_apuracao_pis_cofins = %2").arg(c.regime).arg(p.id));
        Apura(p);
        Query q;
        q.SQL = QStringList{QStringLiteral("SELECT string_agg(codigo_contribuicao || ':' || to_char(aliquota, 'FM0.0000'), ' ' "
                                           "ORDER BY codigo_contribuicao) FROM vorta_fis.pc_contribuicao "
                                           "WHERE id_apuracao_pis_cofins = :ID AND codigo_tipo_imposto = 3")};
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(p.id);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), QString::fromLatin1(c.codigos));
        Periodo pr = p;
        pr.incidencia = c.regime;
        const EfdArquivoLido lido = Gera(6, pr);
        ConfereBlocoM(lido, 6, pr, efdm::LeResumo(pr), 2);
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = 2 "
                                       "WHERE id_apuracao_pis_cofins = %1").arg(p.id));
}

// The period's contribution page: the notes and the other revenue of the
// basic rate in one row of code 51, the specific rates under 52, the valid
// return as the one reduction; its contributions add up to the summary's.
TEST_F(EfdCumulativoTest, ContributionPageGroupsByTheRegimesCodes)
{
    const Periodo p = DoPeriodo(kPeriodos[1]);
    Query q;
    AbreDaPagina(q, "Q_ResumoApuracaoContribuicao.sql", p);
    QStringList linhas;
    qint64 pis = 0, cofins = 0;
    for (; !q.Eof(); q.Next()) {
        linhas << QStringLiteral("%1 %2 %3").arg(q.FieldByName(QStringLiteral("cst_pis")).AsString(),
                                                  q.FieldByName(QStringLiteral("codigo_contribuicao")).AsString(),
                                                  q.FieldByName(QStringLiteral("base_calculo_pis")).AsString());
        pis += Centavos(q.FieldByName(QStringLiteral("contribuicao_pis")).AsString());
        cofins += Centavos(q.FieldByName(QStringLiteral("contribuicao_cofins")).AsString());
    }
    EXPECT_EQ(linhas, (QStringList{"01 51 16279,05", "02 52 1000", " - 51 0"})) << linhas.join('|').toStdString();
    EXPECT_EQ(pis, kPis);
    EXPECT_EQ(cofins, kCofins);
}

// A return of any cancelled-type situation reduces nothing: not in the
// closing summary, the contribution lines or their reductions; a valid one does.
TEST_F(EfdCumulativoTest, CancelledReturnsCountNowhere)
{
    const Periodo p = DoPeriodo(kPeriodos[1]);
    const qint64 devolucao = 325;
    const struct {
        const char* situacao;
        bool conta;
    } casos[] = {{"02", false}, {"03", false}, {"04", false}, {"05", false}, {"00", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '%1' WHERE id_nota_fiscal = 60000205")
                                .arg(QLatin1String(c.situacao)));
        Apura(p);
        const Resumo r = efdm::LeResumo(p);
        EXPECT_EQ(CentavosDoResumo(r.contribuicaoPis), kPis - (c.conta ? devolucao : 0));
        const EfdArquivoLido lido = Gera(5, p);
        ConfereBlocoM(lido, 5, p, r, 2);
        EXPECT_EQ(Linhas(lido, QStringLiteral("M220")).size(), c.conta ? 2 : 1);
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '02' WHERE id_nota_fiscal = 60000205"));
    Apura(p);
}
}
