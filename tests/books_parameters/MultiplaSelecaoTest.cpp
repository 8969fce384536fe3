// The multi-select lookup dialog: the marked rows' keys in result order, no
// list on cancel, a single hit confirming by itself, the search on any column
// type with the value bound, and the marks dropped when the rows are read again.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaMultiplaSelecao5.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
const QString kMateriais = "SELECT codigo AS \"Código\", nome AS \"Material\", grupo AS \"Grupo\", ctid::text AS rowid "
                           "FROM material_teste ORDER BY codigo";

class MultiplaSelecao : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS material_teste;"
                             "CREATE TABLE material_teste (codigo numeric(10) PRIMARY KEY, nome varchar(40), grupo integer);"
                             "INSERT INTO material_teste VALUES (5, 'Parafuso', 10), (9, 'Porca', 10), (10, 'Arruela', 2), "
                             "(12, 'Prego', NULL), (30, 'Cola', 3)");
    }
    void Search(const QString& column, const QString& op, const QString& value, QRadioButton* mode = nullptr)
    {
        dlg.ComboBox1->setCurrentText(column);
        dlg.ComboBox2->setCurrentIndex(dlg.ComboBox2->findText(op));
        (mode ? mode : dlg.RadioMaiuscula)->setChecked(true);
        dlg.Word_Search->setText(value);
        dlg.B_Localiza->click();
    }
    QStringList Shown()
    {
        QStringList codes;
        for (int r = 0; r < dlg.Query1->DisplayRowCount(); ++r) codes << dlg.Query1->DisplayValue(r, 0).toString();
        return codes;
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    TF_PesquisaMultiplaSelecao5 dlg;
};
}  // namespace

TEST_F(MultiplaSelecao, MarkedRowsComeBackInResultOrderWhateverTheOrderOfMarking)
{
    WhileOpen(&dlg, [&] {
        EXPECT_EQ(dlg.ComboBox1->currentText(), "Material");
        EXPECT_EQ(dlg.ComboBox2->currentText(), "Iniciado");
        EXPECT_EQ(dlg.ComboBox1->findText("rowid", Qt::MatchFixedString), -1);
        EXPECT_EQ(QApplication::focusWidget(), dlg.Word_Search);
        EXPECT_TRUE(dlg.DBGrid1->SelectedRows().isEmpty());  // the current row is no mark
        dlg.DBGrid1->SelectRow(3);
        dlg.DBGrid1->SelectRow(0);
        dlg.Query1->SetRecNo(5);  // moving the current row keeps the marks
        dlg.DBGrid1->SelectRow(2);
        dlg.B_OK->click();
    });
    const auto chosen = dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (QStringList{"5", "10", "12"}));
    EXPECT_FALSE(dlg.Query1->Active());

    WhileOpen(&dlg, [&] {
        dlg.DBGrid1->SelectRow(3);  // null group
        dlg.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(kMateriais, 3, 2, 1, pgWordSearchMultiplaSelecao), QStringList{""});
}

TEST_F(MultiplaSelecao, NothingMarkedIsAnEmptyListAndCancelOrCloseIsNoList)
{
    WhileOpen(&dlg, [&] { dlg.B_OK->click(); });
    const auto none = dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());

    std::function<void()> ways[] = {
        [&] { dlg.DBGrid1->SelectRow(0); dlg.B_Cancela->click(); },
        [&] { dlg.DBGrid1->SelectRow(0); QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [&] { dlg.DBGrid1->SelectRow(0); dlg.close(); },
    };
    for (auto& way : ways) {
        WhileOpen(&dlg, way);
        EXPECT_FALSE(dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao).has_value());
    }
}

TEST_F(MultiplaSelecao, SingleHitConfirmsByItselfAndSeveralStayWithTheFocusInTheBox)
{
    WhileOpen(&dlg, [&] {
        dlg.Word_Search->setText("p");
        Focus(dlg.Word_Search);
        QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
        ASSERT_TRUE(dlg.isVisible());
        EXPECT_EQ(Shown(), (QStringList{"5", "9", "12"}));
        EXPECT_EQ(dlg.Query1->RecNo(), 1);
        EXPECT_EQ(QApplication::focusWidget(), dlg.Word_Search);
        Search("Material", "Contendo", "RRU");
    });
    EXPECT_EQ(dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao), QStringList{"10"});
}

// A comparison on a number column compares numbers, the typed value read the
// module's way; one that is no number gets the module's own message and stays
// a value (nothing of it reaches the SQL text).
TEST_F(MultiplaSelecao, NumericColumnsCompareAsNumbersWithTheValueBound)
{
    struct Case {
        const char* name;
        QString column, op, value;
        QStringList codes;
        const char* error;
    } cases[] = {
        {"equal on a numeric key", "Código", "=", "10", {"10"}, ""},
        {"number order, not text order", "Código", "<", "10", {"5", "9"}, ""},
        {"a word against a number", "Código", "=", "abc", {"5", "9", "10", "12", "30"}, "'abc' não é um valor numérico válido."},
        {"SQL in the value stays a value", "Grupo", "=", "1 OR 1=1", {"5", "9", "10", "12", "30"},
         "'1 OR 1=1' não é um valor numérico válido."},
        {"starts with, on an integer column", "Grupo", "Iniciado", "1", {"5", "9"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.texts.clear();
        WhileOpen(&dlg, [&] {
            Search(c.column, c.op, c.value, dlg.RadioIdentico);
            if (dlg.isVisible()) {
                EXPECT_EQ(Shown(), c.codes);
                dlg.B_Cancela->click();
            } else {
                EXPECT_EQ(c.codes.size(), 1);
            }
        });
        dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao);
        if (*c.error) {
            ASSERT_EQ(errors.texts.size(), 1u);
            EXPECT_EQ(errors.texts[0], c.error);
        } else {
            EXPECT_TRUE(errors.texts.empty());
        }
    }
    EXPECT_EQ(testdb::Scalar(a.conn, "SELECT count(*) FROM material_teste"), "5");
}

TEST_F(MultiplaSelecao, SelectAllAfterASearchMarksOnlyTheNarrowedRows)
{
    WhileOpen(&dlg, [&] {
        dlg.B_SelecionarTudo->click();
        EXPECT_EQ(dlg.DBGrid1->SelectedRows().size(), 5);
        Search("Material", "Finalizado", "A");  // re-reading the rows drops the marks
        EXPECT_EQ(Shown(), (QStringList{"9", "10", "30"}));
        EXPECT_TRUE(dlg.DBGrid1->SelectedRows().isEmpty());
        dlg.B_SelecionarTudo->click();
        EXPECT_EQ(dlg.Query1->RecNo(), 3);  // the last row is current
        dlg.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao), (QStringList{"9", "10", "30"}));
}

TEST_F(MultiplaSelecao, TitleClickSortsKeepsTheSearchAndDropsTheMarks)
{
    WhileOpen(&dlg, [&] {
        dlg.ComboBox1->setCurrentText("Grupo");
        dlg.ComboBox2->setCurrentIndex(dlg.ComboBox2->findText("Contendo"));
        Focus(dlg.Word_Search);
        QTest::keyClick(dlg.Word_Search, Qt::Key_F3);  // an empty value: every row with a group
        EXPECT_EQ(Shown(), (QStringList{"5", "9", "10", "30"}));
        dlg.DBGrid1->SelectRow(0);
        QHeaderView* header = dlg.DBGrid1->View()->horizontalHeader();
        const int nome = dlg.DBGrid1->ColumnIndex("Material");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(nome) + 5, 5));
        EXPECT_EQ(dlg.Query1->SQL.last(), "ORDER BY \"Material\"");
        EXPECT_EQ(Shown(), (QStringList{"10", "30", "5", "9"}));
        EXPECT_TRUE(dlg.DBGrid1->SelectedRows().isEmpty());
        dlg.DBGrid1->SelectRow(1);
        dlg.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(kMateriais, 1, 2, 1, pgWordSearchMultiplaSelecao), QStringList{"30"});
}

TEST_F(MultiplaSelecao, SingleStyleHasNoSearchAndStartsInTheGrid)
{
    WhileOpen(&dlg, [&] {
        EXPECT_FALSE(dlg.Panel1->isVisible());
        EXPECT_FALSE(dlg.B_Localiza->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg.DBGrid1->View());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        EXPECT_FALSE(std::any_of(dlg.Query1->SQL.begin(), dlg.Query1->SQL.end(), [](const QString& l) { return l.startsWith("WHERE"); }));
        dlg.DBGrid1->SelectRow(4);
        dlg.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(kMateriais, 2, 1, 1, pgSingleMultiplaSelecao, "Material"), QStringList{"Prego"});
}
