// The closing page of the period detail form, as a user walks it: the run,
// closing, the file and reopening.
#include "../framework/FileDialogSupport.h"
#include "../framework/FormTestSupport.h"
#include "PisCofinsFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"
#include "ui/LangDispatcher.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include "ui/FormSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
class ClosingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "SET client_min_messages = warning; "
                             "TRUNCATE vorta_fis.empresa, vorta_ven.entidade, vorta.direito_usuario CASCADE");
        pcfix::Empresas(a.conn);
        janeiro = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31", 1, true);
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        pcfix::Item venda;
        venda.data = "2026-02-10";
        pcfix::Nota(a.conn, venda);
        // the file lists every item under its code (register 0200)
        testdb::Exec(a.conn, "INSERT INTO vorta_mat.material (codigo_material, nome) VALUES (900, 'Item') ON CONFLICT DO NOTHING; "
                             "UPDATE vorta_nfe.item_nota SET codigo_material = 900, codigo_produto = 'ITEM-900' WHERE codigo_material IS NULL");
        // what the file requires of the sale: its key, its payment form, its
        // freight modality and the account of its item, in the company's chart
        testdb::Exec(a.conn, "UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = 0, modalidade_frete = 9, "
                             "  chave_acesso = '35260212345678000195550010000000011000000010'; "
                             "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, "
                             "  descricao, ativa, data_criacao, grupo_contas) "
                             "VALUES (9100, 10, 9100, '3.1.01.001', 'Venda de mercadorias', 1, DATE '2020-01-01', '04'); "
                             "UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.01.001'");
        // the company's address (register 0000) and the revenue codes every
        // period from April 2014 on needs for the file
        testdb::Exec(a.conn, "INSERT INTO vorta_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308) ON CONFLICT DO NOTHING; "
                             "INSERT INTO vorta_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista', 'Bela Vista') "
                             "ON CONFLICT DO NOTHING; "
                             "UPDATE vorta_fis.empresa SET cep = '01310-100', endereco = 'Avenida Paulista', numero = '1000' "
                             "WHERE codigo_empresa IN (10, 11, 12, 20)");
        // and the accountant register 0100 names (closed January too)
        testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET "
                             "nome_contador = 'Ana Contadora', cpf_contador = 52998224725, crc_contador = 'SP-123456/O-7', "
                             "id_codigo_receita_pis = (SELECT min(id_codigo_receita_pis_cofins) FROM vorta_fis.codigo_receita_pis_cofins), "
                             "id_codigo_receita_cofins = (SELECT max(id_codigo_receita_pis_cofins) FROM vorta_fis.codigo_receita_pis_cofins)");
        lista = std::make_unique<TF_ApuracaoPisCofins>();
        lista->EscolheEmpresa(10);
        ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    }
    void TearDown() override { lista.reset(); }

    TF_ApuracaoPISCOFINSDetalhe& D() { return *lista->Detalhe(); }
    QString Periodo(const QString& expr)
    {
        return testdb::Scalar(a.conn, QString("select %1 from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %2")
                                          .arg(expr)
                                          .arg(fevereiro));
    }
    // Opens February's detail, runs steps on it and leaves it.
    void NaPagina(const std::function<void()>& passos)
    {
        WhileOpen(&D(), [&] {
            passos();
            D().B_Sair->click();
        });
        lista->B_AlteraClick();
    }
    QStringList Mensagens() const
    {
        QStringList out;
        for (const auto& m : msgs.shown) out << m.text;
        return out;
    }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    std::unique_ptr<TF_ApuracaoPisCofins> lista;
    int janeiro = 0, fevereiro = 0;
};
}

TEST_F(ClosingPageTest, RunCloseFileAndReopen)
{
    // as the application role (the module's own login switches to it): its
    // rights are enough for every step
    testdb::Exec(a.conn, "SET ROLE vorta_user");
    QTemporaryDir dir;
    const QString arquivo = dir.path() + "/EFD-PIS-COFINS-02.txt";
    // While "Processamento Concluído!" waits for its OK, another connection
    // already sees the file's copy and its stamps: a program that never gets
    // past the box leaves them together.
    PGconn* outra = testdb::Connect("outra");
    QString naMensagem;
    msgs.OnShow = [&] {
        if (msgs.shown.back().text != "Processamento Concluído!") return;
        naMensagem = testdb::Scalar(outra, QString("select length(arquivo_efd) > 0 and usuario_geracao_efd = session_user "
                                                   "and data_geracao_efd >= data_fechamento from vorta_fis.apuracao_pis_cofins "
                                                   "where id_apuracao_pis_cofins = %1").arg(fevereiro));
    };
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        EXPECT_FALSE(D().TabSheet4->Q_Resumo->Active()) << "a period never assessed shows no result";
        EXPECT_FALSE(D().TabSheet4->lblDetalhesCreditoAtualPis->isEnabled()) << "no credit use before the run";

        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        EXPECT_EQ(Mensagens().value(0), "Deseja Realmente Processar a Apuração de 01/02/2026 a 28/02/2026?");
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown[0].tipo, TipoMensagem::Confirmacao) << "asked as every other question is";
        EXPECT_EQ(Mensagens().value(1), "Processamento Concluído!") << "a finished run says so";
        ASSERT_TRUE(D().TabSheet4->Q_Resumo->Active());
        EXPECT_GT(D().TabSheet4->Q_Resumo->FieldByName("TOTAL_PIS_DEVIDO").AsFloat(), 0);
        EXPECT_TRUE(D().TabSheet4->lblDetalhesCreditoAtualPis->isEnabled()) << "the run's credits can be used";

        D().TabSheet4->b_fechamento->click();
        EXPECT_EQ(D().TabSheet4->b_fechamento->text(), "&Reabrir");
        EXPECT_FALSE(D().TabSheet4->lblDetalhesCreditoAtualPis->isEnabled()) << "a closed period's credit use is frozen";

        D().EscolheArquivoEFD = [&](const QString& proposto) {
            EXPECT_EQ(proposto, "EFD-PIS-COFINS-02.txt");
            return arquivo;
        };
        D().TabSheet4->SpeedButton2->click();
        EXPECT_EQ(D().TabSheet4->edtCaminhoEFD->text(), arquivo);
        D().TabSheet4->b_GerarArquivo->click();
    });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_TRUE(Mensagens().contains("Processamento Concluído!")) << Mensagens().join(" | ").toStdString();
    msgs.OnShow = nullptr;
    PQfinish(outra);
    EXPECT_EQ(naMensagem, "t");
    EXPECT_EQ(Periodo("usuario_apuracao = session_user and data_apuracao is not null"), "t");
    EXPECT_EQ(Periodo("usuario_fechamento = session_user and data_fechamento is not null"), "t");
    EXPECT_EQ(Periodo("usuario_geracao_efd = session_user and data_geracao_efd >= data_fechamento"), "t");
    EXPECT_EQ(Periodo("length(arquivo_efd) > 0"), "t");
    EXPECT_TRUE(QFile::exists(arquivo));

    // reopening clears only the closing pair
    msgs.shown.clear();
    NaPagina([&] { D().TabSheet4->b_fechamento->click(); });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_EQ(Mensagens().join(" | ").toStdString(), "Período reaberto.");
    EXPECT_EQ(Periodo("data_fechamento is null and usuario_fechamento is null and data_apuracao is not null "
                      "and data_geracao_efd is not null"), "t");
}

TEST_F(ClosingPageTest, AClosingThatCannotBeSavedLeavesThePeriodOpenOnTheScreen)
{
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() "
                                 "WHERE id_apuracao_pis_cofins = %1").arg(fevereiro));
    testdb::Exec(a.conn, "CREATE OR REPLACE FUNCTION public.recusa_fechamento() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF NEW.data_fechamento IS DISTINCT FROM OLD.data_fechamento THEN RAISE EXCEPTION 'gravação recusada'; "
                         "END IF; RETURN NEW; END $$; "
                         "CREATE TRIGGER recusa_fechamento BEFORE UPDATE ON vorta_fis.apuracao_pis_cofins FOR EACH ROW "
                         "EXECUTE FUNCTION public.recusa_fechamento()");
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    bool fechadoNaTela = true;
    QString legenda;
    NaPagina([&] {
        D().TabSheet4->b_fechamento->click();
        fechadoNaTela = !D().Periodo()->FieldByName("DATA_FECHAMENTO").IsNull() ||
                        !D().Periodo()->FieldByName("USUARIO_FECHAMENTO").IsNull();
        legenda = D().TabSheet4->b_fechamento->text();
        // once the database takes it again, the next click closes the period
        testdb::Exec(a.conn, "DROP TRIGGER recusa_fechamento ON vorta_fis.apuracao_pis_cofins; DROP FUNCTION public.recusa_fechamento()");
        D().TabSheet4->b_fechamento->click();
    });
    ASSERT_FALSE(errors.texts.empty()) << Mensagens().join(" | ").toStdString();
    EXPECT_NE(errors.texts.front().find("gravação recusada"), std::string::npos) << errors.texts.front();
    EXPECT_FALSE(fechadoNaTela) << "the failed closing must not show the closing stamps";
    EXPECT_EQ(legenda, "&Fechar");
    EXPECT_EQ(Periodo("usuario_fechamento = session_user and data_fechamento is not null"), "t");
}

TEST_F(ClosingPageTest, TheRunAsksNothingWhileAnEarlierPeriodIsOpenOrDocumentsAreInconsistent)
{
    testdb::Exec(a.conn, QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(%1)").arg(janeiro));
    NaPagina([&] { D().TabSheet4->b_Apurar->click(); });
    EXPECT_EQ(Mensagens(), QStringList{"Não é possível realizar a apuração pois existem períodos anteriores abertos!"});
    EXPECT_EQ(Periodo("data_apuracao is null"), "t");

    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'x', data_fechamento = now() "
                                 "WHERE id_apuracao_pis_cofins = %1").arg(janeiro));
    pcfix::Item digitando;
    digitando.data = "2026-02-11";
    digitando.situacao = "D";
    pcfix::Nota(a.conn, digitando);
    msgs.shown.clear();
    bool painel = false;
    NaPagina([&] {
        D().TabSheet4->b_Apurar->click();
        painel = !D().TabSheet4->pnlPeriodoInconsistencia->isHidden() && !D().TabSheet4->btnVisualizarDocInconsistencias->isHidden();
    });
    EXPECT_TRUE(painel);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Periodo("data_apuracao is null"), "t");
}

TEST_F(ClosingPageTest, AnswerNoLeavesThePeriodUnstamped)
{
    NaPagina([&] {
        msgs.Answer(mrNo);
        D().TabSheet4->b_Apurar->click();
    });
    EXPECT_EQ(Periodo("data_apuracao is null and usuario_apuracao is null"), "t");
}

TEST_F(ClosingPageTest, AFileThatExistsIsReplacedOnlyWhenTheUserSaysSo)
{
    QTemporaryDir dir;
    const QString existente = dir.path() + "/ja.txt";
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    NaPagina([&] {
        D().EscolheArquivoEFD = [&](const QString&) { return existente; };
        msgs.Answer(mrNo);
        D().TabSheet4->SpeedButton2->click();
        EXPECT_EQ(D().TabSheet4->edtCaminhoEFD->text(), "");
        msgs.Answer(mrYes);
        D().TabSheet4->SpeedButton2->click();
        EXPECT_EQ(D().TabSheet4->edtCaminhoEFD->text(), existente);
    });
    EXPECT_EQ(Mensagens(), (QStringList{"Arquivo já existe. Deseja substituí-lo?", "Arquivo já existe. Deseja substituí-lo?"}));
}

TEST_F(ClosingPageTest, TheResultIsReloadedForAnotherCompanysPeriodOfTheSameMonth)
{
    const int outra = pcfix::Periodo(a.conn, 20, "2026-02-01", "2026-02-28");
    testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate()");
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    double pis10 = -1, pis20 = -1;
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        pis10 = D().TabSheet4->Q_Resumo->FieldByName("TOTAL_PIS_DEVIDO").AsFloat();
    });
    lista->EscolheEmpresa(20);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", outra));
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        pis20 = D().TabSheet4->Q_Resumo->FieldByName("TOTAL_PIS_DEVIDO").AsFloat();
    });
    EXPECT_GT(pis10, 0);
    EXPECT_EQ(pis20, 0) << "company 20 has no notes in February";
}

TEST_F(ClosingPageTest, TheClosingButtonActsOncePerPressAndSaysWhatItDid)
{
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' "
                                 "WHERE id_apuracao_pis_cofins = %1").arg(fevereiro));
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    NaPagina([&] {
        // a second click arriving while the first one runs (as a double-click does)
        bool segundo = false;
        msgs.OnShow = [&] {
            if (!segundo) {
                segundo = true;
                D().TabSheet4->b_fechamento->click();
            }
        };
        D().TabSheet4->b_fechamento->click();
        msgs.OnShow = nullptr;
        EXPECT_EQ(D().TabSheet4->b_fechamento->text(), "&Reabrir");
        EXPECT_TRUE(D().TabSheet4->b_fechamento->isEnabled());
    });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_EQ(Mensagens(), QStringList{"Período fechado."});
    EXPECT_EQ(Periodo("usuario_fechamento = session_user and data_fechamento is not null"), "t");
}

TEST_F(ClosingPageTest, ARefusedClosingOfAPeriodNeverRunLeavesTheResultEmpty)
{
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        D().TabSheet4->b_fechamento->click();
        EXPECT_FALSE(D().TabSheet4->Q_Resumo->Active());
    });
    EXPECT_EQ(Mensagens(), QStringList{"Não é possível fechar o período pois a apuração ainda não foi realizada!"});
}

TEST_F(ClosingPageTest, AfterARunTheCreditPagesShowThePartsOfThePercentagesTheRunUsed)
{
    // a purchase linked to taxed domestic and export revenue (CST 54)
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.entidade = 3;
    compra.data = "2026-02-05";
    compra.cfop = 1102;
    compra.cst = "54";
    compra.baseCredito = 1;
    pcfix::Nota(a.conn, compra);
    struct Partes {
        double percMi = -1, pisMi = -1, pisEx = -1, notaMi = -1, notaEx = -1;
    } antes, depois;
    auto le = [&](Partes& p) {
        Query& resumo = *D().TabSheet3->Q_Creditos_base_credito;
        Query& notas = *D().TabSheet3->Q_NotasEntrada;
        ASSERT_TRUE(resumo.Active());
        ASSERT_TRUE(notas.Active());
        p.percMi = resumo.ParamByName("percentual_mi").Value().toDouble();
        p.pisMi = p.pisEx = 0;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            p.pisMi += resumo.FieldByName("VALOR_PIS_TR").AsFloat();
            p.pisEx += resumo.FieldByName("VALOR_PIS_EX").AsFloat();
        }
        ASSERT_TRUE(notas.Locate("CST_PIS", "54"));
        p.notaMi = notas.FieldByName("BASE_PIS_MI").AsFloat();
        p.notaEx = notas.FieldByName("BASE_PIS_EX").AsFloat();
    };
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);  // loaded while all revenue is domestic
        le(antes);
        // an export sale of the month arrives before the run: MI and EX 50 % each
        pcfix::Item ex = pcfix::Exportacao(1000);
        ex.data = "2026-02-12";
        pcfix::Nota(a.conn, ex);
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        le(depois);
    });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_DOUBLE_EQ(antes.percMi, 100);
    EXPECT_DOUBLE_EQ(antes.pisMi, 16.5);
    EXPECT_DOUBLE_EQ(antes.pisEx, 0);
    // 1.000,00 split in halves; PIS 1,65 % of 500,00 each
    EXPECT_DOUBLE_EQ(depois.percMi, 50);
    EXPECT_DOUBLE_EQ(depois.pisMi, 8.25);
    EXPECT_DOUBLE_EQ(depois.pisEx, 8.25);
    EXPECT_DOUBLE_EQ(depois.notaMi, 500);
    EXPECT_DOUBLE_EQ(depois.notaEx, 500);
    // and the page shows what the run stored
    EXPECT_EQ(Periodo("(select string_agg(c.codigo_tipo_receita || ':' || c.base_calculo, ' ' order by c.codigo_tipo_receita) "
                      " from vorta_fis.pc_apuracao_credito c where c.id_apuracao_pis_cofins = apuracao_pis_cofins.id_apuracao_pis_cofins "
                      " and c.codigo_tipo_imposto = 3)"),
              "1:500.00 3:500.00");
}

TEST_F(ClosingPageTest, TheFileDialogOfSaveInSpeaksPortuguese)
{
    LangDispatcher idioma{":/i18n/vorta"};  // the module's, in language 1 as the host hands it over
    idioma.SetActiveLanguage(1);
    QTemporaryDir pasta;
    PastaModificadaEm(pasta.path(), "Arquivos EFD", QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    QString titulo;
    QStringList linha, colunas;
    NaPagina([&] {
        D().EscolheArquivoEFD = nullptr;  // the dialog itself
        D().TabSheet4->edtCaminhoEFD->setText("/antes.txt");
        QTimer::singleShot(0, &D(), [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr) << "no file dialog";
            titulo = dialogo->windowTitle();
            dialogo->setViewMode(QFileDialog::Detail);
            linha = LinhaNoDialogo(*dialogo, pasta.path(), "Arquivos EFD");
            const auto* lista = dialogo->findChild<QTreeView*>("treeView");
            for (int c = 0; c < lista->model()->columnCount(lista->rootIndex()); ++c)
                colunas << lista->model()->headerData(c, Qt::Horizontal).toString();
            dialogo->reject();
        });
        D().TabSheet4->SpeedButton2->click();
        EXPECT_EQ(D().TabSheet4->edtCaminhoEFD->text(), "/antes.txt") << "a cancelled dialog changes nothing";
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_EQ(titulo, "Salvar arquivo EFD");
    EXPECT_EQ(colunas, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
    ASSERT_EQ(linha.size(), 4) << linha.join(" | ").toStdString();
    EXPECT_EQ(linha[2], "Pasta");
    EXPECT_EQ(linha[3], "17/12/2026 09:05");
}

// The run asks first and holds the period only once the user has said yes: a
// question left on the screen keeps no other user of the period waiting, and a
// period another user holds by then is refused with nothing run.
TEST_F(ClosingPageTest, TheRunAsksBeforeItHoldsThePeriod)
{
    PGconn* outro = testdb::Connect();
    const QString trava = QString("hashtext('vorta_fis.apuracao_pis_cofins'), %1").arg(fevereiro);
    QString livreNaPergunta;
    msgs.OnShow = [&] {
        // the other user asks for the period while the question is up, and keeps it
        if (livreNaPergunta.isEmpty()) livreNaPergunta = testdb::Scalar(outro, "SELECT pg_try_advisory_lock(" + trava + ")");
    };
    msgs.Answer(mrYes);
    NaPagina([&] { D().TabSheet4->b_Apurar->click(); });
    msgs.OnShow = nullptr;
    EXPECT_EQ(livreNaPergunta, "t") << "the period was held while the question was up";
    EXPECT_EQ(Mensagens().join(" | ").toStdString(),
              "Deseja Realmente Processar a Apuração de 01/02/2026 a 28/02/2026? | "
              "Este período está sendo processado por outro usuário. Aguarde o término e tente novamente.");
    EXPECT_EQ(Periodo("data_apuracao is null"), "t");

    // released by the other user, the same answer runs it
    testdb::Exec(outro, "SELECT pg_advisory_unlock_all()");
    msgs.shown.clear();
    msgs.Answer(mrYes);
    NaPagina([&] { D().TabSheet4->b_Apurar->click(); });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_EQ(Periodo("data_apuracao is not null"), "t");
    EXPECT_EQ(testdb::Scalar(outro, "SELECT pg_try_advisory_lock(" + trava + ")"), "t") << "released after the run";
    PQfinish(outro);
}

// The file to a folder that does not exist: one box, saying the file was not
// made and why under it; nothing on the error screen, the period unstamped.
TEST_F(ClosingPageTest, AFileToAMissingFolderIsOneBoxWithItsCause)
{
    QTemporaryDir dir;
    const QString arquivo = dir.path() + "/nao-existe/EFD-PIS-COFINS-02.txt";
    QStringList aoGerar;
    NaPagina([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        D().TabSheet4->b_fechamento->click();
        D().EscolheArquivoEFD = [&](const QString&) { return arquivo; };
        D().TabSheet4->SpeedButton2->click();
        msgs.shown.clear();
        D().TabSheet4->b_GerarArquivo->click();
        aoGerar = Mensagens();
    });
    EXPECT_EQ(aoGerar, QStringList{"Erro ao tentar gerar o arquivo!\nNão foi possível gravar o arquivo " + arquivo +
                                   ": a pasta não existe."});
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_EQ(Periodo("data_fechamento is not null and data_geracao_efd is null and arquivo_efd is null"), "t");
    EXPECT_FALSE(QFile::exists(dir.path() + "/nao-existe"));
}
