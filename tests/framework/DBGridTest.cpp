// The data grid on long results and in real windows: rows read as the grid
// scrolls, footers over rows not read yet, a move of the current row repainting
// only its rows, columns sized to captions and content, never a raw field name.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "core/ExactDecimal.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/LarguraColunas.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
class DBGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "CREATE TEMP TABLE nota (id integer PRIMARY KEY, valor_operacao numeric(15,2), "
                             "descricao_longa_do_item varchar(200), ativo integer)");
        testdb::Exec(a.conn, "INSERT INTO nota SELECT g, g + 0.01, 'Item de descrição bem comprida número ' || g, g % 2 "
                             "FROM generate_series(1, 1000) g");
    }
    void Open(Query& q, bool onDemand = true)
    {
        q.SQL = {"SELECT id, valor_operacao, descricao_longa_do_item, ativo FROM nota ORDER BY id"};
        q.CachedUpdates = true;
        upd.ModifySQL = {"UPDATE nota SET ativo = :ATIVO WHERE id = :OLD_ID"};
        q.UpdateObject = &upd;
        q.FetchOnDemand = onDemand;
        q.FetchSize = 50;
        q.Open();
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    UpdateSql upd;
};
}

TEST(DBGridCaption, ColumnsWithoutDefinitionNeverShowRawNames)
{
    const struct { const char* field; const char* caption; } cases[] = {
        {"VALOR_OPERACAO", "Valor Operação"},
        {"valor_operacao", "Valor Operação"},
        {"id_pc_outras_contribuicoes", "Id Pc Outras Contribuições"},
        {"CODIGO_EMPRESA", "Código Empresa"},
        {"aliquota_cofins", "Alíquota COFINS"},
        {"cst_pis", "CST PIS"},
        {"data_de_emissao", "Data de Emissão"},
        {"Razão Social", "Razão Social"},  // an alias the SQL gave: as it is
        {"Entidade", "Entidade"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionFromFieldName(QString::fromUtf8(c.field)), QString::fromUtf8(c.caption)) << c.field;
}

TEST_F(DBGridTest, RowsAreReadAsTheGridScrollsAndFootersCountThemAll)
{
    Query q;
    Open(q);
    TDBGrid grid;
    grid.resize(900, 400);
    grid.SetDataSet(&q);
    grid.AddColumn("ID", "Código").Footer = TColumn::Rodape::Contagem;
    TColumn& valor = grid.AddColumn("VALOR_OPERACAO", "Valor");
    valor.Footer = TColumn::Rodape::Soma;
    valor.DisplayFormat = "#,0.00";
    grid.AddColumn("ATIVO", "Ativo").CheckBox = true;
    grid.ColumnsChanged();
    grid.SetShowFooter(true);
    grid.show();
    QApplication::processEvents();

    QAbstractItemModel* m = grid.View()->model();
    EXPECT_LT(m->rowCount(), 1000) << "only the first batches are read";
    EXPECT_FALSE(q.AllFetched());
    // the footers are the whole result's: 1000 rows, sum of g + 0.01
    EXPECT_EQ(grid.FooterText(0), "1000");
    EXPECT_EQ(grid.FooterText(1), "500.510,00");

    // a change not yet saved counts at once
    ASSERT_TRUE(m->setData(m->index(0, 2), Qt::Checked, Qt::CheckStateRole));
    q.Post();
    q.Append();
    q.FieldByName("id").SetValue(5000);
    q.FieldByName("valor_operacao").SetValue("0,99");
    EXPECT_EQ(grid.FooterText(0), "1001");
    EXPECT_EQ(grid.FooterText(1), "500.510,99");
    q.Cancel();

    // scrolling to the end reads the rest
    for (int i = 0; i < 100 && !q.AllFetched(); ++i) {
        grid.View()->scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_TRUE(q.AllFetched());
    EXPECT_EQ(m->rowCount(), 1000);
    EXPECT_EQ(m->data(m->index(999, 1)).toString(), "1.000,01");
    EXPECT_EQ(grid.FooterText(1), "500.510,00") << "summed on the client once every row is read";
    EXPECT_TRUE(errors.texts.empty());
}

TEST_F(DBGridTest, AMoveOfTheCurrentRowRepaintsOnlyItsRows)
{
    Query q;
    Open(q, false);
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.show();
    QApplication::processEvents();
    QAbstractItemModel* m = grid.View()->model();
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);

    for (int i = 0; i < 10; ++i) q.Next();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid.View()->currentIndex().row(), 10) << "the grid follows the query";

    q.Edit();
    q.FieldByName("ativo").SetValue(7);
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant>& args : changed) {
        EXPECT_EQ(args[0].toModelIndex().row(), 10);
        EXPECT_EQ(args[1].toModelIndex().row(), 10) << "one row, not the whole grid";
    }
    q.Cancel();
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(DBGridTest, ColumnsFitTheirCaptionsAndContent)
{
    Query q;
    Open(q, false);
    TDBGrid grid;
    grid.resize(1200, 400);
    grid.SetDataSet(&q);
    grid.show();
    QApplication::processEvents();
    QHeaderView* header = grid.View()->horizontalHeader();
    QAbstractItemModel* m = grid.View()->model();
    // no definitions: captions from the field names, never the names themselves
    ASSERT_EQ(m->columnCount(), 4);
    for (int i = 0; i < m->columnCount(); ++i) {
        const QString caption = m->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(caption.contains('_')) << caption.toStdString();
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << "caption clipped: " << caption.toStdString();
    }
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Valor Operação");
    // the long text shows whole (up to a limit), the short number needs little room
    const int texto = grid.View()->fontMetrics().horizontalAdvance(m->data(m->index(0, 2)).toString());
    EXPECT_GE(header->sectionSize(2), std::min(texto, 320));
    EXPECT_LT(header->sectionSize(0), header->sectionSize(2));

    // a defined width grows to show its caption whole
    grid.AddColumn("ATIVO", "Situação do cadastro do item", 20);
    grid.ColumnsChanged();
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
}

TEST(ColumnWidths, RoomLeftGoesFirstToTheColumnsTheLimitCutThenToTheWidestText)
{
    using LarguraColunas::Coluna;
    const struct {
        const char* caso;
        QList<Coluna> colunas;  // natural, whole, text, narrowest (0: none)
        int disponivel;
        QList<int> esperadas;
    } casos[] = {
        {"no room left: each as it asks, the grid scrolls", {{80, 80, false}, {320, 600, true}}, 300, {80, 320}},
        {"room left: the cut text whole, the rest to the widest text",
         {{80, 80, false}, {320, 400, true}, {100, 100, true}}, 700, {80, 400 + 120, 100}},
        {"room left but not for the whole cut text", {{80, 80, false}, {320, 600, true}}, 500, {80, 420}},
        {"two cut columns, the first first", {{320, 400, true}, {320, 330, true}}, 700, {380, 320}},
        {"two cut columns whole, the rest to the widest", {{320, 400, true}, {320, 330, true}}, 750, {420, 330}},
        {"no text column: the last takes the rest", {{50, 50, false}, {60, 60, false}}, 200, {50, 150}},
        {"the widest text, not the last", {{200, 200, true}, {80, 80, false}, {90, 90, true}}, 400, {230, 80, 90}},
        // a panel's few columns fit it: the description gives the room, the numbers stay whole
        {"no room, the text narrowed fits", {{80, 80, false}, {320, 600, true, 100}}, 300, {80, 220}},
        {"no room even narrowed: each as it asks, the grid scrolls", {{80, 80, false}, {320, 600, true, 100}}, 150, {80, 320}},
        {"the text with the most to give gives first", {{200, 200, true, 60}, {80, 80, false}, {150, 150, true, 60}}, 380,
         {150, 80, 150}},
        {"both give when one cannot alone, the one with more first", {{200, 200, true, 150}, {80, 80, false}, {150, 150, true, 60}},
         330, {190, 80, 60}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LarguraColunas::Distribui(c.colunas, c.disponivel), c.esperadas) << c.caso;
}

TEST_F(DBGridTest, TheFooterSitsInsideTheGridOneLineHighAndItsTotalsShowWhole)
{
    Query q;
    Open(q);
    TDBGrid grid;
    grid.resize(500, 300);
    TColumn& valor = grid.AddColumn("VALOR_OPERACAO", "Valor");
    valor.Footer = TColumn::Rodape::Soma;
    valor.DisplayFormat = "#,0.00";
    grid.AddColumn("DESCRICAO_LONGA_DO_ITEM", "Descrição");
    grid.SetDataSet(&q);
    grid.SetShowFooter(true);
    grid.show();
    QApplication::processEvents();

    auto* rodape = grid.findChild<QHeaderView*>("Footer");
    ASSERT_TRUE(rodape);
    QTableView* v = grid.View();
    EXPECT_EQ(rodape->parentWidget(), v) << "inside the grid's frame";
    EXPECT_TRUE(v->rect().contains(rodape->geometry()));
    EXPECT_GE(rodape->y(), v->viewport()->geometry().bottom()) << "below the rows, not over them";
    const int linha = QFontMetrics(rodape->font()).height();
    EXPECT_LE(rodape->height(), 2 * linha);
    EXPECT_GT(rodape->height(), linha / 2);
    const QString total = rodape->model()->headerData(0, Qt::Horizontal).toString();
    EXPECT_EQ(total, "500.510,00");
    EXPECT_GE(rodape->sectionSize(0), QFontMetrics(rodape->font()).horizontalAdvance(total) + 8) << "the total whole";
    EXPECT_EQ(rodape->sectionSize(0), v->columnWidth(0));
}

TEST_F(DBGridTest, ColumnsFitTheFormatsTheQuerySetsAsItOpens)
{
    Query q;
    q.SQL = {"SELECT id, valor_operacao * 1000000 AS valor FROM nota ORDER BY id DESC"};
    q.AfterOpen = [](Query& aberta) { aberta.FieldByName("VALOR").DisplayFormat = "#,0.00"; };
    TDBGrid grid;
    grid.resize(800, 300);
    grid.SetDataSet(&q);
    grid.show();
    q.Open();  // no event runs in between: the grid fits as the query settles
    QAbstractItemModel* m = grid.View()->model();
    const QString texto = m->data(m->index(0, 1)).toString();
    EXPECT_EQ(texto, "1.000.010.000,00");
    EXPECT_GE(grid.View()->columnWidth(1), grid.View()->fontMetrics().horizontalAdvance(texto) + 6);
}

TEST_F(DBGridTest, TheRoomLeftGoesToTheWidestTextAndAColumnTheUserSizedKeepsItsWidth)
{
    Query q;
    Open(q, false);
    TDBGrid grid;
    grid.resize(1200, 300);
    grid.AddColumn("ID", "Código");
    grid.AddColumn("DESCRICAO_LONGA_DO_ITEM", "Descrição");
    grid.AddColumn("VALOR_OPERACAO", "Valor");
    grid.SetDataSet(&q);
    grid.show();
    QApplication::processEvents();
    QTableView* v = grid.View();
    QHeaderView* h = v->horizontalHeader();
    EXPECT_EQ(h->length(), v->viewport()->width()) << "no empty part of the grid";
    EXPECT_GT(v->columnWidth(1), v->columnWidth(0) + v->columnWidth(2));
    const int valor = v->columnWidth(2);

    h->resizeSection(0, 150);  // as the user drags it
    grid.resize(1300, 300);
    QApplication::processEvents();
    EXPECT_EQ(v->columnWidth(0), 150);
    EXPECT_EQ(v->columnWidth(2), valor);
}

// A number column without a display format shows the decimals its column
// carries, whatever the values: money with its two even when whole (an
// amount of 4000 never reads as a code), a numeric(p,s) its s, a computed
// amount of no declared scale two; codes (whole-number columns, numeric of
// scale 0) their digits. The label of a field (DisplayText) reads the same.
TEST_F(DBGridTest, NumberColumnsWithoutAFormatShowTheDecimalsOfTheirColumn)
{
    const struct {
        const char* expressao;  // over the rows (4000, 0), (1234.5, 0.25)
        const char* inteiro;
        const char* fracao;
    } cases[] = {
        {"CAST(a AS numeric(15,2))", "4.000,00", "1.234,50"},
        {"CAST(b AS numeric(15,2))", "0,00", "0,25"},
        {"CAST(a AS numeric(15,2)) + CAST(b AS numeric(15,2))", "4.000,00", "1.234,75"},  // a computed amount
        {"CAST(sum(a) OVER (ORDER BY a DESC) AS numeric)", "4.000,00", "5.234,50"},      // a sum: no declared scale
        {"CAST(a AS numeric(9,4))", "4.000,0000", "1.234,5000"},
        {"CAST(trunc(a) AS integer)", "4000", "1234"},
        {"CAST(trunc(a) AS bigint)", "4000", "1234"},
        {"CAST(trunc(a) AS numeric(12))", "4000", "1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expressao);
        Query q;
        q.SQL = {QStringLiteral("SELECT %1 AS valor FROM (VALUES (4000, 0), (1234.5, 0.25)) t(a, b)").arg(c.expressao)};
        q.Open();
        TDBGrid grid;
        grid.SetDataSet(&q);
        QAbstractItemModel* m = grid.View()->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QString::fromUtf8(c.inteiro));
        EXPECT_EQ(m->data(m->index(1, 0)).toString(), QString::fromUtf8(c.fracao));
        EXPECT_EQ(q.FieldByName("valor").DisplayText(), QString::fromUtf8(c.inteiro));
    }
}

// A format of the form's own wins over the column's decimals: a CFOP kept as
// numeric(9,4) shows as the code it is, a rate with the decimals asked for;
// and the sum footer of a money column keeps its two decimals on whole sums.
TEST_F(DBGridTest, AFormatOfTheColumnWinsAndSumFootersKeepTheirDecimals)
{
    Query q;
    q.SQL = {"SELECT CAST(cfop AS numeric(9,4)) cfop, CAST(aliquota AS numeric(9,4)) aliquota, CAST(valor AS numeric(15,2)) valor",
             "  FROM (VALUES (5102, 1.65, 4000), (6102.01, 7.6, 400)) t(cfop, aliquota, valor)"};
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("CFOP", "CFOP").DisplayFormat = "0.####";
    grid.AddColumn("ALIQUOTA", "Alíquota").DisplayFormat = "#,0.00";
    grid.AddColumn("VALOR", "Valor").Footer = TColumn::Rodape::Soma;
    grid.ColumnsChanged();
    grid.SetShowFooter(true);
    QAbstractItemModel* m = grid.View()->model();
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r)
        linhas << QStringList{m->data(m->index(r, 0)).toString(), m->data(m->index(r, 1)).toString(), m->data(m->index(r, 2)).toString()}.join(' ');
    EXPECT_EQ(linhas, (QStringList{"5102 1,65 4.000,00", "6102,01 7,60 400,00"}));
    EXPECT_EQ(grid.FooterText(2), "4.400,00");
}
