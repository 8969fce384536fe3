// Block M and block 1 against the assessment: the period is assessed by the
// server's run, its closing summary is handed over as the detail form does,
// and the file's figures are read back and added up here, independently of
// the writer, to the cent.
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using namespace efdm;
constexpr int kPeriodo = 500;

class EfdBlocoMTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_bloco_m.sql"));
        efdfixture::Executa(c, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                              "10, DATE '2019-03-01', DATE '2019-03-31', 500, 0, 100, 0, 0, 100, 0)"));
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        outra = testdb::Connect("outra");
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        PQfinish(outra);
        base.reset();
    }

    // The closing summary of the small period.
    Resumo LeResumo() { return efdm::LeResumo(Periodo{}); }

    // Writes a period's file in a layout with the summary handed over.
    EfdArquivoLido Gera(int layout, const Resumo& r, const Periodo& p = Periodo{})
    {
        return GeraComResumo(layout, p, r, pasta.filePath(QStringLiteral("EFD.txt")));
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// In every layout: M200/M600 are the closing summary; the contribution per
// code adds up to them; each M210/M610 carries exactly its M215/M220 (M615/M620)
// lines; the credits deducted in M100/M500 are the summary's current credit;
// the earlier credits deducted in 1100/1500 are M200/M600's earlier credit.
TEST_F(EfdBlocoMTest, BlockMTotalsAreTheAssessmentsInEveryLayout)
{
    const Resumo r = LeResumo();
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, r);
        ConfereBlocoM(lido, layout, Periodo{}, r, 2);  // codes 01 and 02
        EXPECT_GT(Soma(Linhas(lido, QStringLiteral("M400")), 3), 0);
        EXPECT_GT(Soma(Linhas(lido, QStringLiteral("M800")), 3), 0);
    }
}
}

namespace {
// The review's cases, each a change to the assessed period and what the file
// must then say; every change is undone after its case.
TEST_F(EfdBlocoMTest, CreditsUsesAndAdjustmentsEdgeCases)
{
    const Resumo r = LeResumo();
    const QString credito = QStringLiteral("(SELECT id_pc_apuracao_credito FROM vorta_fis.pc_apuracao_credito "
                                           "WHERE id_apuracao_pis_cofins = 500 AND codigo_tipo_imposto = 3)");
    struct Caso {
        const char* nome;
        int layout;
        QString antes, depois;
        QString registro;
        QStringList esperado;  // the register's lines
    };
    const Caso casos[] = {
        {"dedução do crédito em duas parcelas conta o crédito uma vez", 6,
         QStringLiteral("UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 5 WHERE id_pc_apuracao_credito = %1;"
                        "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                        "periodo_utilizacao) VALUES (%1, 2.35, DATE '2019-03-31')").arg(credito),
         QStringLiteral("DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito = %1 AND valor_credito_utilizado = 2.35;"
                        "UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 7.35 WHERE id_pc_apuracao_credito = %1").arg(credito),
         QStringLiteral("M100"), {QStringLiteral("|M100|101|0|400,00|1,6500|||6,60|0,75|0,00|0|7,35|0|7,35|0,00|")}},
        {"uso num período seguinte não entra no arquivo gerado de novo", 6,
         QStringLiteral("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                        "periodo_utilizacao, tipo_utilizacao) VALUES (9001, 4, DATE '2019-04-30', 'DESC'), (9003, 1, DATE '2019-04-30', 'PER')"),
         QStringLiteral("DELETE FROM vorta_fis.pc_utilizacao_credito WHERE periodo_utilizacao = DATE '2019-04-30'"),
         QStringLiteral("1100"),
         {QStringLiteral("|1100|012019|01||101|16,50|0,00|16,50|6,50|||10,00|10,00|0,00|0,00|0|0|0,00|"),
          QStringLiteral("|1100|022019|01||301|8,25|0,00|8,25|0,00|0,00|0,00|8,25|5,25|3,00|0,00|0|0|0,00|"),
          QStringLiteral("|1100|022019|02|98765432000198|101|4,95|0,00|4,95|0,00|||4,95|4,95|0,00|0,00|0|0|0,00|")}},
        {"crédito só com pedido de ressarcimento fica em M100", 3,
         QStringLiteral("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
                        "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, base_calculo, aliquota, valor_credito_apurado, "
                        "valor_credito_disponivel) VALUES (9100, 500, 10, 3, 2, 201, 100, 1.65, 1.65, 1.65);"
                        "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                        "periodo_utilizacao, tipo_utilizacao) VALUES (9100, 1.65, DATE '2019-03-31', 'PER')"),
         QStringLiteral("DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito = 9100"),
         QStringLiteral("M100"),
         {QStringLiteral("|M100|101|0|400,00|1,6500|||6,60|0,75|0,00|0|7,35|0|7,35|0,00|"),
          QStringLiteral("|M100|201|0|100,00|1,6500|||1,65|0,00|0,00|0|1,65|1|0,00|1,65|")}},
        {"dois ajustes de base iguais contam os dois em 1050", 5, {}, {}, QStringLiteral("1050"),
         {QStringLiteral("|1050|05032019|01|12345678000195|80,00|80,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|02|||"),
          QStringLiteral("|1050|06032019|99|12345678000195|100,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|03|||")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes.isEmpty()) testdb::Exec(outra, c.antes);
        const QStringList linhas = Linhas(Gera(c.layout, r), c.registro);
        if (!c.depois.isEmpty()) testdb::Exec(outra, c.depois);
        EXPECT_EQ(linhas.join('\n').toStdString(), c.esperado.join('\n').toStdString());
    }
}

// What the file cannot say stops the run with a message naming it.
TEST_F(EfdBlocoMTest, MissingContributionRowOrRevenueCodeStopsTheRun)
{
    const Resumo r = LeResumo();
    const struct {
        const char* nome;
        QString antes, depois, mensagem;
    } casos[] = {
        {"ajuste de um código sem contribuição",
         QStringLiteral("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, "
                        "codigo_contribuicao, codigo_tipo_imposto, tipo_ajuste, codigo_ajuste, valor) VALUES (99, 500, 51, 3, 1, '01', 5)"),
         QStringLiteral("DELETE FROM vorta_fis.pc_ajuste_contribuicao WHERE id_pc_ajuste_contribuicao = 99"),
         QStringLiteral("ajuste 99 de PIS (código de contribuição 51)")},
        {"período de 2019 sem código de receita",
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET id_codigo_receita_cofins = NULL WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET id_codigo_receita_cofins = 3 WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("código de receita de COFINS")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        testdb::Exec(outra, c.antes);
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("006"), nullptr));
        w->fIdApuracao = kPeriodo;
        w->fCodigoEmpresa = 10;
        w->fDataInicial = QDate(2019, 3, 1);
        w->fDataFinal = QDate(2019, 3, 31);
        w->fValorContribuicaoCofins = ExactDecimal::Parse(r.contribuicaoCofins).value_or(ExactDecimal());
        w->fTotalCofinsDevido = ExactDecimal::Parse(r.devidoCofins).value_or(ExactDecimal());
        w->fCaminhoEfd = pasta.filePath(QStringLiteral("falha.txt"));
        QString erro;
        try {
            w->GerarArquivo();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        testdb::Exec(outra, c.depois);
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(w->fCaminhoEfd));
    }
}
}

namespace {
// From layout 003 every account the file cites has exactly one 0500 line, an
// inactive one included, dated with the period start when created after it;
// layout 006 states the revenue by block in 0900, each total written.
TEST_F(EfdBlocoMTest, EveryCitedAccountHasOne0500Line)
{
    const Resumo r = LeResumo();
    const struct {
        const char* reg;
        int campo;  // COD_CTA
    } citantes[] = {{"M115", 8}, {"M215", 8}, {"M400", 4}, {"M410", 4}, {"M515", 8}, {"M615", 8}, {"M800", 4}, {"M810", 4}};
    for (int layout = 3; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, r);
        QMap<QString, int> linhas0500;
        for (const QString& l : Linhas(lido, QStringLiteral("0500"))) linhas0500[Campo(l, 6)] += 1;
        QSet<QString> citadas;
        for (const auto& c : citantes)
            for (const QString& l : Linhas(lido, QString::fromLatin1(c.reg)))
                if (!Campo(l, c.campo).isEmpty()) citadas.insert(Campo(l, c.campo));
        EXPECT_FALSE(citadas.isEmpty());
        for (const QString& conta : citadas) EXPECT_EQ(linhas0500.value(conta), 1) << conta.toStdString();
        // and every 0500 line is an account that some line after block 0 cites
        QSet<QString> noArquivo;
        for (const QString& l : lido.linhas)
            if (!l.startsWith(QLatin1String("|0")))
                for (const QString& campo : l.split(QLatin1Char('|'))) noArquivo.insert(campo);
        for (auto it = linhas0500.constBegin(); it != linhas0500.constEnd(); ++it)
            EXPECT_TRUE(noArquivo.contains(it.key())) << "0500 de conta não citada " << it.key().toStdString();
        const QStringList l0500 = Linhas(lido, QStringLiteral("0500"));
        EXPECT_TRUE(l0500.contains(QStringLiteral("|0500|01032019|04|A|4|4.1.01.002|AJUSTES DE CRÉDITO||12345678000195|")) ||
                    layout == 3) << l0500.join('\n').toStdString();
        EXPECT_TRUE(l0500.contains(QStringLiteral("|0500|01012018|04|A|4|3.1.01.001|VENDAS|3.01.01.01.01.01|12345678000195|")))
            << l0500.join('\n').toStdString();
        if (layout >= 5) {
            EXPECT_TRUE(l0500.contains(QStringLiteral("|0500|01062018|04|A|4|4.1.01.001|AJUSTES DE BASE||12345678000195|")))
                << l0500.join('\n').toStdString();
        }
        const QStringList l0900 = Linhas(lido, QStringLiteral("0900"));
        ASSERT_EQ(l0900.size(), layout == 6 ? 1 : 0);
        if (layout == 6) {
            qint64 partes = 0;
            for (int campo : {2, 4, 6, 8}) partes += Centavos(Campo(l0900[0], campo));
            EXPECT_EQ(Centavos(Campo(l0900[0], 14)), partes);
            EXPECT_EQ(Campo(l0900[0], 2), QStringLiteral("0,00")) << "sem receita do bloco A";
            EXPECT_EQ(Campo(l0900[0], 8), QStringLiteral("3500,00")) << "outras contribuições";
        }
    }
}

// 0900 states the period's output revenue by block as the notes' view sums
// it: a cancelled output and a return (origin "DE") are no revenue. The
// expected total is summed here from the view, apart from the writer.
TEST_F(EfdBlocoMTest, RevenueByBlockLeavesOutCancelledOutputsAndReturns)
{
    const Resumo r = LeResumo();
    const QString origem = testdb::Scalar(outra, QStringLiteral("SELECT coalesce(origem, '') FROM vorta_nfe.nota_fiscal "
                                                                "WHERE id_nota_fiscal = 1000400"));
    const auto somaBlocoC = [this] {
        return testdb::Scalar(
            outra, QStringLiteral("SELECT replace(round(coalesce(sum(trunc(coalesce(v.total_item, 0) + "
                                  "coalesce(v.valor_frete, 0), 2)), 0), 2)::text, '.', ',') "
                                  "FROM vorta_fis.v_nota_saida_pis_cofins v "
                                  "WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(10) e) "
                                  "AND v.data_emissao BETWEEN DATE '2019-03-01' AND DATE '2019-03-31' "
                                  "AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05') "
                                  "AND coalesce(v.origem, '') <> 'DE' "
                                  "AND v.bloco_efd IN ('C100', 'C380', 'C400', 'C600', 'C800')"));
    };
    const QString antes = somaBlocoC();
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '02' WHERE id_nota_fiscal = 2000123"));
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET origem = 'DE' WHERE id_nota_fiscal = 1000400"));
    const QString esperado = somaBlocoC();
    QStringList l0900;
    try {
        l0900 = Linhas(Gera(6, r), QStringLiteral("0900"));
    } catch (...) {
        l0900 << QStringLiteral("falhou");
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '00' WHERE id_nota_fiscal = 2000123"));
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET origem = nullif('%1', '') WHERE id_nota_fiscal = 1000400")
                            .arg(origem));
    ASSERT_NE(esperado, antes) << "the changed notes are revenue of block C";
    ASSERT_EQ(l0900.size(), 1);
    EXPECT_EQ(Campo(l0900[0], 4), esperado) << l0900[0].toStdString();
}

// A cited account that no chart of the company holds stops the run, named.
TEST_F(EfdBlocoMTest, CitedAccountMissingFromTheChartStopsTheRun)
{
    const Resumo r = LeResumo();
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = '9.9.99' WHERE cod_cta_item = '3.1.01.001'"));
    QString erro;
    try {
        Gera(4, r);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.01.001' WHERE cod_cta_item = '9.9.99'"));
    EXPECT_TRUE(erro.contains(QStringLiteral("contas contábeis 9.9.99"))) << erro.toStdString();
}
}

namespace {
// Generated periods, assessed by the server's run, in every layout: one of
// the non-cumulative regime and one of the cumulative regime (the
// contribution in the cumulative fields, no credits).
TEST_F(EfdBlocoMTest, GeneratedPeriodsOfBothRegimesCarryTheAssessmentsTotals)
{
    for (const int incidencia : {1, 2}) {
        SCOPED_TRACE(incidencia);
        efdfixture::Parametros g;
        g.itens = 2000;
        g.participantes = 120;
        g.produtos = 300;
        g.estabelecimentos = 2;
        g.codigoEmpresa = incidencia == 1 ? 400 : 450;
        g.idApuracao = incidencia == 1 ? 9400 : 9450;
        efdfixture::GeraPeriodo(outra, g);
        // the cumulative regime has its own revenue codes (2 and 4); the
        // generated items' rates (1,65 % and 7,6 %) are differentiated ones
        // there, so that period declares contribution at specific rates
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = %1, "
                                           "id_codigo_receita_pis = %1, id_codigo_receita_cofins = %1 + 2, "
                                           "tipo_contribuicao = %1 "
                                           "WHERE id_apuracao_pis_cofins = %2;"
                                           "UPDATE vorta_fis.empresa SET incidencia_trib_pis_cofins = %1 "
                                           "WHERE codigo_empresa BETWEEN %3 AND %3 + 1;"
                                           "SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                           "%3, DATE '2019-03-01', DATE '2019-03-31', %2, 0, 100, 0, 0, 100, 0)")
                                .arg(incidencia).arg(g.idApuracao).arg(g.codigoEmpresa));
        Periodo p;
        p.id = g.idApuracao;
        p.empresa = g.codigoEmpresa;
        p.incidencia = incidencia;
        const Resumo r = efdm::LeResumo(p);
        EXPECT_GT(CentavosDoResumo(r.contribuicaoPis), 0);
        for (int layout = 2; layout <= 6; ++layout) {
            SCOPED_TRACE(layout);
            const EfdArquivoLido lido = Gera(layout, r, p);
            ConfereBlocoM(lido, layout, p, r);
            if (incidencia == 2) {
                EXPECT_TRUE(Linhas(lido, QStringLiteral("M100")).isEmpty());
                EXPECT_EQ(Linhas(lido, QStringLiteral("0110")).value(0).split('|').value(2), QStringLiteral("2"));
            }
        }
    }
}
}
