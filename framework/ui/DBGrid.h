#pragma once
// The data grid: a table view over a query, with its own columns (title, width,
// display format, hidden columns, a check column) sized to what they show
// (LarguraColunas), footers (row count or sum with a format) below the rows
// inside its frame, a click on a column title for the owner to sort by, and a
// read-only mode. The grid follows the query's current row and moves it.
#include "core/Formats.h"  // FormatFloat, FormatDecimal: the texts of the footers
#include "ui/LarguraColunas.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class Field;
class Query;
class QHeaderView;
class QStandardItemModel;

struct TColumn {
    enum class Rodape { Nenhum, Contagem, Soma };
    QString FieldName;
    QString Caption;
    int Width = 0;  // the least width the form asks for (0: none); the grid widens it to what it shows
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayFormat;  // numbers: "#,0.00" and the like; dates: a date mask
    Rodape Footer = Rodape::Nenhum;
    QString FooterFormat;  // "Total:,0", "#,0.00"
    bool CheckBox = false;
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;
    Qt::Alignment Alignment = {};
};

// The caption of a column that has no definition: never the raw field name on
// screen. "VALOR_OPERACAO" reads "Valor Operação" (blanks for underscores,
// words capitalised, accents and the usual tax abbreviations restored); a name
// that is not a plain server name ("Razão Social") stays as it is.
QString CaptionFromFieldName(const QString& fieldName);

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(QList<TColumn>* columns, QObject* parent);
    void SetDataSet(Query* query);
    Query* DataSet() const { return query_; }
    bool ReadOnly = false;
    // The text colour of a row (an invalid colour: the view's own).
    std::function<QColor(int row)> CorLinha;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Rows read on demand: the view asks for more as it scrolls down.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The whole result changed (opened, closed, rows added or removed).
    void Reset();
    // Rows the query read on demand, appended at the end.
    void RowsFetched();
    // One row's values changed; when the count of rows changed, everything did.
    void RowChanged(int row);

private:
    // The column's field, its position remembered (a grid paints thousands of cells).
    const Field* FieldOf(int column) const;

    QList<TColumn>* columns_;
    QPointer<Query> query_;
    int shownRows_ = 0;
    mutable std::vector<int> fieldIndex_;
};

class DBGridView;

class TDBGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~TDBGrid() override;

    void SetDataSet(Query* query);
    Query* DataSet() const;

    // Columns: when none are added, every visible field of the query shows.
    TColumn& AddColumn(const QString& fieldName, const QString& caption, int width = 0);
    QList<TColumn>& Columns() { return columns_; }
    // Call after changing Columns() directly.
    void ColumnsChanged();
    int ColumnIndex(const QString& fieldName) const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The selected column (a position in Columns()).
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    // Enter in the grid: the next visible column, from the last back to the first.
    void NextColumn();

    bool ShowFooter = false;
    void SetShowFooter(bool show);
    QString FooterText(int column) const;
    // The text colour of each row, asked as the row is drawn (empty: the view's own).
    void SetCorLinha(std::function<QColor(int row)> cor);

    // Several rows marked at once (click, Ctrl+click, Shift+click). Moving the
    // current row leaves the marks alone; reading the rows again drops them.
    void SetMultiSelect(bool multiSelect);
    bool MultiSelect() const { return multiSelect_; }
    QList<int> SelectedRows() const;  // display rows, ascending
    void SelectRow(int row);
    void SelectAllRows();

    // Writes the text of an open cell editor into its field.
    void CommitEdit();

    QTableView* View() const;

    // Title click (the owner binds its sort here) and double click on a row.
    std::function<void(TColumn&)> OnTitleClick;
    std::function<void()> OnDblClick;

    // Sizes the columns to their captions, footers and first rows (a width of
    // their own is a minimum), then shares the grid's room (LarguraColunas).
    void FitColumns();

signals:
    void titleClicked(int column);


private:
    QString ServerFooterText(int column) const;
    void PedeAjuste();
    // The measured widths over the grid's present width.
    void Distribui();
    // The width that shows every column whole.
    int LarguraPedida() const;
    void RefreshFooter();
    void SyncFromDataSet();
    void RowSelected(int row);
    // true when the columns' layout changed
    bool ApplyColumns();

    QList<TColumn> columns_;
    bool autoColumns_ = true;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool multiSelect_ = false;
    DataSetModel* model_;
    DBGridView* view_;
    QHeaderView* footer_;
    QStandardItemModel* footerModel_;
    QList<QMetaObject::Connection> links_;
    QList<LarguraColunas::Coluna> medidas_;
    bool ajustePendente_ = false;
    bool distribuindo_ = false;
    bool larguraDoUsuario_ = false;
};
