// A grid on a laptop's screen (1366x768): each amount shows whole, the one far
// down the list too, whether the grid scrolls sideways or not; a narrow
// panel's few columns fit it, the description giving the room it lacks.
#include "FormTestSupport.h"
#include "TelaNotebook.h"
#include "TestDatabase.h"

#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
class GridFitTest : public ::testing::Test {
protected:
    // A window of the given width holding one grid of code, description and
    // amount over 200 rows, the widest amount at row `maior`.
    void Abre(int largura, int maior)
    {
        q.SQL = {QString("SELECT g AS codigo, 'Receita financeira de aplicações número ' || g AS descricao,"
                         " CASE WHEN g = %1 THEN 123456789.01 ELSE g END::numeric(15,2) AS receita"
                         " FROM generate_series(1, 200) g ORDER BY g").arg(maior)};
        q.Open();
        auto* l = new QVBoxLayout(&janela);
        grade = new TDBGrid(&janela, "grade");
        grade->AddColumn("CODIGO", QString::fromUtf8("Código"));
        grade->AddColumn("DESCRICAO", QString::fromUtf8("Descrição"), 250);
        grade->AddColumn("RECEITA", "Receita").DisplayFormat = "#,0.00";
        grade->ColumnsChanged();
        grade->SetDataSet(&q);
        l->addWidget(grade);
        janela.setFixedSize(largura, 400);
        janela.move(100, 100);
        janela.show();
        QApplication::processEvents();
    }
    int Precisa(const QString& texto) const
    {
        const QTableView* v = grade->View();
        return v->fontMetrics().horizontalAdvance(texto) + 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    }
    AttachedDatabase a;
    Query q;
    QWidget janela;
    TDBGrid* grade = nullptr;
};
}  // namespace

TEST_F(GridFitTest, ANarrowPanelsColumnsFitItWithTheAmountsWhole)
{
    const struct {
        const char* caso;
        int largura, maior;
    } casos[] = {
        {"the widest amount in sight", 420, 2},
        {"the widest amount far down the list", 420, 180},
        {"a window too narrow even for the captions: it scrolls, amounts whole", 200, 180},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Abre(c.largura, c.maior);
        EXPECT_TRUE(tela::Problemas(&janela).isEmpty()) << tela::Problemas(&janela).join("\n").toStdString();
        const QHeaderView* h = grade->View()->horizontalHeader();
        EXPECT_GE(h->sectionSize(2), Precisa("123.456.789,01"));
        if (c.largura >= 420) {
            EXPECT_LE(h->length(), grade->View()->viewport()->width()) << "scrolls sideways";
            EXPECT_LT(h->sectionSize(1), 250) << "the description gave the room";
        }
        janela.hide();
        delete janela.layout();
        delete grade;
        q.Close();
    }
}
