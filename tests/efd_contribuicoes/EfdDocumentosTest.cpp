// The goods documents of block C as the writer reads them, establishment by
// establishment and document by document (cenario_documentos.sql): golden
// files per layout, and what must hold whatever order the rows arrive in:
// each document under its own establishment, a note without items left out,
// a document of 1,000 items whole and numbered by its item numbers, the data
// of the item lines checked as they are built.
#include "EfdChecker.h"
#include "EfdFixture.h"
#include "EfdGolden.h"
#include "EfdLinhas.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <memory>

namespace {
using namespace efdlinhas;
constexpr int kPeriodo = 500;
const QString kCnpjMatriz = QStringLiteral("12345678000195");
const QString kCnpjJoinville = QStringLiteral("12345678000276");

class EfdDocumentosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_documentos.sql"));
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        ASSERT_TRUE(pasta.isValid());
    }

    // Runs the writer of a layout; the file is read back by the independent checker.
    EfdArquivoLido Gera(int layout)
    {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(layout), nullptr));
        const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
        w->fIdApuracao = kPeriodo;
        w->fCodigoEmpresa = 10;
        w->fDataInicial = QDate(2019, 3, 1);
        w->fDataFinal = QDate(2019, 3, 31);
        w->fDeduzirDevolucaoVendas = 1;
        w->fCaminhoEfd = caminho;
        w->GerarArquivo();
        EfdArquivoLido lido = VerificaArquivoEfd(caminho, layout);
        EXPECT_TRUE(lido.Ok()) << "leiaute " << layout << ":\n" << lido.erros.join('\n').toStdString();
        return lido;
    }

    std::unique_ptr<AttachedDatabase> base;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// The C170 lines under each C100, by the document's number (NUM_DOC).
std::map<QString, QStringList> ItensPorDocumento(const EfdArquivoLido& lido)
{
    std::map<QString, QStringList> out;
    QString documento;
    for (const QString& l : lido.linhas) {
        const QStringList c = Campos(l);
        if (c[0] == QLatin1String("C100")) out[documento = c[7]];
        else if (c[0] == QLatin1String("C170")) out[documento] << l;
    }
    return out;
}
}

// Each layout's file, line by line against its golden file (reviewed by
// hand). EFD_GOLDEN_UPDATE=1 rewrites the golden files.
TEST_F(EfdDocumentosTest, FileOfEachLayoutMatchesItsGoldenFile)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        ComparaComGolden(lido.linhas, QStringLiteral(EFD_GOLDEN_DIR "/cenario_documentos_%1.txt").arg(Layout(layout)));
    }
}

// Documents whose dates interleave across two establishments: each under its
// own establishment, whatever their dates or ids; the note without items has
// no line, and its text is not listed; the document without quantity or value and the cancelled one have
// their line without items.
TEST_F(EfdDocumentosTest, EachDocumentStaysUnderItsEstablishment)
{
    const std::map<QString, QString> estabelecimento{
        {"101", kCnpjJoinville}, {"102", kCnpjMatriz}, {"103", kCnpjJoinville}, {"104", kCnpjMatriz},
        {"105", kCnpjJoinville}, {"106", kCnpjMatriz}, {"108", kCnpjMatriz},   {"109", kCnpjJoinville},
        {"200", kCnpjJoinville}};
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        std::map<QString, QString> onde;
        const QMap<QString, QStringList> documentos = PorEstabelecimento(lido, QStringLiteral("C100"));
        for (auto it = documentos.cbegin(); it != documentos.cend(); ++it)
            for (const QString& l : it.value()) {
                const QString numero = Campos(l)[7];
                EXPECT_EQ(onde.count(numero), 0u) << "documento " << numero.toStdString() << " repetido";
                onde[numero] = it.key();
            }
        for (const auto& [numero, cnpj] : estabelecimento)
            EXPECT_EQ(onde[numero].toStdString(), cnpj.toStdString()) << "documento " << numero.toStdString();
        EXPECT_EQ(onde.count(QStringLiteral("107")), 0u);
        // nor does its text stand in block 0 with nothing to cite it
        for (const QString& l : Linhas(lido, QStringLiteral("0450")))
            EXPECT_NE(Campos(l)[2], QStringLiteral("Nota sem itens"));
        const std::map<QString, QStringList> itens = ItensPorDocumento(lido);
        EXPECT_TRUE(itens.at(QStringLiteral("108")).isEmpty());
        EXPECT_TRUE(itens.at(QStringLiteral("109")).isEmpty());
        EXPECT_EQ(itens.at(QStringLiteral("101")).size(), 2);
    }
}

// The document of 1,000 items, entered against their numbers: every item
// with a quantity (999: the document has no total to carry the one without),
// each numbered by its place in item order; written in item order in layout
// 002 and last item first from 003 on.
TEST_F(EfdDocumentosTest, ThousandItemDocumentIsWholeAndNumberedByItem)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const QStringList itens = ItensPorDocumento(Gera(layout)).at(QStringLiteral("200"));
        constexpr int kQuantos = 999;
        ASSERT_EQ(itens.size(), kQuantos);
        for (int i = 0; i < kQuantos; ++i) {
            const QStringList c = Campos(itens[layout <= 2 ? i : kQuantos - 1 - i]);
            // the value of item n is 250 + n / 100; item 500 is missing
            const int n = i < 499 ? i + 1 : i + 2;
            EXPECT_EQ(c[1].toInt(), i + 1);
            EXPECT_EQ(Centavos(c[6]), 25000 + n + (n % 3 == 0 ? 75 : 0)) << "item " << n;
            EXPECT_EQ(c[5], n % 7 == 0 ? QStringLiteral("KG") : QStringLiteral("CX"));
        }
    }
}

// The data a goods item's line requires is checked as the line is built: an
// item without its account stops the run naming its document, alone or with
// the faults the run's rows show before anything is written (a document
// without payment form), in one message; no file is left.
TEST_F(EfdDocumentosTest, ItemWithoutAccountStopsTheRunWithTheOtherFaults)
{
    PGconn* outra = testdb::Connect("outra");
    const QString semConta = QStringLiteral("registro C170, campo COD_CTA (conta contábil sem valor): "
                                            "101 (modelo 55, série 2, empresa 11)");
    const QString semPagamento = QStringLiteral("registro C100, campo IND_PGTO (forma de pagamento sem valor): "
                                                "102 (modelo 55, série 2, empresa 10)");
    struct Caso {
        const char* nome;
        QString antes, depois;
        QString mensagem;
    };
    const Caso casos[] = {
        {"só a conta", {}, {}, semConta},
        {"com a forma de pagamento",
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = NULL WHERE id_nota_fiscal = 5000010"),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = 1 WHERE id_nota_fiscal = 5000010"),
         semPagamento + QStringLiteral("; ") + semConta},
    };
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = NULL "
                                       "WHERE id_nota_fiscal = 5000050 AND numero_item = 2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes.isEmpty()) testdb::Exec(outra, c.antes);
        QString erro;
        try {
            Gera(6);
        } catch (const Exception& e) {
            erro = e.Message();
        }
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (!c.depois.isEmpty()) testdb::Exec(outra, c.depois);
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.01.001' "
                                       "WHERE id_nota_fiscal = 5000050 AND numero_item = 2"));
    PQfinish(outra);
}
