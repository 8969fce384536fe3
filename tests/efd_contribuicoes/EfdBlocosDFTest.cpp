// Blocks D and F of the writer against a private database: the carrier's
// period (cenario_blocos_df.sql) assessed by the server's run, golden files
// per layout, the edge cases of the transport, communication and block-F
// registers, and the totals that must agree across blocks, added up here from
// the file's own lines.
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "EfdGolden.h"
#include "EfdLinhas.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <utility>

namespace {
using namespace efdlinhas;
constexpr int kPeriodo = 600;
constexpr int kEmpresa = 40;


class EfdBlocosDFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_blocos_df.sql"));
        // the whole revenue is taxed domestic revenue: every credit part is MI
        efdfixture::Executa(c, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                              "40, DATE '2019-03-01', DATE '2019-03-31', 600, 0, 100, 0, 0, 100, 0)"));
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

    // Runs the writer for a period of the carrier with its closing summary
    // handed over, as the detail form does; the file is read back by the
    // independent checker.
    EfdArquivoLido Gera(int layout, int periodo = kPeriodo, const QDate& inicio = QDate(2019, 3, 1))
    {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(layout), nullptr));
        efdm::Periodo p;
        p.id = periodo;
        p.empresa = kEmpresa;
        p.inicio = inicio;
        p.fim = inicio.addMonths(1).addDays(-1);
        efdm::EntregaResumo(*w, p, efdm::LeResumo(p));
        w->fDeduzirDevolucaoVendas = 1;
        w->fCaminhoEfd = pasta.filePath(QStringLiteral("EFD.txt"));
        w->GerarArquivo();
        EfdArquivoLido lido = VerificaArquivoEfd(w->fCaminhoEfd, layout);
        EXPECT_TRUE(lido.Ok()) << "leiaute " << layout << ":\n" << lido.erros.join('\n').toStdString();
        return lido;
    }
    // The message the run stops with.
    QString Recusa(int layout)
    {
        try {
            Gera(layout);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    // Sum in cents of field `valor` of a register's lines, per the key the
    // function builds from the line's fields (an empty key leaves the line out).
    using Somas = QMap<QString, qint64>;
    static void Soma(Somas& s, const EfdArquivoLido& l, const QString& reg, int valor,
                     const std::function<QString(const QStringList&)>& chave)
    {
        for (const QString& linha : Linhas(l, reg)) {
            const QStringList c = Campos(linha);
            const QString k = chave(c);
            if (!k.isEmpty()) s[k] += Centavos(c.value(valor - 1));
        }
    }

    // Block M's credit bases per nature and tax situation against the documents
    // and operations of blocks D and F, and its revenue without contribution per
    // situation against the issued documents and other operations, both taxes.
    static void ConfereBlocoMComDF(const EfdArquivoLido& l)
    {
        const auto credito = [](int nat, int cst) {
            return [nat, cst](const QStringList& c) {
                const int s = c.value(cst - 1).toInt();
                return s >= 50 && s <= 66 ? c.value(nat - 1) + QLatin1Char('/') + c.value(cst - 1) : QString();
            };
        };
        const auto receita = [](int cst) {
            return [cst](const QStringList& c) {
                const QString s = c.value(cst - 1);
                return QStringList{"04", "05", "06", "07", "08", "09"}.contains(s) ? s : QString();
            };
        };
        Somas m105, m505, documentosPis, documentosCofins;
        Soma(m105, l, "M105", 7, credito(2, 3));
        Soma(m505, l, "M505", 7, credito(2, 3));
        Soma(documentosPis, l, "D101", 6, credito(5, 4));
        Soma(documentosPis, l, "D501", 5, credito(4, 2));
        Soma(documentosPis, l, "F100", 8, credito(15, 7));
        Soma(documentosPis, l, "F120", 9, credito(2, 8));
        Soma(documentosPis, l, "F130", 12, credito(2, 11));
        Soma(documentosCofins, l, "D105", 6, credito(5, 4));
        Soma(documentosCofins, l, "D505", 5, credito(4, 2));
        Soma(documentosCofins, l, "F100", 12, credito(15, 11));
        Soma(documentosCofins, l, "F120", 13, credito(2, 12));
        Soma(documentosCofins, l, "F130", 16, credito(2, 15));
        EXPECT_FALSE(m105.isEmpty());
        EXPECT_EQ(m105, documentosPis);
        EXPECT_EQ(m505, documentosCofins);

        Somas m400, m800, receitaPis, receitaCofins;
        Soma(m400, l, "M400", 3, receita(2));
        Soma(m800, l, "M800", 3, receita(2));
        Soma(receitaPis, l, "D201", 3, receita(2));
        Soma(receitaPis, l, "F100", 6, receita(7));
        Soma(receitaCofins, l, "D205", 3, receita(2));
        Soma(receitaCofins, l, "F100", 6, receita(11));
        EXPECT_FALSE(m400.isEmpty());
        EXPECT_EQ(m400, receitaPis);
        EXPECT_EQ(m800, receitaCofins);
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// Each layout's file, line by line against its golden file (reviewed by
// hand). EFD_GOLDEN_UPDATE=1 rewrites the golden files.
TEST_F(EfdBlocosDFTest, FileOfEachLayoutMatchesItsGoldenFile)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        ComparaComGolden(lido.linhas, QStringLiteral(EFD_GOLDEN_DIR "/cenario_blocos_df_%1.txt").arg(Layout(layout)));
    }
}

// The credit bases of block M per nature and tax situation are those of the
// documents and operations of blocks D and F, and the revenue without
// contribution per situation is that of the issued documents and the other
// operations, for both taxes in every layout.
TEST_F(EfdBlocosDFTest, BlockMAgreesWithBlocksDAndF)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        ConfereBlocoMComDF(Gera(layout));
    }
}

// The period's credit is used in part (the contribution is half of it): every
// layout, 002 included, carries its balance to the next period in 1100/1500,
// equal to the balance of M100/M500.
TEST_F(EfdBlocosDFTest, CreditLeftPartlyUnusedIsCarriedInEveryLayout)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido l = Gera(layout);
        for (const auto& [credito, controle] : {std::pair{"M100", "1100"}, std::pair{"M500", "1500"}}) {
            const QStringList m100 = Campos(Linhas(l, credito).value(0));
            const QStringList linhas = Linhas(l, controle);
            ASSERT_EQ(linhas.size(), 1) << controle;
            const QStringList c = Campos(linhas[0]);
            EXPECT_EQ(c.value(1), "032019");
            EXPECT_GT(Centavos(m100.value(14)), 0);
            EXPECT_EQ(Centavos(c.value(17)), Centavos(m100.value(14))) << linhas[0].toStdString();
        }
    }
}

// A generated month of the carrier (period 690, April 2019), in every layout:
// the checker passes (hierarchy, citations), block M agrees with blocks D and
// F, every received CT-e with a credit item is one D100, and D200 totals every
// issued CT-e that is not cancelled once.
TEST_F(EfdBlocosDFTest, GeneratedMonthAgreesAcrossBlocks)
{
    efdfixture::ExecutaArquivo(outra, QStringLiteral("gera_periodo_df.sql"));
    efdfixture::Executa(outra, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                              "40, DATE '2019-04-01', DATE '2019-04-30', 690, 0, 100, 0, 0, 100, 0)"));
    // the expected figures, from the generated rows themselves
    const int recebidosComCredito = testdb::Scalar(outra, QStringLiteral(
        "SELECT count(*) FROM vorta_nfe.nota_fiscal n WHERE n.id_nota_fiscal BETWEEN 6100001 AND 6100120 "
        "AND EXISTS (SELECT 1 FROM vorta_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal "
        "AND i.cst_pis BETWEEN '50' AND '66')")).toInt();
    const qint64 emitidos = Centavos(testdb::Scalar(outra, QStringLiteral(
        "SELECT replace(sum(valor_total)::text, '.', ',') FROM vorta_nfe.nota_fiscal "
        "WHERE id_nota_fiscal BETWEEN 6100121 AND 6100200 AND cod_sit <> '02'")));
    ASSERT_GT(recebidosComCredito, 50);
    ASSERT_GT(emitidos, 0);
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido l = Gera(layout, 690, QDate(2019, 4, 1));
        ConfereBlocoMComDF(l);
        EXPECT_EQ(Linhas(l, QStringLiteral("D100")).size(), recebidosComCredito);
        qint64 d200 = 0;
        for (const QString& linha : Linhas(l, QStringLiteral("D200"))) d200 += Centavos(Campos(linha).value(9));
        EXPECT_EQ(d200, emitidos);
    }
    // the month used March's credits: give them back, so that March can be run again
    testdb::Exec(outra, QStringLiteral("DELETE FROM vorta_fis.pc_utilizacao_credito "
                                       "WHERE periodo_utilizacao BETWEEN DATE '2019-04-01' AND DATE '2019-04-30'"));
}

// Issued transport documents: one group of the day and CFOP; the document
// with two item rows counts its total once, the one without entry date falls
// on its issue date, the numbers compare as numbers, the cancelled one is out;
// the account is written in every layout in a period from November 2017.
TEST_F(EfdBlocosDFTest, IssuedTransportDocumentsAreConsolidated)
{
    for (int layout : {2, 5, 6}) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido l = Gera(layout);
        const QStringList d200 = Linhas(l, "D200");
        ASSERT_EQ(d200.size(), 1);
        EXPECT_EQ(d200[0], "|D200|57|00|1||99|123|5353|10032019|350,00|0,00|");
        const QStringList d201 = Linhas(l, "D201");
        ASSERT_EQ(d201.size(), 2);
        EXPECT_EQ(Campos(d201[0]).mid(0, 4).join('|'), "D201|01|300,00|300,00");
        EXPECT_EQ(Campos(d201[0]).value(5), "4,95");
        EXPECT_EQ(Campos(d201[1]).value(1), "06");
        EXPECT_EQ(Campos(d201[0]).value(6), "3.1.02.001");
    }
}

// Received transport documents: the one without credit is nowhere; two
// accounts give one D100 with the greater, D101 lines split by account in
// 003 to 005 (and in 002, whose lines carry the account in a period from
// November 2017) and one with the greater account in 006; freight modality 2
// is written 1 from 003 on; layout 006 writes the branch of the same CNPJ
// under the head company.
TEST_F(EfdBlocosDFTest, ReceivedTransportDocumentsPerLayout)
{
    struct Caso {
        int layout;
        int d101;
        const char* indFrt;
        const char* codCta;
        int estabelecimentos;
    };
    const Caso casos[] = {
        {2, 3, "2", "4.3.01.002", 3}, {3, 3, "1", "4.3.01.002", 3}, {5, 3, "1", "4.3.01.002", 3}, {6, 2, "1", "4.3.01.002", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        const EfdArquivoLido l = Gera(c.layout);
        const QStringList d100 = Linhas(l, "D100");
        ASSERT_EQ(d100.size(), 2);
        for (const QString& linha : d100) EXPECT_NE(Campos(linha).value(8), "503");
        const QStringList primeiro = Campos(d100[0]);
        EXPECT_EQ(primeiro.value(8), "501");
        EXPECT_EQ(primeiro.value(9), "35190333444555000120570010000005011000005010");
        EXPECT_EQ(primeiro.value(16), c.indFrt);
        EXPECT_EQ(primeiro.value(22), c.codCta);
        EXPECT_EQ(Linhas(l, "D101").size(), c.d101);
        // 006: one establishment for the CNPJ of 40 and 42, with the documents of both
        EXPECT_EQ(Linhas(l, "D010").size(), c.estabelecimentos);
        EXPECT_EQ(PorEstabelecimento(l, "D100").value("22333444000181").size(), 2);
    }
}

// Communication bills: the cancelled one writes no ICMS; the complementary
// text is cited by its code; D500 has 22 fields in 006 before 2025 whatever
// the technical-note parameters say, and 23 (the document key) from 2025 on.
TEST_F(EfdBlocosDFTest, CommunicationBillsFollowThePeriodsLayout)
{
    const EfdArquivoLido l = Gera(6);
    const QStringList d500 = Linhas(l, "D500");
    ASSERT_EQ(d500.size(), 2);
    EXPECT_EQ(Campos(d500[0]).size(), 22);
    EXPECT_EQ(Campos(d500[0]).value(19), "000700");
    const QStringList cancelada = Campos(d500[1]);
    EXPECT_EQ(cancelada.value(5), "02");
    EXPECT_EQ(cancelada.value(17), "0,00");
    EXPECT_EQ(cancelada.value(18), "0,00");

    // periods of 2024 and 2025 with one telecommunication bill each; no
    // technical-note parameter in 2024, one of model 62 in production later
    // than the 2025 period's start
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final,"
        "  nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria)"
        " VALUES (610, 40, DATE '2024-03-01', DATE '2024-03-31', 'José da Silva', 52998224725, 'CRC', 900, 1),"
        "        (611, 40, DATE '2025-03-01', DATE '2025-03-31', 'José da Silva', 52998224725, 'CRC', 900, 1);"
        "INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, origem, emitente, id_entidade,"
        "  modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, valor_total)"
        " VALUES (4100100, 40, 'E', 'ES', 1, 910, '22', 'U', 9001, DATE '2024-03-05', DATE '2024-03-05', '00', 100),"
        "        (4100200, 40, 'E', 'ES', 1, 910, '22', 'U', 9002, DATE '2025-03-05', DATE '2025-03-05', '00', 100);"
        "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, cfop, total_item, cst_pis, aliquota_pis, cst_cofins,"
        "  aliquota_cofins, codigo_base_credito, base_pis_mi, valor_pis_mi, base_cofins_mi, valor_cofins_mi, cod_cta_item)"
        " VALUES (4100100, 1, 'S-TELEF', 1303, 100, '50', 1.65, '50', 7.6, 3, 100, 1.65, 100, 7.60, '4.3.01.003'),"
        "        (4100200, 1, 'S-TELEF', 1303, 100, '50', 1.65, '50', 7.6, 3, 100, 1.65, 100, 7.60, '4.3.01.003');"
        "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (640, 40);"
        "INSERT INTO vorta_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao)"
        " VALUES (62, '62', 'NFCom') ON CONFLICT DO NOTHING;"
        "INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, modelo_doc, data_producao, id_parametro_livro,"
        "  codigo_empresa) VALUES (640, 62, DATE '2025-11-01', 640, 40);"));
    const EfdArquivoLido de2024 = Gera(6, 610, QDate(2024, 3, 1));
    ASSERT_EQ(Linhas(de2024, "D500").size(), 1);
    EXPECT_EQ(Campos(Linhas(de2024, "D500")[0]).size(), 22);
    const EfdArquivoLido de2025 = Gera(6, 611, QDate(2025, 3, 1));
    ASSERT_EQ(Linhas(de2025, "D500").size(), 1);
    const QStringList d500de2025 = Campos(Linhas(de2025, "D500")[0]);
    EXPECT_EQ(d500de2025.size(), 23);
    EXPECT_EQ(d500de2025.value(22), "");  // model 22 has no electronic key
    const EfdArquivoLido leiaute005 = Gera(5, 611, QDate(2025, 3, 1));
    EXPECT_EQ(Campos(Linhas(leiaute005, "D500").value(0)).size(), 22);
}

// Block F: the operations under their establishments with their process
// references; a depreciation with a deduction keeps the operation value in
// every layout, so that the base is the value less the deduction.
TEST_F(EfdBlocosDFTest, OtherOperationsAndFixedAssetCredits)
{
    for (int layout : {2, 4, 6}) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido l = Gera(layout);
        const QMap<QString, QStringList> f100 = PorEstabelecimento(l, "F100");
        ASSERT_EQ(f100.value("22333444000181").size(), 2);
        const QStringList credito = Campos(f100.value("22333444000181")[1]);
        EXPECT_EQ(credito.value(1), "0");
        EXPECT_EQ(credito.value(3), "O8");
        EXPECT_EQ(credito.value(14), "04");
        EXPECT_EQ(credito.value(16), "4.4.01.001");  // a period from November 2017: every layout
        EXPECT_EQ(credito.value(17), layout == 2 ? "" : "40");
        EXPECT_EQ(Campos(f100.value("22333444000181")[0]).value(1), "1");
        ASSERT_EQ(f100.value("22333444000262").size(), 1);
        EXPECT_EQ(Campos(f100.value("22333444000262")[0]).value(1), "2");
        EXPECT_EQ(Linhas(l, "F111"), QStringList{"|F111|PROC-2019-0001|1|"});

        const QStringList f120 = Campos(Linhas(l, "F120").value(0));
        EXPECT_EQ(f120.mid(1, 4).join('|'), "09|01|0|1");
        EXPECT_EQ(f120.value(5), "1000,00");
        EXPECT_EQ(f120.value(6), "100,00");
        EXPECT_EQ(Centavos(f120.value(8)), Centavos(f120.value(5)) - Centavos(f120.value(6)));
        EXPECT_EQ(Centavos(f120.value(12)), Centavos(f120.value(5)) - Centavos(f120.value(6)));
        EXPECT_EQ(Linhas(l, "F129"), QStringList{"|F129|PROC-DEP-1|3|"});

        const QStringList f130 = Campos(Linhas(l, "F130").value(0));
        EXPECT_EQ(f130.value(1), "10");
        EXPECT_EQ(f130.value(5), "032019");
        EXPECT_EQ(f130.value(12), "1,6500");
    }
}

// In layout 006 the depreciation's bases and values are the parts the run
// kept: a row whose parts differ from its stored base writes the parts.
TEST_F(EfdBlocosDFTest, Layout006WritesTheKeptPartsOfADepreciation)
{
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.pc_depreciacao SET base_pis_mi = 10, base_pis_nt = 20, "
                                       "base_pis_ex = 30, valor_pis_mi = 0.16, valor_pis_nt = 0.33, valor_pis_ex = 0.49 "
                                       "WHERE id_pc_depreciacao = 604"));
    const QStringList f120 = Campos(Linhas(Gera(6), "F120").value(0));
    EXPECT_EQ(f120.value(5), "1000,00");
    EXPECT_EQ(f120.value(8), "60,00");
    EXPECT_EQ(f120.value(10), "0,98");
    const QStringList f120de005 = Campos(Linhas(Gera(5), "F120").value(0));
    EXPECT_EQ(f120de005.value(8), "900,00");
    testdb::Exec(outra, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                       "40, DATE '2019-03-01', DATE '2019-03-31', 600, 0, 100, 0, 0, 100, 0)"));
    EXPECT_EQ(testdb::Scalar(outra, QStringLiteral("SELECT base_pis_mi + base_pis_nt + base_pis_ex FROM "
                                                   "vorta_fis.pc_depreciacao WHERE id_pc_depreciacao = 604")),
              "900.00");
}

// What block F cannot write whole stops the run before the file is written:
// a row of a company no establishment carries (an associated company, no
// company) and a process number longer than its field.
TEST_F(EfdBlocosDFTest, RowsBlockFCannotWriteStopTheRun)
{
    struct Caso {
        const char* dado;
        const char* desfaz;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE vorta_fis.pc_aquisicao_bem SET codigo_empresa = 43 WHERE id_pc_aquisicao_bem = 605",
         "UPDATE vorta_fis.pc_aquisicao_bem SET codigo_empresa = 41 WHERE id_pc_aquisicao_bem = 605",
         "43 - Coligada da Transportadora (1 lançamento(s))"},
        {"UPDATE vorta_fis.pc_outras_contribuicoes SET codigo_empresa = NULL WHERE id_pc_outras_contribuicoes = 602",
         "UPDATE vorta_fis.pc_outras_contribuicoes SET codigo_empresa = 41 WHERE id_pc_outras_contribuicoes = 602",
         "sem empresa (1 lançamento(s))"},
        {"UPDATE vorta_fis.pc_depreciacao SET processo_referenciado = 'PROC-0001-2019-12345X' WHERE id_pc_depreciacao = 604",
         "UPDATE vorta_fis.pc_depreciacao SET processo_referenciado = 'PROC-DEP-1' WHERE id_pc_depreciacao = 604",
         "Depreciação 604 (registro F120): \"PROC-0001-2019-12345X\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        testdb::Exec(outra, QString::fromUtf8(c.dado));
        for (int layout : {2, 6}) EXPECT_TRUE(Recusa(layout).contains(QString::fromUtf8(c.mensagem))) << Recusa(layout).toStdString();
        testdb::Exec(outra, QString::fromUtf8(c.desfaz));
    }
    Gera(6);
}

// A period without documents of blocks D and F: both blocks are empty.
TEST_F(EfdBlocosDFTest, PeriodWithoutDocumentsHasEmptyBlocks)
{
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final,"
        "  nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria)"
        " VALUES (620, 40, DATE '2019-05-01', DATE '2019-05-31', 'José da Silva', 52998224725, 'CRC', 900, 1)"));
    for (int layout : {2, 6}) {
        const EfdArquivoLido l = Gera(layout, 620, QDate(2019, 5, 1));
        EXPECT_EQ(Linhas(l, "D001"), QStringList{"|D001|1|"});
        EXPECT_EQ(Linhas(l, "D990"), QStringList{"|D990|2|"});
        EXPECT_EQ(Linhas(l, "F001"), QStringList{"|F001|1|"});
        EXPECT_EQ(Linhas(l, "F990"), QStringList{"|F990|2|"});
    }
}
}
