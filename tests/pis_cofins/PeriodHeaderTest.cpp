// What a user notices on the period detail's head and credit page: every
// branch's state registration written as its state writes it, Tab from the
// start date going on to the next field (past the read-only branch list),
// and the two fixed-asset grids captioned.
#include "PeriodFormFixture.h"

#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/DataControls.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class PeriodHeaderTest : public PeriodFormFixture {
protected:
    void SetUp() override
    {
        PeriodFormFixture::SetUp();
        // a second consolidated branch, in Minas Gerais: the branch list shows
        testdb::Exec(a.conn, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, tipo_pessoa,"
                             " incidencia_trib_pis_cofins, codigo_ajuste_pis_cofins) VALUES"
                             " (13, 'Filial Minas Ltda', '12345678000357', '0623079400081', 'MG', 'J', 1, '06');"
                             "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (10, 13, 0)");
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        Reabre();
        EXPECT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    }
    // Opens February's detail form, runs the steps and leaves it.
    void NoPeriodo(const std::function<void()>& passos)
    {
        WhileOpen(&D(), [&] {
            passos();
            D().B_Sair->click();
        });
        lista->B_AlteraClick();
    }
    static QString Titulo(const QWidget* w)
    {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
        return {};
    }
    int fevereiro = 0;
};

TEST_F(PeriodHeaderTest, StateRegistrationsReadAsTheirStatesWriteThem)
{
    const struct {
        const char *inscricao, *tipo, *uf, *mostrada;
    } casos[] = {
        {"0623079400081", "J", "MG", "062.307.940/0081"},
        {"110042490114", "J", "SP", "110.042.490.114"},
        {" 244123456119 ", "J", "SP", "244.123.456.119"},
        {"86378021", "J", "RJ", "86.378.02-1"},
        {"0240036460", "J", "RS", "024/0036460"},
        {"251040852", "J", "SC", "251.040.852"},
        {"1234567890", "J", "PR", "12345678-90"},
        {"ISENTO", "J", "MG", "ISENTO"},
        {"062307940008", "J", "MG", "062307940008"},  // a length Minas does not use
        {"062.307.940/0081", "J", "MG", "062.307.940/0081"},
        {"12345678", "F", "SP", "12345678"},           // a person's identity card
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inscricao);
        EXPECT_EQ(testdb::Scalar(a.conn, QString("select vorta.formata_rg_inscricao('%1', '%2', '%3')")
                                             .arg(c.inscricao, c.tipo, c.uf)),
                  c.mostrada);
    }
    NoPeriodo([&] {
        EXPECT_TRUE(D().GroupBox_CNPJConsolidada->isVisible());
        EXPECT_EQ(D().Memo_CNPJConsolidada->toPlainText(),
                  "12.345.678/0002-76 / 244.123.456.119, 12.345.678/0003-57 / 062.307.940/0081");
    });
}

TEST_F(PeriodHeaderTest, TabFromTheStartDateGoesToTheNextFieldNotTheBranchList)
{
    NoPeriodo([&] {
        ASSERT_TRUE(D().GroupBox_CNPJConsolidada->isVisible());
        Focus(D().cxDBDateEdit1);
        QTest::keyClick(D().cxDBDateEdit1, Qt::Key_Tab);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_NE(foco, D().cxDBDateEdit1);
        EXPECT_FALSE(foco == D().Memo_CNPJConsolidada || D().GroupBox_CNPJConsolidada->isAncestorOf(foco))
            << foco->objectName().toStdString();
        EXPECT_TRUE(D().PageControl1->isAncestorOf(foco)) << foco->objectName().toStdString();
        EXPECT_TRUE(errors.texts.empty());
    });
}

TEST_F(PeriodHeaderTest, TheTwoFixedAssetGridsAreCaptioned)
{
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        D().TabSheet3->PageControl3->setCurrentWidget(D().TabSheet3->tsImobilizado);
        QApplication::processEvents();
        for (const auto& [grade, titulo] : {std::pair<TDBGrid*, const char*>{D().TabSheet3->grdAquisicao, "Aquisições"},
                                            {D().TabSheet3->grdDepreciacao, "Depreciações"}}) {
            EXPECT_TRUE(grade->isVisible()) << titulo;
            EXPECT_EQ(Titulo(grade), QString::fromUtf8(titulo));
        }
    });
}

}  // namespace
