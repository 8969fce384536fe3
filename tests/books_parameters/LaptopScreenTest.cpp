// The fiscal-books parameters as a new user meets them on a laptop
// (1366x768) with the demo's data: the list, every tab of the editor and
// every dialog and search it opens read whole (no caption or cell cut while
// its grid has room, no window past the screen, no scrolling where the window
// could still grow).
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TelaNotebook.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "EstornoCategoriaDetalhe.h"
#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosAbaDIEF.h"
#include "ParametroLivrosAbaEFD.h"
#include "ParametroLivrosAbaNotas.h"
#include "ParametroLivrosEstornos.h"
#include "U_DespesaDIEF_Detalhes.h"
#include "U_EstoqueDIEF_Detalhes.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
using tela::Confere;
using tela::ConfereAbas;
using tela::ConfereDialogo;

// A search opened from a dialog.
void ConferePesquisa(QAbstractButton* botao, const QString& onde)
{
    tela::NoProximoModal([&](QDialog& d) { tela::Confere(&d, onde); });
    botao->click();
}

bool TemLinhas(const TDBGrid* g) { return g->DataSet() && g->DataSet()->Active() && !g->DataSet()->IsEmpty(); }

class LaptopScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testdb::LoadDemo();
    }
    void SetUp() override
    {
        testdb::Exec(base.conn, "DELETE FROM vorta.direito_usuario; SELECT vorta.pkg_vorta__set_empresa(1)");
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal();
        lista = std::make_unique<TF_ParametroLivros>();
        lista->show();
        QApplication::processEvents();
        editor = F_ParametroLivrosDetalhe;
    }
    void TearDown() override { lista.reset(); }

    void Dialogos(const QString& onde);

    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    std::unique_ptr<TF_ParametroLivros> lista;
    TF_ParametroLivrosDetalhe* editor = nullptr;
};

void LaptopScreenTest::Dialogos(const QString& onde)
{
    // reversals: the items picked several at once, the categories with their materials
    TEstornos& e = *editor->tbsApuracaoICMSIPI->Estornos;
    for (TEstornos::GradeItens* g : {&e.FaturamentoConsumoProprio, &e.FaturamentoEfetivo, &e.SaidasSemRetorno})
        ConfereDialogo(g->inclui, onde + QStringLiteral(", itens de ") + g->grade->objectName());
    for (TEstornos::GradeCategoria* g : {&e.Escriturada, &e.Devolucao, &e.CreditoEscriturada, &e.CreditoDevolucao}) {
        const QString categoria = onde + QStringLiteral(", categoria de ") + g->grade->objectName();
        ConfereDialogo(g->inclui, categoria + QStringLiteral(" (nova)"), [&](QDialog& d) {
            ConferePesquisa(static_cast<TEstornoCategoriaDetalhe&>(d).SpB_Categoria, categoria + QStringLiteral(", pesquisa"));
        });
        if (TemLinhas(g->grade)) ConfereDialogo(g->altera, categoria + QStringLiteral(" (alteração)"));
    }
    // DIEF: expenses and stocks with their searches
    TAbaDIEF& dief = *editor->TbS_DIEF;
    ConfereDialogo(dief.B_AddDespesasDIEF, onde + QStringLiteral(", despesa DIEF (nova)"), [&](QDialog& d) {
        ConferePesquisa(static_cast<TF_DespesaDIEF_Detalhes&>(d).b_Despesa, onde + QStringLiteral(", pesquisa de despesa DIEF"));
    });
    if (TemLinhas(dief.CXG_DespesasDIEF)) ConfereDialogo(dief.B_AlteraDespesasDIEF, onde + QStringLiteral(", despesa DIEF"));
    ConfereDialogo(dief.B_AddEstoqueDIEF, onde + QStringLiteral(", estoque DIEF (novo)"), [&](QDialog& d) {
        ConferePesquisa(static_cast<TF_EstoqueDIEF_Detalhes&>(d).b_Estoque, onde + QStringLiteral(", pesquisa de estoque DIEF"));
    });
    if (TemLinhas(dief.cxGridDBTableView2)) ConfereDialogo(dief.B_AlteraEstoqueDIEF, onde + QStringLiteral(", estoque DIEF"));
    // technical notes
    TAbaNotasTecnicas& notas = *editor->TBS_NotasTecnicas;
    ConfereDialogo(notas.B_AddNotaTecnica, onde + QStringLiteral(", nota técnica (nova)"));
    if (TemLinhas(notas.CXG_NotasTecnicas)) ConfereDialogo(notas.B_AlteraNotaTecnica, onde + QStringLiteral(", nota técnica"));
    // the EFD categories' lookup of a new row's code (the new row then dropped)
    TAbaEFD& efd = *editor->tbEFD;
    for (TAbaEFD::Grade* g : {&efd.Saida, &efd.Entrada}) {
        if (!g->inclui->isEnabled()) continue;
        g->inclui->click();
        tela::NoProximoModal([&](QDialog& d) { Confere(&d, onde + QStringLiteral(", pesquisa de categoria EFD")); });
        efd.PesquisaCategoria(*g);
        g->exclui->click();
    }
}
}  // namespace

TEST_F(LaptopScreenTest, TheScreenIsALaptops)
{
    EXPECT_EQ(QApplication::primaryScreen()->geometry().size(), tela::kTamanho);
}

TEST_F(LaptopScreenTest, TheListTheEditorAndEveryDialogOfTheDemoReadWhole)
{
    Confere(lista.get(), QStringLiteral("lista de parâmetros"));
    Query& p = *lista->MainTable;
    ASSERT_GT(p.RecordCount(), 0) << "the demo has parameters rows";
    for (int linha = 1; linha <= p.RecordCount(); ++linha) {
        p.SetRecNo(linha);
        const QString onde = QStringLiteral("parâmetros da empresa %1").arg(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString());
        WhileOpen(editor, [&] {
            Confere(editor, onde);
            ConfereAbas(editor, editor->PageControl1, onde);
            Dialogos(onde);
            editor->Cancela();
            editor->B_Sair->click();
        });
        lista->B_Altera->click();
    }
    EXPECT_TRUE(erros.texts.empty()) << erros.texts.front();
}
