// The assessment as a new user meets it on a laptop (1366x768) with the
// demo's data: every form, page and dialog reads whole (no caption, cell or
// total cut while its grid has room, footers inside their grids, no window
// past the screen, no scrolling where the window could still grow).
#include "../framework/FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TelaNotebook.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5.h"
#include "CamposOperacao.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "DetalheParametros.h"
#include "DialogoResultadoApuracao.h"
#include "DialogosOperacoes.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using tela::Confere;
using tela::ConfereAbas;
using tela::ConfereDialogo;

class LaptopScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testdb::LoadDemo();
    }
    void SetUp() override
    {
        testdb::Exec(a.conn, "DELETE FROM vorta.direito_usuario");
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        lista = std::make_unique<TF_ApuracaoPisCofins>();
        lista->EscolheEmpresa(1);
    }
    void TearDown() override { lista.reset(); }
    TF_ApuracaoPISCOFINSDetalhe& D() { return *lista->Detalhe(); }
    // Opens the period's detail form (as "Altera" does), runs the steps and leaves it.
    void NoPeriodo(int id, const std::function<void()>& passos)
    {
        ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", id));
        WhileOpen(&D(), [&] {
            passos();
            D().B_Sair->click();
        });
        lista->B_Altera->click();
    }
    QList<int> Periodos() const
    {
        QList<int> ids;
        for (const QString& id : testdb::Scalar(a.conn, "select string_agg(id_apuracao_pis_cofins::text, ',' order by data_inicial)"
                                                        " from vorta_fis.apuracao_pis_cofins where codigo_empresa = 1")
                                     .split(',', Qt::SkipEmptyParts))
            ids << id.toInt();
        return ids;
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    std::unique_ptr<TF_ApuracaoPisCofins> lista;
};

struct Tabela {
    const char* nome;
    QPushButton *inclui, *altera;
    TDBGrid* grade;
};
}  // namespace

TEST_F(LaptopScreenTest, TheScreenIsALaptops)
{
    EXPECT_EQ(QApplication::primaryScreen()->geometry().size(), tela::kTamanho);
}

TEST_F(LaptopScreenTest, EveryFormPageAndDialogOfTheDemoReadsWhole)
{
    lista->show();
    Confere(lista.get(), "lista de períodos");
    const QList<int> periodos = Periodos();
    ASSERT_FALSE(periodos.isEmpty());
    for (int id : periodos) {
        NoPeriodo(id, [&] {
            const QString periodo = QStringLiteral("período %1").arg(id);
            // assessed first, as the user does, so that the pages after the run show too
            D().PageControl1->setCurrentWidget(D().TabSheet4);
            if (D().TabSheet4->b_Apurar->isEnabled()) D().TabSheet4->b_Apurar->click();
            Confere(&D(), periodo);
            ConfereAbas(&D(), D().PageControl1, periodo);
            const Tabela tabelas[] = {
                {"outras contribuições", D().TabSheet2->b_addOutrasContribuicoes, D().TabSheet2->b_modOutrasContribuicoes,
                 D().TabSheet2->grdOutrasContribuicoes},
                {"ajustes de contribuição", D().TabSheet2->b_add_ajustes, D().TabSheet2->b_modifica_ajustes,
                 D().TabSheet2->grdAjustesContribuicao},
                {"ajustes da base", D().TabSheet2->b_add_ajustes_bc, D().TabSheet2->b_modifica_ajustes_bc, D().TabSheet2->grdAjustesBC},
                {"outros créditos", D().TabSheet3->b_AdicionaOutrasOperacoes, D().TabSheet3->b_ModOutrasOperacoes,
                 D().TabSheet3->grdOutrosCreditos},
                {"ajustes de crédito", D().TabSheet3->b_add_ajustes_creditos, D().TabSheet3->b_mod_ajustes_creditos,
                 D().TabSheet3->grdAjustesCreditos},
                {"aquisições", D().TabSheet3->b_addAquisicao, D().TabSheet3->b_modAquisicao, D().TabSheet3->grdAquisicao},
                {"depreciações", D().TabSheet3->b_addDepreciacao, D().TabSheet3->b_modDepreciacao, D().TabSheet3->grdDepreciacao}};
            for (const Tabela& t : tabelas) {
                const QString onde = periodo + QStringLiteral(", ") + QString::fromUtf8(t.nome);
                ConfereDialogo(t.inclui, onde + QStringLiteral(" (novo)"));
                if (t.grade->DataSet()->Active() && !t.grade->DataSet()->IsEmpty())
                    ConfereDialogo(t.altera, onde + QStringLiteral(" (alteração)"));
            }
            // a search of an entry dialog
            ConfereDialogo(D().TabSheet3->b_AdicionaOutrasOperacoes, periodo + QStringLiteral(", outros créditos"), [&](QDialog&) {
                tela::NoProximoModal([&](QDialog& pesquisa) { Confere(&pesquisa, periodo + QStringLiteral(", pesquisa de CST")); });
                D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes->Campos_->b_cst->click();
            });
            // the documents the run found inconsistent
            if (D().TabSheet4->btnVisualizarDocInconsistencias->isVisible())
                ConfereDialogo(D().TabSheet4->btnVisualizarDocInconsistencias, periodo + QStringLiteral(", documentos inconsistentes"));
            // the credit use of both taxes, of the period and of the ones before (an open, assessed period's)
            const Query& p = *D().Periodo();
            if (!p.FieldByName("DATA_FECHAMENTO").IsNull() || !PeriodoApuracao::Apurado(p)) return;
            for (int imposto : {3, 4})
                for (int tipo : {0, 1}) {
                    const QString onde = periodo + QStringLiteral(", uso de créditos %1/%2").arg(imposto).arg(tipo);
                    tela::NoProximoModal([&](QDialog& d) { Confere(&d, onde); });
                    D().TabSheet4->lblDetalhesClick(imposto, tipo);
                }
        });
    }
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

// A row added to the contribution adjustments reads whole in its grid: the
// columns are measured again for it, none taking the room of the others.
TEST_F(LaptopScreenTest, ARowAddedToTheContributionAdjustmentsReadsWholeInItsGrid)
{
    const int fevereiro = testdb::Scalar(a.conn, "select id_apuracao_pis_cofins from vorta_fis.apuracao_pis_cofins"
                                                 " where codigo_empresa = 1 and data_inicial = '2026-02-01'").toInt();
    NoPeriodo(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        D().TabSheet2->PageControl2->setCurrentWidget(D().TabSheet2->tsAjustesContribuicao);
        QApplication::processEvents();
        TDBGrid* g = D().TabSheet2->grdAjustesContribuicao;
        ASSERT_TRUE(g->DataSet()->IsEmpty());
        auto largura = [g](const char* campo) { return g->View()->columnWidth(g->ColumnIndex(campo)); };
        EXPECT_LT(largura("NUMERO_DOCUMENTO"), largura("DESCRICAO_AJUSTE"))
            << "with no rows, the free description (not the document number) takes the room left";
        auto* dlg = D().F_ApuracaoPisCofinsDetalheContribuicao;
        WhileOpen(dlg, [&] {
            Query& q = *dlg->MainTable;
            q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(3);
            q.FieldByName("ALIQUOTA").SetValue("1,65");
            q.FieldByName("TIPO_AJUSTE").SetValue(1);
            q.FieldByName("CODIGO_AJUSTE").SetValue(testdb::Scalar(a.conn, "select min(codigo_ajuste) from vorta_fis.ajuste_pis_cofins"));
            q.FieldByName("NUMERO_DOCUMENTO").SetValue("PROC-2026/000123");
            q.FieldByName("DESCRICAO_AJUSTE").SetValue("Ajuste de fevereiro");
            q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 10), QTime()));
            q.FieldByName("VALOR").SetValue("10,00");
            dlg->B_Grava->click();
        });
        D().TabSheet2->b_add_ajustes->click();
        QApplication::processEvents();
        ASSERT_FALSE(D().TabSheet2->Q_PC_Ajuste_Contribuicao->IsEmpty());
        Confere(&D(), QStringLiteral("ajustes de contribuição, linha nova"));
    });
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
    // the demo as the other cases find it
    testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_ajuste_contribuicao WHERE numero_documento = 'PROC-2026/000123'");
}

// The parameters page of a period shown in the room the laptop leaves the
// detail form: its two columns of groups fit without scrolling.
TEST_F(LaptopScreenTest, TheParametersPageFitsWithoutScrolling)
{
    const QList<int> periodos = Periodos();
    ASSERT_FALSE(periodos.isEmpty());
    NoPeriodo(periodos.first(), [&] {
        // maximized on the laptop: the desktop's room under the title bar
        D().setWindowState(Qt::WindowNoState);
        const QRect moldura = D().frameGeometry(), dentro = D().geometry();
        D().setGeometry(tela::Area(D().screen()).marginsRemoved(QMargins(dentro.left() - moldura.left(), tela::kBarraTitulo,
                                                                         moldura.right() - dentro.right(),
                                                                         moldura.bottom() - dentro.bottom())));
        D().PageControl1->setCurrentWidget(D().TabSheet1);
        QApplication::processEvents();
        const auto* rolagem = D().TabSheet1->findChild<QScrollArea*>(QStringLiteral("sbParametros"));
        ASSERT_TRUE(rolagem);
        EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0) << "the page scrolls in a window " << D().height() << " high";
        Confere(&D(), QStringLiteral("parâmetros"));
    });
}

// Choosing a situation of a long description in a new other credit leaves the
// dialog within its window: the amount typed after it stays in sight.
TEST_F(LaptopScreenTest, TheAmountOfAnOtherCreditStaysInSightAfterALongSituationIsChosen)
{
    const int aberto = testdb::Scalar(a.conn, "select min(id_apuracao_pis_cofins) from vorta_fis.apuracao_pis_cofins"
                                              " where codigo_empresa = 1 and data_fechamento is null").toInt();
    ASSERT_GT(aberto, 0) << "the demo has an open period";
    const QString cst = testdb::Scalar(a.conn, "select codigo_situacao_pis_cofins from vorta_fis.situacao_tributaria_pis_cofins"
                                               " where operacao <> 'S' order by length(descricao) desc, 1 limit 1");
    bool visto = false;
    NoPeriodo(aberto, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        auto* dlg = D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes;
        tela::NoProximoModal([&](QDialog& d) {
            visto = true;
            Focus(dlg->Campos_->edCst);
            QTest::keyClicks(dlg->Campos_->edCst, cst);
            Focus(dlg->DBEValor);  // leaving the situation fills its description
            QTest::keyClicks(dlg->DBEValor, "123");
            EXPECT_GT(dlg->Campos_->lblCst->text().size(), 60) << "the long description is shown";
            const auto* rolagem = d.findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
            ASSERT_TRUE(rolagem);
            const QRect valor(dlg->DBEValor->mapTo(rolagem->viewport(), QPoint(0, 0)), dlg->DBEValor->size());
            EXPECT_TRUE(rolagem->viewport()->rect().contains(valor))
                << valor.x() << "," << valor.y() << " " << valor.width() << "x" << valor.height() << " in "
                << rolagem->viewport()->width() << "x" << rolagem->viewport()->height();
            EXPECT_EQ(dlg->DBEValor->text(), "123");
            Confere(&d, QStringLiteral("outro crédito com a situação %1").arg(cst));
            dlg->Cancela();
        });
        D().TabSheet3->b_AdicionaOutrasOperacoes->click();
    });
    EXPECT_TRUE(visto);
}
