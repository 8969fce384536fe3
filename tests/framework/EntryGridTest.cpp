// The browse form and the data grid: rights and tool-bar states, the
// column-title sorts on the marker lines, footers, hidden and check columns,
// and the data-aware controls.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_Consult_Form5.h"
#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
class Lista : public TF_EntryGrid5 {
public:
    Lista()
    {
        auto* l = new QVBoxLayout(ClientArea());
        Grid = new TDBGrid(ClientArea(), "DBGrid1");
        l->addWidget(Grid);
        Grid->SetDataSet(MainTable);
        Grid->OnTitleClick = [this](TColumn& c) { CliqueTitulo(Grid, c); };
    }
};

class EntryGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS produto; CREATE TABLE produto (id integer PRIMARY KEY, "
                             "\"Nome \"\"X\"\"\" varchar(40), valor numeric(15,2), ativo integer);"
                             "DELETE FROM vorta.direito_usuario");
    }
    void Rights(int noInsert, int noUpdate, int noDelete) { SetRights(a.conn, noInsert, noUpdate, noDelete); }
    // One product, read by the statement with cached updates.
    void UmProduto(Query& q, const QString& sql)
    {
        testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1)");
        q.SQL = {sql};
        q.CachedUpdates = true;
        q.Open();
    }
    // Types into an edit as the user does, then moves on to another control.
    static void DigitaESai(TDBEdit* e, const char* texto, QWidget* depois)
    {
        Focus(e);
        e->selectAll();
        QTest::keyClicks(e, texto);
        Focus(depois);
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
};

QStringList Tail(const QStringList& sql, int n) { return sql.mid(sql.size() - n); }
}

TEST_F(EntryGridTest, ButtonsFollowRightsAndTheCurrentRow)
{
    struct Case {
        const char* name;
        int noInsert, noUpdate, noDelete;
        bool rows;
        bool novo, altera, exclui, print;
    } cases[] = {
        {"empty table", 0, 0, 0, false, true, false, false, false},
        {"rows, every right", 0, 0, 0, true, true, true, true, true},
        {"no delete right", 0, 0, 1, true, true, true, false, true},
        {"no insert right", 1, 0, 0, true, false, true, true, true},
        {"no update right still changes (read-only dialog)", 0, 1, 0, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdb::Exec(a.conn, c.rows ? "INSERT INTO produto VALUES (1, 'a', 1, 1) ON CONFLICT DO NOTHING" : "DELETE FROM produto");
        Rights(c.noInsert, c.noUpdate, c.noDelete);
        Lista f;
        f.MainTable->SQL = {"SELECT * FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
        f.show();
        EXPECT_EQ(f.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(f.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(f.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(f.B_Print->isEnabled(), c.print);
        EXPECT_EQ(f.Imprime1->isEnabled(), c.print);
        f.hide();
    }
}

TEST_F(EntryGridTest, FirstPostedRowEnablesTheRowButtonsAndHiddenButtonsKeepTheirState)
{
    Lista f;
    f.MainTable->SQL = {"SELECT * FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    f.UPD_MainTable->InsertSQL = {"INSERT INTO produto (id) VALUES (:ID)"};
    f.B_Print->SetVisible(false);
    f.B_Print->setEnabled(true);
    f.show();
    EXPECT_FALSE(f.B_Altera->isEnabled());
    EXPECT_TRUE(f.B_Print->isEnabled());  // hidden: untouched
    f.MainTable->Insert();
    f.MainTable->FieldByName("ID").SetValue(7);
    f.MainTable->Post();
    EXPECT_TRUE(f.B_Altera->isEnabled());
    EXPECT_TRUE(f.B_Exclui->isEnabled());
}

TEST_F(EntryGridTest, TitleClickSortsThroughTheMarkerLines)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1), (2, 'a', 9, 0), (3, 'c', 1, 1)");
    Lista f;
    f.MainTable->SQL = {"SELECT * FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    f.show();
    QHeaderView* header = f.Grid->View()->horizontalHeader();
    const int nome = f.Grid->ColumnIndex("Nome \"X\"");
    ASSERT_GE(nome, 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(nome) + 5, 5));
    EXPECT_EQ(Tail(f.MainTable->SQL, 2), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"Nome \"\"X\"\"\""}));
    EXPECT_EQ(f.MainTable->FieldByName("ID").AsInteger(), 2);
    f.CliqueTitulo(f.Grid, f.Grid->Columns()[f.Grid->ColumnIndex("valor")]);
    EXPECT_EQ(f.MainTable->SQL.count("/* Clausula ORDER BY */"), 1);
    EXPECT_EQ(f.MainTable->SQL.count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(f.MainTable->SQL.last(), "ORDER BY \"valor\"");
    EXPECT_EQ(f.MainTable->FieldByName("ID").AsInteger(), 3);

    // the direction turns at each click on the same column
    const TColumn& id = f.Grid->Columns()[f.Grid->ColumnIndex("id")];
    for (const char* expected : {"ORDER BY \"id\" ASC", "ORDER BY \"id\" DESC", "ORDER BY \"id\" ASC"}) {
        f.CliqueTituloCxGrid(f.Grid, id);
        EXPECT_EQ(f.MainTable->SQL.last(), expected);
    }
    EXPECT_EQ(f.MainTable->FieldByName("ID").AsInteger(), 1);
}

// The four title-click handlers on SQL with and without marker lines: the
// browse form adds the WHERE marker when the SQL has none, the edit dialog and
// the consult form when the ORDER BY marker was missing.
TEST_F(EntryGridTest, TitleSortsAddTheMarkerLinesEachHandlerItsWay)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1), (2, 'a', 9, 0), (3, 'c', 1, 1)");
    const QString sel = "SELECT id, valor FROM produto", W = "/* Clausula WHERE */", O = "/* Clausula ORDER BY */",
                  ordem = "ORDER BY \"valor\"";
    const struct {
        const char* name;
        QStringList sql, browse, detail;
    } cases[] = {
        {"no marker lines", {sel}, {sel, W, O, ordem}, {sel, W, O, ordem}},
        {"the WHERE marker only", {sel, W}, {sel, W, O, ordem}, {sel, W, W, O, ordem}},
        {"the ORDER BY marker only, an order of its own", {sel, O, "ORDER BY id DESC"}, {sel, W, O, ordem}, {sel, O, ordem}},
        {"both markers, an earlier sort", {sel, W, O, "ORDER BY id"}, {sel, W, O, ordem}, {sel, W, O, ordem}},
    };
    enum Handler { Browse, BrowseCx, Detail, Consult };
    for (const auto& c : cases) {
        for (Handler h : {Browse, BrowseCx, Detail, Consult}) {
            SCOPED_TRACE(std::string(c.name) + ", handler " + std::to_string(h));
            Lista browse;
            TF_DetailGrid5 detail;
            TF_Consult_Form5 consult;
            TFormBase* form = h == Detail ? static_cast<TFormBase*>(&detail) : h == Consult ? static_cast<TFormBase*>(&consult) : &browse;
            Query q;
            TDBGrid* grid = browse.Grid;
            if (h == Browse || h == BrowseCx) {
                browse.MainTable->SQL = c.sql;
                if (h == BrowseCx) grid->OnTitleClick = [&](TColumn& col) { browse.CliqueTituloCxGrid(grid, col); };
            } else {
                q.SQL = c.sql;
                q.Open();
                grid = new TDBGrid(form->ClientArea());
                (new QVBoxLayout(form->ClientArea()))->addWidget(grid);
                grid->SetDataSet(&q);
                grid->OnTitleClick = [&, h](TColumn& col) {
                    if (h == Detail) detail.CliqueTitulo(grid, col);
                    else consult.CliqueTitulo(grid, col);
                };
            }
            form->show();
            QHeaderView* header = grid->View()->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(grid->ColumnIndex("valor")) + 5, 5));
            ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
            QStringList expected = h == Detail || h == Consult ? c.detail : c.browse;
            if (h == BrowseCx) expected.last() += " ASC";
            EXPECT_EQ(grid->DataSet()->SQL, expected);
            EXPECT_EQ(grid->DataSet()->FieldByName("ID").AsInteger(), 3);
            form->hide();
        }
    }
}

TEST_F(EntryGridTest, OnlyAColumnOfTheQueryIsSortedAndItIsWrittenAsTheServerNamesIt)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1), (2, 'a', 9, 0)");
    Lista f;
    f.MainTable->SQL = {"SELECT id, valor FROM produto"};
    f.show();
    TColumn coluna;
    coluna.FieldName = "VALOR";  // as a column named in code may spell it
    f.CliqueTitulo(f.Grid, coluna);
    EXPECT_EQ(f.MainTable->SQL.last(), "ORDER BY \"valor\"");
    EXPECT_EQ(f.MainTable->FieldByName("ID").AsInteger(), 1);
    const QStringList before = f.MainTable->SQL;
    coluna.FieldName = "valor\" DESC, (SELECT 1) --";
    QHeaderView* header = f.Grid->View()->horizontalHeader();
    f.Grid->OnTitleClick = [&](TColumn&) { f.CliqueTitulo(f.Grid, coluna); };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "Esta lista não pode ser ordenada pela coluna \"valor\" DESC, (SELECT 1) --\": a coluna não faz "
                               "parte da consulta.");
    EXPECT_EQ(f.MainTable->SQL, before);
    EXPECT_TRUE(f.MainTable->Active());
}

TEST_F(EntryGridTest, GridFootersHiddenColumnsCheckColumnAndReadOnly)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 1234.5, 1), (2, 'a', 0.25, 0), (3, 'c', NULL, 1)");
    Query q;
    UpdateSql upd;
    upd.ModifySQL = {"UPDATE produto SET ativo = :ATIVO WHERE id = :OLD_ID"};
    q.SQL = {"SELECT id, valor, ativo FROM produto ORDER BY id"};
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("ID", "Código").Footer = TColumn::Rodape::Contagem;
    grid.Columns()[0].FooterFormat = "Total:,0";
    TColumn& valor = grid.AddColumn("VALOR", "Valor");
    valor.Footer = TColumn::Rodape::Soma;
    valor.FooterFormat = "#,0.00";
    valor.DisplayFormat = "#,0.00";
    TColumn& ativo = grid.AddColumn("ATIVO", "Ativo");
    ativo.CheckBox = true;
    grid.AddColumn("ID", "Oculta").Visible = false;
    grid.ColumnsChanged();
    grid.SetShowFooter(true);
    grid.show();

    EXPECT_EQ(grid.FooterText(0), "Total:3");
    EXPECT_EQ(grid.FooterText(1), "1.234,75");
    EXPECT_TRUE(grid.View()->isColumnHidden(3));
    QAbstractItemModel* m = grid.View()->model();
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "1.234,50");
    EXPECT_EQ(m->data(m->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // the check column writes its values; moving to another row posts the change into the cache
    EXPECT_TRUE(m->setData(m->index(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_EQ(q.FieldByName("ATIVO").AsInteger(), 1);
    grid.View()->setCurrentIndex(m->index(2, 0));
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_TRUE(q.UpdatesPending());

    grid.SetReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(q.State(), DataSetState::Browse);

    // a row being inserted shows and counts
    q.Append();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(grid.FooterText(0), "Total:4");
    q.Cancel();
    EXPECT_EQ(m->rowCount(), 3);
}

TEST_F(EntryGridTest, DataAwareControlsWriteTheirFieldWhenTheyLoseTheFocus)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1), (2, 'a', 9, 0)");
    Query q;
    q.SQL = {"SELECT id, \"Nome \"\"X\"\"\" AS nome, valor, ativo, current_date AS data FROM produto ORDER BY id"};
    q.CachedUpdates = true;
    q.Open();
    Query lookup;
    lookup.SQL = {"SELECT 0 AS codigo, 'Inativo' AS texto UNION ALL SELECT 1, 'Ativo' ORDER BY 1"};
    lookup.Open();
    QDialog form;
    auto* l = new QVBoxLayout(&form);
    auto* nome = new TDBEdit(&form, "E_Nome");
    auto* valor = new TDBNumEdit(&form, "E_Valor");
    auto* data = new TDBDateEdit(&form, "E_Data");
    auto* ativo = new TDBLookupComboBox(&form, "C_Ativo");
    for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(valor), static_cast<QWidget*>(data), static_cast<QWidget*>(ativo)})
        l->addWidget(w);
    nome->SetDataSource(&q, "NOME");
    valor->SetDataSource(&q, "VALOR");
    data->SetDataSource(&q, "DATA");
    ativo->SetDataSource(&q, "ATIVO");
    ativo->SetListSource(&lookup, "CODIGO", "TEXTO");
    form.show();
    EXPECT_EQ(nome->text(), "b");
    EXPECT_EQ(valor->text(), "5,00");
    EXPECT_EQ(ativo->currentText(), "Ativo");

    Focus(valor);
    valor->selectAll();
    QTest::keyClicks(valor, "1234,5");  // within the column's two decimals
    EXPECT_EQ(q.State(), DataSetState::Browse);  // nothing written while typing
    Focus(data);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 1234.5);
    EXPECT_EQ(valor->text(), "1.234,50");
    data->selectAll();
    QTest::keyClicks(data, "31022016");
    Focus(nome);
    ASSERT_EQ(errors.texts.size(), 1u);  // 31/02 is no date
    EXPECT_EQ(errors.texts[0], "'31/02/2016' não é uma data válida.");
    Focus(data);
    data->selectAll();
    QTest::keyClicks(data, "29022016");
    Focus(nome);
    EXPECT_EQ(q.FieldByName("DATA").AsDateTime(), QDateTime(QDate(2016, 2, 29), QTime(0, 0)));
    ativo->setCurrentIndex(0);
    emit ativo->activated(0);
    EXPECT_EQ(q.FieldByName("ATIVO").AsInteger(), 0);
    q.Post();
    q.Next();
    EXPECT_EQ(nome->text(), "a");
    EXPECT_EQ(ativo->currentText(), "Inativo");
    form.hide();
}

TEST_F(EntryGridTest, HabilitaControlesMakesEditsReadOnlyAndDisablesTheRest)
{
    QWidget panel;
    auto* group = new QGroupBox(&panel);
    auto* edit = new QLineEdit(group);
    auto* dbedit = new TDBEdit(group);
    auto* date = new TDBDateEdit(group);
    auto* button = new QPushButton(group);
    auto* grid = new TDBGrid(&panel);
    auto* grouped = new QTreeWidget(group);  // an item view is a grid too (the grouped grid is one)
    // spin boxes and date edits as a whole: their inner line edit alone would leave the arrows writing
    QAbstractSpinBox* spins[] = {new QSpinBox(group), new QDoubleSpinBox(group), new QDateEdit(&panel), new QDateTimeEdit(group)};
    HabilitaControles(&panel, false);
    for (QAbstractSpinBox* s : spins) EXPECT_FALSE(s->isEnabled()) << s->metaObject()->className();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(dbedit->isReadOnly());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(grouped->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(grouped->isEnabled());
    for (QAbstractSpinBox* s : spins) EXPECT_TRUE(s->isEnabled()) << s->metaObject()->className();
}

TEST_F(EntryGridTest, CopiaRegistrosCopiesEveryRowByPosition)
{
    Lista f;
    f.show();
    Query& origem = *f.Q_Criterio_Filtro2;
    origem.Append();
    origem.Fields(0).SetValue("E");
    origem.Fields(1).SetValue("NOME");
    origem.Fields(2).SetValue("IGUAL");
    origem.Post();
    origem.Append();
    origem.Fields(0).SetValue("OU");
    origem.Fields(3).SetValue("x");
    origem.Post();
    Query destino;
    destino.SQL = f.Q_Criterio_Filtro2->SQL;
    destino.CachedUpdates = true;
    UpdateSql upd;
    destino.UpdateObject = &upd;
    CopiaRegistros(destino, origem);
    ASSERT_EQ(destino.RecordCount(), 2);
    destino.First();
    EXPECT_EQ(destino.FieldByName("CAMPO").AsString().trimmed(), "NOME");
    destino.Next();
    EXPECT_EQ(destino.FieldByName("CONECTOR").AsString().trimmed(), "OU");
    EXPECT_EQ(destino.FieldByName("VALOR1").AsString().trimmed(), "x");
    f.close();
    EXPECT_FALSE(f.Q_Criterio_Filtro2->Active());
}

TEST_F(EntryGridTest, SimpleFormsCloseWithEscAndMoveOnWithEnter)
{
    testdb::Exec(a.conn, "INSERT INTO produto VALUES (1, 'b', 5, 1), (2, 'a', 9, 0)");
    TF_Consult_Form5 f;
    auto* l = new QVBoxLayout(f.ClientArea());
    auto* first = new QLineEdit(f.ClientArea());
    auto* second = new QLineEdit(f.ClientArea());
    auto* grid = new TDBGrid(f.ClientArea());
    l->addWidget(first);
    l->addWidget(second);
    l->addWidget(grid);
    Query q;
    q.SQL = {"SELECT id, \"Nome \"\"X\"\"\" FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    q.Open();
    grid->SetDataSet(&q);
    grid->OnTitleClick = [&](TColumn& c) { f.CliqueTitulo(grid, c); };
    EXPECT_FALSE(f.b_grafico->Visible());
    WhileOpen(&f, [&] {
        Focus(first);
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), second);
        f.CliqueTitulo(grid, grid->Columns()[1]);
        EXPECT_EQ(q.SQL.last(), "ORDER BY \"Nome \"\"X\"\"\"");
        EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
        QTest::keyClick(second, Qt::Key_Escape);
    });
    f.exec();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(EntryGridTest, NumericEditAcceptsThePointOnlyAsThousandsGrouping)
{
    Query q;
    UmProduto(q, "SELECT id, valor FROM produto ORDER BY id");
    QDialog form;
    auto* l = new QVBoxLayout(&form);
    auto* valor = new TDBNumEdit(&form, "E_Valor");
    auto* outro = new TDBEdit(&form, "E_Outro");
    l->addWidget(valor);
    l->addWidget(outro);
    valor->SetDataSource(&q, "VALOR");
    form.show();
    const struct { const char* typed; double stored; bool accepted; } cases[] = {
        {"0,65", 0.65, true},      {"1.234,56", 1234.56, true}, {"12.345.678", 12345678, true}, {"-1.000,5", -1000.5, true},
        {"1234,5", 1234.5, true},  {"0.65", 0, false},          {"1.5", 0, false},              {"12.34,5", 0, false},
        {"1.2345", 0, false},      {"1,2,3", 0, false},         {".5", 0, false},               {"abc", 0, false},
    };
    for (const auto& c : cases) {
        q.CancelUpdates();
        errors.texts.clear();
        const double antes = q.FieldByName("VALOR").AsFloat();
        DigitaESai(valor, c.typed, outro);
        if (c.accepted) {
            EXPECT_TRUE(errors.texts.empty()) << c.typed;
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), c.stored) << c.typed;
        } else {
            ASSERT_EQ(errors.texts.size(), 1u) << c.typed;
            EXPECT_EQ(errors.texts[0], QString("'%1' não é um valor numérico válido.").arg(c.typed).toStdString()) << c.typed;
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), antes) << c.typed;  // the old value stays
        }
        q.Cancel();
    }
    form.hide();
}

// A typed text that is no value of its field is refused naming the field as
// the form shows it (its label, whatever way the form lays it out), never by
// its column; a control without a label names no field.
TEST_F(EntryGridTest, TypedTextThatIsNoValueNamesTheCaptionOfItsField)
{
    Query q;
    UmProduto(q, "SELECT id, valor, ativo, current_date AS data FROM produto");
    QDialog form;
    auto* f = new QFormLayout(&form);
    auto* valor = new TDBNumEdit(&form, "E_Valor");
    auto* conta = new TDBEdit(&form, "E_Conta");       // a plain edit on a numeric column
    auto* ativo = new TDBEdit(&form, "E_Ativo");       // ... on an integer column
    auto* data = new TDBDateEdit(&form, "E_Data");
    auto* semRotulo = new TDBEdit(&form, "E_SemRotulo");
    auto* outro = new TDBEdit(&form, "E_Outro");
    f->addRow("Valor &Unitário", valor);             // a label made by the layout
    auto* linha = new QHBoxLayout();                  // a label beside a row of controls
    linha->addWidget(conta);
    linha->addWidget(new QPushButton("...", &form));
    f->addRow(new QLabel("Conta\nContábil:", &form), linha);
    auto* rotuloAtivo = new QLabel("Quantidade", &form);  // a label that names its buddy
    rotuloAtivo->setBuddy(ativo);
    f->addRow(rotuloAtivo, ativo);
    f->addRow("Data", data);
    f->addRow(semRotulo);
    f->addRow("Outro", outro);
    valor->SetDataSource(&q, "VALOR");
    conta->SetDataSource(&q, "VALOR");
    ativo->SetDataSource(&q, "ATIVO");
    data->SetDataSource(&q, "DATA");
    semRotulo->SetDataSource(&q, "VALOR");
    form.show();
    const struct {
        TDBEdit* edit;
        const char* typed;
        const char* message;  // "" when accepted
        const char* stored;
    } cases[] = {
        {valor, "abc", "'abc' não é um valor numérico válido para o campo Valor Unitário.", nullptr},
        {conta, "abc", "'abc' não é um valor numérico válido para o campo Conta Contábil.", nullptr},
        {conta, "1.234", "", "1234"},
        {ativo, "1,5", "'1,5' não é um valor inteiro válido para o campo Quantidade.", nullptr},
        {ativo, "x", "'x' não é um valor numérico válido para o campo Quantidade.", nullptr},
        {ativo, "7", "", "7"},
        {data, "31022016", "'31/02/2016' não é uma data válida para o campo Data.", nullptr},
        {semRotulo, "abc", "'abc' não é um valor numérico válido.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        q.CancelUpdates();
        errors.texts.clear();
        DigitaESai(c.edit, c.typed, outro);
        if (*c.message) {
            ASSERT_EQ(errors.texts.size(), 1u);
            EXPECT_EQ(errors.texts[0], c.message);
            EXPECT_EQ(q.State(), DataSetState::Browse);  // nothing written
        } else {
            EXPECT_TRUE(errors.texts.empty());
            EXPECT_EQ(c.edit->GetField()->AsString(), c.stored);
        }
        q.Cancel();
    }
    EXPECT_TRUE(msgs.shown.empty());
    form.hide();
}

TEST_F(EntryGridTest, TextThatIsNoNumberRaisesWhenReadAsOne)
{
    Query q;
    q.SQL = {"SELECT t FROM (VALUES (1, '12'), (2, '0,5'), (3, 'abc'), (4, ''), (5, '1.5')) v(n, t) ORDER BY n"};
    q.Open();
    const struct { const char* text; bool floatOk; double asFloat; bool intOk; int asInteger; } cases[] = {
        {"12", true, 12, true, 12}, {"0,5", true, 0.5, false, 0}, {"abc", false, 0, false, 0}, {"", true, 0, true, 0},
        {"1.5", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        const Field& f = q.FieldByName("T");
        if (c.floatOk) EXPECT_DOUBLE_EQ(f.AsFloat(), c.asFloat) << c.text;
        else EXPECT_THROW(f.AsFloat(), Exception) << c.text;
        if (c.intOk) EXPECT_EQ(f.AsInteger(), c.asInteger) << c.text;
        else EXPECT_THROW(f.AsInteger(), Exception) << c.text;
        q.Next();
    }
}
