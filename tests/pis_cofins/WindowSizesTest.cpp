// The assessment's windows on a laptop's screen (1366x768): every form fits,
// scrolling where its controls cannot; the parameters' revenue codes are within
// reach; no grid shows a raw column name.
#include "PeriodFormFixture.h"

#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include "ui/DataControls.h"
#include <QComboBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
// The room a 1366x768 screen leaves a window (its title bar and a task bar).
const QSize kTela(1366, 768 - 60);

class WindowSizesTest : public PeriodFormFixture {
protected:
    void Abre(int id)
    {
        Reabre();
        ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", id));
        P().Edit();
        D().dataInicial = QDateTime();
        D().cxDBDateEdit1Exit();
    }
};

void Cabe(QWidget* form)
{
    SCOPED_TRACE(form->objectName().toStdString());
    const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize());
    EXPECT_LE(minimo.width(), kTela.width()) << minimo.width() << "x" << minimo.height();
    EXPECT_LE(minimo.height(), kTela.height()) << minimo.width() << "x" << minimo.height();
}
}

TEST_F(WindowSizesTest, EveryFormFitsALaptopScreen)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Abre(jan);
    for (QWidget* form : std::initializer_list<QWidget*>{lista.get(), &D()}) Cabe(form);
    // every page of the detail form, each shown in turn
    D().resize(kTela);
    D().show();
    for (QTabWidget* abas : D().findChildren<QTabWidget*>()) {
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            Cabe(&D());
        }
    }
    D().hide();
    EXPECT_TRUE(errors.texts.empty());
}

// The revenue codes at the foot of the parameters page are required before the
// file can be written: in a window lower than the page they are scrolled to.
TEST_F(WindowSizesTest, ParametersPageScrollsToTheRevenueCodes)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Abre(jan);
    D().show();
    D().setWindowState(Qt::WindowNoState);
    D().resize(kTela.width(), 450);  // lower than the page's groups
    D().PageControl1->setCurrentWidget(D().TabSheet1);
    QApplication::processEvents();
    auto* rolagem = D().TabSheet1->findChild<QScrollArea*>("sbParametros");
    ASSERT_TRUE(rolagem);
    auto* formulario = D().findChild<QScrollArea*>("ClientScroll");
    ASSERT_TRUE(formulario);
    QWidget* pis = D().TabSheet1->cbxCodigoReceitaPis;
    // the page scrolls to them, or the form's client area does
    EXPECT_GT(rolagem->verticalScrollBar()->maximum() + formulario->verticalScrollBar()->maximum(), 0) << "something scrolls";
    rolagem->ensureWidgetVisible(pis);
    formulario->ensureWidgetVisible(pis);
    QApplication::processEvents();
    for (QScrollArea* a : {rolagem, formulario}) {
        const QRect naTela(pis->mapTo(a->viewport(), QPoint(0, 0)), pis->size());
        EXPECT_TRUE(a->viewport()->rect().contains(naTela)) << a->objectName().toStdString() << ": " << naTela.y() << " of "
                                                            << a->viewport()->height();
    }
    D().hide();
}

// Every grid of the period form shows captions, never a field's raw name.
TEST_F(WindowSizesTest, NoGridShowsARawColumnName)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Abre(jan);
    D().show();
    for (QTabWidget* abas : D().findChildren<QTabWidget*>())  // every page loaded
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QApplication::processEvents();
        }
    const QList<TDBGrid*> grades = D().findChildren<TDBGrid*>();
    ASSERT_FALSE(grades.isEmpty());
    for (TDBGrid* g : grades) {
        QAbstractItemModel* m = g->View()->model();
        for (int i = 0; i < m->columnCount(); ++i) {
            const QString titulo = m->headerData(i, Qt::Horizontal).toString();
            EXPECT_FALSE(titulo.contains('_') || (titulo.isEmpty() && !g->Columns()[i].CheckBox))
                << g->objectName().toStdString() << ": " << titulo.toStdString();
        }
    }
    // amounts of the notes read as amounts
    Query& notas = *D().TabSheet2->Q_NotasSaida;
    ASSERT_TRUE(notas.Active());
    EXPECT_EQ(notas.FieldByName("VALOR_ICMS_DESTACADO_NFE").DisplayFormat, "#,0.00");
    D().hide();
}
