// The DIEF expense and stock dialogs of the parameters editor on the real
// database, offscreen, through their buttons: the account lookup and what it
// offers, adding and removing accounts (written at once), a new code stored
// with its first account, and the refusals of a code and of an empty list.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5.h"
#include "ParametroLivrosAbaDIEF.h"
#include "U_DespesaDIEF_Detalhes.h"
#include "U_EstoqueDIEF_Detalhes.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {
class ContasDIEF : public ::testing::Test {
protected:
    void SetUp() override
    {
        // company 81's accounts: 4101 and 4102 free expense accounts (4100 their
        // parent), 4103 inactive, 4105 held by company 82's code, 1101 a stock
        // account, 1102 a stock account under 1100; 4104 belongs to company 82
        testdb::Exec(base.conn,
                     "DELETE FROM vorta_fis.despesas_contas_dief; DELETE FROM vorta_fis.parametros_despesas_dief;"
                     "DELETE FROM vorta_fis.estoque_contas_dief; DELETE FROM vorta_fis.parametros_estoque_dief;"
                     "DELETE FROM vorta_fis.parametro_livros;"
                     "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (81, 'Alfa Ltda'), (82, 'Beta SA')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.despesa_dief VALUES (1, 'Energia'), (2, 'Aluguel') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.estoque_dief VALUES (1, 'Revenda') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,"
                     " codigo_conta_pai, ativa, grupo_contas, tipo_classificacao) VALUES"
                     " (8100, 81, 4100, '4.1', 'Despesas', NULL, 1, '04', 'D'),"
                     " (8101, 81, 4101, '4.1.01', 'Energia elétrica', 8100, 1, '04', 'D'),"
                     " (8102, 81, 4102, '4.1.02', 'Aluguéis', 8100, 1, '04', 'C'),"
                     " (8103, 81, 4103, '4.1.03', 'Inativa', 8100, 0, '04', 'D'),"
                     " (8105, 81, 4105, '4.1.05', 'Já usada', 8100, 1, '04', 'D'),"
                     " (8201, 81, 1101, '1.1.01', 'Estoque de revenda', NULL, 1, '01', 'A'),"
                     " (8200, 81, 1100, '1.1', 'Estoques', NULL, 1, '01', 'A'),"
                     " (8202, 81, 1102, '1.1.02', 'Estoque de insumos', 8200, 1, '01', 'A'),"
                     " (8204, 82, 4104, '4.1.04', 'Outra empresa', NULL, 1, '04', 'D')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (8299, 82);"
                     "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (8298, 8299, 1);"
                     "INSERT INTO vorta_fis.despesas_contas_dief VALUES (8297, 8298, 8105);"
                     "SELECT vorta.pkg_vorta__set_empresa(81)");
        // leaving a dialog with a code typed but not stored keeps nothing
        mensagens.OnShow = [this] {
            if (mensagens.shown.back().text == "Dados alterados. Deseja gravar o registro?") mensagens.Answer(mrNo);
        };
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        lista = new TF_ParametroLivros();
        lista->show();
        QApplication::processEvents();
        editor = F_ParametroLivrosDetalhe;
        dief = editor->TbS_DIEF;
        id = testdb::Scalar(base.conn, "select nextval('vorta_fis.sq_parametro_livros')").toInt();
        testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (%1, 81)").arg(id));
        lista->MainTable->Close();
        lista->MainTable->Open();
        lista->MainTable->Locate("ID_PARAMETRO_LIVRO", id);
        dief->Reabre();
    }
    void TearDown() override
    {
        delete lista;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }

    // Acts in the dialog that the next click opens, then leaves it.
    template <class Dialogo>
    static void NoDialogo(Dialogo*& global, std::function<void(Dialogo&)> f)
    {
        QTimer::singleShot(0, [&global, f] {
            if (!global || !global->isVisible()) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            f(*global);
            if (global && global->isVisible()) global->B_Sair->click();
        });
    }
    // In the account lookup that the next click opens: the offered accounts and
    // the preset column and operator; picks `conta` (none: cancels).
    void NaPesquisa(const QString& conta)
    {
        QTimer::singleShot(0, [this, conta] {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            QStringList linhas;
            for (int r = 0; r < p.Query1->DisplayRowCount(); ++r) linhas << p.Query1->DisplayValue(r, 0).toString();
            oferecidas << linhas.join(',');
            preselecao = p.ComboBox1->currentText() + "/" + p.ComboBox2->currentText();
            if (!conta.isEmpty() && p.Query1->Locate(p.Query1->Fields(0).FieldName(), conta)) p.B_OK->click();
            else p.B_Cancela->click();
        });
    }
    // Types into a code box and leaves it for the account list.
    static void Digita(TDBEdit* caixa, TDBGrid* depois, const QString& texto)
    {
        Focus(caixa);
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        Focus(depois->View());
    }
    QString Contas(const char* tabela, const char* chave, int codigoRow)
    {
        return testdb::Scalar(base.conn, QString("select coalesce(string_agg(c.conta::text, ',' order by c.conta), '') from vorta_fis.%1 x"
                                                 " join vorta_fis.conta_contabil c using (codigo_conta_contabil) where x.%2 = %3")
                                             .arg(tabela, chave).arg(codigoRow));
    }
    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    TF_ParametroLivros* lista = nullptr;
    TF_ParametroLivrosDetalhe* editor = nullptr;
    TAbaDIEF* dief = nullptr;
    int id = 0;
    QStringList oferecidas;
    QString preselecao;
};
}  // namespace

TEST_F(ContasDIEF, ANewExpenseCodeIsStoredWithItsFirstAccountAndAccountsComeAndGoAtOnce)
{
    QString descricao, contasNaLista;
    bool soContas = false;
    NoDialogo<TF_DespesaDIEF_Detalhes>(F_DespesaDIEF_Detalhes, [&](TF_DespesaDIEF_Detalhes& d) {
        Digita(d.dbeDespesa, d.GradeContas, "1");
        descricao = d.dbtDespesa->text();
        NaPesquisa("4102");
        d.B_AddConta->click();
        soContas = !d.B_Grava->isEnabled() && !d.B_Novo->isEnabled() && d.dbeDespesa->isReadOnly() && !d.b_Despesa->isEnabled();
        NaPesquisa("4101");
        d.B_AddConta->click();
        // the current account is removed after the question
        ASSERT_TRUE(d.Q_Conta_Contabil->Locate("CONTA", 4102));
        mensagens.Answer(mrYes);
        d.B_RemoveConta->click();
        for (int r = 0; r < d.Q_Conta_Contabil->DisplayRowCount(); ++r)
            contasNaLista += d.Q_Conta_Contabil->DisplayValue(r, d.Q_Conta_Contabil->FieldByName("CONTA").Index()).toString();
    });
    dief->B_AddDespesasDIEF->click();
    ASSERT_TRUE(erros.texts.empty()) << erros.texts.front();
    EXPECT_EQ(descricao, "Energia");
    // free, active leaf expense accounts (group 04, type D or C) of the company only, by account number
    EXPECT_EQ(oferecidas, (QStringList{"4101,4102", "4101"}));
    EXPECT_EQ(preselecao, "Código/=");
    EXPECT_TRUE(soContas) << "the stored code is locked; only the accounts change";
    EXPECT_EQ(mensagens.Texts(), QStringList{"Deseja excluir o registro?"});
    EXPECT_EQ(contasNaLista, "4101");
    const int codigo = testdb::Scalar(base.conn, QString("select id_parametros_despesas_dief from vorta_fis.parametros_despesas_dief"
                                                         " where id_parametros = %1 and codigo_despesa_dief = 1").arg(id)).toInt();
    ASSERT_GT(codigo, 0) << "the code row was stored with its first account";
    EXPECT_EQ(Contas("despesas_contas_dief", "id_parametros_despesas_dief", codigo), "4101");
    EXPECT_EQ(dief->Q_DespesasDIEF->RecordCount(), 1) << "the tab lists the new code";
}

TEST_F(ContasDIEF, AStockCodeTakesItsAccountsFromTheStockGroupAndRemovesThemAfterTheQuestion)
{
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametros_estoque_dief VALUES (8310, %1, 1)").arg(id));
    dief->Reabre();
    QString contasDepois;
    NoDialogo<TF_EstoqueDIEF_Detalhes>(F_EstoqueDIEF_Detalhes, [&](TF_EstoqueDIEF_Detalhes& d) {
        NaPesquisa("8201");
        d.B_AddContaEstoque->click();
        mensagens.Answer(mrNo);
        d.B_RemoveEstoque->click();
        contasDepois = QString::number(d.Q_Conta_Contabil->RecordCount());
        mensagens.Answer(mrYes);
        d.B_RemoveEstoque->click();
        Focus(d.dbeEstoque);  // the dialog closes with the focus in the code box
    });
    dief->B_AlteraEstoqueDIEF->click();
    ASSERT_TRUE(erros.texts.empty()) << erros.texts.front();
    EXPECT_EQ(dief->Q_EstoqueDIEF->State(), DataSetState::Browse) << "closing leaves the tab's row alone";
    // active leaf accounts of group 01 and type A, by internal key
    EXPECT_EQ(oferecidas, (QStringList{"8201,8202"}));
    EXPECT_EQ(preselecao, "Classificação/Iniciado");
    EXPECT_EQ(contasDepois, "1") << "No keeps the account";
    EXPECT_EQ(mensagens.Texts(), (QStringList{"Deseja excluir o registro?", "Deseja excluir o registro?"}));
    EXPECT_EQ(Contas("estoque_contas_dief", "id_parametros_estoque_dief", 8310), "") << "Yes removed it at once";
}

TEST_F(ContasDIEF, RefusalsOfTheExpenseDialogAndOfTheTabsDelete)
{
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametros_despesas_dief VALUES (8320, %1, 2);"
                                    "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (8321, %1, 1);"
                                    "INSERT INTO vorta_fis.despesas_contas_dief VALUES (8322, 8321, 8101)").arg(id));
    dief->Reabre();
    const struct {
        const char* nome;
        int codigo;  // the code row the tab's action works on
        std::function<void(TAbaDIEF*)> acao;
        QStringList mensagens;
        const char* tipo;  // "E" error, "A" warning box for the last message
    } casos[] = {
        {"a typed code the catalogue lacks", 0,
         [](TAbaDIEF* dief) {
             NoDialogo<TF_DespesaDIEF_Detalhes>(F_DespesaDIEF_Detalhes, [dief](TF_DespesaDIEF_Detalhes& d) {
                 Digita(d.dbeDespesa, d.GradeContas, "99");
                 EXPECT_EQ(d.dbeDespesa->text(), "") << "the box is emptied";
                 EXPECT_TRUE(dief->Q_DespesasDIEF->FieldByName("CODIGO_DESPESA_DIEF").IsNull());
             });
             dief->B_AddDespesasDIEF->click();
         },
         {"Código de Despesa não encontrado!"}, "E"},
        {"an account added to a new code without a code", 0,
         [](TAbaDIEF* dief) {
             NoDialogo<TF_DespesaDIEF_Detalhes>(F_DespesaDIEF_Detalhes, [](TF_DespesaDIEF_Detalhes& d) { d.B_AddConta->click(); });
             dief->B_AddDespesasDIEF->click();
         },
         {"Código de Despesa não informado!"}, "A"},
        {"removing from an empty account list", 8320,
         [](TAbaDIEF* dief) {
             NoDialogo<TF_DespesaDIEF_Detalhes>(F_DespesaDIEF_Detalhes, [](TF_DespesaDIEF_Detalhes& d) { d.B_RemoveConta->click(); });
             dief->B_AlteraDespesasDIEF->click();
         },
         {"Não há registro para ser excluído."}, "E"},
        {"deleting a code that still has accounts", 8321, [](TAbaDIEF* dief) { dief->B_RemoveDespesasDIEF->click(); },
         {"Existem Contas Cadastradas! Faça a exclusão primeiro! "}, "E"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.codigo) {
            ASSERT_TRUE(dief->Q_DespesasDIEF->Locate("ID_PARAMETROS_DESPESAS_DIEF", c.codigo));
        }
        mensagens.shown.clear();
        c.acao(dief);
        ASSERT_TRUE(erros.texts.empty()) << erros.texts.front() << " after " << mensagens.Texts().join(" | ").toStdString();
        ASSERT_GE(mensagens.shown.size(), c.mensagens.size());
        QStringList vistas = mensagens.Texts().mid(0, c.mensagens.size());
        EXPECT_EQ(vistas, c.mensagens);
        EXPECT_EQ(mensagens.shown[c.mensagens.size() - 1].tipo, *c.tipo == 'E' ? TipoMensagem::Erro : TipoMensagem::Aviso);
        dief->Reabre();
    }
    EXPECT_EQ(testdb::Scalar(base.conn, QString("select string_agg(codigo_despesa_dief::text, ',' order by codigo_despesa_dief)"
                                                " from vorta_fis.parametros_despesas_dief where id_parametros = %1").arg(id)),
              "1,2")
        << "nothing stored, nothing deleted";
    EXPECT_EQ(Contas("despesas_contas_dief", "id_parametros_despesas_dief", 8321), "4101");
}
