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
