// The assessment's server objects: layout code, gross revenue split, credit
// split, assessment run, period deletion and fiscal inconsistencies.
#include "PisCofinsFixture.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <functional>
#include <ostream>
#include <vector>

static void InitPisCofinsSql() { Q_INIT_RESOURCE(pis_cofins_sql); }

namespace {
// Every row of a statement, each as its columns' texts joined by "|".
QStringList Rows(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    QStringList out;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << PQresultErrorMessage(r) << sql.toStdString();
    } else {
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList cols;
            for (int c = 0; c < PQnfields(r); ++c) cols << QString::fromUtf8(PQgetvalue(r, i, c));
            out << cols.join('|');
        }
    }
    PQclear(r);
    return out;
}

// The error text of a statement that must fail ("" when it succeeds).
QString Error(PGconn* conn, const QString& sql)
{
    PQclear(PQexec(conn, "SAVEPOINT s"));
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
    const QString text = ok ? QString() : QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    PQclear(PQexec(conn, ok ? "RELEASE SAVEPOINT s" : "ROLLBACK TO SAVEPOINT s"));
    return text;
}

// A statement of the screens (a resource of the assessment) with its
// parameters written in as literals, to run on this test's own transaction.
QString Tela(const char* recurso, const QList<std::pair<const char*, QString>>& valores)
{
    InitPisCofinsSql();
    QFile f(QString(":/pis_cofins/sql/%1.sql").arg(recurso));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << recurso;
        return {};
    }
    QString sql = QString::fromUtf8(f.readAll());
    for (const auto& [nome, valor] : valores)
        sql.replace(QRegularExpression(QString(":%1\\b").arg(nome), QRegularExpression::CaseInsensitiveOption), valor);
    return sql;
}

class AssessmentServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = testdb::Connect();
        testdb::Exec(conn, "BEGIN");
        pcfix::Empresas(conn);
    }
    void TearDown() override
    {
        testdb::Exec(conn, "ROLLBACK");
        PQfinish(conn);
    }
    // Gross revenue of company 10 in January 2026: "class|rateio|percentual|returns" per row.
    QStringList Receita(int deduzir = 1, int regime = 1, const QString& extra = "rateio_credito, rateio, percentual, valor_devolucao")
    {
        return Rows(conn, QStringLiteral("select %1 from vorta_fis.pkg_apuracao_pis_cofins__receita_bruta("
                                         "10, '2026-01-01', '2026-01-31', %2, %3)").arg(extra).arg(deduzir).arg(regime));
    }
    QString SomaPercentuais()
    {
        return testdb::Scalar(conn, "select sum(percentual) from vorta_fis.pkg_apuracao_pis_cofins__receita_bruta("
                                    "10, '2026-01-01', '2026-01-31', 1, 1)");
    }
    PGconn* conn = nullptr;
};
}

TEST_F(AssessmentServerTest, LayoutCodeFollowsTheVersionsDatesOfValidity)
{
    const struct { const char* date; const char* code; } cases[] = {
        {"2011-01-01", "002"}, {"2012-06-30", "002"}, {"2012-07-01", "003"}, {"2017-12-31", "003"},
        {"2018-01-01", "004"}, {"2019-01-01", "005"}, {"2019-12-31", "005"}, {"2020-01-01", "006"}, {"2026-03-01", "006"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testdb::Scalar(conn, QStringLiteral("select left(vorta_fis.pkg_apuracao_pis_cofins__buscaversaoefdfiscal("
                                                      "DATE '%1'), 3)").arg(c.date)), c.code) << c.date;
}

TEST_F(AssessmentServerTest, PeriodWithoutOutputsHasThreeZeroClasses)
{
    EXPECT_EQ(Receita(), (QStringList{"EX|0|0|0", "MI|0|0|0", "NT|0|0|0"}));
    EXPECT_EQ(Receita(1, 1, "perc_mi, perc_nt, perc_ex, perc_mi_cp, perc_nt_cp, perc_ex_cp").first(), "0|0|0|0|0|0");
}

TEST_F(AssessmentServerTest, OutputsOnlyInOneClassGiveItAHundred)
{
    pcfix::Nota(conn, {});
    EXPECT_EQ(Receita(1, 1, "rateio_credito, percentual, perc_mi, perc_nt, perc_ex"),
              (QStringList{"EX|0.000000|100.000000|0.000000|0.000000", "MI|100.000000|100.000000|0.000000|0.000000",
                           "NT|0.000000|100.000000|0.000000|0.000000"}));
}

TEST_F(AssessmentServerTest, ThirdsAddUpToExactlyAHundred)
{
    pcfix::Item mi;
    mi.total = 100;
    pcfix::Nota(conn, mi);
    pcfix::Nota(conn, pcfix::Exportacao(200));
    EXPECT_EQ(SomaPercentuais(), "100.000000");
    EXPECT_EQ(Receita(1, 1, "rateio_credito, percentual"),
              (QStringList{"EX|66.666667", "MI|33.333333", "NT|0.000000"}));
}

TEST_F(AssessmentServerTest, RoundingRemainderGoesToTheLargestClassOnEveryRun)
{
    // Three equal classes: 33.333333 each leaves 0.000001, which goes to MI
    // (equal revenue: the fixed order MI, NT, EX decides).
    pcfix::Item mi;
    mi.total = 100;
    pcfix::Nota(conn, mi);
    pcfix::Item nt = mi;
    nt.cst = "06";
    nt.aliqPis = nt.aliqCofins = 0;
    pcfix::Nota(conn, nt);
    pcfix::Item ex = nt;
    ex.entidade = 2;
    ex.cfop = 7102;
    pcfix::Nota(conn, ex);
    const QStringList expected{"EX|33.333333", "MI|33.333334", "NT|33.333333"};
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Receita(1, 1, "rateio_credito, percentual"), expected);
    // With NT larger, NT takes it.
    pcfix::Item nt2 = nt;
    nt2.total = 0.01;
    pcfix::Nota(conn, nt2);
    EXPECT_EQ(SomaPercentuais(), "100.000000");
    EXPECT_EQ(Receita(1, 1, "rateio_credito, rateio").at(2), "NT|100.01");
}

TEST_F(AssessmentServerTest, ReturnsAreDeductedOnlyWhenAskedAndNotLargerThanTheClass)
{
    pcfix::Item venda;
    venda.total = 1000;
    pcfix::Nota(conn, venda);
    pcfix::Item devolucao;
    devolucao.tipo = 'E';
    devolucao.cfop = 1202;
    devolucao.cst = "50";
    devolucao.devolucao = 1;
    devolucao.total = 300;
    devolucao.data = "2026-01-20";
    pcfix::Nota(conn, devolucao);
    EXPECT_EQ(Receita().at(1), "MI|700.00|100.000000|300.00");
    EXPECT_EQ(Receita(0).at(1), "MI|1000.00|100.000000|0");
    // Returns above the class's outputs: nothing deducted.
    devolucao.total = 800;
    pcfix::Nota(conn, devolucao);
    EXPECT_EQ(Receita().at(1), "MI|1000.00|100.000000|1100.00");
}

TEST_F(AssessmentServerTest, ReturnWithCfop2503CountsAsExport)
{
    pcfix::Item ex;
    ex.entidade = 2;
    ex.cfop = 7102;
    ex.cst = "08";
    ex.aliqPis = ex.aliqCofins = 0;
    ex.total = 500;
    pcfix::Nota(conn, ex);
    pcfix::Item devolucao;
    devolucao.tipo = 'E';
    devolucao.entidade = 1;  // a domestic partner
    devolucao.cfop = 2503;
    devolucao.cst = "50";
    devolucao.devolucao = 1;
    devolucao.total = 100;
    pcfix::Nota(conn, devolucao);
    EXPECT_EQ(Receita().at(0), "EX|400.00|100.000000|100.00");
}

TEST_F(AssessmentServerTest, CumulativeRegimeYieldsNoRows)
{
    pcfix::Nota(conn, {});
    EXPECT_TRUE(Receita(1, 2).isEmpty());
}

TEST_F(AssessmentServerTest, ScopeIsTheCompanyAndItsBranchesButNotAffiliates)
{
    pcfix::Item i;
    i.total = 100;
    pcfix::Nota(conn, i);
    i.empresa = 11;
    pcfix::Nota(conn, i);
    i.empresa = 12;
    pcfix::Nota(conn, i);
    i.empresa = 20;
    pcfix::Nota(conn, i);
    i.empresa = 10;
    i.data = "2026-02-01";
    pcfix::Nota(conn, i);
    EXPECT_EQ(Receita(1, 1, "rateio_credito, rateio").at(1), "MI|200.00");
}

TEST_F(AssessmentServerTest, IpiOfAClassIsTheSumOfItsItems)
{
    pcfix::Nota(conn, {});
    pcfix::Nota(conn, {});
    testdb::Exec(conn, "update vorta_nfe.item_nota set vlr_ipi_item = 10");
    EXPECT_EQ(Receita(1, 1, "rateio_credito, valor_ipi").at(1), "MI|20.00");
}

TEST_F(AssessmentServerTest, CreditSplitFollowsLinksAndPercentages)
{
    // links MI/NT/EX, percentages MI/NT/EX, rate, base -> base parts | value parts
    const struct { const char* args; const char* expected; } cases[] = {
        {"1,1,1, 33.333333,33.333333,33.333334, 1.65, 100", "33.33|33.33|33.34|0.55|0.55|0.55"},
        {"1,0,0, 50,30,20, 7.6, 1000", "1000|0|0|76|0|0"},
        {"1,1,0, 50,30,20, 1.65, 1000", "625|375|0|10.31|6.19|0"},
        {"0,0,0, 50,30,20, 1.65, 1000", "0|0|0|0|0|0"},
        {"0,1,1, 100,0,0, 1.65, 1000", "0|1000|0|0|16.5|0"},
        {"1,1,1, 0,0,0, 7.6, 10.005", "10.01|0|0|0.76|0|0"},
    };
    for (const auto& c : cases) {
        const QStringList r = Rows(conn, QStringLiteral(
            "select trim_scale(p_base_mi), trim_scale(p_base_nt), trim_scale(p_base_ex), "
            "trim_scale(p_valor_mi), trim_scale(p_valor_nt), trim_scale(p_valor_ex) "
            "from vorta_fis.pkg_apuracao_pis_cofins__calculobasevalormintex(%1, NULL, 0, 0, 0, NULL, NULL, NULL, 2)")
            .arg(c.args));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first(), c.expected) << c.args;
    }
}

TEST_F(AssessmentServerTest, RunComputesContributionCreditsAndTheirUse)
{
    // December, closed, left 10.00 of PIS credit; January sells 1000 taxed and
    // buys 400 with credit linked to MI.
    // (its credit recorded before it was closed: a closed period takes none)
    const int dez = pcfix::Periodo(conn, 10, "2025-12-01", "2025-12-31", 1);
    testdb::Exec(conn, QStringLiteral("insert into vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins, codigo_empresa, "
                                      "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, aliquota, "
                                      "valor_credito_apurado, valor_credito_disponivel) values (%1, 10, 3, 1, 101, 1.65, 10, 10); "
                                      "update vorta_fis.apuracao_pis_cofins set usuario_fechamento = 'x', "
                                      "data_fechamento = vorta.sysdate() where id_apuracao_pis_cofins = %1")
                     .arg(dez));
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Nota(conn, {});
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.entidade = 3;
    compra.cfop = 1102;
    compra.cst = "50";
    compra.total = 400;
    compra.baseCredito = 1;
    pcfix::Nota(conn, compra);
    const QString run = QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                       "10, '2026-01-01', '2026-01-31', %1, 0, 100, 0, 0, 100, 0)").arg(jan);
    for (int pass = 0; pass < 2; ++pass) {  // a second run gives the same results
        Rows(conn, run);
        EXPECT_EQ(Rows(conn, QStringLiteral("select codigo_tipo_imposto, codigo_contribuicao, base_calculo, valor_contribuicao "
                                            "from vorta_fis.pc_contribuicao where id_apuracao_pis_cofins = %1 order by 1").arg(jan)),
                  (QStringList{"3|1|1000.00|16.50", "4|1|1000.00|76.00"}));
        EXPECT_EQ(Rows(conn, QStringLiteral("select codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, base_calculo, "
                                            "valor_credito_disponivel from vorta_fis.pc_apuracao_credito "
                                            "where id_apuracao_pis_cofins = %1 order by 1").arg(jan)),
                  (QStringList{"3|1|101|400.00|6.60", "4|1|101|400.00|30.40"}));
        // PIS 16.50: the 10.00 of December first, then 6.50 of January's 6.60.
        // COFINS 76.00: January's 30.40 only.
        EXPECT_EQ(Rows(conn, "select c.codigo_tipo_imposto, c.id_apuracao_pis_cofins, u.valor_credito_utilizado, u.periodo_utilizacao "
                             "from vorta_fis.pc_utilizacao_credito u join vorta_fis.pc_apuracao_credito c using (id_pc_apuracao_credito) "
                             "order by 1, 2"),
                  (QStringList{QStringLiteral("3|%1|10.00|2026-01-31").arg(dez), QStringLiteral("3|%1|6.50|2026-01-31").arg(jan),
                               QStringLiteral("4|%1|30.40|2026-01-31").arg(jan)}));
    }
}

// Credits: the bases of a credit (tax, type, rate) are summed first and split
// over the classes once; the class parts add up exactly to the sum and each
// credit is ROUND(base x rate / 100, 2). PIS 1.65 %, COFINS 7.6 %.
TEST_F(AssessmentServerTest, CreditBasesAreSummedFirstAndRoundedOnce)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    struct Compra {
        const char* cst;
        double total;
        int vezes;
    };
    const struct {
        const char* name;
        std::vector<Compra> compras;
        const char* percentuais;  // NT, MI, EX
        QStringList creditos;     // tax|class|type|base|credit
    } cases[] = {
        // per item 33.33 / 33.33 / 33.34 would give 99.99 / 99.99 / 100.02
        {"three thirds", {{"56", 100, 3}}, "33.333333, 33.333333, 33.333334",
         {"3|1|101|100.00|1.65", "3|2|201|100.00|1.65", "3|3|301|100.00|1.65",
          "4|1|101|100.00|7.60", "4|2|201|100.00|7.60", "4|3|301|100.00|7.60"}},
        // 70.00 x 33.333333 % = 23.3333331 -> 23.33 (per item 7 x 3.33 = 23.31);
        // COFINS round(23.33 x 7.6 %) = 1.77 (per item 7 x 0.25 = 1.75)
        {"seven items MI/EX", {{"54", 10, 7}}, "0, 33.333333, 66.666667",
         {"3|1|101|23.33|0.38", "3|3|301|46.67|0.77", "4|1|101|23.33|1.77", "4|3|301|46.67|3.55"}},
        // 0.005 + 0.005 rounds to 0.02: the cent over the sum leaves the
        // largest share (a tie: MI first)
        {"a cent in halves", {{"53", 0.01, 1}}, "50, 50, 0", {"3|2|201|0.01|0.00", "4|2|201|0.01|0.00"}},
        // situations with different links add up in one credit per class
        {"two link sets", {{"50", 1000, 1}, {"53", 1000, 1}}, "40, 60, 0",
         {"3|1|101|1600.00|26.40", "3|2|201|400.00|6.60", "4|1|101|1600.00|121.60", "4|2|201|400.00|30.40"}},
    };
    for (const auto& c : cases) {
        testdb::Exec(conn, "SAVEPOINT caso");
        for (const Compra& k : c.compras) {
            pcfix::Item compra;
            compra.tipo = 'E';
            compra.entidade = 3;
            compra.cfop = 1102;
            compra.cst = k.cst;
            compra.total = k.total;
            compra.baseCredito = 1;
            for (int i = 0; i < k.vezes; ++i) pcfix::Nota(conn, compra);
        }
        Rows(conn, QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                  "10, '2026-01-01', '2026-01-31', %1, %2, %2)").arg(jan).arg(c.percentuais));
        EXPECT_EQ(Rows(conn, QStringLiteral("select codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, base_calculo, "
                                            "valor_credito_apurado from vorta_fis.pc_apuracao_credito "
                                            "where id_apuracao_pis_cofins = %1 order by 1, 2").arg(jan)),
                  c.creditos)
            << c.name;
        // the lines per base of credit and situation add up to their credit
        EXPECT_EQ(testdb::Scalar(conn, QStringLiteral("select count(*) from vorta_fis.pc_apuracao_credito c "
                                                      "where c.id_apuracao_pis_cofins = %1 and c.base_calculo <> "
                                                      "(select sum(d.base_calculo) from vorta_fis.pc_apuracao_credito_detalhe d "
                                                      " where d.id_pc_apuracao_credito = c.id_pc_apuracao_credito)").arg(jan)),
                  "0")
            << c.name;
        // each item keeps its own parts, which add up to its base
        EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta_nfe.item_nota where base_pis_mi + base_pis_nt + base_pis_ex "
                                       "<> base_calculo_pis or base_cofins_mi + base_cofins_nt + base_cofins_ex <> base_calculo_cofins"),
                  "0")
            << c.name;
        testdb::Exec(conn, "ROLLBACK TO SAVEPOINT caso");
    }
}

// The MI and EX parts of the presumed-credit methods are two of the three
// parts of one value, rounded once so that the three add up to it.
TEST_F(AssessmentServerTest, PresumedMethodPartsAddUpToTheValue)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET utiliza_metodo_ajus_presumido = 1, "
                               "metodo_ajus_aliquota_pis_a = 0.5, metodo_ajus_aliquota_cofins_a = 2.3 "
                               "WHERE id_apuracao_pis_cofins = %1").arg(jan));
    const struct { const char* liquido; const char* percentuais; const char* expected; } cases[] = {
        {"5000", "0, 75, 25", "3750.00|1250.00"},
        {"1000.01", "0, 50, 50", "500.00|500.01"},                     // 500.005 twice: the cent goes once
        {"100", "33.333333, 33.333333, 33.333334", "33.33|33.34"},     // 33.33 x 3 = 99.99: EX is the largest
    };
    for (const auto& c : cases) {
        Rows(conn, QString("select vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(10, '2026-01-01', '2026-01-31', %1, "
                           "%2, 0, %2, %3, %3)").arg(jan).arg(c.liquido, c.percentuais));
        EXPECT_EQ(testdb::Scalar(conn, QString("select presumido_venda_mi_a || '|' || presumido_venda_ex_a "
                                               "from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(jan)),
                  c.expected)
            << c.liquido << " " << c.percentuais;
    }
}

TEST_F(AssessmentServerTest, RunIsRefusedForClosedPeriodsAndWrongPercentages)
{
    const int fechado = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31", 1, true);
    EXPECT_EQ(Error(conn, QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                         "10, '2026-01-01', '2026-01-31', %1, 0, 100, 0, 0, 100, 0)").arg(fechado)),
              "O período de apuração está fechado e não pode ser apurado novamente.");
    const int aberto = pcfix::Periodo(conn, 10, "2026-02-01", "2026-02-28");
    EXPECT_TRUE(Error(conn, QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                           "10, '2026-02-01', '2026-02-28', %1, 10, 80, 0, 0, 100, 0)").arg(aberto))
                    .startsWith("Percentuais de rateio inválidos"));
}

TEST_F(AssessmentServerTest, CumulativePeriodHasContributionButNoCredits)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31", 2);
    pcfix::Item venda;
    venda.aliqPis = 0.65;
    venda.aliqCofins = 3;
    pcfix::Nota(conn, venda);
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.cst = "50";
    compra.cfop = 1102;
    pcfix::Nota(conn, compra);
    Rows(conn, QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                              "10, '2026-01-01', '2026-01-31', %1, 0, 0, 0, 0, 0, 0)").arg(jan));
    EXPECT_EQ(Rows(conn, "select codigo_contribuicao, valor_contribuicao from vorta_fis.pc_contribuicao order by codigo_tipo_imposto"),
              (QStringList{"51|6.50", "51|30.00"}));
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta_fis.pc_apuracao_credito"), "0");
}

TEST_F(AssessmentServerTest, DeletingAPeriodTakesItsDetailRowsAndIsRefusedWhileItsCreditsAreUsed)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    const int fev = pcfix::Periodo(conn, 10, "2026-02-01", "2026-02-28");
    testdb::Exec(conn, QStringLiteral(
        "insert into vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        " tipo_ajuste, valor) values (1, %1, 3, 1, 5);"
        "insert into vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
        " codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) values (900, %1, 10, 3, 1, 101, 50);"
        "insert into vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
        " values (900, 20, '2026-02-28')").arg(jan));
    EXPECT_EQ(Error(conn, QStringLiteral("delete from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(jan)),
              "Não é possível excluir o período de apuração pois seus créditos são utilizados em outros períodos!");
    // February's deduction goes with February; then January goes with its rows.
    EXPECT_EQ(Error(conn, QStringLiteral("delete from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(fev)), "");
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta_fis.pc_utilizacao_credito"), "0");
    EXPECT_EQ(Error(conn, QStringLiteral("delete from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(jan)), "");
    EXPECT_EQ(testdb::Scalar(conn, "select (select count(*) from vorta_fis.pc_ajuste_contribuicao) + "
                                   "(select count(*) from vorta_fis.pc_apuracao_credito)"), "0");
    const int fechado = pcfix::Periodo(conn, 10, "2026-03-01", "2026-03-31", 1, true);
    EXPECT_EQ(Error(conn, QStringLiteral("delete from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(fechado)),
              "Não é possível excluir o período de apuração pois o mesmo se encontra fechado!");
}

TEST_F(AssessmentServerTest, InconsistencySearchFindsUnfinishedAndUnauthorizedContingencyNotes)
{
    pcfix::Item ok;
    pcfix::Nota(conn, ok);
    pcfix::Item digitacao;
    digitacao.situacao = "D";
    const qint64 d = pcfix::Nota(conn, digitacao);
    pcfix::Item contingencia;
    contingencia.situacao = "E";
    contingencia.formaEmissao = "SCAN";
    const qint64 c = pcfix::Nota(conn, contingencia);
    EXPECT_EQ(Rows(conn, "select id_nota_fiscal, forma_emissao, apuracao from "
                         "vorta_fis.pkg_inconsistencia_fiscal__ppl_inconsistencia_fiscal(10, '2026-01-01', '2026-01-31') order by 1"),
              (QStringList{QStringLiteral("%1|Normal|PIS/COFINS").arg(d), QStringLiteral("%1|SCAN|PIS/COFINS").arg(c)}));
}

TEST_F(AssessmentServerTest, PresumedCreditMethodsSplitOutputsAndMarkedInputs)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET utiliza_metodo_ajus_presumido = 1, "
                               "metodo_ajus_aliquota_pis_a = 0.5, metodo_ajus_aliquota_cofins_a = 2.3 "
                               "WHERE id_apuracao_pis_cofins = %1").arg(jan));
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.cfop = 1102;
    compra.cst = "60";
    compra.total = 1000;
    const qint64 marcada = pcfix::Nota(conn, compra);
    pcfix::Nota(conn, compra);  // not marked for any method
    testdb::Exec(conn, QString("UPDATE vorta_nfe.item_nota SET utiliza_metodo_presumido_a = 1 WHERE id_nota_fiscal = %1").arg(marcada));
    Rows(conn, QString("select vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(10, '2026-01-01', '2026-01-31', %1, "
                       "5000, 0, 5000, 0, 80, 20, 0, 75, 25)").arg(jan));
    EXPECT_EQ(Rows(conn, QString("select presumido_saida_liquido, presumido_entrada_bruta, presumido_entrada_liquido, "
                                 "presumido_venda_mi_a, presumido_venda_ex_a, presumido_base_pis_mi_a, presumido_base_pis_ex_a, "
                                 "presumido_valor_pis_mi_a, presumido_valor_cofins_ex_a, presumido_venda_mi_b "
                                 "from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(jan)),
              (QStringList{"5000.00|1000.00|1000.00|3750.00|1250.00|750.00|250.00|3.75|5.75|"}));
}

TEST_F(AssessmentServerTest, OtherCreditsSplitPresumedCreditsWithThePresumedPercentages)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(conn, QString(
        "INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins, valor_operacao, "
        " base_calculo_pis, cst_pis, aliquota_pis, base_calculo_cofins, cst_cofins, aliquota_cofins, codigo_empresa) VALUES "
        "(1, %1, 1000, 1000, '56', 1.65, 1000, '56', 7.6, 10), (2, %1, 1000, 1000, '66', 1.65, 1000, '66', 7.6, 10)").arg(jan));
    // common percentages MI 60 / NT 40, presumed MI 100
    EXPECT_EQ(Rows(conn, QString("select id_pc_outros_creditos, tipo_credito, base_pis_mi, base_pis_nt, base_pis_ex, valor_cofins_mi "
                                 "from vorta_fis.pkg_apuracao_pis_cofins__ppl_outros_creditos(%1, 40, 60, 0, 0, 100, 0) "
                                 "order by 1").arg(jan)),
              (QStringList{"1|C|600.00|400.00|0.00|45.60", "2|P|1000.00|0.00|0.00|76.00"}));
}

TEST_F(AssessmentServerTest, ApportionmentClassOfOutputItems)
{
    testdb::Exec(conn, "INSERT INTO vorta_mat.natureza_operacao VALUES (5910, 'Bonificação', 0)");
    const struct { const char* name; int entidade; double cfop; const char* cst; double aliq; const char* codSit; const char* classe; } cases[] = {
        {"taxed domestic", 1, 5102, "01", 1.65, "00", "MI"},
        {"zero rate", 1, 5102, "06", 0, "00", "NT"},
        {"taxed situation at rate 0", 1, 5102, "01", 0, "00", "NT"},
        {"foreign partner", 2, 5102, "08", 0, "00", "EX"},
        {"export CFOP, domestic partner", 1, 7102, "08", 0, "00", "EX"},
        {"not revenue", 1, 5910, "49", 0, "00", ""},
        {"cancelled", 1, 5102, "01", 1.65, "02", ""},
    };
    for (const auto& c : cases) {
        pcfix::Item i;
        i.entidade = c.entidade;
        i.cfop = c.cfop;
        i.cst = c.cst;
        i.aliqPis = c.aliq;
        const qint64 id = pcfix::Nota(conn, i);
        testdb::Exec(conn, QString("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '%1' WHERE id_nota_fiscal = %2").arg(c.codSit).arg(id));
        EXPECT_EQ(testdb::Scalar(conn, QString("select rateio_credito from vorta_fis.v_nota_saida_pis_cofins "
                                               "where id_nota_fiscal = %1").arg(id)),
                  c.classe)
            << c.name;
    }
}

TEST_F(AssessmentServerTest, CancelledSalesReturnsDoNotReduceTheCumulativeContribution)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31", 2);
    pcfix::Item venda;
    venda.total = 10000;
    venda.aliqPis = 0.65;
    venda.aliqCofins = 3;
    pcfix::Nota(conn, venda);
    pcfix::Item devolucao = venda;
    devolucao.tipo = 'E';
    devolucao.cfop = 1202;
    devolucao.devolucao = 1;
    devolucao.total = 1000;
    const qint64 d = pcfix::Nota(conn, devolucao);
    const QList<std::pair<const char*, QString>> p = {{"CODIGO_INCIDENCIA_TRIBUTARIA", "2"}, {"ID_APURACAO_PIS_COFINS", QString::number(jan)},
                                                      {"CODIGO_EMPRESA", "10"}, {"DATA_INICIAL", "'2026-01-01'"},
                                                      {"DATA_FINAL", "'2026-01-31'"}};
    const struct { const char* codSit; const char* cofins; const char* linhaDevolucao; } cases[] = {
        {"00", "270.00", "1"},  // a regular return reduces it
        {"02", "300.00", "0"},  // a cancelled one does not
    };
    for (const auto& c : cases) {
        testdb::Exec(conn, QString("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '%1' WHERE id_nota_fiscal = %2").arg(c.codSit).arg(d));
        EXPECT_EQ(testdb::Scalar(conn, "SELECT valor_cont_cofins_cumulativo FROM (" + Tela("Q_Resumo", p) + ") r"), c.cofins) << c.codSit;
        EXPECT_EQ(testdb::Scalar(conn, "SELECT count(*) FROM (" + Tela("Q_ResumoApuracaoContribuicao", p) + ") r WHERE r.cst_pis = ' -'"),
                  c.linhaDevolucao)
            << c.codSit;
    }
}

TEST_F(AssessmentServerTest, Cst67InputsGiveTheirPresumedCreditAndUnlinkedCreditsAreReported)
{
    const int jan = pcfix::Periodo(conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.entidade = 3;
    compra.cfop = 1102;
    compra.cst = "67";
    compra.total = 1000;
    compra.aliqPis = 0.99;
    compra.aliqCofins = 4.56;
    compra.baseCredito = 1;
    pcfix::Nota(conn, compra);
    const QString run = QStringLiteral("select vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                       "10, '2026-01-01', '2026-01-31', %1, 0, 100, 0, 0, 100, 0)").arg(jan);
    const QString creditos = "select coalesce(sum(valor_credito_apurado) filter (where codigo_tipo_imposto = 3), 0) || '|' || "
                             "coalesce(sum(valor_credito_apurado) filter (where codigo_tipo_imposto = 4), 0) "
                             "from vorta_fis.pc_apuracao_credito where id_apuracao_pis_cofins = " + QString::number(jan);
    const QString inconsistencias = "select count(*) from vorta_fis.apuracao_pis_cofins_inconsist where descricao_inconsistencia "
                                    "like 'Item com direito a crédito cuja Situação Tributária (CST) não está vinculada%'";
    Rows(conn, run);
    EXPECT_EQ(testdb::Scalar(conn, creditos), "9.90|45.60");
    EXPECT_EQ(testdb::Scalar(conn, inconsistencias), "0");
    // a credit-bearing situation linked to no revenue is reported, not dropped silently
    testdb::Exec(conn, "UPDATE vorta_fis.situacao_tributaria_pis_cofins SET vincular_receita_tr = 0, vincular_receita_nt = 0, "
                       "vincular_receita_ex = 0 WHERE codigo_situacao_pis_cofins = '67'");
    Rows(conn, run);
    EXPECT_EQ(testdb::Scalar(conn, creditos), "0|0");
    EXPECT_EQ(testdb::Scalar(conn, inconsistencias), "1");
}

TEST_F(AssessmentServerTest, AMaterialHasOnePrincipalProductAndItsRevenueCountsOnce)
{
    testdb::Exec(conn, "INSERT INTO vorta_mat.material (codigo_material, nome) VALUES (77, 'Material')");
    testdb::Exec(conn, "INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, descricao) VALUES ('P1', 77, 'Primeiro')");
    EXPECT_TRUE(Error(conn, "INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, descricao) VALUES ('P2', 77, 'Segundo')")
                    .contains("produto_principal"));
    EXPECT_EQ(Error(conn, "INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, principal, descricao) "
                          "VALUES ('P2', 77, 0, 'Segundo')"), "");
    const qint64 nota = pcfix::Nota(conn, pcfix::Exportacao(6000));
    testdb::Exec(conn, QString("UPDATE vorta_nfe.item_nota SET codigo_material = 77 WHERE id_nota_fiscal = %1").arg(nota));
    EXPECT_EQ(Receita(1, 1, "rateio_credito, rateio").at(0), "EX|6000.00");
}

// Two sessions: a run of February recording a use of January's credit, not
// yet committed, while January is deleted.
TEST(AssessmentRaces, DeletingAPeriodWaitsForUsesOfItsCreditsBeingRecorded)
{
    PGconn* run = testdb::Connect();
    PGconn* del = testdb::Connect();
    testdb::Exec(run, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (70, 'Corrida Ltda', '11222333000181');"
                      "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final) "
                      "VALUES (7001, 70, '2026-01-01', '2026-01-31'), (7002, 70, '2026-02-01', '2026-02-28');"
                      "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
                      "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) "
                      "VALUES (700, 7001, 70, 3, 1, 101, 50)");
    testdb::Exec(run, "BEGIN; INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                      "periodo_utilizacao) VALUES (700, 20, '2026-02-28')");
    ASSERT_EQ(PQsendQuery(del, "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 7001"), 1);
    // the deletion is waiting for the run (for at most 30 s, so a fault fails rather than hangs)
    const QString bloqueada = QString("SELECT %1 = ANY(pg_blocking_pids(%2))").arg(PQbackendPID(run)).arg(PQbackendPID(del));
    bool espera = false;
    for (int i = 0; i < 1500 && !(espera = testdb::Scalar(run, bloqueada) == "t"); ++i) QThread::msleep(20);
    ASSERT_TRUE(espera);
    testdb::Exec(run, "COMMIT");
    QString erro;
    while (PGresult* r = PQgetResult(del)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) erro = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    EXPECT_EQ(erro, "Não é possível excluir o período de apuração pois seus créditos são utilizados em outros períodos!");
    EXPECT_EQ(testdb::Scalar(run, "SELECT count(*) FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito = 700"), "1");
    testdb::Exec(run, "DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito = 700;"
                      "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE codigo_empresa = 70;"
                      "DELETE FROM vorta_fis.pc_apuracao_credito WHERE codigo_empresa = 70;"
                      "DELETE FROM vorta_fis.empresa WHERE codigo_empresa = 70");
    PQfinish(del);
    PQfinish(run);
}

// ------------------------------------------------------------ a note of many items

namespace {
// The rows a statement reads from item_nota as it runs: the actual rows of
// every plan node on that table, times its loops.
long long LinhasLidasDeItens(PGconn* conn, const QString& sql)
{
    const QString plano = testdb::Scalar(conn, "EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " + sql);
    long long lidas = 0;
    std::function<void(const QJsonObject&)> soma = [&](const QJsonObject& no) {
        if (no.value("Relation Name").toString() == "item_nota")
            lidas += static_cast<long long>(no.value("Actual Rows").toDouble() * no.value("Actual Loops").toDouble());
        for (const QJsonValue& filho : no.value("Plans").toArray()) soma(filho.toObject());
    };
    const QJsonArray raiz = QJsonDocument::fromJson(plano.toUtf8()).array();
    if (raiz.isEmpty()) ADD_FAILURE() << "no plan for " << sql.toStdString();
    for (const QJsonValue& v : raiz) soma(v.toObject().value("Plan").toObject());
    return lidas;
}
}

// A note imported with thousands of items is read in proportion to its items
// even before the server has analysed them (here the statistics still say one
// item a note, as right after a large import): the note screens and the
// summaries never read a note's items once per item. How many passes the
// server makes over the items (a hash build, the row versions' join) is its
// plan's choice and has been seen to change with the statistics of the
// moment, so the bound is a few passes; once per item would be thousands.
TEST_F(AssessmentServerTest, ANoteOfManyItemsIsReadInFewPassesEvenWithStatisticsOfSmallNotes)
{
    pcfix::Item venda;
    venda.data = "2026-01-10";
    const qint64 nota = pcfix::Nota(conn, venda);
    testdb::Exec(conn, "ANALYZE vorta_nfe.nota_fiscal; ANALYZE vorta_nfe.item_nota");
    const int itens = 3000;
    testdb::Exec(conn, QString("INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, "
                               " valor_unitario, total_item, cfop, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, "
                               " cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins) "
                               "SELECT i.id_nota_fiscal, g, i.descricao, 1, 1, 1, i.cfop, i.cst_pis, 1, i.aliquota_pis, 0.02, "
                               " i.cst_cofins, 1, i.aliquota_cofins, 0.08 "
                               "  FROM vorta_nfe.item_nota i, generate_series(2, %1) g WHERE i.id_nota_fiscal = %2")
                           .arg(itens)
                           .arg(nota));
    const QList<std::pair<const char*, QString>> periodo = {
        {"codigo_empresa", "10"}, {"data_inicial", "'2026-01-01'"}, {"data_final", "'2026-01-31'"}};
    const struct {
        const char* nome;
        QString sql;
    } casos[] = {
        {"output notes", Tela("Q_NotasSaida", periodo)},
        {"output view", "SELECT * FROM vorta_fis.v_nota_saida_pis_cofins WHERE codigo_empresa = 10 "
                        "AND data_emissao BETWEEN DATE '2026-01-01' AND DATE '2026-01-31'"},
        {"all items view", "SELECT * FROM vorta_fis.v_item_nota_pis_cofins WHERE id_nota_fiscal = " + QString::number(nota)},
    };
    for (const auto& c : casos) {
        const long long lidas = LinhasLidasDeItens(conn, c.sql);
        EXPECT_GE(lidas, itens) << c.nome;
        EXPECT_LE(lidas, 10LL * itens) << c.nome;
    }
}
