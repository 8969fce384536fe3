// The lookup dialogs: typed values always bound, column names only from the
// query's own fields and quoted, single hits, ROWID columns, the sorts.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString kPessoas = "SELECT id, nome, cidade AS \"Ci\"\"dade\", ctid::text AS rowid FROM pessoa";

class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS pessoa; CREATE TABLE pessoa (id integer PRIMARY KEY, nome varchar(40), cidade varchar(40));"
                             "INSERT INTO pessoa VALUES (1, 'Ana', 'Recife'), (2, 'abel', 'Olinda'), (3, 'D''Avila', 'Recife'), "
                             "(4, 'Bruno', 'x'' OR ''1''=''1'), (5, 'ABNER', 'Natal')");
    }
    // Types a value, picks the column, operator and case, and searches.
    static void Search(TF_PesquisaGlobal5& d, const QString& column, const QString& op, const QString& value,
                       QRadioButton* mode = nullptr)
    {
        d.ComboBox1->setCurrentText(column);
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(op));
        (mode ? mode : d.RadioMaiuscula)->setChecked(true);
        d.Word_Search->setText(value);
        d.BotaoPesquisa->click();
    }
    static QStringList Ids(Query& q)
    {
        QStringList ids;
        for (int r = 0; r < q.DisplayRowCount(); ++r) ids << q.DisplayValue(r, 0).toString();
        return ids;
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    TF_PesquisaGlobal5 dlg;
};
}

TEST_F(SearchDialogTest, TypedValuesStayValuesWhateverQuotesAndSqlTheyHold)
{
    struct Case {
        const char* name;
        QString column, op, value;
        QStringList ids;
    } cases[] = {
        {"quote in the value", "nome", "Iniciado", "d'av", {"3"}},
        {"SQL in the value", "Ci\"dade", "=", "x' OR '1'='1", {"4"}},
        {"SQL that would widen the search", "nome", "Contendo", "' OR 1=1 --", {}},
        {"blanks around the value", "nome", "Finalizado", "  NA  ", {"1"}},
        {"upper case matches every case", "nome", "Iniciado", "ab", {"2", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhileOpen(&dlg, [&] {
            Search(dlg, c.column, c.op, c.value);
            if (dlg.isVisible()) {
                EXPECT_EQ(Ids(*dlg.Query1), c.ids);
                dlg.B_Cancela->click();
            }
        });
        dlg.Open(kPessoas, 1, 2, 1, pgWordSearch);
        EXPECT_TRUE(errors.texts.empty());
    }
    EXPECT_EQ(testdb::Scalar(a.conn, "SELECT count(*) FROM pessoa"), "5");
}

TEST_F(SearchDialogTest, SingleHitChoosesItsRowAndCaseModesBindTheirValue)
{
    QVariant chosen;
    WhileOpen(&dlg, [&] { Search(dlg, "nome", "Iniciado", "ab", dlg.RadioIdentico); });
    chosen = dlg.Open(kPessoas, 3, 2, 1, pgWordSearch);
    EXPECT_EQ(chosen.toString(), "Olinda");  // only "abel" starts with "ab" as typed

    WhileOpen(&dlg, [&] {
        Search(dlg, "nome", "Contendo", "N", dlg.RadioMinuscula);
        ASSERT_TRUE(dlg.isVisible());  // two rows: the dialog stays on the first
        EXPECT_EQ(dlg.Query1->RecNo(), 1);
        EXPECT_EQ(Ids(*dlg.Query1), (QStringList{"1", "4", "5"}));
        dlg.Query1->Next();
        dlg.B_OK->click();
    });
    chosen = dlg.Open(kPessoas, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(chosen.toInt(), 4);
}

TEST_F(SearchDialogTest, CancelEscAndTheCloseBoxReturnNull)
{
    std::function<void()> ways[] = {
        [&] { dlg.B_Cancela->click(); },
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [&] { dlg.close(); },
    };
    for (auto& way : ways) {
        WhileOpen(&dlg, way);
        EXPECT_FALSE(dlg.Open(kPessoas, 1, 2, 1, pgWordSearch).isValid());
        EXPECT_FALSE(dlg.Query1->Active());
    }
}

// The shared dialogs serve every field of the module: a lookup opened after
// another starts with an empty word, whether the last one was chosen from or
// left, in the current dialog and in the earlier one.
TEST_F(SearchDialogTest, EachLookupStartsWithAnEmptyWord)
{
    TF_PesquisaGlobal2 dlg2;
    struct Case {
        const char* nome;
        TF_PesquisaGlobal5* dialogo;
        std::function<void(TF_PesquisaGlobal5&)> sai;
    } cases[] = {
        {"chosen", &dlg, [](TF_PesquisaGlobal5& d) { d.B_OK->click(); }},
        {"left", &dlg, [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }},
        {"earlier dialog, chosen", &dlg2, [](TF_PesquisaGlobal5& d) { d.B_OK->click(); }},
        {"earlier dialog, left", &dlg2, [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        TF_PesquisaGlobal5& d = *c.dialogo;
        WhileOpen(&d, [&] {
            d.Word_Search->setText("ALUG");
            c.sai(d);
        });
        d.Open(kPessoas, 1, 2, 3, pgWordSearch);
        QString palavra = "?";
        bool localiza = true;
        WhileOpen(&d, [&] {
            palavra = d.Word_Search->text();
            localiza = d.B_Localiza->isEnabled();
            d.B_Cancela->click();
        });
        d.Open("SELECT 1 AS codigo, 'x' AS descricao", 1, 2, 3, pgWordSearch);
        EXPECT_EQ(palavra, "");
        if (&d == &dlg) EXPECT_FALSE(localiza) << "nothing to search for yet";
    }
}

// The column box shows its longest column name whole, however crowded the panel.
TEST_F(SearchDialogTest, TheColumnBoxShowsItsLongestNameWhole)
{
    const QString longo = QString::fromUtf8("Descrição Histórico do Lançamento");
    int largura = 0, texto = 0;
    WhileOpen(&dlg, [&] {
        QApplication::processEvents();
        dlg.ComboBox1->setCurrentText(longo);
        largura = dlg.ComboBox1->width();
        texto = dlg.ComboBox1->fontMetrics().horizontalAdvance(longo);
        dlg.B_Cancela->click();
    });
    dlg.resize(500, 400);  // narrower than the panel would like
    dlg.Open(QString("SELECT 1 AS id, 'a' AS \"%1\"").arg(longo), 1, 2, 3, pgWordSearch);
    EXPECT_GT(largura, texto) << "the box is as wide as its longest column name";
}

TEST_F(SearchDialogTest, RowidIsNeitherOfferedNorShownButCounts)
{
    WhileOpen(&dlg, [&] {
        EXPECT_EQ(dlg.ComboBox1->findText("rowid", Qt::MatchFixedString), -1);
        EXPECT_EQ(dlg.ComboBox1->currentText(), "nome");
        EXPECT_EQ(dlg.ComboBox2->currentText(), "Contendo");
        const int rowid = dlg.DBGrid1->ColumnIndex("rowid");
        ASSERT_GE(rowid, 0);
        EXPECT_TRUE(dlg.DBGrid1->View()->isColumnHidden(rowid));
        EXPECT_EQ(QApplication::focusWidget(), dlg.Word_Search);
        dlg.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(kPessoas, 4, 2, 3, pgWordSearch).toString(), "(0,1)");
}

TEST_F(SearchDialogTest, SearchesReplaceEachOtherAndATitleClickKeepsTheSearch)
{
    WhileOpen(&dlg, [&] {
        Search(dlg, "Ci\"dade", "=", "recife");
        Search(dlg, "Ci\"dade", "Contendo", "i");
        EXPECT_EQ(std::count_if(dlg.Query1->SQL.begin(), dlg.Query1->SQL.end(), [](const QString& l) { return l.startsWith("WHERE "); }), 1);
        EXPECT_TRUE(dlg.Query1->SQL.contains("WHERE UPPER(CAST(\"Ci\"\"dade\" AS text)) LIKE :VALOR_PESQUISA ESCAPE ''"));
        EXPECT_EQ(Ids(*dlg.Query1), (QStringList{"1", "2", "3"}));
        QHeaderView* header = dlg.DBGrid1->View()->horizontalHeader();
        const int nome = dlg.DBGrid1->ColumnIndex("nome");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(nome) + 5, 5));
        EXPECT_EQ(dlg.Query1->SQL.last(), "ORDER BY \"nome\"");
        EXPECT_EQ(dlg.Query1->FieldByName("nome").AsString(), testdb::Scalar(a.conn, "SELECT min(nome) FROM pessoa WHERE cidade LIKE '%i%'"));
        dlg.B_Cancela->click();
    });
    dlg.Open(kPessoas, 1, 2, 1, pgWordSearch, "id");
}

TEST_F(SearchDialogTest, RejectedSearchReachesTheErrorScreenAndKeepsThePreviousRows)
{
    WhileOpen(&dlg, [&] {
        Search(dlg, "nome", "Iniciado", "a");
        const QStringList before = Ids(*dlg.Query1);
        dlg.ComboBox1->addItem("sumiu");  // a column the statement no longer has
        Search(dlg, "sumiu", "=", "x");
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Ids(*dlg.Query1), before);
        Search(dlg, "id", "=", "abc", dlg.RadioIdentico);  // a word against a number: the module's own message
        ASSERT_EQ(errors.texts.size(), 2u);
        EXPECT_EQ(errors.texts[1], "'abc' não é um valor numérico válido.");
        EXPECT_EQ(Ids(*dlg.Query1), before);
        Search(dlg, "id", ">", "4", dlg.RadioIdentico);  // compared as a number
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(dlg.Open(kPessoas, 2, 2, 1, pgWordSearch).toString(), "ABNER");
}

// Dates and amounts are searched as the user reads and types them: dd/mm/yyyy
// and the decimal comma; a typed value that is no date or number gets the
// module's own message.
TEST_F(SearchDialogTest, DatesAndAmountsAreSearchedInTheModulesFormats)
{
    testdb::Exec(a.conn, "DROP TABLE IF EXISTS lanc; CREATE TABLE lanc (id integer PRIMARY KEY, data timestamp, valor numeric(15,2));"
                         "INSERT INTO lanc VALUES (1, '2015-03-17', 1.50), (2, '2015-03-17 10:00', 1.50), "
                         "(3, '2016-03-17', 1234.50), (4, '2015-04-17', 1234.50)");
    const struct {
        const char* coluna;
        const char* operador;
        const char* valor;
        bool identico;
        const char* ids;    // the rows found (sorted), or empty when the value is refused
        const char* erro;   // the message of a refused value
    } casos[] = {
        {"data", "Iniciado", "17/03", false, "1,2,3", ""},
        {"data", "=", "17/03/2015", false, "1,2", ""},
        {"data", "=", "17/03/2015", true, "1,2", ""},
        {"data", ">", "01/04/2015", true, "3,4", ""},
        {"valor", "Contendo", "1,5", false, "1,2", ""},
        {"valor", "=", "1,50", true, "1,2", ""},
        {"valor", "=", "1.234,50", false, "3,4", ""},
        {"valor", "<", "1234,5", false, "1,2", ""},
        {"id", ">=", "3", false, "3,4", ""},
        {"data", "=", "31/02/2015", true, "", "'31/02/2015' não é uma data válida."},
        {"valor", "=", "1,5x", true, "", "'1,5x' não é um valor numérico válido."},
        {"valor", ">", "0.65", false, "", "'0.65' não é um valor numérico válido."},
    };
    WhileOpen(&dlg, [&] {
        for (const auto& c : casos) {
            SCOPED_TRACE(::testing::Message() << c.coluna << " " << c.operador << " " << c.valor);
            errors.texts.clear();
            Search(dlg, c.coluna, c.operador, c.valor, c.identico ? dlg.RadioIdentico : dlg.RadioMaiuscula);
            if (*c.erro) {
                ASSERT_EQ(errors.texts.size(), 1u);
                EXPECT_EQ(errors.texts[0], c.erro);
                continue;
            }
            EXPECT_TRUE(errors.texts.empty());
            QStringList ids = Ids(*dlg.Query1);
            ids.sort();
            EXPECT_EQ(ids.join(","), c.ids);
        }
        dlg.B_Cancela->click();
    });
    dlg.Open("SELECT id, data, valor FROM lanc", 1, 1, 1, pgWordSearch);
}


TEST_F(SearchDialogTest, SingleStyleShowsTheListAlone)
{
    WhileOpen(&dlg, [&] {
        EXPECT_FALSE(dlg.Panel1->isVisible());
        EXPECT_FALSE(dlg.Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dlg.DBGrid1->View());
        dlg.Query1->Last();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.Open(kPessoas, 1, 1, 1, pgSingle, "id").toInt(), 5);
}

TEST_F(SearchDialogTest, EarlierDialogKeepsRowidAndNeverChoosesBySelf)
{
    TF_PesquisaGlobal2 d2;
    WhileOpen(&d2, [&] {
        EXPECT_NE(d2.ComboBox1->findText("rowid"), -1);
        EXPECT_EQ(d2.ComboBox2->currentText(), "Contendo");
        EXPECT_FALSE(d2.DBGrid1->View()->isColumnHidden(d2.DBGrid1->ColumnIndex("rowid")));
        Search(d2, "nome", "=", "ana");
        EXPECT_TRUE(d2.isVisible());  // one row, still open
        EXPECT_EQ(Ids(*d2.Query1), QStringList{"1"});
        Focus(d2.DBGrid1->View());
        QTest::keyClick(d2.DBGrid1->View(), Qt::Key_Return);
    });
    EXPECT_EQ(d2.Open(kPessoas, 2, 2, 1, pgWordSearch).toString(), "Ana");
}

TEST_F(SearchDialogTest, OlderDialogBindsTheWordAndKeepsEveryColumn)
{
    TF_PesquisaGlobal d;
    d.Query1->SQL = {"SELECT id, nome, cidade FROM pessoa WHERE upper(nome) LIKE :WordSearch ESCAPE '' ORDER BY id"};
    d.ResultField = 2;
    d.WordSearch = true;
    WhileOpen(&d, [&] {
        EXPECT_EQ(d.Query1->RecordCount(), 5);  // the empty word finds everything
        d.RadioButton2->setChecked(true);
        d.Word_Search->setText(" ab ");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(Ids(*d.Query1), (QStringList{"2", "5"}));
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1->View());
        d.Query1->Last();
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open().toString(), "ABNER");
    EXPECT_EQ(d.GetResults(3).toString(), "Natal");
    EXPECT_EQ(d.GetResults(1).toInt(), 5);
}

TEST_F(SearchDialogTest, SortByColumnTurnsAndAFailureRestoresTheQuery)
{
    Query q;
    q.SQL = {"SELECT id, nome FROM pessoa", "WHERE id > :minimo"};
    q.ParamByName("minimo").SetAsInteger(1);
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    TColumn nome;
    nome.FieldName = "nome";
    for (const char* dir : {"ASC", "DESC", "ASC"}) {
        OrdenaGridPorColuna(&grid, nome);
        EXPECT_TRUE(q.SQL.join(' ').endsWith(QString(" order by \"nome\" %1 /* ORDER %1 */").arg(dir))) << q.SQL.join(' ').toStdString();
        EXPECT_TRUE(q.SQL.join(' ').contains(" where id > :minimo"));
    }
    EXPECT_EQ(q.RecordCount(), 4);  // the parameter kept its value
    EXPECT_EQ(q.FieldByName("nome").AsString(), testdb::Scalar(a.conn, "SELECT min(nome) FROM pessoa WHERE id > 1"));

    const QStringList before = q.SQL;
    TColumn missing;
    missing.FieldName = "nao_existe";
    EXPECT_THROW(OrdenaGridPorColuna(&grid, missing), EAbort);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Erro no filtro!");
    EXPECT_EQ(q.SQL, before);
    EXPECT_TRUE(q.Active());
}

TEST_F(SearchDialogTest, WordBoxPopupSearchesAsEnterDoes)
{
    // the dialog: "Localizar" on the word box's popup; a search that stops on
    // the first of several rows leaves the focus in the box
    WhileOpen(&dlg, [&] {
        EXPECT_TRUE(dlg.PopupMenu2->actions().contains(dlg.Localizar1));
        EXPECT_EQ(dlg.Localizar1->text(), "Localizar");
        EXPECT_EQ(dlg.Localizar1->shortcut(), QKeySequence(Qt::Key_Return));
        dlg.ComboBox1->setCurrentText("nome");
        dlg.ComboBox2->setCurrentIndex(dlg.ComboBox2->findData("Contendo"));
        dlg.Word_Search->setText("n");
        Focus(dlg.Word_Search);
        dlg.Localizar1->trigger();
        EXPECT_EQ(Ids(*dlg.Query1), (QStringList{"1", "4", "5"}));
        EXPECT_EQ(QApplication::focusWidget(), dlg.Word_Search);
        dlg.B_Cancela->click();
    });
    EXPECT_TRUE(dlg.Open(kPessoas, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_TRUE(errors.texts.empty());

    // the earlier dialog: "&Localizar" on the panel's popup; the focus goes to the grid
    TF_PesquisaGlobal2 d2;
    WhileOpen(&d2, [&] {
        EXPECT_EQ(d2.Localizar1->text(), "&Localizar");
        d2.ComboBox1->setCurrentText("Ci\"dade");
        d2.ComboBox2->setCurrentIndex(d2.ComboBox2->findData("="));
        d2.Word_Search->setText("recife");
        Focus(d2.Word_Search);
        d2.Localizar1->trigger();
        EXPECT_EQ(Ids(*d2.Query1), (QStringList{"1", "3"}));
        EXPECT_EQ(QApplication::focusWidget(), d2.DBGrid1->View());
        d2.B_Cancela->click();
    });
    EXPECT_TRUE(d2.Open(kPessoas, 1, 2, 1, pgWordSearch).isNull());
}

// Enter in the search panel searches, wherever the focus is in it, and never
// chooses a row, not even when the search is refused; a row is chosen by Enter
// in the grid (or by OK or a double click).
TEST_F(SearchDialogTest, EnterInThePanelSearchesAndOnlyEnterInTheGridChooses)
{
    QString escolhido;
    WhileOpen(&dlg, [&] {
        dlg.ComboBox1->setCurrentText("id");
        dlg.ComboBox2->setCurrentIndex(dlg.ComboBox2->findData("="));
        dlg.RadioIdentico->setChecked(true);
        dlg.Word_Search->setText("abc");  // a word against a number: refused
        Focus(dlg.Word_Search);
        QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible()) << "a refused search chose the highlighted row";
        EXPECT_EQ(errors.texts.size(), 1u);

        dlg.ComboBox1->setCurrentText("nome");
        dlg.ComboBox2->setCurrentIndex(dlg.ComboBox2->findData("Contendo"));
        dlg.RadioMaiuscula->setChecked(true);
        dlg.Word_Search->setText("a");
        for (QWidget* w : {static_cast<QWidget*>(dlg.Word_Search), static_cast<QWidget*>(dlg.ComboBox1),
                           static_cast<QWidget*>(dlg.ComboBox2), static_cast<QWidget*>(dlg.RadioMaiuscula)}) {
            dlg.Query1->Close();  // each Enter searches again
            Focus(w);
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_TRUE(dlg.isVisible()) << w->objectName().toStdString();
            EXPECT_EQ(Ids(*dlg.Query1), (QStringList{"1", "2", "3", "5"})) << w->objectName().toStdString();
        }
        Focus(dlg.DBGrid1->View());
        dlg.Query1->Last();
        escolhido = dlg.Query1->FieldByName("id").AsString();
        QTest::keyClick(dlg.DBGrid1->View(), Qt::Key_Return);
    });
    const QVariant resultado = dlg.Open(kPessoas, 1, 1, 1, pgWordSearch);
    EXPECT_EQ(resultado.toString(), escolhido);
    EXPECT_EQ(errors.texts.size(), 1u);
}
