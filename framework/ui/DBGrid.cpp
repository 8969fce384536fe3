#include "DBGrid.h"

#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
bool IsNumeric(FieldType t) { return t == FieldType::Float || t == FieldType::Integer || t == FieldType::LargeInt; }

bool SameValue(const QVariant& a, const QVariant& b) { return Formats::VariantToStr(a) == Formats::VariantToStr(b); }
}

// ---------------------------------------------------------------- model

DataSetModel::DataSetModel(QList<TColumn>* columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns) {}

void DataSetModel::SetDataSet(Query* query)
{
    beginResetModel();
    query_ = query;
    shownRows_ = query ? query->DisplayRowCount() : 0;
    endResetModel();
}

// The count the views were told of; it changes only inside the model's
// notifications, so a view never asks for a row it has not heard of.
int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !query_ ? 0 : shownRows_; }

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && query_ && query_->Active() && !query_->AllFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent)) Guarded([&] { query_->FetchMore(); });
}

void DataSetModel::RowsFetched()
{
    const int rows = query_ ? query_->DisplayRowCount() : 0;
    if (rows <= shownRows_) return;
    beginInsertRows({}, shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
}

void DataSetModel::RowChanged(int row)
{
    const int rows = query_ ? query_->DisplayRowCount() : 0;
    if (rows != shownRows_) {
        Reset();
        return;
    }
    if (row >= 0 && row < rows && !columns_->isEmpty())
        emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_->size()) - 1));
}

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(columns_->size()); }

const Field* DataSetModel::FieldOf(int column) const
{
    if (fieldIndex_.size() != static_cast<size_t>(columns_->size())) fieldIndex_.assign(columns_->size(), -1);
    const QString& name = (*columns_)[column].FieldName;
    int& i = fieldIndex_[static_cast<size_t>(column)];
    if (i >= 0 && i < query_->FieldCount()) {
        const Field& f = query_->Fields(i);
        if (f.FieldName().compare(name, Qt::CaseInsensitive) == 0) return &f;
    }
    const Field* f = query_->FindField(name);
    i = f ? f->Index() : -1;
    return f;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!query_ || !index.isValid() || index.column() >= columns_->size()) return {};
    const TColumn& c = (*columns_)[index.column()];
    const Field* f = FieldOf(index.column());
    if (!f) return {};
    const QVariant v = query_->DisplayValue(index.row(), f->Index());
    if (c.CheckBox) {
        if (role == Qt::CheckStateRole) return SameValue(v, c.ValueChecked) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return role == Qt::EditRole && IsNumeric(f->DataType()) ? QVariant(Formats::VariantToStr(v))
                                                                 : QVariant(f->TextoExibido(v, c.DisplayFormat));
    case Qt::TextAlignmentRole:
        if (c.Alignment) return QVariant::fromValue(c.Alignment);
        return IsNumeric(f->DataType()) ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (CorLinha) {
            const QColor cor = CorLinha(index.row());
            if (cor.isValid()) return cor;
        }
        return {};
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!query_ || !index.isValid() || ReadOnly) return false;
    const TColumn& c = (*columns_)[index.column()];
    Field* f = const_cast<Field*>(FieldOf(index.column()));
    if (!f || c.ReadOnly || f->ReadOnly) return false;
    QVariant v;
    if (c.CheckBox) {
        if (role != Qt::CheckStateRole) return false;
        v = value.toInt() == Qt::Checked ? c.ValueChecked : c.ValueUnchecked;
    } else if (role == Qt::EditRole) {
        v = value;
    } else {
        return false;
    }
    bool ok = false;
    Guarded([&] {
        if (index.row() != query_->DisplayCurrentRow()) {
            query_->Post();
            query_->SetRecNo(index.row() + 1);
        }
        if (query_->State() == DataSetState::Browse) query_->Edit();
        // a typed text is read as the user types it, and refused naming the column's caption
        if (!c.CheckBox && v.typeId() == QMetaType::QString) {
            const QString texto = v.toString();
            v = LeValorDigitado(*f, texto, c.Caption);
            ConfereTamanho(*f, v, texto, c.Caption);
        }
        f->SetValue(v);
        ok = true;
    });
    return ok;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= columns_->size()) return {};
    if (role == Qt::DisplayRole) return columns_->at(section).Caption;
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!query_ || !index.isValid() || ReadOnly) return flags;
    const TColumn& c = (*columns_)[index.column()];
    const Field* f = FieldOf(index.column());
    if (!f || c.ReadOnly || f->ReadOnly) return flags;
    return flags | (c.CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

void DataSetModel::Reset()
{
    const int rows = query_ ? query_->DisplayRowCount() : 0;
    if (rows != shownRows_) {
        beginResetModel();
        shownRows_ = rows;
        endResetModel();
    } else if (rows > 0 && !columns_->isEmpty()) {
        emit dataChanged(index(0, 0), index(rows - 1, static_cast<int>(columns_->size()) - 1));
    }
}

// ---------------------------------------------------------------- view

// The table with its footer inside its frame, below the rows and above the
// horizontal scroll bar, as wide as the rows and scrolled with them.
class DBGridView : public QTableView {
public:
    DBGridView(QWidget* parent, QHeaderView* rodape) : QTableView(parent), rodape_(rodape) { rodape_->setParent(this); }
    std::function<void()> OnResize;
    std::function<QSize()> TamanhoPedido;

    void Commit()
    {
        if (state() != QAbstractItemView::EditingState) return;
        QWidget* editor = indexWidget(currentIndex());
        if (!editor) editor = QApplication::focusWidget();
        if (editor && editor->parentWidget() == viewport()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // Places the footer again (shown or hidden).
    void Relayout() { updateGeometries(); }
    QSize sizeHint() const override
    {
        const QSize base = QTableView::sizeHint();
        return TamanhoPedido ? QSize(std::max(base.width(), TamanhoPedido().width()), base.height()) : base;
    }

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        const int altura = rodape_->isHidden() ? 0 : rodape_->sizeHint().height();
        const QMargins m = viewportMargins();
        // the base class puts the margins back without the footer's: it gets its own again
        if (m.bottom() != altura) setViewportMargins(m.left(), m.top(), m.right(), altura);
        const QRect v = viewport()->geometry();
        if (altura > 0) rodape_->setGeometry(v.left(), v.bottom() + 1, v.width(), altura);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QTableView::resizeEvent(event);
        if (OnResize) OnResize();
    }

private:
    QHeaderView* rodape_;
};

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    model_ = new DataSetModel(&columns_, this);
    footerModel_ = new QStandardItemModel(0, 0, this);
    footer_ = new QHeaderView(Qt::Horizontal);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setModel(footerModel_);
    footer_->setSectionsClickable(false);
    footer_->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer_->hide();
    view_ = new DBGridView(this, footer_);
    view_->setObjectName(QStringLiteral("View"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(20);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    // columns fit to the first rows (about a screen of them), not to every row of a long result
    view_->horizontalHeader()->setResizeContentsPrecision(40);
    setFocusProxy(view_);
    view_->OnResize = [this] { Guarded([this] { Distribui(); }); };
    view_->TamanhoPedido = [this] { return QSize(LarguraPedida(), 0); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);

    QHeaderView* header = view_->horizontalHeader();
    ConnectGuarded(header, &QHeaderView::sectionResized, footer_, [this](int i, int, int size) {
        footer_->resizeSection(i, size);
        if (!distribuindo_) larguraDoUsuario_ = true;  // a column the user sized keeps its width
    });
    ConnectGuarded(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_,
                   [this] { footer_->setOffset(view_->horizontalHeader()->offset()); });
    ConnectGuarded(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= columns_.size()) return;
        emit titleClicked(section);
        if (OnTitleClick) OnTitleClick(columns_[section]);
    });
    ConnectGuarded(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && OnDblClick) OnDblClick();
    });
    ConnectGuarded(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current, const QModelIndex&) { if (current.isValid()) RowSelected(current.row()); });
}

TDBGrid::~TDBGrid()
{
    for (const auto& c : links_) disconnect(c);
    // the views read the column list while they go away: they go before it (the footer with its table)
    delete view_;
}

Query* TDBGrid::DataSet() const { return model_->DataSet(); }

void TDBGrid::SetCorLinha(std::function<QColor(int row)> cor)
{
    model_->CorLinha = std::move(cor);
    model_->Reset();
}
QTableView* TDBGrid::View() const { return view_; }

void TDBGrid::SetDataSet(Query* query)
{
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    model_->SetDataSet(query);
    if (query) {
        // Only what changed is repainted: a move of the current row repaints
        // the rows it left and entered, an edit its own row and the footers.
        links_ << connect(query, &Query::dataSetChanged, this, [this] {
            if (autoColumns_) ApplyColumns();
            model_->Reset();
            if (DataSet()->Active()) PedeAjuste();
            RefreshFooter();
            SyncFromDataSet();
        });
        links_ << connect(query, &Query::dataSetChanged, this, [this] { if (multiSelect_) view_->clearSelection(); });
        links_ << connect(query, &Query::stateChanged, this, [this] {
            if (ajustePendente_) FitColumns();
            model_->RowChanged(DataSet()->DisplayCurrentRow());
            RefreshFooter();
            SyncFromDataSet();
        });
        links_ << connect(query, &Query::recordChanged, this, [this] {
            Query* q = DataSet();
            // the query's own columns may change after the open (hidden by its after-open step)
            if ((autoColumns_ && ApplyColumns()) || ajustePendente_) FitColumns();
            if (q->State() == DataSetState::Edit || q->State() == DataSetState::Insert) {
                model_->RowChanged(q->DisplayCurrentRow());
                RefreshFooter();
            }
            SyncFromDataSet();
        });
        links_ << connect(query, &Query::rowsFetched, this, [this] { model_->RowsFetched(); });
        links_ << connect(query, &QObject::destroyed, this, [this] { links_.clear(); model_->SetDataSet(nullptr); });
    }
    ApplyColumns();
    FitColumns();
    RefreshFooter();
    SyncFromDataSet();
}

TColumn& TDBGrid::AddColumn(const QString& fieldName, const QString& caption, int width)
{
    if (autoColumns_) columns_.clear();
    autoColumns_ = false;
    TColumn c;
    c.FieldName = fieldName;
    c.Caption = caption.isEmpty() ? CaptionFromFieldName(fieldName) : caption;
    c.Width = width;
    columns_.append(c);
    ColumnsChanged();
    return columns_.last();
}

void TDBGrid::ColumnsChanged()
{
    autoColumns_ = false;
    ApplyColumns();
    FitColumns();
    RefreshFooter();
}

int TDBGrid::ColumnIndex(const QString& fieldName) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TDBGrid::ApplyColumns()
{
    Query* q = model_->DataSet();
    if (autoColumns_) {
        // a closed query keeps the columns it showed (a reopen with the same fields changes nothing)
        if (!q || !q->Active()) return false;
        QList<TColumn> cols;
        {
            for (int i = 0; i < q->FieldCount(); ++i) {
                const Field& f = q->Fields(i);
                TColumn c;
                c.FieldName = f.FieldName();
                c.Caption = f.DisplayLabel.isEmpty() ? CaptionFromFieldName(f.FieldName()) : f.DisplayLabel;
                c.Visible = f.Visible;
                c.Width = f.DisplayWidth > 0 ? f.DisplayWidth * 7 : 0;
                cols.append(c);
            }
        }
        const bool same = cols.size() == columns_.size()
                          && std::equal(cols.begin(), cols.end(), columns_.begin(), [](const TColumn& a, const TColumn& b) {
                                 return a.FieldName == b.FieldName && a.Visible == b.Visible && a.Caption == b.Caption;
                             });
        if (same) return false;
        columns_ = cols;
    }
    model_->SetDataSet(q);  // the column set changed: a new layout
    footerModel_->setColumnCount(static_cast<int>(columns_.size()));
    for (int i = 0; i < columns_.size(); ++i) {
        view_->setColumnHidden(i, !columns_[i].Visible);
        footer_->setSectionHidden(i, !columns_[i].Visible);
        if (columns_[i].Width > 0) view_->setColumnWidth(i, columns_[i].Width);
        footer_->resizeSection(i, view_->columnWidth(i));
    }
    return true;
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    model_->ReadOnly = readOnly;
    view_->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          | QAbstractItemView::AnyKeyPressed);
    model_->Reset();
}

int TDBGrid::SelectedIndex() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void TDBGrid::SetSelectedIndex(int column)
{
    if (column < 0 || column >= columns_.size()) return;
    int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
    if (model_->rowCount() == 0) return;
    syncing_ = true;
    view_->setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

void TDBGrid::NextColumn()
{
    const int n = static_cast<int>(columns_.size());
    if (n == 0) return;
    int c = SelectedIndex();
    for (int step = 0; step < n; ++step) {
        c = (c + 1) % n;
        if (!view_->isColumnHidden(c)) break;
    }
    SetSelectedIndex(c);
}

void TDBGrid::SetShowFooter(bool show)
{
    ShowFooter = show;
    footer_->setVisible(show);
    view_->Relayout();
    RefreshFooter();
}

QString TDBGrid::FooterText(int column) const
{
    Query* q = model_->DataSet();
    if (column < 0 || column >= columns_.size() || !q || !q->Active()) return {};
    const TColumn& c = columns_[column];
    if (c.Footer != TColumn::Rodape::Nenhum && !q->AllFetched()) return ServerFooterText(column);
    switch (c.Footer) {
    case TColumn::Rodape::Nenhum:
        return {};
    case TColumn::Rodape::Contagem: {
        const int n = q->DisplayRowCount();
        return c.FooterFormat.isEmpty() ? QString::number(n) : FormatFloat(c.FooterFormat, n);
    }
    case TColumn::Rodape::Soma: {
        const Field* f = q->FindField(c.FieldName);
        if (!f) return {};
        // amounts add up exactly; other numbers as they are
        ExactDecimal exata;
        double sum = 0;
        bool todasExatas = true;
        for (int r = 0; r < q->DisplayRowCount(); ++r) {
            const QVariant v = q->DisplayValue(r, f->Index());
            if (!v.isValid() || v.isNull()) continue;
            if (v.metaType() == QMetaType::fromType<ExactDecimal>()) exata += v.value<ExactDecimal>();
            else todasExatas = false;
            sum += v.toDouble();
        }
        const QString formato = c.FooterFormat.isEmpty() ? QStringLiteral("#,0.00") : c.FooterFormat;
        return todasExatas ? FormatDecimal(formato, exata) : FormatFloat(formato, sum);
    }
    }
    return {};
}

// Rows not read yet: the totals come from the server, one statement for every
// footer of the grid.
QString TDBGrid::ServerFooterText(int column) const
{
    Query* q = model_->DataSet();
    QStringList somas;
    for (const TColumn& c : columns_)
        if (c.Footer == TColumn::Rodape::Soma && q->FindField(c.FieldName)) somas << c.FieldName;
    Query::Totals totais;
    bool lidos = false;
    Guarded([&] {
        totais = q->ServerTotals(somas);
        lidos = true;
    });
    if (!lidos) return {};
    const TColumn& c = columns_[column];
    if (c.Footer == TColumn::Rodape::Contagem)
        return c.FooterFormat.isEmpty() ? QString::number(totais.rows) : FormatFloat(c.FooterFormat, static_cast<double>(totais.rows));
    const qsizetype i = somas.indexOf(c.FieldName);
    if (i < 0) return {};
    const QString formato = c.FooterFormat.isEmpty() ? QStringLiteral("#,0.00") : c.FooterFormat;
    const QVariant& v = totais.sums[static_cast<size_t>(i)];
    if (v.metaType() == QMetaType::fromType<ExactDecimal>()) return FormatDecimal(formato, v.value<ExactDecimal>());
    return v.isValid() ? FormatFloat(formato, v.toDouble()) : FormatDecimal(formato, ExactDecimal());
}

// Measured after the query's after-open step has set its display formats: at
// the current-row notice that follows an open, or when the events next run.
void TDBGrid::PedeAjuste()
{
    ajustePendente_ = true;
    QMetaObject::invokeMethod(this, [this] { if (ajustePendente_) Guarded([this] { FitColumns(); }); }, Qt::QueuedConnection);
}

void TDBGrid::FitColumns()
{
    ajustePendente_ = false;
    larguraDoUsuario_ = false;
    QHeaderView* header = view_->horizontalHeader();
    Query* q = model_->DataSet();
    medidas_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const TColumn& c = columns_[i];
        const Field* f = q ? q->FindField(c.FieldName) : nullptr;
        const bool texto = !c.CheckBox && f && !IsNumeric(f->DataType()) && f->DataType() != FieldType::DateTime;
        const int rodape = ShowFooter ? footer_->sectionSizeHint(i) : 0;
        medidas_ << (view_->isColumnHidden(i) ? LarguraColunas::Coluna()
                                              : LarguraColunas::Mede(*view_, *header, i, texto, std::max(c.Width, rodape), rodape));
    }
    view_->updateGeometry();
    Distribui();
}

void TDBGrid::Distribui()
{
    if (larguraDoUsuario_ || medidas_.size() != columns_.size()) return;
    QList<int> visiveis;
    QList<LarguraColunas::Coluna> colunas;
    for (int i = 0; i < columns_.size(); ++i)
        if (!view_->isColumnHidden(i)) {
            visiveis << i;
            colunas << medidas_[i];
        }
    const QList<int> larguras = LarguraColunas::Distribui(colunas, view_->viewport()->width());
    distribuindo_ = true;
    for (int k = 0; k < visiveis.size(); ++k) view_->setColumnWidth(visiveis[k], larguras[k]);
    distribuindo_ = false;
}

int TDBGrid::LarguraPedida() const
{
    int soma = 0;
    for (int i = 0; i < medidas_.size() && i < columns_.size(); ++i)
        if (!view_->isColumnHidden(i)) soma += medidas_[i].inteira;
    return soma + 2 * view_->frameWidth() + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
}

void TDBGrid::RefreshFooter()
{
    if (!ShowFooter) return;
    bool cortado = false;
    for (int i = 0; i < columns_.size(); ++i) {
        footerModel_->setHeaderData(i, Qt::Horizontal, FooterText(i));
        cortado = cortado || (!footer_->isSectionHidden(i) && footer_->sectionSizeHint(i) > footer_->sectionSize(i));
    }
    // a total never shows cut: its column widens (unless a fit is on its way)
    if (cortado && !ajustePendente_) FitColumns();
}

void TDBGrid::CommitEdit() { view_->Commit(); }

void TDBGrid::SyncFromDataSet()
{
    if (syncing_) return;  // the move came from the grid itself
    Query* q = model_->DataSet();
    const int row = q ? q->DisplayCurrentRow() : -1;
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && current.row() == row) return;
    syncing_ = true;
    int column = current.isValid() ? current.column() : 0;
    while (column < columns_.size() - 1 && view_->isColumnHidden(column)) ++column;
    if (multiSelect_)  // a move of the current row marks nothing
        view_->selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
    else
        view_->setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

void TDBGrid::SetMultiSelect(bool multiSelect)
{
    multiSelect_ = multiSelect;
    view_->clearSelection();
    view_->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBGrid::SelectRow(int row)
{
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) return;
    view_->selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TDBGrid::SelectAllRows()
{
    for (int row = 0; row < model_->rowCount(); ++row) SelectRow(row);
}

void TDBGrid::RowSelected(int row)
{
    Query* q = model_->DataSet();
    if (syncing_ || !q || !q->Active() || row == q->DisplayCurrentRow()) return;
    bool moved = false;
    syncing_ = true;
    Guarded([&] {
        q->Post();  // leaving a changed row saves it into the cache, as the grid always did
        q->SetRecNo(row + 1);
        moved = true;
    });
    syncing_ = false;
    // a refused move (a check in the row's before-post) puts the selection back on the query's row
    if (!moved) QMetaObject::invokeMethod(this, [this] { SyncFromDataSet(); }, Qt::QueuedConnection);
}
