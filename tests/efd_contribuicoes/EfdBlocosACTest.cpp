// Blocks A and C of the writer against a private database: golden files per
// layout of the small period with documents of every family, the edge cases
// of the document registers, and a generated period checked against the notes.
#include "EfdChecker.h"
#include "EfdGolden.h"
#include "EfdLinhas.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using namespace efdlinhas;
constexpr int kPeriodo = 500;


class EfdBlocosACTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_blocos_ac.sql"));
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

    std::unique_ptr<TF_ExportacaoEFDContribuicoes> Escritor(int layout, int periodo, const QString& caminho)
    {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(layout), nullptr));
        w->fIdApuracao = periodo;
        w->fCodigoEmpresa = testdb::Scalar(outra, QStringLiteral("SELECT codigo_empresa FROM vorta_fis.apuracao_pis_cofins "
                                                                   "WHERE id_apuracao_pis_cofins = %1").arg(periodo)).toInt();
        w->fDataInicial = QDate(2019, 3, 1);
        w->fDataFinal = QDate(2019, 3, 31);
        w->fDeduzirDevolucaoVendas = 1;
        w->fCaminhoEfd = caminho;
        return w;
    }

    // Runs the writer; the file is read back by the independent checker.
    EfdArquivoLido Gera(int layout, int periodo = kPeriodo)
    {
        const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
        Escritor(layout, periodo, caminho)->GerarArquivo();
        EfdArquivoLido lido = VerificaArquivoEfd(caminho, layout);
        EXPECT_TRUE(lido.Ok()) << "leiaute " << layout << ":\n" << lido.erros.join('\n').toStdString();
        return lido;
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// Each layout's file, line by line against its golden file (reviewed by
// hand). EFD_GOLDEN_UPDATE=1 rewrites the golden files.
TEST_F(EfdBlocosACTest, FileOfEachLayoutMatchesItsGoldenFile)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        ComparaComGolden(lido.linhas, QStringLiteral(EFD_GOLDEN_DIR "/cenario_blocos_ac_%1.txt").arg(Layout(layout)));
    }
}

// Notes 1000123 and 2000123 end in the same six digits and carry different
// texts: each text has its own 0450 code and each document cites its own.
TEST_F(EfdBlocosACTest, NotesWhoseLastDigitsCollideCiteTheirOwnTexts)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        QHash<QString, QString> textos;  // code -> text, establishment 10 (the first 0140)
        for (const QString& l : lido.linhas) {
            const QStringList c = Campos(l);
            if (c[0] == QLatin1String("0140") && c[1] != QLatin1String("10")) break;
            if (c[0] == QLatin1String("0450")) {
                EXPECT_FALSE(textos.contains(c[1])) << "código repetido " << c[1].toStdString();
                textos.insert(c[1], c[2]);
            }
        }
        QHash<QString, QString> citado;  // C100 NUM_DOC -> text of its C110
        QString numero;
        for (const QString& l : lido.linhas) {
            const QStringList c = Campos(l);
            if (c[0] == QLatin1String("C100")) numero = c[7];
            if (c[0] == QLatin1String("C110")) citado.insert(numero, textos.value(c[1]));
        }
        EXPECT_TRUE(citado.value(QStringLiteral("1")).startsWith(QStringLiteral("Pedido 77"))) << citado.value("1").toStdString();
        EXPECT_EQ(citado.value(QStringLiteral("2")), QStringLiteral("Consumidor final"));
        EXPECT_EQ(citado.value(QStringLiteral("9")), QStringLiteral("Consumidor final"));
    }
}

// Layout 006 groups companies 10, 15 and 18 under one CNPJ: the note of 18
// (another state registration) is written under that establishment, once;
// every other layout writes it under 18's own establishment.
TEST_F(EfdBlocosACTest, SameCnpjCompanyWithAnotherRegistrationKeepsItsDocuments)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        int vezes = 0;
        for (const QString& l : Linhas(lido, QStringLiteral("C100"))) vezes += Campos(l)[7] == QLatin1String("10");
        EXPECT_EQ(vezes, 1);
        bool tem0140De18 = false;
        for (const QString& l : Linhas(lido, QStringLiteral("0140"))) tem0140De18 |= Campos(l)[1] == QLatin1String("18");
        EXPECT_EQ(tem0140De18, layout < 6);
        if (layout == 6) EXPECT_EQ(Linhas(lido, QStringLiteral("C010")).size(), 4);  // 10 (with 15 and 18), 11, 13, 16
    }
}

// Service note 16 has PIS and COFINS on its item but no credit: neither A100
// nor block 0 lists it; note 15 (with credit) is listed.
TEST_F(EfdBlocosACTest, InputWithHighlightedTaxButNoCreditIsLeftOut)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        QStringList numeros;
        for (const QString& l : Linhas(lido, QStringLiteral("A100"))) numeros << Campos(l)[7];
        EXPECT_TRUE(numeros.contains(QStringLiteral("15")));
        EXPECT_FALSE(numeros.contains(QStringLiteral("16")));
        for (const QString& l : Linhas(lido, QStringLiteral("0200"))) EXPECT_NE(Campos(l)[1], QStringLiteral("S-8"));
    }
}

// A service note of 1,000 items: numbered 001 to 1000 in item order, the same
// on two runs.
TEST_F(EfdBlocosACTest, ServiceNoteWithAThousandItemsIsNumberedInOrder)
{
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, id_entidade, modelo, serie, "
        "numero_documento, data_emissao, data_saida_entrada) VALUES (4000000, 10, 'S', 910, 'NS', 'A', 900, "
        "DATE '2019-03-15', DATE '2019-03-15');"
        "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, cst_pis, "
        "cst_cofins, aliquota_pis, aliquota_cofins, total_item, quantidade, cod_cta_item) "
        "SELECT 4000000, 1001 - g, 'S-1', 'Item ' || (1001 - g), 5933, '01', '01', 1.65, 7.6, g, 1, '3.1.01.003' "
        "FROM generate_series(1, 1000) g"));
    QStringList primeira;
    for (int vez = 0; vez < 2; ++vez) {
        const EfdArquivoLido lido = Gera(6);
        QStringList itens;
        bool naNota = false;
        for (const QString& l : lido.linhas) {
            const QStringList c = Campos(l);
            if (c[0] == QLatin1String("A100")) naNota = c[7] == QLatin1String("900");
            else if (c[0] == QLatin1String("A170") && naNota) itens << l;
        }
        ASSERT_EQ(itens.size(), 1000);
        for (int i = 0; i < itens.size(); ++i) {
            const QStringList c = Campos(itens[i]);
            EXPECT_EQ(c[1], i < 999 ? QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) : QStringLiteral("1000"));
            EXPECT_EQ(c[3], QStringLiteral("Item %1").arg(i + 1));
        }
        if (vez == 0) primeira = itens;
        else EXPECT_EQ(itens, primeira);
    }
    testdb::Exec(outra, QStringLiteral("DELETE FROM vorta_nfe.nota_fiscal WHERE id_nota_fiscal = 4000000"));
}

// A natural-person branch: up to layout 004 it is an establishment whose CNPJ
// would be a CPF, from 005 no establishment carries its documents; either way
// the run stops and names it.
TEST_F(EfdBlocosACTest, NaturalPersonBranchStopsTheRunNamingIt)
{
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, ativo) VALUES (10, 17, 0, 1);"
        "INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, id_entidade, modelo, serie, "
        "numero_documento, data_emissao, data_saida_entrada, forma_pagamento, modalidade_frete, chave_acesso) VALUES "
        "(4000100, 17, 'S', 910, '55', '1', 901, DATE '2019-03-15', DATE '2019-03-15', 0, 9, "
        "'35190312345678909000550010000009011000000010');"
        "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, cfop, cst_pis, aliquota_pis, "
        "cst_cofins, aliquota_cofins, total_item, quantidade, cod_cta_item) "
        "VALUES (4000100, 1, 'P-BISC', 5102, '01', 1.65, '01', 7.6, 10, 1, '3.1.01.001')"));
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        mensagens.shown.clear();
        const QString caminho = pasta.filePath(QStringLiteral("parado.txt"));
        try {
            Escritor(layout, kPeriodo, caminho)->GerarArquivo();
            ADD_FAILURE() << "sem erro";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("17 - Produtor Rural"))) << e.Message().toStdString();
            if (layout <= 4) EXPECT_TRUE(e.Message().contains(QStringLiteral("CNPJ de 14 dígitos"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(caminho));
        ASSERT_EQ(mensagens.shown.size(), 1u);
        // one box: what failed, and why under it
        EXPECT_EQ(mensagens.shown[0].text.section('\n', 0, 0).toStdString(), "Erro ao tentar gerar o arquivo!");
        EXPECT_TRUE(mensagens.shown[0].text.contains(QStringLiteral("17 - Produtor Rural"))) << mensagens.shown[0].text.toStdString();
    }
    testdb::Exec(outra, QStringLiteral("DELETE FROM vorta_nfe.nota_fiscal WHERE id_nota_fiscal = 4000100;"
                                       "DELETE FROM vorta_fis.filial WHERE codigo_empresa = 10 AND codigo_empresa_filial = 17"));
}

// An import's declaration number longer than its field stops the run, naming
// the document it belongs to.
TEST_F(EfdBlocosACTest, ImportNumberTooLongNamesItsDocument)
{
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_di = '19/1234567-8901' WHERE id_nota_fiscal = 1000900"));
    try {
        Escritor(6, kPeriodo, pasta.filePath(QStringLiteral("parado.txt")))->GerarArquivo();
        ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("campo NUM_DOC_IMP do registro C120 do documento "
                                                        "11 (modelo 55, série 1, empresa 10) tem 13 caracteres")))
            << e.Message().toStdString();
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_di = '19/1234567-8' WHERE id_nota_fiscal = 1000900"));
}

// A period without documents: blocks A and C are their opener with IND_MOV 1
// and a closer of 2 lines.
TEST_F(EfdBlocosACTest, PeriodWithoutDocumentsHasEmptyBlocks)
{
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, "
        "data_final, tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, codigo_incidencia_tributaria, "
        "metodo_apropriacao_creditos, tipo_contribuicao, nome_contador, cpf_contador, crc_contador, id_entidade_escritorio) "
        "SELECT 501, 12, 'Vazio', data_inicial, data_final, 0, 0, 2, 1, 1, 1, nome_contador, cpf_contador, crc_contador, "
        "id_entidade_escritorio FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 500"));
    for (int layout : {2, 3, 6}) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, 501);
        const QStringList esperado{QStringLiteral("|A001|1|"), QStringLiteral("|A990|2|"), QStringLiteral("|C001|1|"),
                                   QStringLiteral("|C990|2|")};
        QStringList blocos;
        for (const QString& l : lido.linhas)
            if (l.startsWith(QLatin1String("|A")) || l.startsWith(QLatin1String("|C"))) blocos << l;
        EXPECT_EQ(blocos, esperado);
    }
    testdb::Exec(outra, QStringLiteral("DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 501"));
}

// A generated period in every layout: each output goods note once as C100
// under its establishment, the C170 item totals per establishment equal to
// the notes' items, the item numbers the same on a second run.
TEST_F(EfdBlocosACTest, GeneratedPeriodAgreesWithTheNotes)
{
    efdfixture::Parametros p;
    p.itens = 3000;
    p.participantes = 150;
    p.produtos = 400;
    p.estabelecimentos = 3;
    p.codigoEmpresa = 300;
    p.idApuracao = 9300;
    efdfixture::GeraPeriodo(outra, p);
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, p.idApuracao);
        // output goods notes per establishment, from the notes themselves
        const QString modelos = layout == 2 ? QStringLiteral("('55', '65')") : QStringLiteral("('55')");
        PGresult* r = PQexec(outra, QStringLiteral(
            "SELECT translate(e.cgc, './- ', ''), count(DISTINCT n.id_nota_fiscal) FILTER (WHERE n.tipo_nota = 'S'), "
            "       sum(CASE n.tipo_nota WHEN 'S' THEN i.total_item + i.valor_frete ELSE i.total_item END) "
            "         FILTER (WHERE n.modelo IN %1) "
            "  FROM vorta_nfe.nota_fiscal n JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal "
            "  JOIN vorta_fis.empresa e ON e.codigo_empresa = n.codigo_empresa "
            " WHERE n.codigo_empresa BETWEEN 300 AND 302 AND n.modelo IN ('55', '65') AND i.quantidade > 0 "
            " GROUP BY 1").arg(modelos).toUtf8().constData());
        ASSERT_EQ(PQntuples(r), 3);
        const QMap<QString, QStringList> c100 = PorEstabelecimento(lido, QStringLiteral("C100"));
        const QMap<QString, QStringList> c170 = PorEstabelecimento(lido, QStringLiteral("C170"));
        for (int i = 0; i < PQntuples(r); ++i) {
            const QString cnpj = QString::fromUtf8(PQgetvalue(r, i, 0));
            QSet<QString> saidas;
            for (const QString& l : c100.value(cnpj))
                if (Campos(l)[1] == QLatin1String("1")) {
                    EXPECT_FALSE(saidas.contains(Campos(l)[7])) << "C100 repetido " << l.toStdString();
                    saidas.insert(Campos(l)[7]);
                }
            EXPECT_EQ(saidas.size(), QByteArray(PQgetvalue(r, i, 1)).toInt()) << cnpj.toStdString();
            qint64 soma = 0;
            for (const QString& l : c170.value(cnpj)) soma += Centavos(Campos(l)[6]);
            EXPECT_EQ(soma, Centavos(QString::fromUtf8(PQgetvalue(r, i, 2)).replace(QLatin1Char('.'), QLatin1Char(','))))
                << cnpj.toStdString();
        }
        PQclear(r);
        if (layout == 3) {
            const QStringList itens = Linhas(lido, QStringLiteral("C170"));
            EXPECT_EQ(Linhas(Gera(layout, p.idApuracao), QStringLiteral("C170")), itens);
        }
    }
}
}
