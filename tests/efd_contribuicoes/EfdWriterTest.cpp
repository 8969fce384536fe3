// The writer against a private database: golden files per layout, the
// independent checker on every file written, the hand-over and the failures.
#include "EfdChecker.h"
#include "EfdGolden.h"
#include "EfdLinhas.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "Rotinas.h"
#include "core/Exception.h"
#include "core/TextFile.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <csignal>

#include <functional>
#include <memory>

namespace {
constexpr int kPeriodo = 500;

using efdlinhas::Layout;
using efdlinhas::Linhas;

class EfdWriterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        efdfixture::ExecutaArquivo(c, QStringLiteral("cenario_pequeno.sql"));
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

    // Fills the hand-over from the period row, as the detail form does.
    void Prepara(TF_ExportacaoEFDContribuicoes& w, const QString& caminho, int periodo = kPeriodo)
    {
        w.fIdApuracao = periodo;
        w.fCodigoEmpresa = testdb::Scalar(outra, QStringLiteral("SELECT codigo_empresa FROM vorta_fis.apuracao_pis_cofins "
                                                                  "WHERE id_apuracao_pis_cofins = %1").arg(periodo)).toInt();
        if (w.fCodigoEmpresa == 0) w.fCodigoEmpresa = 10;
        w.fDataInicial = QDate(2019, 3, 1);
        w.fDataFinal = QDate(2019, 3, 31);
        w.fDeduzirDevolucaoVendas = testdb::Scalar(outra, QStringLiteral("SELECT coalesce(deduzir_devolucao_vendas, 0) FROM "
                                                                           "vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1")
                                                              .arg(periodo)).toInt();
        w.fCaminhoEfd = caminho;
    }

    // Runs the writer of a layout; every file it leaves is read by the checker.
    EfdArquivoLido Gera(int layout, const QString& nome = QStringLiteral("EFD.txt"), int periodo = kPeriodo)
    {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(layout), nullptr));
        const QString caminho = pasta.filePath(nome);
        Prepara(*w, caminho, periodo);
        w->GerarArquivo();
        EfdArquivoLido lido = VerificaArquivoEfd(caminho, layout);
        EXPECT_TRUE(lido.Ok()) << "leiaute " << layout << ":\n" << lido.erros.join('\n').toStdString();
        return lido;
    }

    QByteArray Armazenado(int periodo = kPeriodo)
    {
        PGresult* r = PQexecParams(outra,
                                   "SELECT arquivo_efd FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = $1",
                                   1, nullptr, std::vector<const char*>{QByteArray::number(periodo).constData()}.data(),
                                   nullptr, nullptr, 1);
        QByteArray out;
        if (PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)) out = QByteArray(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
        PQclear(r);
        return out;
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// Each layout's file of the small period, line by line against its golden
// file (reviewed by hand). EFD_GOLDEN_UPDATE=1 rewrites the golden files.
TEST_F(EfdWriterTest, FileOfEachLayoutMatchesItsGoldenFile)
{
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        ComparaComGolden(lido.linhas, QStringLiteral(EFD_GOLDEN_DIR "/cenario_pequeno_%1.txt").arg(Layout(layout)));
        EXPECT_EQ(mensagens.shown.back().text.toStdString(), "Processamento Concluído!");
    }
}

// A generated period of three establishments: every layout's file passes the
// checker, lists each establishment, and the same seed gives the same file.
TEST_F(EfdWriterTest, GeneratedPeriodPassesTheCheckerInEveryLayout)
{
    efdfixture::Parametros p;
    p.itens = 3000;
    p.participantes = 150;
    p.produtos = 400;
    p.estabelecimentos = 3;
    p.codigoEmpresa = 100;
    p.idApuracao = 9000;
    efdfixture::GeraPeriodo(outra, p);
    QByteArray anterior;
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, QStringLiteral("gerado.txt"), p.idApuracao);
        EXPECT_EQ(lido.contagem.value(QStringLiteral("0140")), 3);
        EXPECT_GT(lido.contagem.value(QStringLiteral("0150")), 100);
        EXPECT_GT(lido.contagem.value(QStringLiteral("0200")), 300);
        EXPECT_GT(lido.contagem.value(QStringLiteral("0450")), 0);
        if (layout == 4) anterior = Armazenado(p.idApuracao);
        if (layout == 5) {
            EXPECT_NE(Armazenado(p.idApuracao), anterior);
        }
    }
    // the same seed again, in another company: the same lines but the codes
    p.codigoEmpresa = 200;
    p.idApuracao = 9001;
    const EfdArquivoLido primeiro = VerificaArquivoEfd(Armazenado(9000), 6);
    efdfixture::GeraPeriodo(outra, p);
    const EfdArquivoLido segundo = Gera(6, QStringLiteral("gerado2.txt"), p.idApuracao);
    EXPECT_EQ(primeiro.contagem, segundo.contagem);
}

TEST_F(EfdWriterTest, LayoutCodeChoosesTheWriterClass)
{
    const struct {
        const char* codigo;
        const char* classe;
    } casos[] = {
        {"002", "TF_ExportacaoEFDContribuicoes002"}, {"003", "TF_ExportacaoEFDContribuicoes003"},
        {"004", "TF_ExportacaoEFDContribuicoes004"}, {"005", "TF_ExportacaoEFDContribuicoes005"},
        {"006", "TF_ExportacaoEFDContribuicoes006"}, {"007", "TF_ExportacaoEFDContribuicoes006"},
        {"", "TF_ExportacaoEFDContribuicoes006"},    {"005 - versão", "TF_ExportacaoEFDContribuicoes005"},
    };
    for (const auto& c : casos) {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QString::fromUtf8(c.codigo), nullptr));
        EXPECT_STREQ(w->metaObject()->className(), c.classe) << c.codigo;
    }
}

TEST_F(EfdWriterTest, StoredCopyEqualsTheFileAndAnExistingFileIsReplaced)
{
    const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write(QByteArray(100000, 'x'));
    }
    Gera(3);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray primeiro = f.readAll();
    f.close();
    EXPECT_FALSE(primeiro.contains("xxx"));
    EXPECT_EQ(Armazenado(), primeiro);

    // a second run of the period leaves its own file in the row
    Gera(6);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray segundo = f.readAll();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(Armazenado(), segundo);
    // nothing but the file stays in the folder
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("EFD.txt")});
}

// A failed run shows the error message, raises, leaves no file (not even a
// partial or temporary one) and keeps the period's stored copy.
TEST_F(EfdWriterTest, FailedRunLeavesNeitherFileNorStoredCopy)
{
    Gera(4, QStringLiteral("anterior.txt"));
    const QByteArray anterior = Armazenado();
    ASSERT_FALSE(anterior.isEmpty());

    struct Caso {
        const char* nome;
        QString caminho;
        QString antes, depois;  // SQL that causes the failure and undoes it
        QString mensagem;       // part of the error's text
    };
    const Caso casos[] = {
        {"pasta inexistente", pasta.filePath(QStringLiteral("nao/existe/EFD.txt")), {}, {}, QStringLiteral("pasta não existe")},
        {"empresa sem CEP", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_fis.empresa SET cep = NULL WHERE codigo_empresa = 10"),
         QStringLiteral("UPDATE vorta_fis.empresa SET cep = '01001000' WHERE codigo_empresa = 10"),
         QStringLiteral("empresa 10 - Comércio Ação & Cia | Matriz não tem CEP ou cidade")},
        {"estabelecimento sem cidade", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_fis.empresa SET cep = '99999999' WHERE codigo_empresa = 11"),
         QStringLiteral("UPDATE vorta_fis.empresa SET cep = '89201000' WHERE codigo_empresa = 11"),
         QStringLiteral("estabelecimento 11 - Filial Joinville não tem CEP ou cidade")},
        // a required field the data leaves empty or outside the layout's list, named with its documents
        {"forma de pagamento ausente", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = NULL WHERE id_nota_fiscal = 1000123"),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = 0 WHERE id_nota_fiscal = 1000123"),
         QStringLiteral("registro C100, campo IND_PGTO (forma de pagamento sem valor): 1 (modelo 55, série 1, empresa 10)")},
        {"modalidade de frete fora da tabela", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET modalidade_frete = 7 WHERE id_nota_fiscal = 1000123"),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET modalidade_frete = 0 WHERE id_nota_fiscal = 1000123"),
         QStringLiteral("registro C100, campo IND_FRT (modalidade do frete fora da tabela do leiaute): "
                        "1 (modelo 55, série 1, empresa 10) com 7")},
        {"natureza da receita ausente", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = NULL "
                        "WHERE id_nota_fiscal = 1000123 AND numero_item = 2"),
         QStringLiteral("UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 51 "
                        "WHERE id_nota_fiscal = 1000123 AND numero_item = 2"),
         QStringLiteral("registro M410, campo NAT_REC (natureza da receita sem valor): 1 (modelo 55, série 1, empresa 10)")},
        {"conta do item ausente", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = ' ' WHERE id_nota_fiscal = 1000123 AND numero_item = 2"),
         QStringLiteral("UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.05.001' "
                        "WHERE id_nota_fiscal = 1000123 AND numero_item = 2"),
         QStringLiteral("registro M400, campo COD_CTA (conta contábil sem valor): 1 (modelo 55, série 1, empresa 10)")},
        {"conta da operação ausente", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_fis.pc_outras_contribuicoes SET codigo_conta_contabil = NULL"),
         QStringLiteral("UPDATE vorta_fis.pc_outras_contribuicoes SET codigo_conta_contabil = 1003"),
         QStringLiteral("registro F100, campo COD_CTA (conta contábil sem valor): outra contribuição 1")},
        {"documento de número zero", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_documento = 0 WHERE id_nota_fiscal = 1000800"),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_documento = 10 WHERE id_nota_fiscal = 1000800"),
         QStringLiteral("registro C100, campo NUM_DOC (número do documento menor que 1): 0 (modelo 55, série 1, empresa 18)")},
        // a number longer than its field is never cut into another document's number
        {"número maior que o campo", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_documento = 1234567890 WHERE id_nota_fiscal = 1000800"),
         QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET numero_documento = 10 WHERE id_nota_fiscal = 1000800"),
         QStringLiteral("O valor \"1234567890\" do campo NUM_DOC do registro C100 tem 10 caracteres; o leiaute do arquivo "
                        "admite 9")},
        {"erro do servidor", pasta.filePath(QStringLiteral("EFD.txt")),
         QStringLiteral("ALTER TABLE vorta_mat.natureza_operacao RENAME COLUMN nome TO nome_x"),
         QStringLiteral("ALTER TABLE vorta_mat.natureza_operacao RENAME COLUMN nome_x TO nome"), QStringLiteral("nome")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes.isEmpty()) testdb::Exec(outra, c.antes);
        mensagens.shown.clear();
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("006"), nullptr));
        Prepara(*w, c.caminho);
        try {
            w->GerarArquivo();
            ADD_FAILURE() << "sem erro";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
        }
        if (!c.depois.isEmpty()) testdb::Exec(outra, c.depois);
        ASSERT_EQ(mensagens.shown.size(), 1u);
        // one box: what failed, and why under it
        EXPECT_EQ(mensagens.shown[0].text.section('\n', 0, 0).toStdString(), "Erro ao tentar gerar o arquivo!");
        EXPECT_TRUE(mensagens.shown[0].text.section('\n', 1).contains(c.mensagem)) << mensagens.shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(c.caminho));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("anterior.txt")});
        EXPECT_EQ(Armazenado(), anterior);
        EXPECT_FALSE(base->db->InTransaction());
    }
    // and the next run works again
    Gera(6);
}

// A disk that fills up while the file is written (here a file size limit of
// the process, which fails writes as a full disk does): the error names the
// file the user asked for, never the hidden temporary files behind it, and
// nothing is left.
TEST_F(EfdWriterTest, AFullDiskNamesTheFileAskedFor)
{
    const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limite : {rlim_t{100}, rlim_t{3000}}) {
        QString erro;
        rlimit cheio = antes;
        cheio.rlim_cur = limite;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cheio), 0);
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("006"), nullptr));
        Prepara(*w, caminho);
        try {
            w->GerarArquivo();
        } catch (const EInOutError& e) {
            erro = e.Message();
        }
        setrlimit(RLIMIT_FSIZE, &antes);
        SCOPED_TRACE(limite);
        EXPECT_TRUE(erro.contains(caminho)) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QStringLiteral("/."))) << erro.toStdString();
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    std::signal(SIGXFSZ, sinal);
}

// C100's payment form and freight modality follow the official list of the
// period: "9 - sem pagamento" until June 2012, "2 - outros" from July 2012;
// own transport (3 and 4) only from October 2017, so a modality 3 stops the
// run of a 2012 period and is written as it is in 2019.
TEST_F(EfdWriterTest, PaymentAndFreightFollowTheOfficialListOfThePeriod)
{
    testdb::Exec(outra, QStringLiteral(
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, "
        "  data_final, tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, codigo_incidencia_tributaria, "
        "  metodo_apropriacao_creditos, tipo_contribuicao, nome_contador, cpf_contador, crc_contador, "
        "  id_entidade_escritorio, id_codigo_receita_pis, id_codigo_receita_cofins) "
        "SELECT x.id, 10, 'Período de 2012', x.inicio, x.fim, 0, 0, 2, 1, 2, 1, nome_contador, cpf_contador, "
        "       crc_contador, id_entidade_escritorio, id_codigo_receita_pis, id_codigo_receita_cofins "
        "  FROM vorta_fis.apuracao_pis_cofins, (VALUES (502, DATE '2012-06-01', DATE '2012-06-30'), "
        "                                              (503, DATE '2012-07-01', DATE '2012-07-31')) x(id, inicio, fim) "
        " WHERE id_apuracao_pis_cofins = 500;"
        "INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, origem, id_entidade, modelo, serie, "
        "  numero_documento, data_emissao, data_saida_entrada, forma_pagamento, modalidade_frete, chave_acesso) VALUES "
        "  (5000100, 10, 'S', 'NF', 910, '55', '1', 21, DATE '2012-06-05', DATE '2012-06-05', 2, 3, "
        "   '35120612345678000195550010000000211000000210'), "
        "  (5000200, 10, 'S', 'NF', 910, '55', '1', 22, DATE '2012-07-05', DATE '2012-07-05', 2, 3, "
        "   '35120712345678000195550010000000221000000220');"
        "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, cfop, cst_pis, "
        "  aliquota_pis, cst_cofins, aliquota_cofins, total_item, quantidade, cod_cta_item) VALUES "
        "  (5000100, 1, 'P-BISC', 1, 5102, '01', 1.65, '01', 7.6, 10, 1, '3.1.05.001'), "
        "  (5000200, 1, 'P-BISC', 1, 5102, '01', 1.65, '01', 7.6, 10, 1, '3.1.05.001')"));
    const auto escreve = [this](int layout, int periodo, const QDate& inicio) {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(layout), nullptr));
        Prepara(*w, pasta.filePath(QStringLiteral("lista.txt")), periodo);
        w->fDataInicial = inicio;
        w->fDataFinal = inicio.addMonths(1).addDays(-1);
        w->GerarArquivo();
        EfdArquivoLido lido = VerificaArquivoEfd(w->fCaminhoEfd, layout);
        EXPECT_TRUE(lido.Ok()) << lido.erros.join('\n').toStdString();
        return lido;
    };
    const auto c100 = [](const EfdArquivoLido& lido, const char* numero) {
        for (const QString& l : Linhas(lido, QStringLiteral("C100")))
            if (l.split(QLatin1Char('|')).value(8) == QLatin1String(numero)) return l.split(QLatin1Char('|'));
        return QStringList();
    };
    // June 2012, layout 002: the other form is "9"; 002 writes modality 3 as
    // "9"; before November 2017 its item lines carry no account
    const EfdArquivoLido arquivoJunho = escreve(2, 502, QDate(2012, 6, 1));
    const QStringList junho = c100(arquivoJunho, "21");
    ASSERT_FALSE(junho.isEmpty());
    EXPECT_EQ(junho.value(13), QStringLiteral("9"));
    EXPECT_EQ(junho.value(17), QStringLiteral("9"));
    ASSERT_EQ(Linhas(arquivoJunho, QStringLiteral("C170")).size(), 1);
    EXPECT_EQ(Linhas(arquivoJunho, QStringLiteral("C170"))[0].split(QLatin1Char('|')).value(37), QString());

    // July 2012, layout 003: modality 3 is outside the period's list
    const QString caminho = pasta.filePath(QStringLiteral("lista.txt"));
    QFile::remove(caminho);
    QString erro;
    try {
        escreve(3, 503, QDate(2012, 7, 1));
    } catch (const Exception& e) {
        erro = e.Message();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("registro C100, campo IND_FRT (modalidade do frete fora da tabela do leiaute): "
                                             "22 (modelo 55, série 1, empresa 10) com 3")))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET modalidade_frete = 1 WHERE id_nota_fiscal = 5000200"));
    const QStringList julho = c100(escreve(3, 503, QDate(2012, 7, 1)), "22");
    ASSERT_FALSE(julho.isEmpty());
    EXPECT_EQ(julho.value(13), QStringLiteral("2"));
    EXPECT_EQ(julho.value(17), QStringLiteral("1"));

    // March 2019: own transport of the sender is in the list
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET modalidade_frete = 3, forma_pagamento = 2 "
                                       "WHERE id_nota_fiscal = 1000123"));
    const QStringList marco = c100(Gera(6), "1");
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET modalidade_frete = 0, forma_pagamento = 0 "
                                       "WHERE id_nota_fiscal = 1000123;"
                                       "DELETE FROM vorta_nfe.nota_fiscal WHERE id_nota_fiscal IN (5000100, 5000200);"
                                       "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins IN (502, 503)"));
    ASSERT_FALSE(marco.isEmpty());
    EXPECT_EQ(marco.value(13), QStringLiteral("2"));
    EXPECT_EQ(marco.value(17), QStringLiteral("3"));
}

// The stored copy's commit fails after the new file got its name: the earlier
// file comes back byte for byte, and the row keeps the earlier copy.
TEST_F(EfdWriterTest, AFailedCommitOfTheStoredCopyKeepsTheEarlierFile)
{
    Gera(4);
    const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray anterior = f.readAll();
    f.close();
    ASSERT_EQ(Armazenado(), anterior);
    // checked at commit, so the update itself passes and the rename happens
    testdb::Exec(outra, QStringLiteral(
        "CREATE FUNCTION public.falha_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'falha no commit'; END $$;"
        "CREATE CONSTRAINT TRIGGER falha_commit AFTER UPDATE ON vorta_fis.apuracao_pis_cofins "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_commit()"));
    std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(Layout(6), nullptr));
    Prepara(*w, caminho);
    mensagens.shown.clear();
    EXPECT_THROW(w->GerarArquivo(), EDatabaseError);
    testdb::Exec(outra, QStringLiteral("DROP TRIGGER falha_commit ON vorta_fis.apuracao_pis_cofins; DROP FUNCTION public.falha_commit()"));
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text.toStdString(), "Erro ao tentar gerar o arquivo!\nfalha no commit");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == anterior);
    f.close();
    EXPECT_EQ(Armazenado(), anterior);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("EFD.txt")});
}

TEST_F(EfdWriterTest, StoringNeedsExactlyOnePeriodRow)
{
    const QString caminho = pasta.filePath(QStringLiteral("qualquer.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("|0000|\r\n");
    f.close();
    TF_ExportacaoEFDContribuicoes w;
    EXPECT_THROW(w.GravaArquivo(424242, caminho), Exception);
    w.GravaArquivo(kPeriodo, pasta.filePath(QStringLiteral("nao_existe.txt")));  // no file: nothing stored
    EXPECT_NE(Armazenado(), QByteArray("|0000|\r\n"));
    w.GravaArquivo(kPeriodo, caminho);
    EXPECT_EQ(Armazenado(), QByteArray("|0000|\r\n"));

    // an empty file is stored empty, not as a missing one
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w.GravaArquivo(kPeriodo, caminho);
    EXPECT_EQ(testdb::Scalar(outra, QStringLiteral("SELECT arquivo_efd = ''::bytea FROM vorta_fis.apuracao_pis_cofins "
                                                   "WHERE id_apuracao_pis_cofins = %1").arg(kPeriodo)),
              "t");

    // a file larger than one part of the transfer comes back whole and in order, every byte as it is
    QByteArray grande;
    for (int i = 0; grande.size() < (9 << 20); ++i) grande += QByteArray::number(i) + "|\xe7\xe3|" + QByteArray(1, char(i % 256)) + "\r\n";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(grande);
    f.close();
    w.GravaArquivo(kPeriodo, caminho);
    EXPECT_TRUE(Armazenado() == grande);
}

// Register 0111 in every layout only for a non-cumulative regime with the
// proportional method (COD_INC_TRIB 1 or 3, IND_APRO_CRED 2); returns are
// deducted only when asked, and 006 never lets a class's returns exceed its
// revenue.
TEST_F(EfdWriterTest, ApportionmentRegisterFollowsEachLayoutsRule)
{
    const struct {
        int layout;
        int incidencia, metodo, deduzir;
        const char* esperado;  // "" = no 0111 line
    } casos[] = {
        {2, 1, 1, 0, ""},
        {2, 1, 2, 0, "|0111|1150,56|250,10|5000,00|0,00|6400,66|"},
        {2, 2, 2, 0, ""},
        {3, 2, 2, 0, ""},
        {3, 1, 1, 0, ""},
        {4, 2, 2, 1, ""},
        {3, 1, 2, 1, "|0111|1050,56|250,10|5000,00|0,00|6300,66|"},
        {5, 1, 2, 1, "|0111|1050,56|250,10|5000,00|0,00|6300,66|"},
        {6, 1, 2, 1, "|0111|1050,56|250,10|5000,00|0,00|6300,66|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("leiaute %1 incidência %2 método %3 deduzir %4")
                         .arg(c.layout).arg(c.incidencia).arg(c.metodo).arg(c.deduzir).toStdString());
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = %1, "
                                           "metodo_apropriacao_creditos = %2, deduzir_devolucao_vendas = %3 "
                                           "WHERE id_apuracao_pis_cofins = 500").arg(c.incidencia).arg(c.metodo).arg(c.deduzir));
        const QStringList linhas = Linhas(Gera(c.layout), QStringLiteral("0111"));
        if (*c.esperado) {
            EXPECT_EQ(linhas, QStringList{QString::fromUtf8(c.esperado)});
        } else {
            EXPECT_TRUE(linhas.isEmpty()) << linhas.join(' ').toStdString();
        }
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = 1, "
                                       "metodo_apropriacao_creditos = 2, deduzir_devolucao_vendas = 1 "
                                       "WHERE id_apuracao_pis_cofins = 500"));
}

TEST_F(EfdWriterTest, ReturnsAboveTheRevenueOnlyLayout006KeepsTheRevenue)
{
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET total_item = 5000 WHERE id_nota_fiscal = 1000600"));
    const QString l5 = Linhas(Gera(5), QStringLiteral("0111")).value(0);
    const QString l6 = Linhas(Gera(6), QStringLiteral("0111")).value(0);
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET total_item = 100 WHERE id_nota_fiscal = 1000600"));
    EXPECT_EQ(l5.toStdString(), "|0111|-3849,44|250,10|5000,00|0,00|1400,66|");
    EXPECT_EQ(l6.toStdString(), "|0111|1150,56|250,10|5000,00|0,00|6400,66|");
}

// The scratch lists of the run's session: key 1 always starts empty and ends
// with the layout's counts (zero counts included, 9001 added); keys 2 and 3
// are emptied by the two-pass layouts only.
TEST_F(EfdWriterTest, RunEmptiesItsScratchListKeysPerLayout)
{
    const auto lista = [this](const QString& sql) {
        Query q;
        q.SQL = QStringList{sql};
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.Fields(0).AsString() + QLatin1Char('=') + q.Fields(1).AsString();
        return out;
    };
    const QString semeia = QStringLiteral("INSERT INTO vorta.clausula_in (chave, caracter, numero) "
                                          "VALUES (1, 'XXXX', 5), (2, 'conta antiga', 0), (3, 'centro antigo', 0)");
    const QString chaves23 = QStringLiteral("SELECT chave, caracter FROM vorta.clausula_in WHERE chave IN (2, 3) ORDER BY chave");
    const QString chave1 = QStringLiteral("SELECT caracter, numero FROM vorta.clausula_in WHERE chave = 1 "
                                          "AND caracter IN ('XXXX', '0000', '0500', '9001') ORDER BY caracter");
    for (int layout : {2, 3}) {
        SCOPED_TRACE(layout);
        Query q;
        q.SQL = QStringList{semeia};
        q.ExecSQL();
        Gera(layout);
        const QStringList antigas{QStringLiteral("2=conta antiga"), QStringLiteral("3=centro antigo")};
        const QStringList contagens002{QStringLiteral("0000=1"), QStringLiteral("9001=1")};
        // from 003 the run's own accounts only: the sales and the rent of the period
        const QStringList contagens003{QStringLiteral("0000=1"), QStringLiteral("0500=2"), QStringLiteral("9001=1")};
        QStringList chaves = lista(chaves23);
        if (layout == 3) chaves.removeDuplicates();
        chaves.sort();
        EXPECT_EQ(chaves, layout == 2 ? antigas
                                      : QStringList({QStringLiteral("2=3.1.05.001"), QStringLiteral("2=3.2.05.001")}));
        EXPECT_EQ(lista(chave1), layout == 2 ? contagens002 : contagens003);
    }
}

// TIPO_ITEM of 0200 comes from the material's EFD item type only; a material
// without one is "01", whatever the material's own older type column says.
// (The item gets a quantity, so a goods item line cites it.)
TEST_F(EfdWriterTest, ItemTypeOfAMaterialWithoutEfdTypeIs01)
{
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_mat.material SET tipo_item = '04' WHERE codigo_material = 3"));
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET quantidade = 1 WHERE id_nota_fiscal = 1000200"));
    const struct {
        int layout;
        const char* esperado;
    } casos[] = {
        {2, "|0200|M-3|Material sem produto|||UN|01|73181500||73|1401|7,00|"},
        {3, "|0200|M-3|Material sem produto|||UN|01|73181500||73|1401|7,00|"},
        {6, "|0200|M-3|Material sem produto|||UN|01|73181500||73|1401|7,00|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(Linhas(Gera(c.layout), QStringLiteral("0200")).value(0).toStdString(), c.esperado);
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_mat.material SET tipo_item = NULL WHERE codigo_material = 3"));
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.item_nota SET quantidade = 0 WHERE id_nota_fiscal = 1000200"));
}

// Block 0 always holds data (0100, 0110, 0140), so 0001 says so in every
// layout, with or without notes and other operations in the period.
TEST_F(EfdWriterTest, MovementIndicatorOfBlock0)
{
    for (const bool operacoes : {true, false}) {
        if (!operacoes) testdb::Exec(outra, QStringLiteral("DELETE FROM vorta_fis.pc_outras_contribuicoes"));
        for (int layout : {2, 3, 6}) {
            SCOPED_TRACE(QStringLiteral("leiaute %1 operações %2").arg(layout).arg(operacoes).toStdString());
            EXPECT_EQ(Linhas(Gera(layout), QStringLiteral("0001")), QStringList{QStringLiteral("|0001|0|")});
        }
    }
    testdb::Exec(outra, QStringLiteral("INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
                                       "id_apuracao_pis_cofins, codigo_empresa, id_operacao_pis_cofins, id_entidade, "
                                       "valor_operacao, codigo_conta_contabil, data, cst_pis, cst_cofins) "
                                       "VALUES (1, 500, 10, 7, 912, 1500, 1003, DATE '2019-03-15', '49', '49')"));
}

// What the file cannot carry stops the run with a message naming it: a
// period without its accountant, an item without a code, a code longer than
// its field, a company whose document is not a CNPJ.
TEST_F(EfdWriterTest, MissingAccountantOrItemCodeStopsTheRun)
{
    const struct {
        const char* nome;
        QString antes, depois, mensagem;
    } casos[] = {
        {"sem contador", QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET nome_contador = NULL WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET nome_contador = 'José  da Silva' WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("não tem o contador informado")},
        {"item sem código",
         QStringLiteral("UPDATE vorta_nfe.item_nota SET codigo_produto = NULL, codigo_material = NULL, quantidade = 1 WHERE id_nota_fiscal = 1000200"),
         QStringLiteral("UPDATE vorta_nfe.item_nota SET codigo_produto = 'M-3', codigo_material = 3, quantidade = 0 WHERE id_nota_fiscal = 1000200"),
         QStringLiteral("não tem código")},
        // a code cannot be cut: the documents cite it whole
        {"inscrição estadual maior que o campo",
         QStringLiteral("UPDATE vorta_ven.entidade SET rg_inscricao = '123.456.789.012.345' WHERE id_entidade = 910"),
         QStringLiteral("UPDATE vorta_ven.entidade SET rg_inscricao = 'ISENTO' WHERE id_entidade = 910"),
         QStringLiteral("\"123456789012345\" do campo IE do registro 0150 tem 15 caracteres; o leiaute do arquivo admite 14")},
        {"empresa com CPF no lugar do CNPJ",
         QStringLiteral("UPDATE vorta_fis.empresa SET cgc = '529.982.247-25' WHERE codigo_empresa = 10"),
         QStringLiteral("UPDATE vorta_fis.empresa SET cgc = '12.345.678/0001-95' WHERE codigo_empresa = 10"),
         QStringLiteral("não tem um CNPJ de 14 dígitos")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        testdb::Exec(outra, c.antes);
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("006"), nullptr));
        Prepara(*w, pasta.filePath(QStringLiteral("falha.txt")));
        QString erro;
        try {
            w->GerarArquivo();
        } catch (const Exception& e) {
            erro = e.Message();
        }
        testdb::Exec(outra, c.depois);
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
    }
}

// Free text is cut to the size of its field in the official layout (names
// 100, addresses and districts 60, account and cost-centre names 60); a
// document with 14 digits never goes into a CPF field.
TEST_F(EfdWriterTest, TextFieldsAreCutToTheirSizeAndDocumentsGoToTheirField)
{
    testdb::Exec(outra, QStringLiteral(
        "UPDATE vorta_ven.entidade SET nome = repeat('N', 149) || 'Z', endereco = repeat('E', 149) || 'Z', "
        "       bairro = repeat('B', 59) || 'Z' WHERE id_entidade = 912;"
        "UPDATE vorta_fis.empresa SET razao_social = repeat('R', 149) || 'Z' WHERE codigo_empresa = 16;"
        "UPDATE vorta_ven.entidade SET tipo_entidade = 'F' WHERE id_entidade = 910"));
    for (int layout : {2, 3, 6}) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout);
        bool viu912 = false, viu910 = false, viu16 = false;
        for (const QString& l : Linhas(lido, QStringLiteral("0150"))) {
            const QStringList c = l.split(QLatin1Char('|'));
            if (c[2] == QLatin1String("912")) {
                viu912 = true;
                EXPECT_EQ(c[3], QString(100, QLatin1Char('N')));
                EXPECT_EQ(c[10], QString(60, QLatin1Char('E')));
            }
            if (c[2] == QLatin1String("910")) {
                viu910 = true;
                EXPECT_EQ(c[5], QStringLiteral("33444555000181"));  // CNPJ
                EXPECT_EQ(c[6], QString());                          // never as CPF
            }
        }
        for (const QString& l : Linhas(lido, QStringLiteral("0140")))
            if (l.startsWith(QLatin1String("|0140|16|"))) {
                viu16 = true;
                EXPECT_EQ(l.split(QLatin1Char('|'))[3], QString(100, QLatin1Char('R')));
            }
        EXPECT_TRUE(viu912 && viu910 && viu16);
    }
    testdb::Exec(outra, QStringLiteral(
        "UPDATE vorta_ven.entidade SET nome = 'Importadora del Sur', endereco = 'Calle 9', bairro = 'Palermo' "
        " WHERE id_entidade = 912;"
        "UPDATE vorta_fis.empresa SET razao_social = 'Cooperativa Rural' WHERE codigo_empresa = 16;"
        "UPDATE vorta_ven.entidade SET tipo_entidade = 'J' WHERE id_entidade = 910"));
}

// What another session commits while the file is written does not reach it:
// the run reads one snapshot.
TEST_F(EfdWriterTest, RunReadsOneSnapshot)
{
    struct Escritor : TF_ExportacaoEFDContribuicoes {
        std::function<void()> aoAbrirEstabelecimentos;
        void GerarArquivo() override
        {
            layout_ = &EfdLayout::Versao(3);
            Registro(QStringLiteral("0140")).AfterOpen = [this](Query&) { aoAbrirEstabelecimentos(); };
            Executa(EfdLayout::Versao(3));
        }
    } w;
    w.aoAbrirEstabelecimentos = [this] {
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_ven.entidade SET nome = 'Nome Novo' WHERE id_entidade = 910"));
    };
    Prepara(w, pasta.filePath(QStringLiteral("EFD.txt")));
    w.GerarArquivo();
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_ven.entidade SET nome = 'Distribuidora Pão de Açúcar' WHERE id_entidade = 910"));
    const EfdArquivoLido lido = VerificaArquivoEfd(pasta.filePath(QStringLiteral("EFD.txt")), 3);
    EXPECT_TRUE(lido.Ok());
    const QString participantes = Linhas(lido, QStringLiteral("0150")).join('\n');
    EXPECT_TRUE(participantes.contains(QStringLiteral("Distribuidora Pão de Açúcar"))) << participantes.toStdString();
    EXPECT_FALSE(participantes.contains(QStringLiteral("Nome Novo")));
}

// The line buffers of the two-pass layouts: a kept line is the line the line
// writer writes; a document's children come back newest first, apart per
// register; block-M lines in the order kept, counted when kept.
TEST_F(EfdWriterTest, LineBuffersKeepWholeLinesInTheirOrder)
{
    struct Escritor : TF_ExportacaoEFDContribuicoes {
        void Executa(const QString& caminho)
        {
            layout_ = &EfdLayout::Versao(3);
            Query itens;
            itens.SQL = QStringList{
                QStringLiteral("SELECT 'C170' reg, g num_item, CASE WHEN g = 2 THEN 'a|b' ELSE repeat('x', 400) END descr,"),
                QStringLiteral("       '#FIM#' delimitador_fim, 7 id_nota FROM generate_series(1, 3) g")};
            itens.Open();
            TextFile referencia;
            referencia.Rewrite(caminho + QStringLiteral(".ref"));
            for (; !itens.Eof(); itens.Next()) {
                IncluirLinhaBuffer(itens, CDS_Registros, QStringLiteral("C170"), 7);
                IncluirLinhaBuffer(itens, CDS_Registros, QStringLiteral("C501"), 7);  // same id, other register
                GravaLinhaArquivo(itens, 0, QStringLiteral("|"), referencia, 1);
                IncluirLinhaBuffer(itens, CDS_BlocoM400, QStringLiteral("M400"));
            }
            referencia.Close();
            spool.Rewrite(caminho);
            EscreveFilhos(7, QStringLiteral("C170"));
            EscreveFilhos(8, QStringLiteral("C170"));  // another document: nothing
            EscreveBufferM(CDS_BlocoM400);
            spool.Close();
        }
    } w;
    const QString caminho = pasta.filePath(QStringLiteral("buffer.txt"));
    w.Executa(caminho);
    QFile ref(caminho + QStringLiteral(".ref")), out(caminho);
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QList<QByteArray> r = ref.readAll().split('\n');  // item 1, 2, 3 as the line writer writes them
    const QList<QByteArray> o = out.readAll().split('\n');
    ASSERT_EQ(o.size(), 7);
    EXPECT_EQ(o[0], r[2]);  // C170 of item 3 first
    EXPECT_EQ(o[1], r[1]);
    EXPECT_EQ(o[2], r[0]);
    EXPECT_EQ(o[3], r[0]);  // M400 in the order kept
    EXPECT_EQ(o[5], r[2]);
    EXPECT_TRUE(r[1].startsWith("|C170|2|a b|"));  // the separator inside a value became a blank
    EXPECT_GT(r[0].size(), 400);                    // a long line is kept whole
    EXPECT_EQ(w.v_Registro(QStringLiteral("C170")), 3);  // counted when written
    EXPECT_EQ(w.v_Registro(QStringLiteral("M400")), 3);  // counted when kept
    EXPECT_EQ(w.v_ordem, 3);
    EXPECT_EQ(w.linhas, 6);
    EXPECT_EQ(w.total_linhas, 6);
}
}
