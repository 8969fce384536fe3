// The edit dialog: saving and deleting inside one transaction, the read-only
// mode and its restore, the close question on every way of closing, Enter.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_DetailGrid5.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Mensagens.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
class TestDialog : public TF_DetailGrid5 {
public:
    TestDialog()
    {
        auto* l = new QVBoxLayout(ClientArea());
        E_Nome = new TDBEdit(ClientArea(), "E_Nome");
        E_Valor = new TDBNumEdit(ClientArea(), "E_Valor");
        M_Obs = new TDBMemo(ClientArea(), "M_Obs");
        C_Ativo = new TDBCheckBox("Ativo", ClientArea(), "C_Ativo");
        B_Extra = new QPushButton("Extra", ClientArea());
        B_Desenho = new QPushButton("Desenho", ClientArea());
        B_Desenho->setEnabled(false);  // disabled by the form's own design
        Grid = new TDBGrid(ClientArea(), "Grid");
        auto* rotuloValor = new QLabel("&Valor:", ClientArea());
        rotuloValor->setBuddy(E_Valor);
        l->addWidget(rotuloValor);
        for (QWidget* w : {static_cast<QWidget*>(E_Nome), static_cast<QWidget*>(E_Valor), static_cast<QWidget*>(M_Obs),
                           static_cast<QWidget*>(C_Ativo), static_cast<QWidget*>(B_Extra), static_cast<QWidget*>(B_Desenho),
                           static_cast<QWidget*>(Grid)})
            l->addWidget(w);
        FirstTabField = E_Nome;
        OnCommit = [this](int kind) { commits.push_back({kind, MainTable->GetDatabase().InTransaction()}); };
        E_Nome->Handlers.OnExit = [this](QWidget*) { ++exits; };
    }
    void Bind(Query* q)
    {
        E_Nome->SetDataSource(q, "NOME");
        E_Valor->SetDataSource(q, "VALOR");
        M_Obs->SetDataSource(q, "OBS");
        C_Ativo->SetDataSource(q, "ATIVO");
    }
    void FormShow() override
    {
        ++shows;
        TF_DetailGrid5::FormShow();
    }
    TDBEdit* E_Nome;
    TDBNumEdit* E_Valor;
    TDBMemo* M_Obs;
    TDBCheckBox* C_Ativo;
    QPushButton* B_Extra;
    QPushButton* B_Desenho;
    TDBGrid* Grid;
    std::vector<std::pair<int, bool>> commits;
    int shows = 0;
    int exits = 0;
};

class DetailGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS filho; DROP TABLE IF EXISTS cadastro;"
                             "CREATE TABLE cadastro (id integer PRIMARY KEY, nome varchar(40) NOT NULL, "
                             "valor numeric(15,2) CONSTRAINT ck_cadastro_valor CHECK (valor >= 0), obs text, ativo integer);"
                             "CREATE TABLE filho (id integer PRIMARY KEY, cadastro_id integer REFERENCES cadastro (id));"
                             "INSERT INTO cadastro VALUES (1, 'um', 10, NULL, 1), (2, 'dois', 20, NULL, 0);"
                             "DELETE FROM vorta.direito_usuario");
        q.SQL = {"SELECT id, nome, valor, obs, ativo FROM cadastro", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY id"};
        q.CachedUpdates = true;
        upd.ModifySQL = {"UPDATE cadastro SET nome = :NOME, valor = :VALOR, obs = :OBS, ativo = :ATIVO WHERE id = :OLD_ID"};
        upd.InsertSQL = {"INSERT INTO cadastro (id, nome, valor, obs, ativo) VALUES (:ID, :NOME, :VALOR, :OBS, :ATIVO)"};
        upd.DeleteSQL = {"DELETE FROM cadastro WHERE id = :OLD_ID"};
        q.UpdateObject = &upd;
        q.OnNewRecord = [](Query& t) { t.FieldByName("ID").SetValue(3); };
        q.Open();
        lista.SQL = {"SELECT id, nome FROM cadastro", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
        lista.Open();
        dlg.Bind(&q);
        dlg.Grid->SetDataSet(&lista);
    }
    void Rights(int noInsert, int noUpdate, int noDelete) { SetRights(a.conn, noInsert, noUpdate, noDelete); }
    QString Db(const QString& sql) { return testdb::Scalar(a.conn, sql); }
    static void Type(TDBEdit* e, const QString& text)
    {
        Focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    Query q;
    Query lista;
    UpdateSql upd;
    TestDialog dlg;
};
}

TEST_F(DetailGridTest, NewRowIsSavedInOneTransactionAndCommitHookRunsInsideIt)
{
    WhileOpen(&dlg, [&] {
        EXPECT_EQ(QApplication::focusWidget(), dlg.E_Nome);  // FirstTabField
        EXPECT_EQ(q.State(), DataSetState::Insert);
        Type(dlg.E_Nome, "tres");
        Type(dlg.E_Valor, "1.234,5");
        dlg.B_Grava->click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(Db("SELECT nome || '|' || valor FROM cadastro WHERE id = 3"), "tres|1234.50");
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_FALSE(q.UpdatesPending());
    ASSERT_EQ(dlg.commits.size(), 1u);
    EXPECT_EQ(dlg.commits[0], std::make_pair(0, true));
    EXPECT_FALSE(a.db->InTransaction());
    EXPECT_EQ(dlg.exits, 1);  // the leave handler of the focused edit ran once before the save
}

TEST_F(DetailGridTest, ConstraintErrorRollsBackWholeAndKeepsTheDialogInEditWithTheInput)
{
    // a second pending row proves that the whole save is rolled back, not only the failing statement
    q.Edit();
    q.FieldByName("NOME").SetValue("um alterado");
    q.Post();
    q.Last();
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "dois novo");
        Type(dlg.E_Valor, "-5");
        dlg.B_Grava->click();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_NE(errors.texts[0].find("ck_cadastro_valor"), std::string::npos);
        EXPECT_EQ(q.State(), DataSetState::Edit);
        EXPECT_EQ(dlg.E_Valor->text(), "-5,00");
        EXPECT_EQ(dlg.E_Nome->text(), "dois novo");
        EXPECT_EQ(Db("SELECT string_agg(nome, ',' ORDER BY id) FROM cadastro"), "um,dois");
        EXPECT_FALSE(a.db->InTransaction());
        Type(dlg.E_Valor, "5");
        dlg.B_Grava->click();
    });
    dlg.AlteraRegistro(&q);
    EXPECT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(Db("SELECT string_agg(nome || '=' || valor, ',' ORDER BY id) FROM cadastro"), "um alterado=10.00,dois novo=5.00");
    EXPECT_FALSE(q.UpdatesPending());
}

// The error of the edit's text is shown once, naming the field by its label:
// the error screen coming up over the dialog does not make the edit write (and
// fail) again behind it.
TEST_F(DetailGridTest, TextThatIsNoNumberIsShownOnceAndTheFocusStaysInItsEdit)
{
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "tres");
        Type(dlg.E_Valor, "abc");
        dlg.B_Grava->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(msgs.shown.empty());
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_EQ(errors.texts[0], "'abc' não é um valor numérico válido para o campo Valor.");
        EXPECT_EQ(QApplication::focusWidget(), dlg.E_Valor);
        EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");
        Type(dlg.E_Valor, "7");
        dlg.B_Grava->click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(Db("SELECT nome || '=' || valor FROM cadastro WHERE id = 3"), "tres=7.00");
}

TEST_F(DetailGridTest, NewRowWhoseSaveFailedIsSavedOnceOnTheNextTry)
{
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "tres");
        Type(dlg.E_Valor, "-5");
        dlg.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.E_Nome->text(), "tres");
        EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");
        Type(dlg.E_Valor, "5");
        dlg.B_Grava->click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(Db("SELECT string_agg(id || '=' || nome || '=' || valor, ',' ORDER BY id) FROM cadastro WHERE id > 2"), "3=tres=5.00");
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.State(), DataSetState::Browse);
}

TEST_F(DetailGridTest, DeleteAsksAndRunsInOneTransaction)
{
    struct Case {
        const char* name;
        bool pergunta;
        int retorno;
        int answer;
        bool deleted;
    } cases[] = {
        {"question answered No", true, 0, mrNo, false},
        {"no question, Retorno 0", false, 0, -1, false},
        {"no question, Retorno Yes", false, mrYes, -1, true},
        {"question answered Yes", true, 0, mrYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdb::Exec(a.conn, "DELETE FROM cadastro WHERE id = 2; INSERT INTO cadastro VALUES (2, 'dois', 20, NULL, 0)");
        q.Close();
        q.Open();
        q.Last();
        msgs.shown.clear();
        dlg.commits.clear();
        if (c.answer >= 0) msgs.Answer(c.answer);
        dlg.ExcluiRegistro(&q, c.pergunta, c.retorno);
        EXPECT_EQ(msgs.shown.size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(msgs.shown[0].text, "Deseja excluir registro?");
        }
        EXPECT_EQ(Db("SELECT count(*) FROM cadastro WHERE id = 2"), c.deleted ? "0" : "1");
        EXPECT_EQ(dlg.commits.size(), c.deleted ? 1u : 0u);
        if (c.deleted) {
            EXPECT_EQ(dlg.commits[0], std::make_pair(1, true));
        }
        EXPECT_FALSE(q.UpdatesPending());
    }
}

TEST_F(DetailGridTest, FailedDeleteRollsBackAndDropsEveryCachedUpdate)
{
    testdb::Exec(a.conn, "INSERT INTO filho VALUES (1, 2)");
    q.Edit();
    q.FieldByName("NOME").SetValue("pendente");
    q.Post();
    q.Last();
    EXPECT_THROW(dlg.ExcluiRegistro(&q, false, mrYes), EDatabaseError);
    EXPECT_FALSE(a.db->InTransaction());
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Db("SELECT string_agg(nome, ',' ORDER BY id) FROM cadastro"), "um,dois");
}

TEST_F(DetailGridTest, CloseQuestionOnEveryWayOfClosing)
{
    struct Way {
        const char* name;
        std::function<void(TestDialog&)> close;
    } ways[] = {
        {"Esc", [](TestDialog& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](TestDialog& d) { d.close(); }},
        {"B_Sair", [](TestDialog& d) { d.B_Sair->click(); }},
        {"Sair1", [](TestDialog& d) { d.Sair1->trigger(); }},
    };
    for (const Way& way : ways) {
        for (int answer : {mrCancel, mrNo, mrYes}) {
            SCOPED_TRACE(std::string(way.name) + " answer " + std::to_string(answer));
            testdb::Exec(a.conn, "UPDATE cadastro SET nome = 'um' WHERE id = 1");
            q.Close();
            q.Open();
            msgs.shown.clear();
            msgs.Answer(answer);
            if (answer == mrCancel) msgs.Answer(mrNo);  // the second try drops the change
            WhileOpen(&dlg, [&] {
                Type(dlg.E_Nome, "mudou");
                way.close(dlg);
                if (answer == mrCancel) {
                    EXPECT_TRUE(dlg.isVisible());
                    EXPECT_EQ(dlg.E_Nome->text(), "mudou");
                    EXPECT_EQ(q.FieldByName("NOME").AsString(), "mudou");
                    way.close(dlg);
                }
            });
            dlg.AlteraRegistro(&q);
            ASSERT_EQ(msgs.shown.size(), answer == mrCancel ? 2u : 1u);
            EXPECT_EQ(msgs.shown[0].text, "Dados alterados. Deseja gravar o registro?");
            EXPECT_EQ(msgs.shown[0].botoes, mbYes | mbNo | mbCancel);
            EXPECT_EQ(q.State(), DataSetState::Browse);
            EXPECT_EQ(q.FieldByName("NOME").AsString(), answer == mrYes ? "mudou" : "um");
            EXPECT_EQ(Db("SELECT nome FROM cadastro WHERE id = 1"), answer == mrYes ? "mudou" : "um");
        }
    }
}

TEST_F(DetailGridTest, ClosingWithoutChangeAsksNothing)
{
    WhileOpen(&dlg, [&] { dlg.B_Sair->click(); });
    dlg.AlteraRegistro(&q);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(q.State(), DataSetState::Browse);
}

TEST_F(DetailGridTest, ReadOnlyModeLocksEveryWritingControlAndRestoresThemAtTheNextOpen)
{
    Rights(0, 1, 0);
    auto lockedCheck = [&] {
        for (QWidget* w : {static_cast<QWidget*>(dlg.B_Novo), static_cast<QWidget*>(dlg.B_Grava),
                           static_cast<QWidget*>(dlg.B_Extra), static_cast<QWidget*>(dlg.C_Ativo)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QAction* act : {static_cast<QAction*>(dlg.Novo1), static_cast<QAction*>(dlg.Grava1),
                             static_cast<QAction*>(dlg.Adiciona1), static_cast<QAction*>(dlg.Exclui1)})
            EXPECT_FALSE(act->isEnabled()) << act->objectName().toStdString();
        EXPECT_TRUE(dlg.B_Sair->isEnabled());
        EXPECT_TRUE(dlg.Sair1->isEnabled());
        EXPECT_TRUE(dlg.Grid->ReadOnly());
    };
    for (int use = 0; use < 2; ++use) {
        WhileOpen(&dlg, [&] {
            lockedCheck();
            Type(dlg.E_Nome, "digitado");
            dlg.B_Grava->click();  // disabled: ignored
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        dlg.AlteraRegistro(&q);
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "um");
        EXPECT_EQ(Db("SELECT nome FROM cadastro WHERE id = 1"), "um");
    }
    EXPECT_EQ(dlg.shows, 2);

    // the locks stay while hidden; a new row gets every control back as designed
    EXPECT_FALSE(dlg.B_Extra->isEnabled());
    Rights(0, 0, 0);
    msgs.Answer(mrNo);  // the new row's key counts as typed data
    WhileOpen(&dlg, [&] {
        EXPECT_TRUE(dlg.B_Novo->isEnabled());
        EXPECT_TRUE(dlg.B_Grava->isEnabled());
        EXPECT_TRUE(dlg.B_Extra->isEnabled());
        EXPECT_TRUE(dlg.C_Ativo->isEnabled());
        EXPECT_FALSE(dlg.B_Desenho->isEnabled());
        EXPECT_TRUE(dlg.Novo1->isEnabled());
        EXPECT_TRUE(dlg.Adiciona1->isEnabled());
        EXPECT_FALSE(dlg.Grid->ReadOnly());
        dlg.B_Sair->click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_EQ(dlg.shows, 3);
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(DetailGridTest, InsertAndDeleteRightsAreRespected)
{
    Rights(1, 0, 1);
    EXPECT_THROW(dlg.NovoRegistro(&q), EAbort);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Usuário sem permissão para incluir registros.");
    EXPECT_EQ(q.State(), DataSetState::Browse);

    WhileOpen(&dlg, [&] {
        EXPECT_FALSE(dlg.B_Novo->isEnabled());
        EXPECT_FALSE(dlg.Novo1->isEnabled());
        EXPECT_TRUE(dlg.B_Grava->isEnabled());
        dlg.B_Sair->click();
    });
    dlg.AlteraRegistro(&q);

    msgs.shown.clear();
    EXPECT_THROW(dlg.ExcluiRegistro(&q, true, 0), EAbort);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Usuário sem permissão para excluir registros.");
    EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");

    Rights(0, 0, 0);
    WhileOpen(&dlg, [&] {
        EXPECT_TRUE(dlg.B_Novo->isEnabled());
        EXPECT_TRUE(dlg.Novo1->isEnabled());
        dlg.B_Sair->click();
    });
    dlg.AlteraRegistro(&q);
}

TEST_F(DetailGridTest, UserWithoutUpdateRightIsAskedBeforeLosingANewRow)
{
    Rights(0, 1, 0);
    msgs.Answer(mrNo);
    WhileOpen(&dlg, [&] {
        EXPECT_TRUE(dlg.B_Grava->isEnabled());
        Type(dlg.E_Nome, "novo");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    dlg.NovoRegistro(&q);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(DetailGridTest, UserWithoutUpdateRightIsAskedBeforeLosingANewRowWhoseSaveFailed)
{
    // the failed save leaves the new row in the cache and in edit state: it is still the user's typed row
    Rights(0, 1, 0);
    msgs.Answer(mrNo);
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "novo");
        Type(dlg.E_Valor, "-5");
        dlg.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.E_Nome->text(), "novo");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    dlg.NovoRegistro(&q);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_FALSE(q.UpdatesPending());  // No dropped the row: nothing left for the caller's next save
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");
}

TEST_F(DetailGridTest, NewButtonSavesAndStartsAnotherRow)
{
    int nextId = 3;
    q.OnNewRecord = [&](Query& t) { t.FieldByName("ID").SetValue(nextId++); };
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "tres");
        dlg.B_Novo->click();
        EXPECT_EQ(q.State(), DataSetState::Insert);
        EXPECT_EQ(dlg.shows, 2);  // the show handler prepares the new row again
        EXPECT_EQ(dlg.E_Nome->text(), "");
        Type(dlg.E_Nome, "quatro");
        dlg.B_Grava->click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_EQ(Db("SELECT string_agg(nome, ',' ORDER BY id) FROM cadastro WHERE id > 2"), "tres,quatro");
}

TEST_F(DetailGridTest, EnterMovesOnAndWrapsTheGridColumns)
{
    WhileOpen(&dlg, [&] {
        Focus(dlg.E_Nome);
        QTest::keyClick(dlg.E_Nome, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.E_Valor);

        Focus(dlg.M_Obs);
        QTest::keyClicks(dlg.M_Obs, "a");
        QTest::keyClick(dlg.M_Obs, Qt::Key_Return);
        QTest::keyClicks(dlg.M_Obs, "b");
        EXPECT_EQ(QApplication::focusWidget(), dlg.M_Obs);
        EXPECT_EQ(dlg.M_Obs->toPlainText(), "a\nb");

        QTableView* view = dlg.Grid->View();
        Focus(view);
        dlg.Grid->SetSelectedIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.Grid->SelectedIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.Grid->SelectedIndex(), 0);  // from the last column back to the first
        EXPECT_EQ(QApplication::focusWidget(), view);
        msgs.Answer(mrNo);
        dlg.B_Sair->click();
    });
    dlg.AlteraRegistro(&q);
}

TEST_F(DetailGridTest, ConsultShowsTheRowWithSavingSwitchedOff)
{
    dlg.B_Novo->setEnabled(true);
    WhileOpen(&dlg, [&] {
        EXPECT_FALSE(dlg.B_Grava->isEnabled());
        EXPECT_FALSE(dlg.B_Novo->isEnabled());
        EXPECT_FALSE(dlg.Grava1->isEnabled());
        EXPECT_FALSE(dlg.Novo1->isEnabled());
        dlg.B_Sair->click();
    });
    dlg.ConsultaRegistro(&q);
    EXPECT_TRUE(dlg.B_Grava->isEnabled());
    EXPECT_TRUE(dlg.B_Novo->isEnabled());
}

TEST_F(DetailGridTest, ConsultGivesTheRowBackInBrowseState)
{
    // a field typed over and back leaves the row in edit without a change: nothing is asked on leaving
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Nome, "outro");
        Focus(dlg.E_Valor);
        Type(dlg.E_Nome, "um");
        Focus(dlg.E_Valor);
        EXPECT_EQ(q.State(), DataSetState::Edit);
        dlg.B_Sair->click();
    });
    dlg.ConsultaRegistro(&q);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(DetailGridTest, YesToTheCloseQuestionWithAFailingSaveKeepsTheDialogOpen)
{
    msgs.Answer(mrYes);
    msgs.Answer(mrNo);
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Valor, "-1");
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_NE(errors.texts[0].find("ck_cadastro_valor"), std::string::npos);
        EXPECT_EQ(q.State(), DataSetState::Edit);
        EXPECT_EQ(dlg.E_Valor->text(), "-1,00");
        dlg.close();  // No: the change is dropped
    });
    dlg.AlteraRegistro(&q);
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 10);
    EXPECT_EQ(Db("SELECT valor FROM cadastro WHERE id = 1"), "10.00");
}

TEST_F(DetailGridTest, F3InAnEditorClicksItsSearchButton)
{
    int searches = 0;
    QPushButton search("...", dlg.ClientArea());
    QObject::connect(&search, &QPushButton::clicked, [&] { ++searches; });
    dlg.E_Nome->SearchButton = &search;
    msgs.Answer(mrNo);
    WhileOpen(&dlg, [&] {
        Focus(dlg.E_Nome);
        QTest::keyClick(dlg.E_Nome, Qt::Key_F3);
        EXPECT_EQ(searches, 1);
        search.setEnabled(false);
        QTest::keyClick(dlg.E_Nome, Qt::Key_F3);
        EXPECT_EQ(searches, 1);
        dlg.B_Sair->click();
    });
    dlg.AlteraRegistro(&q);
    dlg.E_Nome->SearchButton = nullptr;
}

// Text typed in an edit stays when, before the edit is left, a lookup (a
// window of its own) writes another field of the row: both are saved.
TEST_F(DetailGridTest, TypedTextStaysWhenALookupWritesAnotherFieldOfTheRow)
{
    QDialog pesquisa;
    QString mostradoDepois;
    QObject::connect(dlg.B_Extra, &QPushButton::clicked, [&] {
        // the lookup's window takes over: the edit loses the focus without being left
        pesquisa.show();
        QApplication::setActiveWindow(&pesquisa);
        QApplication::processEvents();
        pesquisa.hide();
        q.FieldByName("NOME").SetValue("escolhido");
        mostradoDepois = dlg.E_Valor->text();
        QApplication::setActiveWindow(&dlg);
    });
    WhileOpen(&dlg, [&] {
        Type(dlg.E_Valor, "3,75");
        dlg.B_Extra->click();
        dlg.B_Grava->click();
    });
    dlg.AlteraRegistro(&q);
    EXPECT_EQ(mostradoDepois, "3,75");
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(Db("SELECT nome || '|' || valor FROM cadastro WHERE id = 1"), "escolhido|3.75");
}

// Typed text never written (the row cancelled) goes with the row; text the
// column cannot take stops the lookup with the field's message and stays.
TEST_F(DetailGridTest, TypedTextGoesWithACancelledRowAndARefusedTextStopsTheLookup)
{
    q.Edit();
    Focus(dlg.E_Valor);
    dlg.E_Valor->selectAll();
    QTest::keyClicks(dlg.E_Valor, "abc");
    QApplication::setActiveWindow(nullptr);  // another window: the edit is not left
    EXPECT_THROW(q.FieldByName("NOME").SetValue("outro"), std::exception);
    EXPECT_EQ(dlg.E_Valor->text(), "abc");
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "um");
    q.Cancel();
    EXPECT_EQ(dlg.E_Valor->text(), "10,00");
    q.Edit();
    q.FieldByName("NOME").SetValue("outro");  // nothing pending any more
    EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 10);
    q.Cancel();
}

// A new row left as the new-record and show steps prepared it is no change:
// leaving asks nothing and stores nothing; a value typed is asked for.
TEST_F(DetailGridTest, NewRowLeftAsPreparedAsksNothing)
{
    q.AfterInsert = [](Query& t) { t.FieldByName("ATIVO").SetValue(1); };
    for (const bool digita : {false, true}) {
        SCOPED_TRACE(digita ? "typed" : "untouched");
        msgs.shown.clear();
        msgs.Answer(mrNo);
        WhileOpen(&dlg, [&] {
            if (digita) Type(dlg.E_Nome, "novo");
            dlg.B_Sair->click();
        });
        dlg.NovoRegistro(&q);
        EXPECT_EQ(msgs.shown.size(), digita ? 1u : 0u);
        EXPECT_FALSE(q.UpdatesPending());
        EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");
    }
}

// Escape while a drop-down list is open closes the list only: the dialog
// stays open, asks nothing and its row keeps its value.
TEST_F(DetailGridTest, EscapeInAnOpenListClosesOnlyTheList)
{
    Query ativos;
    ativos.SQL = {"SELECT 0 AS codigo, 'Inativo' AS nome UNION ALL SELECT 1, 'Ativo' ORDER BY 1"};
    ativos.Open();
    TDBLookupComboBox combo(dlg.ClientArea(), "combo");
    dlg.ClientArea()->layout()->addWidget(&combo);
    combo.SetListSource(&ativos, "CODIGO", "NOME");
    combo.SetDataSource(&q, "ATIVO");
    bool listaAberta = false, listaFechada = false, aberto = false;
    WhileOpen(&dlg, [&] {
        Focus(&combo);
        combo.showPopup();
        QApplication::processEvents();
        listaAberta = combo.view()->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        listaFechada = !combo.view()->isVisible();
        aberto = dlg.isVisible();
        dlg.B_Sair->click();
    });
    dlg.AlteraRegistro(&q);
    EXPECT_TRUE(listaAberta);
    EXPECT_TRUE(listaFechada);
    EXPECT_TRUE(aberto) << "Escape closed the dialog";
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(Db("SELECT ativo FROM cadastro WHERE id = 1"), "1");
}

// A refused save (the row's check or the database) leaves the caller's grid
// with the rows and totals that are stored; the dialog keeps what was typed.
TEST_F(DetailGridTest, ARefusedSaveLeavesTheCallersGridAsStored)
{
    TDBGrid chamador(nullptr, "chamador");
    chamador.AddColumn("NOME", "Nome");
    TColumn& valor = chamador.AddColumn("VALOR", "Valor");
    valor.Footer = TColumn::Rodape::Soma;
    chamador.SetDataSet(&q);
    const int coluna = chamador.ColumnIndex("VALOR");
    q.BeforePost = [](Query& t) {
        if (t.FieldByName("NOME").AsString() == "recusado") {
            MessageDlg("Nome recusado.", TipoMensagem::Informacao, mbOK);
            Abort();
        }
    };
    const struct {
        const char* nome;
        const char* valor;
        size_t erros;  // the database's refusal goes to the error screen
    } casos[] = {{"recusado", "5", 0}, {"negativo", "-5", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        errors.texts.clear();
        if (c.erros == 0) msgs.Answer(mrOk);  // the check's own box
        msgs.Answer(mrNo);                     // then the close question: drop the row
        int linhas = -1;
        QString rodape, nomeNaGrade, digitado;
        WhileOpen(&dlg, [&] {
            Type(dlg.E_Nome, c.nome);
            Type(dlg.E_Valor, c.valor);
            dlg.B_Grava->click();
            QApplication::processEvents();
            linhas = chamador.View()->model()->rowCount();
            rodape = chamador.FooterText(coluna);
            nomeNaGrade = chamador.View()->model()->index(0, 0).data().toString();
            digitado = dlg.E_Nome->text();
            dlg.B_Sair->click();
        });
        dlg.NovoRegistro(&q);
        EXPECT_EQ(errors.texts.size(), c.erros);
        EXPECT_EQ(digitado, c.nome) << "the dialog keeps the input";
        EXPECT_EQ(linhas, 2);
        EXPECT_EQ(rodape, "30,00");
        EXPECT_EQ(nomeNaGrade, "um");
        EXPECT_EQ(chamador.View()->model()->rowCount(), 2);
        EXPECT_EQ(Db("SELECT count(*) FROM cadastro"), "2");
    }
}

// The save posts the row being typed in an editable grid of the dialog first
// (its own query, written on its own); a refusal of that row stops the save.
TEST_F(DetailGridTest, SavePostsTheRowTypedInAGridOfTheDialog)
{
    Query filhos;
    UpdateSql escreve;
    filhos.SQL = {"SELECT id, cadastro_id FROM filho"};
    filhos.CachedUpdates = true;
    escreve.InsertSQL = {"INSERT INTO filho (id, cadastro_id) VALUES (:ID, :CADASTRO_ID)"};
    filhos.UpdateObject = &escreve;
    filhos.BeforePost = [](Query& t) {
        if (t.FieldByName("CADASTRO_ID").IsNull()) {
            MessageDlg("Informe o cadastro.", TipoMensagem::Erro, mbOK);
            Abort();
        }
    };
    filhos.AfterPost = [](Query& t) {
        Transacao tr(t.GetDatabase());
        t.ApplyUpdates();
        tr.Commit();
        t.CommitUpdates();
    };
    filhos.Open();
    TDBGrid grade(dlg.ClientArea(), "grade");
    grade.SetDataSet(&filhos);
    for (const bool completa : {false, true}) {
        SCOPED_TRACE(completa ? "complete" : "without its key");
        msgs.shown.clear();
        if (!completa) {
            msgs.Answer(mrOk);  // the grid row's refusal
            msgs.Answer(mrNo);  // then the close question: drop both rows
        }
        bool fechou = false;
        WhileOpen(&dlg, [&] {
            Type(dlg.E_Nome, "com filho");
            filhos.Append();
            QAbstractItemModel* m = grade.View()->model();
            m->setData(m->index(m->rowCount() - 1, 0), "7", Qt::EditRole);
            if (completa) m->setData(m->index(m->rowCount() - 1, 1), "1", Qt::EditRole);
            dlg.B_Grava->click();
            fechou = !dlg.isVisible();
            if (!fechou) dlg.B_Sair->click();
        }, false);
        dlg.AlteraRegistro(&q);
        EXPECT_EQ(fechou, completa);
        EXPECT_EQ(Db("SELECT coalesce(string_agg(id || '/' || cadastro_id, ','), '-') FROM filho"), completa ? "7/1" : "-");
        EXPECT_EQ(Db("SELECT nome FROM cadastro WHERE id = 1"), completa ? "com filho" : "um");
        if (!completa) {
            ASSERT_FALSE(msgs.shown.empty());
            EXPECT_EQ(msgs.shown[0].text, "Informe o cadastro.");
        }
    }
}
