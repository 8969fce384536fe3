// The lookups of both modules as the host loads them: the shared search
// dialogs are built while the library loads, inside a running application, and
// a value typed in an entry dialog's lookup is searched and returned.
#include "ModuloCarregado.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const QStringList kOperadores5 = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
const QStringList kOperadores2 = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

QStringList Operadores(const QString& dialogo)
{
    const QList<QWidget*> d = TopLevels(dialogo);
    auto* box = d.size() == 1 ? d.front()->findChild<QComboBox*>("ComboBox2") : nullptr;
    if (!box) return {"sem o diálogo " + dialogo};
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Types the value in the lookup's word box and presses Enter there, as a user does.
void PesquisaComEnter(QWidget* pesquisa, const QString& valor)
{
    auto* palavra = pesquisa->findChild<QLineEdit*>("Word_Search");
    ASSERT_NE(palavra, nullptr);
    palavra->setFocus(Qt::OtherFocusReason);
    palavra->selectAll();
    QTest::keyClicks(palavra, valor);
    QTest::keyClick(palavra, Qt::Key_Return);
}

class ModuleLookups : public ::testing::Test {
protected:
    // The host's connection for the module (rights are read per program), on the demo's data.
    void Conecta(const char* modulo)
    {
        conn = testdb::Connect(modulo);
        if (testdb::Scalar(conn, "select count(*) from vorta_fis.empresa where codigo_empresa = 1") == "0") testdb::LoadDemo(conn);
        testdb::Exec(conn, "SELECT vorta.pkg_vorta__set_empresa(1)");
    }
    void TearDown() override
    {
        if (conn) PQfinish(conn);
    }
    PGconn* conn = nullptr;
};
}  // namespace

TEST_F(ModuleLookups, TarveloBuildsItsSearchDialogsWithTheirOperatorsAndTheAccountLookupReturnsTheTypedAccount)
{
    Conecta("Tarvelo");
    ModuloCarregado m(TARVELO_MODULE_PATH, "Ex_F_ApuracaoPisCofins");
    ASSERT_TRUE(m.lib && m.dbsync && m.entry && m.libExit) << dlerror();
    // built while the library loaded: the operators are there before DBSync
    EXPECT_EQ(Operadores("F_PesquisaGlobal5"), kOperadores5);
    EXPECT_EQ(Operadores("F_PesquisaGlobal5Report"), kOperadores5);
    EXPECT_EQ(Operadores("F_PesquisaGlobal2"), kOperadores2);
    m.dbsync(nullptr, conn, nullptr);
    m.entry(nullptr, 0);
    const QList<QWidget*> listas = TopLevels("F_ApuracaoPisCofins");
    ASSERT_EQ(listas.size(), 1);
    ASSERT_TRUE(EscolheLinha(listas.front(), "Fevereiro/2026"));

    // a base adjustment of the open February: the account typed in its lookup
    QString conta, descricao;
    Roteiro roteiro;
    roteiro.Em("F_ApuracaoPISCOFINSDetalhe", [](QWidget* detalhe) {
        EXPECT_TRUE(Clica(detalhe, "b_add_ajustes_bc"));
        Clica(detalhe, "B_Sair");
    });
    roteiro.Em("F_ApuracaoPisCofinsDetalheBC", [&](QWidget* bc) {
        EXPECT_TRUE(Clica(bc, "b_ContaContabil"));
        if (auto* e = bc->findChild<QLineEdit*>("edContaContabil")) conta = e->text();
        if (auto* l = bc->findChild<QLabel*>("lblDescContaContabil")) descricao = l->text();
        Clica(bc, "B_Sair");  // "Dados alterados..." answered No: nothing is written
    });
    // 401, 402 and 403 are all listed; Enter in the word box searches, and
    // the one account found is the one chosen
    roteiro.Em("F_PesquisaGlobal5", [](QWidget* pesquisa) { PesquisaComEnter(pesquisa, "403"); });
    Clica(listas.front(), "B_Altera");
    ConfereCaminho(roteiro);
    EXPECT_EQ(conta, "403");
    EXPECT_EQ(descricao, "ALUGUÉIS");
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta_fis.pc_ajuste_contribuicao_bc"), "0");

    m.libExit();
    dlclose(m.lib);
}

TEST_F(ModuleLookups, Tarvelo2BuildsItsSearchDialogsWithTheirOperatorsAndTheHistoryLookupReturnsTheTypedHistory)
{
    Conecta("Tarvelo_2");
    testdb::Exec(conn, "UPDATE vorta_fis.parametro_livros SET calcula_feef = 1, id_historico_icms = 10");
    ModuloCarregado m(TARVELO_2_MODULE_PATH, "Ex_F_ParametroLivros");
    ASSERT_TRUE(m.lib && m.dbsync && m.entry && m.libExit) << dlerror();
    EXPECT_EQ(Operadores("F_PesquisaGlobal5"), kOperadores5);
    EXPECT_EQ(Operadores("F_PesquisaGlobal2"), kOperadores2);
    EXPECT_TRUE(TopLevels("F_PesquisaGlobal5Report").isEmpty()) << "only module Tarvelo carries it";
    m.dbsync(nullptr, conn, nullptr);
    m.entry(nullptr, 0);
    const QList<QWidget*> listas = TopLevels("F_ParametroLivros");
    ASSERT_EQ(listas.size(), 1);

    // the FEEF history of the "Geral" page: F3 in its box opens the lookup
    QString historico, descricao;
    Roteiro roteiro;
    roteiro.Em("F_ParametroLivrosDetalhe", [&](QWidget* editor) {
        auto* paginas = editor->findChild<QTabWidget*>("PageControl1");
        auto* apuracao = editor->findChild<QWidget*>("tbsApuracaoICMSIPI");
        auto* internas = editor->findChild<QTabWidget*>("PageControl2");
        auto* edit = editor->findChild<QLineEdit*>("edtHistoricoICMS");
        if (!paginas || !apuracao || !internas || !edit) {
            ADD_FAILURE() << "the editor lacks the Geral page";
        } else {
            paginas->setCurrentWidget(apuracao);
            internas->setCurrentIndex(0);
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(edit, Qt::Key_F3);
            historico = edit->text();
            if (auto* l = editor->findChild<QLabel*>("DescricaoHistoricoICMS")) descricao = l->text();
        }
        Clica(editor, "B_Sair");
    });
    roteiro.Em("F_PesquisaGlobal5", [](QWidget* pesquisa) { PesquisaComEnter(pesquisa, "beneficiadas"); });
    Clica(listas.front(), "B_Altera");
    ConfereCaminho(roteiro);
    EXPECT_EQ(historico, "12");
    EXPECT_EQ(descricao, "ESTORNO DE CRÉDITO - SAÍDAS BENEFICIADAS");
    EXPECT_EQ(testdb::Scalar(conn, "select string_agg(distinct id_historico_icms::text, ',') from vorta_fis.parametro_livros"), "10")
        << "left without saving";

    m.libExit();
    dlclose(m.lib);
}
