// The multi-select search dialog: marks and the select-all, select-none and
// invert buttons, the filter on the active column, a single hit chosen by the
// search itself, Cancel, and errors of the caller's SQL reaching the caller.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5Report.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const char* kComAtivo = "SELECT 0 AS sel, codigo, nome, ativo FROM material ORDER BY codigo";

class MultiSelectSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS material; CREATE TABLE material (codigo integer, nome varchar(40), ativo integer); "
                             "INSERT INTO material VALUES (1, 'Parafuso', 1), (2, 'Porca', 1), (3, 'Arruela', 0), (4, 'Prego', 1)");
    }
    // Opens the dialog; passos runs inside it once its first search is done.
    std::unique_ptr<QStringList> Abre(const QString& sql, bool multipla, const std::function<void()>& passos)
    {
        dlg.parametrosPesquisa.Sql = sql;
        dlg.parametrosPesquisa.utilizaMultiplasSelecao = multipla;
        QTimer::singleShot(0, &dlg, [&] {
            QCoreApplication::processEvents();
            if (dlg.isVisible()) passos();
        });
        return dlg.Open();
    }
    QStringList Codigos()
    {
        QStringList c;
        Query& q = *dlg.Query1;
        for (q.First(); !q.Eof(); q.Next()) c << q.FieldByName("codigo").AsString();
        return c;
    }
    QStringList Marcados()
    {
        QStringList c;
        Query& q = *dlg.Query1;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("sel").AsInteger() == 1) c << q.FieldByName("codigo").AsString();
        return c;
    }
    void ParametrosLimpos()
    {
        const TParametrosPesquisa& p = dlg.parametrosPesquisa;
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField.toInt(), 1);
        EXPECT_EQ(p.DefaultField.toInt(), 2);
        EXPECT_EQ(p.DefaultOperator.toInt(), 3);
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    TF_PesquisaGlobal5Report dlg;
};
}  // namespace

TEST_F(MultiSelectSearchTest, MarksSelectAllNoneAndInvertChooseTheMarkedRows)
{
    QStringList inicio, todos, nenhum, invertidos;
    bool barra = false, ativo = false;
    auto lista = Abre(kComAtivo, true, [&] {
        barra = !dlg.pnlMultiplasSelecao->isHidden();
        ativo = dlg.FiltroAtivo() && !dlg.pnlAtivo->isHidden();
        inicio = Codigos();  // only the active ones at first
        dlg.b_SelecionarTodos->click();
        todos = Marcados();
        dlg.b_DesmarcarTodos->click();
        nenhum = Marcados();
        dlg.Query1->First();
        dlg.Query1->Edit();
        dlg.Query1->FieldByName("sel").SetValue(1);
        dlg.Query1->Post();
        dlg.Query1->SetRecNo(2);
        dlg.b_InverterSelecao->click();
        EXPECT_EQ(dlg.Query1->RecNo(), 2) << "the current row stays where it was";
        invertidos = Marcados();
        dlg.B_OK->click();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(barra);
    EXPECT_TRUE(ativo);
    EXPECT_EQ(inicio, (QStringList{"1", "2", "4"}));
    EXPECT_EQ(todos, (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(nenhum.isEmpty());
    EXPECT_EQ(invertidos, (QStringList{"2", "4"}));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(*lista, (QStringList{"2", "4"}));
    ParametrosLimpos();
}

TEST_F(MultiSelectSearchTest, TheActiveFilterFollowsItsCheckBoxes)
{
    QStringList inativos, ambos, antes, depois;
    QString mensagem;
    Abre(kComAtivo, true, [&] {
        dlg.chkAtivos->setChecked(false);
        dlg.chkInativos->click();
        inativos = Codigos();
        dlg.chkAtivos->click();
        ambos = Codigos();
        antes = Codigos();
        // the inactive row reads red, the others black
        QAbstractItemModel* m = dlg.cxGrid1->View()->model();
        EXPECT_EQ(m->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        dlg.chkAtivos->setChecked(false);
        dlg.chkInativos->setChecked(false);
        dlg.chkInativos->click();  // checks it again...
        dlg.chkInativos->click();  // ...and unchecks: neither is checked
        mensagem = msgs.shown.empty() ? QString() : msgs.shown.back().text;
        depois = Codigos();
        dlg.B_Cancela->click();
    });
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(inativos, QStringList{"3"});
    EXPECT_EQ(ambos, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(mensagem, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(depois, QStringList{"3"}) << "no search without a situation";
}

TEST_F(MultiSelectSearchTest, ASingleHitIsChosenByTheSearchItself)
{
    // without the active column; the word narrows to one row
    auto lista = Abre("SELECT 0 AS sel, codigo, nome FROM material", true, [&] {
        EXPECT_FALSE(dlg.FiltroAtivo());
        dlg.ComboBox1->setCurrentText("nome");
        dlg.Word_Search->setText("porc");
        dlg.B_Localiza->click();
    });
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(*lista, QStringList{"2"});
}

TEST_F(MultiSelectSearchTest, WithoutMultipleSelectionTheCurrentRowsFieldReturns)
{
    dlg.parametrosPesquisa.ResultField = 2;
    auto lista = Abre("SELECT codigo, nome FROM material ORDER BY codigo", false, [&] {
        EXPECT_TRUE(dlg.pnlMultiplasSelecao->isHidden());
        dlg.Query1->SetRecNo(3);
        dlg.B_OK->click();
    });
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(*lista, QStringList{"Arruela"});
}

TEST_F(MultiSelectSearchTest, CancelReturnsNothingAndResetsTheParameters)
{
    dlg.parametrosPesquisa.DefaultField = 3;
    dlg.parametrosPesquisa.nomeCampoAtivo = "ativo";
    auto lista = Abre(kComAtivo, true, [&] { dlg.B_Cancela->click(); });
    EXPECT_EQ(lista, nullptr);
    ParametrosLimpos();
}

TEST_F(MultiSelectSearchTest, ADefaultColumnPastTheSearchableOnesSearchesTheFirstColumn)
{
    // sel and ativo leave codigo and nome: column 3 does not exist among them
    dlg.parametrosPesquisa.DefaultField = 3;
    dlg.parametrosPesquisa.nomeCampoAtivo = "ativo";
    QString coluna;
    QStringList codigos;
    Abre(kComAtivo, true, [&] {
        coluna = dlg.ComboBox1->currentText();
        codigos = Codigos();
        dlg.B_Cancela->click();
    });
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? std::string() : errors.texts.front());
    EXPECT_EQ(coluna, "codigo");
    EXPECT_EQ(codigos, (QStringList{"1", "2", "4"}));  // the active ones, as opening shows them
}

TEST_F(MultiSelectSearchTest, AnErrorInTheCallersSqlReachesTheErrorScreenNotACancel)
{
    const struct {
        const char* nome;
        QString sql;
    } casos[] = {
        {"a broken statement", "SELECT 0 AS sel, codigo FROM tabela_que_nao_existe"},
        {"more columns than the grid", "SELECT 0 AS sel, 1 c1, 2 c2, 3 c3, 4 c4, 5 c5, 6 c6, 7 c7, 8 c8, 9 c9, 10 c10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        errors.texts.clear();
        dlg.parametrosPesquisa.Sql = c.sql;
        dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
        bool devolveu = false;
        Guarded([&] {
            dlg.Open();
            devolveu = true;
        });
        EXPECT_FALSE(devolveu);
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_FALSE(dlg.isVisible());
        ParametrosLimpos();
    }
    EXPECT_NE(errors.texts.front().find("grade"), std::string::npos) << errors.texts.front();
}
