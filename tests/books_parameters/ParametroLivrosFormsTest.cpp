// The fiscal-books parameters screens on the real database, offscreen: the
// list's new-row defaults and save checks, the editor's check-box and history
// rules, the EFD categories, the DIEF codes and the technical-note dialog.
#include "FormTestSupport.h"
#include "ParametrosTeste.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5.h"
#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosAbaDIEF.h"
#include "ParametroLivrosAbaEFD.h"
#include "ParametroLivrosAbaNotas.h"
#include "RegrasParametroLivros.h"
#include "U_EstoqueDIEF_Detalhes.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_ParametrosNotaTecnica.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
QString Texto(const Query* q, const char* campo) { return q->FieldByName(QString::fromLatin1(campo)).AsString(); }

class ParametroLivrosForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(base.conn,
                     QString(kLimpaParametrosLivros) +
                     "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (81, 'Alfa Ltda'), (82, 'Beta SA')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.historico_icms VALUES (10, 'FEEF', 'D', 0, NULL, NULL), (11, 'ESTORNO', 'D', 1, NULL, NULL)"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.categoria_pedido VALUES (1, 'VENDA', 'V', 1) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.despesa_dief VALUES (1, 'Energia'), (2, 'Aluguel') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.estoque_dief VALUES (1, 'Revenda') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.modelo_documento_efd VALUES (4, '62', 'NFCom'), (2, '55', 'NF-e') ON CONFLICT DO NOTHING;"
                     "SELECT vorta.pkg_vorta__set_empresa(82)");
        lista = new TF_ParametroLivros();
        lista->show();
        QApplication::processEvents();
        editor = F_ParametroLivrosDetalhe;
        apuracao = editor->tbsApuracaoICMSIPI;
    }
    void TearDown() override { delete lista; }

    // A stored parameters row of the company, current in the list.
    int Parametro(int empresa)
    {
        const int id = testdb::Scalar(base.conn, "select nextval('vorta_fis.sq_parametro_livros')").toInt();
        testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (%1, %2)")
                                    .arg(id).arg(empresa));
        lista->MainTable->Close();
        lista->MainTable->Open();
        lista->MainTable->Locate("ID_PARAMETRO_LIVRO", id);
        return id;
    }

    AttachedDatabase base;
    ScriptedMessages mensagens;
    TF_ParametroLivros* lista = nullptr;
    TF_ParametroLivrosDetalhe* editor = nullptr;
    TAbaApuracaoICMS* apuracao = nullptr;
};
}  // namespace

TEST_F(ParametroLivrosForms, NewRowOpensWithItsKeyTheFlagsAtZeroAndTheConnectionsCompany)
{
    QString chave, flags, pis, empresa;
    bool caixaHabilitada = false;
    WhileOpen(editor, [&] {
        Query* p = lista->MainTable;
        chave = Texto(p, "ID_PARAMETRO_LIVRO");
        for (const char* f : {"ABREVIACAO_ENTRADA", "EXIBIR_IPI_OBSERVACOES", "ABREVIACAO_SAIDA", "CALCULA_FEEF",
                              "GERA_ESTORNO_CONSUMO_PROPRIO", "GERA_EST_SAIDAS_BENEFICIADAS"})
            flags += Texto(p, f);
        for (const char* f : {"CODIGO_SITUACAO_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"}) pis += Texto(p, f);
        empresa = Texto(p, "CODIGO_EMPRESA");
        caixaHabilitada = editor->DBLookupComboBox1->isEnabled();
        editor->B_Grava->click();
    });
    lista->B_Novo->click();
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_EQ(flags, "000000");
    EXPECT_EQ(pis, "");
    EXPECT_EQ(empresa, "82") << "the connection's current company";
    EXPECT_TRUE(caixaHabilitada);
    EXPECT_EQ(testdb::Scalar(base.conn, "select codigo_empresa || '/' || coalesce(aliquota_pis::text, 'null') || '/' || calcula_feef"
                                        " from vorta_fis.parametro_livros where id_parametro_livro = " + chave),
              "82/null/0");
    EXPECT_EQ(Texto(lista->MainTable, "RAZAO_SOCIAL"), "Beta SA") << "the list shows the name without a new query";

    // an existing row opens with the company box disabled
    bool habilitadaNaAlteracao = true;
    WhileOpen(editor, [&] {
        habilitadaNaAlteracao = editor->DBLookupComboBox1->isEnabled();
        editor->B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_FALSE(habilitadaNaAlteracao);
}

TEST_F(ParametroLivrosForms, SaveChecksInTheirOrderAndTheFieldTheyShow)
{
    const struct {
        const char* valores;  // column=value pairs set on the new row
        const char* mensagem;
        const char* abaEstorno;  // the reversal tab shown, "" when the tabs stay
    } casos[] = {
        {"CALCULA_FEEF=1", "É necessário informar a Alíquota Referente ao Cálculo do FEEF.", ""},
        {"CALCULA_FEEF=1;PERCENTUAL_FEEF=0", "É necessário informar a Alíquota Referente ao Cálculo do FEEF.", ""},
        {"CALCULA_FEEF=1;PERCENTUAL_FEEF=5", "É necessário informar a Data Competência Inicial Referente ao Cálculo do FEEF.", ""},
        {"CALCULA_FEEF=1;PERCENTUAL_FEEF=5;COMPETENCIA_INICIO_FEEF=2024-01-01",
         "É necessário informar o Histórico ICMS Referente ao Cálculo do FEEF.", ""},
        {"GERA_ESTORNO_CONSUMO_PROPRIO=1;GERA_EST_SAIDAS_BENEFICIADAS=1;CODIGO_AJUSTE_CONSUMO_PROPRIO=   ",
         "O campo Código Ajuste Apuração ICMS da Apuração ICMS e IPI Estornos da aba \"Estorno Consumo Próprio\" deve ser informado!",
         "TbS_EstornoConsumoProprio"},
        {"GERA_ESTORNO_CONSUMO_PROPRIO=1;CODIGO_AJUSTE_CONSUMO_PROPRIO=SP01",
         "O campo Histórico da Apuração ICMS e IPI Estornos da aba \"Estorno Consumo Próprio\" deve ser informado!",
         "TbS_EstornoConsumoProprio"},
        {"GERA_EST_SAIDAS_BENEFICIADAS=1",
         "O campo Código Ajuste Apuração ICMS da Apuração ICMS e IPI Estornos da aba \"Estorno de Créditos Proporcional às Saídas "
         "Beneficiadas\" deve ser informado!",
         "TbS_EstornoCredito"},
        {"GERA_EST_SAIDAS_BENEFICIADAS=1;COD_AJUSTE_SAIDAS_BENEFICIADAS=SP02",
         "O campo Histórico da Apuração ICMS e IPI Estornos da aba \"Estorno de Créditos Proporcional às Saídas Beneficiadas\" "
         "deve ser informado!",
         "TbS_EstornoCredito"},
    };
    for (const auto& c : casos) {
        Query* p = lista->MainTable;
        p->Insert();
        p->FieldByName("CODIGO_EMPRESA").SetValue(81);
        for (const QString& par : QString::fromUtf8(c.valores).split(';')) {
            const QString nome = par.section('=', 0, 0), valor = par.section('=', 1);
            p->FieldByName(nome).SetValue(nome.startsWith("COMPETENCIA") ? QVariant(QDate::fromString(valor, Qt::ISODate)) : QVariant(valor));
        }
        editor->PageControl1->setCurrentIndex(0);
        mensagens.shown.clear();
        EXPECT_THROW(p->Post(), EAbort) << c.valores;
        ASSERT_EQ(mensagens.shown.size(), 1u) << c.valores;
        EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
        EXPECT_EQ(mensagens.shown[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(mensagens.shown[0].titulo, "Parametro livro");
        EXPECT_EQ(p->State(), DataSetState::Insert) << "the row stays for another try";
        const QString aba = QString::fromLatin1(c.abaEstorno);
        if (aba.isEmpty()) {
            EXPECT_EQ(editor->PageControl1->currentIndex(), 0) << c.valores;
        } else {
            EXPECT_EQ(editor->PageControl1->currentWidget(), apuracao);
            EXPECT_EQ(apuracao->PageControl2->currentWidget(), apuracao->TbS_Estornos);
            EXPECT_EQ(apuracao->PgC_Estorno->currentWidget()->objectName(), aba);
        }
        p->Cancel();
    }
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros"), "0");
}

TEST_F(ParametroLivrosForms, FailedReversalCheckPutsTheFocusInTheFieldOfTheShownEditor)
{
    QString focado, mensagem;
    WhileOpen(editor, [&] {
        Query* p = lista->MainTable;
        p->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        p->FieldByName("GERA_EST_SAIDAS_BENEFICIADAS").SetValue(1);
        editor->B_Grava->click();
        QApplication::processEvents();
        if (!mensagens.shown.empty()) mensagem = mensagens.shown.front().text;
        if (QApplication::focusWidget()) focado = QApplication::focusWidget()->objectName();
        mensagens.Answer(mrNo);  // the close question: drop the row
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(mensagem.contains("Estorno Consumo Próprio")) << "the own-consumption message comes first: " << mensagem.toStdString();
    EXPECT_EQ(focado, "Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO");
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros"), "0");
}

TEST_F(ParametroLivrosForms, FeefBoxSwitchesItsEditorsAndLeavesFundersulAndDifalEditable)
{
    bool verificado = false;
    WhileOpen(editor, [&] {
        QWidget* feef[] = {apuracao->dbeAliquotaFEEF, apuracao->dtpDataInicial, apuracao->edtHistoricoICMS,
                           apuracao->cb_codigo_obrigacaoFEEF, apuracao->dbeCodigoReceitaFEEF};
        QWidget* sempre[] = {apuracao->cb_codigo_obrigacaoFundersul, apuracao->dbeCodigoReceitaFUNDERSUL,
                             apuracao->cb_codigo_obrigacaoDIFAL, apuracao->dbeCodigoReceitaDIFAL};
        auto somenteLeitura = [](QWidget* w) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
            return static_cast<TDBLookupComboBox*>(w)->ReadOnly();
        };
        for (const int marcado : {0, 1, 0}) {
            lista->MainTable->FieldByName("CALCULA_FEEF").SetValue(marcado);
            for (QWidget* w : feef) {
                EXPECT_EQ(somenteLeitura(w), marcado == 0) << w->objectName().toStdString() << " " << marcado;
                EXPECT_EQ(bool(w->focusPolicy() & Qt::TabFocus), marcado == 1) << w->objectName().toStdString();
                EXPECT_TRUE(w->isEnabled()) << "read-only, still showing its value";
            }
            EXPECT_EQ(apuracao->b_HistoricoICMS->isEnabled(), marcado == 1);
            for (QWidget* w : sempre) {
                EXPECT_FALSE(somenteLeitura(w)) << w->objectName().toStdString();
                EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus);
            }
        }
        // the reversal heads are disabled outright
        lista->MainTable->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(0);
        EXPECT_FALSE(apuracao->Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO->isEnabled());
        EXPECT_FALSE(apuracao->B_Historico->isEnabled());
        lista->MainTable->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        EXPECT_TRUE(apuracao->Edt_ID_HISTORICO_CONSUMO_PROPRIO->isEnabled());
        verificado = true;
        mensagens.Answer(mrNo);
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(verificado);
}

// What a column cannot take is refused before the row is sent: a number past
// its digits or decimals gets one message naming the caption and nothing is
// written; a text stops at the column's characters as it is typed.
TEST_F(ParametroLivrosForms, ValuesPastTheirColumnAreRefusedOrCutAsTyped)
{
    CaughtErrors erros;
    const struct {
        const char* nome;
        std::function<TDBEdit*()> controle;
        QString digitado;
        QString mensagem;  // "" when saved
        int calculaFeef;   // the FEEF editors are editable only with the box checked
    } casos[] = {
        {"rate past its digits", [&] { return apuracao->dbeAliquotaFEEF; }, "123456",
         QString::fromUtf8("'123456' passa do tamanho do campo Alíquota: até 5 dígitos na parte inteira."), 1},
        {"rate past its decimals", [&] { return apuracao->dbeAliquotaFEEF; }, "1,23456",
         QString::fromUtf8("'1,23456' tem mais casas decimais do que o campo Alíquota aceita (até 4)."), 1},
        {"code of 30 characters", [&] { return apuracao->dbeCodigoReceitaFUNDERSUL; }, QString(30, QLatin1Char('7')), "", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.shown.clear();
        erros.texts.clear();
        QStringList mostrado;
        WhileOpen(editor, [&] {
            lista->MainTable->FieldByName("CALCULA_FEEF").SetValue(caso.calculaFeef);
            editor->PageControl1->setCurrentWidget(apuracao);
            TDBEdit* e = caso.controle();
            Focus(e);
            e->selectAll();
            QTest::keyClicks(e, caso.digitado);
            editor->B_Grava->click();
            for (const auto& m : mensagens.shown) mostrado << m.text;
            for (const auto& t : erros.texts) mostrado << QString::fromStdString(t);
            if (editor->isVisible()) {
                mensagens.Answer(mrNo);
                editor->B_Sair->click();  // a value refused again keeps the editor, then hidden
            }
        }, false);
        lista->B_Novo->click();
        EXPECT_EQ(mostrado.join(" | "), caso.mensagem);
        EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) || ' ' || coalesce(max(length(codigo_receita_fundersul)), 0)"
                                            " from vorta_fis.parametro_livros"),
                  caso.mensagem.isEmpty() ? "1 20" : "0 0");
    }
}

TEST_F(ParametroLivrosForms, HistoryLeaveRules)
{
    CaughtErrors erros;
    struct Resultado {
        std::vector<QString> mensagens;
        QString chave, descricao, foco;
        size_t erros = 0;
    };
    std::vector<Resultado> resultados;
    const char* digitados[] = {"11", "999", "", "x1"};
    WhileOpen(editor, [&] {
        Query* p = lista->MainTable;
        p->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        editor->PageControl1->setCurrentWidget(apuracao);
        apuracao->PageControl2->setCurrentWidget(apuracao->TbS_Estornos);
        QApplication::processEvents();
        TDBEdit* edit = apuracao->Edt_ID_HISTORICO_CONSUMO_PROPRIO;
        for (const char* d : digitados) {
            p->FieldByName("HISTORICO_ICMS").SetValue("antiga");
            mensagens.shown.clear();
            const size_t antes = erros.texts.size();
            Focus(edit);
            edit->setText(QString::fromLatin1(d));
            edit->setModified(true);
            Focus(apuracao->Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO);
            QApplication::processEvents();
            Resultado r;
            for (const auto& m : mensagens.shown) r.mensagens.push_back(m.text);
            r.chave = Texto(p, "ID_HISTORICO_CONSUMO_PROPRIO");
            r.descricao = Texto(p, "HISTORICO_ICMS");
            r.foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            r.erros = erros.texts.size() - antes;
            resultados.push_back(r);
        }
        mensagens.Answer(mrNo);
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    ASSERT_EQ(resultados.size(), 4u);
    // a known key: its description
    EXPECT_EQ(resultados[0].descricao, "ESTORNO");
    EXPECT_TRUE(resultados[0].mensagens.empty());
    // an unknown key: the warning, the description cleared, the focus kept in the edit
    ASSERT_EQ(resultados[1].mensagens.size(), 1u);
    EXPECT_EQ(resultados[1].mensagens[0], "Histórico não cadastrado.");
    EXPECT_EQ(resultados[1].descricao, "");
    EXPECT_EQ(resultados[1].foco, "Edt_ID_HISTORICO_CONSUMO_PROPRIO");
    // cleared: the key and the description go
    EXPECT_EQ(resultados[2].chave, "");
    EXPECT_EQ(resultados[2].descricao, "");
    // not a number: a clear message, no conversion error
    ASSERT_EQ(resultados[3].erros, 1u);
    EXPECT_EQ(erros.texts.back(), "Histórico inválido");
}

// F3 in each history box opens its lookup, the FEEF box's too; with "Calcula
// FEEF" unticked the FEEF lookup button shows disabled and F3 opens nothing.
TEST_F(ParametroLivrosForms, F3InEachHistoryBoxOpensItsLookup)
{
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    std::vector<std::string> abertas;
    WhileOpen(editor, [&] {
        Query* p = lista->MainTable;
        p->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        p->FieldByName("GERA_EST_SAIDAS_BENEFICIADAS").SetValue(1);
        const struct {
            TDBEdit* edit;
            int feef;
        } casos[] = {{apuracao->edtHistoricoICMS, 1},
                     {apuracao->edtHistoricoICMS, 0},
                     {apuracao->Edt_ID_HISTORICO_CONSUMO_PROPRIO, 0},
                     {apuracao->Edt_ID_HIST_SAIDAS_BENEFICIADAS, 0}};
        for (const auto& c : casos) {
            p->FieldByName("CALCULA_FEEF").SetValue(c.feef);
            // every tab on the way to the box shows its page
            for (QWidget* w = c.edit; w->parentWidget(); w = w->parentWidget())
                if (auto* paginas = qobject_cast<QStackedWidget*>(w->parentWidget())) paginas->setCurrentWidget(w);
            Focus(c.edit);
            std::string aberta = "-";
            {
                // the lookup that opens is noted and hidden; then the watch ends, before the editor is the modal window again
                VigiaModais vigia;
                QTest::keyClick(c.edit, Qt::Key_F3);
                if (!vigia.abertos.empty()) aberta = vigia.abertos.front();
            }
            abertas.push_back(c.edit->objectName().toStdString() + ":" + aberta);
        }
        mensagens.Answer(mrNo);
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    F_PesquisaGlobal5 = nullptr;
    EXPECT_EQ(abertas, (std::vector<std::string>{"edtHistoricoICMS:F_PesquisaGlobal5", "edtHistoricoICMS:-",
                                                 "Edt_ID_HISTORICO_CONSUMO_PROPRIO:F_PesquisaGlobal5",
                                                 "Edt_ID_HIST_SAIDAS_BENEFICIADAS:F_PesquisaGlobal5"}));
}

TEST_F(ParametroLivrosForms, CategoryOnAnUnsavedRowSavesTheRowFirstAndAFailedCheckAddsNothing)
{
    QString semCategoria, linhasAntes, linhasDepois, estadoCategoria;
    std::vector<QString> textos;
    WhileOpen(editor, [&] {
        Query* p = lista->MainTable;
        TAbaEFD* efd = editor->tbEFD;
        p->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        efd->btn_AddCategoriaSaida->click();
        for (const auto& m : mensagens.shown) textos.push_back(m.text);
        linhasAntes = testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros");
        semCategoria = QString::number(efd->Q_CategoriaSaida->RecordCount());
        p->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(0);
        efd->btn_AddCategoriaSaida->click();
        linhasDepois = testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros");
        estadoCategoria = efd->Q_CategoriaSaida->State() == DataSetState::Insert ? "insert" : "other";
        // the new category row: looked up category and an IPM code typed in lower case
        efd->Q_CategoriaSaida->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(1);
        efd->Q_CategoriaSaida->FieldByName("CODIGO_IPM").SetValue("spdipam1");
        efd->Q_CategoriaSaida->Post();
        mensagens.Answer(mrNo);  // dropping the row's later changes keeps what was written at once
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_TRUE(textos[0].startsWith("O campo Código Ajuste Apuração ICMS"));
    EXPECT_EQ(linhasAntes, "0") << "a failed check saves nothing";
    EXPECT_EQ(semCategoria, "0") << "and adds no category row";
    EXPECT_EQ(linhasDepois, "1") << "the row was written before the category";
    EXPECT_EQ(estadoCategoria, "insert");
    EXPECT_EQ(testdb::Scalar(base.conn, "select codigo_ipm from vorta_fis.parametro_dipam"), "SPDIPAM1");
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros"), "1");
}

TEST_F(ParametroLivrosForms, CategoryRowChecksNameTheirGrid)
{
    Parametro(81);
    editor->tbEFD->Reabre();
    const struct {
        bool saida;
        const char* categoria;
        const char* ipm;
        const char* mensagem;
    } casos[] = {
        {true, nullptr, "X", "É necessário informar a Categoria do Pedido"},
        {false, nullptr, "X", "É necessário informar a Categoria Entrada"},
        {true, "1", nullptr, "É necessário informar o código IPM"},
    };
    for (const auto& c : casos) {
        TAbaEFD::Grade& g = c.saida ? editor->tbEFD->Saida : editor->tbEFD->Entrada;
        g.dados->Append();
        if (c.categoria) g.dados->FieldByName(RegrasParametroLivros::ColunaCategoria(g.tipo)).SetValue(c.categoria);
        if (c.ipm) g.dados->FieldByName("CODIGO_IPM").SetValue(c.ipm);
        mensagens.shown.clear();
        EXPECT_THROW(g.dados->Post(), EAbort);
        ASSERT_EQ(mensagens.shown.size(), 1u);
        EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
        EXPECT_EQ(mensagens.shown[0].titulo, "Parametro livro");
        g.dados->Cancel();
    }
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_dipam"), "0");
}

TEST_F(ParametroLivrosForms, DuplicateDiefExpenseOfTheCompanyIsRefused)
{
    // the company's other parameters row already holds code 1
    const int outro = Parametro(81);
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametros_despesas_dief VALUES (9001, %1, 1)").arg(outro));
    Parametro(81);
    TAbaDIEF* dief = editor->TbS_DIEF;
    dief->Reabre();
    ASSERT_EQ(dief->Q_DespesasDIEF->RecordCount(), 1) << "the DIEF rows are the company's";
    const struct { int codigo; bool aceito; } casos[] = {{1, false}, {2, true}};
    for (const auto& c : casos) {
        mensagens.shown.clear();
        dief->Q_DespesasDIEF->Append();
        dief->Q_DespesasDIEF->FieldByName("CODIGO_DESPESA_DIEF").SetValue(c.codigo);
        if (c.aceito) {
            dief->Q_DespesasDIEF->Post();
            RegrasParametroLivros::GravaImediato(*dief->Q_DespesasDIEF);
            EXPECT_TRUE(mensagens.shown.empty());
        } else {
            EXPECT_THROW(dief->Q_DespesasDIEF->Post(), EAbort);
            ASSERT_EQ(mensagens.shown.size(), 1u);
            EXPECT_EQ(mensagens.shown[0].text, "Já existe uma despesa cadastrada para esse código. Por Favor, verifique!");
            EXPECT_EQ(mensagens.shown[0].titulo, "") << "a box the Parts give no caption keeps its kind's";
            EXPECT_FALSE(dief->Q_DespesasDIEF->UpdatesPending()) << "the new row is dropped";
        }
    }
    EXPECT_EQ(testdb::Scalar(base.conn, "select string_agg(codigo_despesa_dief::text, ',' order by 1) from vorta_fis.parametros_despesas_dief"),
              "1,2");
    // a blank code names the code, not the ledger account
    mensagens.shown.clear();
    dief->Q_DespesasDIEF->Append();
    EXPECT_THROW(dief->Q_DespesasDIEF->Post(), EAbort);
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, "Código de Despesa não informado!");
    dief->Q_DespesasDIEF->Cancel();
}

TEST_F(ParametroLivrosForms, StockDuplicateCheckLeavesTheRowBeingSavedOut)
{
    const int id = Parametro(81);
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametros_estoque_dief VALUES (9101, %1, 1)").arg(id));
    const struct { int codigo; std::optional<int> exceto; bool existe; } casos[] = {
        {1, std::nullopt, true}, {1, 9101, false}, {1, 9102, true}, {2, std::nullopt, false}};
    for (const auto& c : casos)
        EXPECT_EQ(RegrasParametroLivros::EstoqueDiefExiste(c.codigo, 81, c.exceto), c.existe) << c.codigo;
    EXPECT_FALSE(RegrasParametroLivros::EstoqueDiefExiste(1, 82)) << "another company";

    // the dialog saves its own stored row again without refusing it
    TAbaDIEF* dief = editor->TbS_DIEF;
    dief->Reabre();
    ASSERT_EQ(dief->Q_EstoqueDIEF->RecordCount(), 1);
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        if (!F_EstoqueDIEF_Detalhes) return;
        aberto = true;
        F_EstoqueDIEF_Detalhes->B_Grava->setEnabled(true);
        F_EstoqueDIEF_Detalhes->B_Grava->click();
        if (F_EstoqueDIEF_Detalhes && F_EstoqueDIEF_Detalhes->isVisible()) F_EstoqueDIEF_Detalhes->hide();
    });
    dief->B_AlteraEstoqueDIEFClick();
    EXPECT_TRUE(aberto);
    for (const auto& m : mensagens.shown) EXPECT_NE(m.text.toStdString(), "Já existe uma estoque cadastrada para esse código. Por Favor, verifique!");
}

TEST_F(ParametroLivrosForms, TechnicalNoteModelRules)
{
    Parametro(81);
    editor->TBS_NotasTecnicas->Reabre();
    const struct {
        const char* codigo;
        const char* modelo;  // MODELO_DOC afterwards
        const char* descricao;
        const char* mensagem;
    } casos[] = {
        {"62", "4", "NFCom", nullptr},
        {"55", "2", "NF-e", nullptr},
        {"99", "", "", "Modelo de Documento não encontrado. Por favor, verifique!"},
        {"", "", "", nullptr},  // an emptied box clears the model
    };
    F_ParametrosNotaTecnica = new TF_ParametrosNotaTecnica(editor);
    Query* nota = editor->TBS_NotasTecnicas->Q_NotaTecnica;
    F_ParametrosNotaTecnica->MainTable = nota;
    nota->Append();
    for (const auto& c : casos) {
        nota->FieldByName("MODELO_DOC").SetValue(4);  // a model kept from before
        nota->FieldByName("CODIGO_EFD").SetValue(QString::fromLatin1(c.codigo));
        mensagens.shown.clear();
        if (c.mensagem) EXPECT_THROW(F_ParametrosNotaTecnica->DBEModeloExit(), EAbort);
        else F_ParametrosNotaTecnica->DBEModeloExit();
        EXPECT_EQ(Texto(nota, "MODELO_DOC"), c.modelo) << c.codigo;
        EXPECT_EQ(Texto(nota, "DESC_MODELO"), c.descricao) << c.codigo;
        EXPECT_EQ(mensagens.shown.size(), c.mensagem ? 1u : 0u) << c.codigo;
        if (c.mensagem && !mensagens.shown.empty()) EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
    }
    // saved with a model, the row lists with the model's code; a model the catalogue lacks lists empty
    nota->FieldByName("CODIGO_EFD").SetValue("62");
    F_ParametrosNotaTecnica->DBEModeloExit();
    nota->Post();
    RegrasParametroLivros::GravaImediato(*nota);
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, modelo_doc, id_parametro_livro, codigo_empresa)"
                                    " VALUES (9201, 777, %1, 81)").arg(lista->MainTable->FieldByName("ID_PARAMETRO_LIVRO").AsInteger()));
    editor->TBS_NotasTecnicas->Reabre();
    ASSERT_EQ(nota->RecordCount(), 2);
    QStringList codigos;
    for (nota->First(); !nota->Eof(); nota->Next()) codigos << Texto(nota, "CODIGO_EFD");
    codigos.sort();
    EXPECT_EQ(codigos, QStringList({"", "62"}));
    delete F_ParametrosNotaTecnica;
    F_ParametrosNotaTecnica = nullptr;
}

// On a laptop's screen (1366x768, less a title and a task bar) the list and the
// editor fit, every tab of the editor included: they scroll where they must.
TEST_F(ParametroLivrosForms, ListAndEditorFitALaptopScreen)
{
    const QSize tela(1366, 768 - 60);
    editor->resize(tela);
    editor->show();
    for (QWidget* form : std::initializer_list<QWidget*>{lista, editor}) {
        for (QTabWidget* abas : form->findChildren<QTabWidget*>()) {
            for (int i = 0; i < abas->count(); ++i) {
                abas->setCurrentIndex(i);
                QApplication::processEvents();
                const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize());
                EXPECT_LE(minimo.width(), tela.width()) << form->objectName().toStdString() << " tab " << i;
                EXPECT_LE(minimo.height(), tela.height()) << form->objectName().toStdString() << " tab " << i;
            }
        }
        const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize());
        EXPECT_LE(minimo.width(), tela.width()) << form->objectName().toStdString();
        EXPECT_LE(minimo.height(), tela.height()) << form->objectName().toStdString();
    }
    editor->hide();
}

// Every update object of the list, its editor and their tabs belongs to a form
// and goes with it: none outlives the forms.
TEST_F(ParametroLivrosForms, UpdateObjectsAreOwnedByTheirForms)
{
    QList<QPointer<UpdateSql>> atualizacoes;
    for (QObject* raiz : {static_cast<QObject*>(lista), static_cast<QObject*>(editor)})
        for (Query* q : raiz->findChildren<Query*>())
            if (q->UpdateObject) {
                EXPECT_NE(q->UpdateObject->parent(), nullptr) << q->objectName().toStdString();
                atualizacoes << q->UpdateObject;
            }
    EXPECT_GE(atualizacoes.size(), 6);
    delete lista;
    lista = nullptr;
    for (const QPointer<UpdateSql>& u : atualizacoes) EXPECT_TRUE(u.isNull());
}

// A category row added with "+", its category chosen and its IPM code typed
// and entered, is stored by "Grava" without leaving the row first, in either
// grid; a row the check refuses stops the save with its message.
TEST_F(ParametroLivrosForms, CategoryRowTypedAndSavedWithoutLeavingItIsStored)
{
    testdb::Exec(base.conn, "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (3, 'ENERGIA ELÉTRICA', 1) ON CONFLICT DO NOTHING");
    const struct {
        bool saida;
        const char* categoria;  // nullptr: none chosen
        const char* guardado;   // the stored row, "" when none
        const char* mensagem;
    } casos[] = {
        {true, "1", "1/-/SPDIPAM1", ""},
        {false, "3", "-/3/SPDIPAM33", ""},
        {false, nullptr, "", "É necessário informar a Categoria Entrada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.saida ? "output " : "entry ") + (c.categoria ? c.categoria : "none"));
        testdb::Exec(base.conn, "DELETE FROM vorta_fis.parametro_dipam");
        Parametro(81);
        mensagens.shown.clear();
        bool fechou = false;
        WhileOpen(editor, [&] {
            TAbaEFD* efd = editor->tbEFD;
            TAbaEFD::Grade& g = c.saida ? efd->Saida : efd->Entrada;
            editor->PageControl1->setCurrentWidget(efd);
            g.inclui->click();
            const QString coluna = RegrasParametroLivros::ColunaCategoria(g.tipo);
            if (c.categoria) g.dados->FieldByName(coluna).SetValue(QString::fromLatin1(c.categoria));  // the lookup's choice
            // the IPM code typed in its cell and entered
            QAbstractItemModel* m = g.grade->View()->model();
            const int linha = g.grade->View()->currentIndex().row();
            m->setData(m->index(linha, g.grade->ColumnIndex("CODIGO_IPM")), c.saida ? "spdipam1" : "spdipam33", Qt::EditRole);
            editor->B_Grava->click();
            fechou = !editor->isVisible();
            if (!fechou) {
                mensagens.Answer(mrNo);
                editor->B_Sair->click();
            }
        }, false);
        lista->B_Altera->click();
        EXPECT_EQ(fechou, QString::fromUtf8(c.mensagem).isEmpty());
        QStringList textos;
        for (const auto& m : mensagens.shown) textos << m.text;
        EXPECT_EQ(textos.value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(testdb::Scalar(base.conn, "select coalesce(string_agg(coalesce(sequencial_categoria_pedido::text, '-') || '/' || "
                                            "coalesce(sequencial_categoria_entrada::text, '-') || '/' || codigo_ipm, ','), '')"
                                            " from vorta_fis.parametro_dipam"),
                  QString::fromLatin1(c.guardado));
    }
    testdb::Exec(base.conn, "DELETE FROM vorta_fis.parametro_dipam");  // the other fixtures delete the parameters rows
}

// "Versão" typed, then a model chosen in the lookup beside "Modelo
// Documento" before leaving it: both are shown and stored.
TEST_F(ParametroLivrosForms, TechnicalNoteKeepsTheVersionTypedWhenAModelIsChosen)
{
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    Parametro(81);
    QString versaoMostrada;
    bool dialogo = false;
    WhileOpen(editor, [&] {
        editor->PageControl1->setCurrentWidget(editor->TBS_NotasTecnicas);
        QTimer::singleShot(0, [&] {
            TF_ParametrosNotaTecnica* d = F_ParametrosNotaTecnica;
            if (!d || !d->isVisible()) return;
            dialogo = true;
            for (auto [edit, texto] : {std::pair<TDBEdit*, QString>{d->DBECodigo, "2025002"}, {d->DBENome, "Nota de teste"},
                                       {d->DBEVersao, "3,75"}}) {
                Focus(edit);
                edit->selectAll();
                QTest::keyClicks(edit, texto);
            }
            // the lookup picks model 62 and closes with OK
            QTimer::singleShot(0, [&] {
                TF_PesquisaGlobal5& p = pesquisa;
                if (p.Query1->Locate(p.Query1->Fields(0).FieldName(), "62")) p.B_OK->click();
                else p.B_Cancela->click();
            });
            d->B_ModeloDocumento->click();
            versaoMostrada = d->DBEVersao->text();
            d->B_Grava->click();
            if (d->isVisible()) d->hide();
        });
        editor->TBS_NotasTecnicas->B_AddNotaTecnica->click();
        editor->B_Sair->click();
    });
    lista->B_Altera->click();
    F_PesquisaGlobal5 = nullptr;
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(versaoMostrada, "3,75");
    EXPECT_EQ(testdb::Scalar(base.conn, "select codigo || ' ' || versao || ' ' || modelo_doc from vorta_fis.parametro_nota_tecnica"),
              "2025.002 3.75 4");
    testdb::Exec(base.conn, "DELETE FROM vorta_fis.parametro_nota_tecnica");  // the other fixtures delete the parameters rows
}
