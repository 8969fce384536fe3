#include "DBGrid.h"

#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The numeric mask of a display format ("#,0.00"): where it sits, its
// decimals and whether it groups thousands.
struct Mascara {
    qsizetype start = 0, end = 0;
    int decimals = 0;
    int minDecimals = 0;  // "0" places after the point; "#" places show only when not zero
    bool grouping = false;
};
// "positive;negative;zero" sections: the section for a value's sign; a
// negative section writes its own sign, so the value goes in unsigned.
struct Secao {
    QString format;
    bool semSinal = false;
};
Secao EscolheSecao(const QString& format, int sinal)
{
    if (!format.contains(QLatin1Char(';'))) return {format};
    const QStringList s = format.split(QLatin1Char(';'));
    if (sinal < 0 && s.size() > 1 && !s[1].isEmpty()) return {s[1], true};
    if (sinal == 0 && s.size() > 2 && !s[2].isEmpty()) return {s[2]};
    return {s[0]};
}

Mascara LeMascara(const QString& format)
{
    static const QString maskChars = QStringLiteral("#0,.");
    Mascara m;
    while (m.start < format.size() && !maskChars.contains(format[m.start])) ++m.start;
    m.end = m.start;
    while (m.end < format.size() && maskChars.contains(format[m.end])) ++m.end;
    const QString mask = format.mid(m.start, m.end - m.start);
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    m.decimals = dot < 0 ? 0 : static_cast<int>(mask.size() - dot - 1);
    m.minDecimals = dot < 0 ? 0 : static_cast<int>(mask.mid(dot + 1).count(QLatin1Char('0')));
    m.grouping = mask.contains(QLatin1Char(','));
    return m;
}

// Drops the trailing zeros of the optional ("#") decimal places.
QString AparaDecimais(QString text, const Mascara& m)
{
    int sobra = m.decimals - m.minDecimals;
    while (sobra-- > 0 && text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (m.minDecimals == 0 && text.endsWith(QLatin1Char(','))) text.chop(1);
    return text;
}
}

QString FormatFloat(const QString& formato, double value)
{
    const Secao secao = EscolheSecao(formato, value < 0 ? -1 : value > 0 ? 1 : 0);
    const QString& format = secao.format;
    if (secao.semSinal) value = -value;
    const Mascara m = LeMascara(format);
    if (m.end == m.start) return format;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(m.grouping ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return format.left(m.start) + AparaDecimais(br.toString(value, 'f', m.decimals), m) + format.mid(m.end);
}

QString FormatDecimal(const QString& formato, const ExactDecimal& value)
{
    const Secao secao = EscolheSecao(formato, value.Sign());
    const QString& format = secao.format;
    const Mascara m = LeMascara(format);
    if (m.end == m.start) return format;
    const ExactDecimal v = secao.semSinal ? -value : value;
    return format.left(m.start) + AparaDecimais(v.Format(m.decimals, m.grouping), m) + format.mid(m.end);
}

namespace {
// Words of the suite's column names as a caption writes them.
const QHash<QString, QString>& PalavrasDeTitulo()
{
    static const QHash<QString, QString> palavras = [] {
        QHash<QString, QString> h;
        const char* const pares[][2] = {
            {"aliquota", "Alíquota"}, {"apuracao", "Apuração"}, {"calculo", "Cálculo"}, {"codigo", "Código"},
            {"contabil", "Contábil"}, {"contribuicao", "Contribuição"}, {"contribuicoes", "Contribuições"},
            {"credito", "Crédito"}, {"creditos", "Créditos"}, {"criacao", "Criação"}, {"alteracao", "Alteração"},
            {"descricao", "Descrição"}, {"exclusao", "Exclusão"}, {"incidencia", "Incidência"}, {"numero", "Número"},
            {"operacao", "Operação"}, {"operacoes", "Operações"}, {"periodo", "Período"}, {"referencia", "Referência"},
            {"situacao", "Situação"}, {"tributaria", "Tributária"}, {"tributacao", "Tributação"}, {"usuario", "Usuário"},
            {"deducao", "Dedução"}, {"aquisicao", "Aquisição"}, {"depreciacao", "Depreciação"}, {"utilizacao", "Utilização"},
            {"conta", "Conta"}, {"inicial", "Inicial"}, {"final", "Final"}, {"ajuste", "Ajuste"}, {"ajustes", "Ajustes"},
            {"devolucao", "Devolução"}, {"emissao", "Emissão"}, {"razao", "Razão"}, {"juridica", "Jurídica"},
            {"fisica", "Física"}, {"historico", "Histórico"}, {"origem", "Origem"}, {"mes", "Mês"}, {"orgao", "Órgão"},
            {"pis", "PIS"}, {"cofins", "COFINS"}, {"cst", "CST"}, {"cfop", "CFOP"}, {"icms", "ICMS"}, {"ipi", "IPI"},
            {"ncm", "NCM"}, {"uf", "UF"}, {"cnpj", "CNPJ"}, {"cpf", "CPF"}, {"efd", "EFD"}, {"bc", "BC"}, {"st", "ST"},
            {"mi", "MI"}, {"nt", "NT"}, {"ex", "EX"}, {"cp", "CP"}, {"id", "Id"}, {"de", "de"}, {"da", "da"}, {"do", "do"},
            {"e", "e"}};
        for (const auto& p : pares) h.insert(QString::fromLatin1(p[0]), QString::fromUtf8(p[1]));
        return h;
    }();
    return palavras;
}
}

QString CaptionFromFieldName(const QString& fieldName)
{
    static const QRegularExpression nomeDoServidor(QStringLiteral("^([a-z0-9_]+|[A-Z0-9_]+)$"));
    if (!nomeDoServidor.match(fieldName).hasMatch()) return fieldName;
    QStringList palavras;
    for (const QString& w : fieldName.toLower().split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        const QString conhecida = PalavrasDeTitulo().value(w);
        if (!conhecida.isEmpty()) palavras << conhecida;
        else palavras << w.left(1).toUpper() + w.mid(1);
    }
    if (!palavras.isEmpty()) palavras[0] = palavras[0].left(1).toUpper() + palavras[0].mid(1);
    return palavras.join(QLatin1Char(' '));
}

namespace {
bool IsNumeric(FieldType t) { return t == FieldType::Float || t == FieldType::Integer || t == FieldType::LargeInt; }

QString CellText(const TColumn& c, const Field& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    const QString format = c.DisplayFormat.isEmpty() ? f.DisplayFormat : c.DisplayFormat;
    if (!format.isEmpty()) {
        if (v.metaType() == QMetaType::fromType<ExactDecimal>()) return FormatDecimal(format, v.value<ExactDecimal>());
        if (IsNumeric(f.DataType())) return FormatFloat(format, v.toDouble());
        if (f.DataType() == FieldType::DateTime) return v.toDateTime().toString(format);
    }
    if (f.DataType() == FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(Formats::ShortDateFormat) : Formats::DateTimeToStr(dt);
    }
    return Formats::VariantToStr(v);
}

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
        return role == Qt::EditRole && IsNumeric(f->DataType()) ? QVariant(Formats::VariantToStr(v)) : QVariant(CellText(c, *f, v));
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
        if (!c.CheckBox && v.typeId() == QMetaType::QString) v = LeValorDigitado(*f, v.toString(), c.Caption);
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

class DBGridView : public QTableView {
public:
    using QTableView::QTableView;
    int ContentWidth(int column) const { return sizeHintForColumn(column); }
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
};

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    model_ = new DataSetModel(&columns_, this);
    view_ = new DBGridView(this);
    view_->setObjectName(QStringLiteral("View"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(20);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    // columns fit to the first rows, not to every row of a long result
    view_->horizontalHeader()->setResizeContentsPrecision(100);
    setFocusProxy(view_);

    footerModel_ = new QStandardItemModel(0, 0, this);
    footer_ = new QHeaderView(Qt::Horizontal, this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setModel(footerModel_);
    footer_->setSectionsClickable(false);
    footer_->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);

    QHeaderView* header = view_->horizontalHeader();
    ConnectGuarded(header, &QHeaderView::sectionResized, footer_, [this](int i, int, int size) { footer_->resizeSection(i, size); });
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
    // the views read the column list while they go away: they go before it
    delete view_;
    delete footer_;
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
            const bool fit = model_->rowCount() == 0;
            if (autoColumns_) ApplyColumns();
            model_->Reset();
            if (fit) FitColumns();
            RefreshFooter();
            SyncFromDataSet();
        });
        links_ << connect(query, &Query::dataSetChanged, this, [this] { if (multiSelect_) view_->clearSelection(); });
        links_ << connect(query, &Query::stateChanged, this, [this] {
            model_->RowChanged(DataSet()->DisplayCurrentRow());
            RefreshFooter();
            SyncFromDataSet();
        });
        links_ << connect(query, &Query::recordChanged, this, [this] {
            Query* q = DataSet();
            // the query's own columns may change after the open (hidden by its after-open step)
            if (autoColumns_ && ApplyColumns()) FitColumns();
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

void TDBGrid::FitColumns()
{
    QHeaderView* header = view_->horizontalHeader();
    const int maximo = 320;  // a long text column still leaves room for the others
    for (int i = 0; i < columns_.size(); ++i) {
        if (view_->isColumnHidden(i)) continue;
        const int titulo = header->sectionSizeHint(i);
        int largura = columns_[i].Width;
        if (largura <= 0) largura = std::min(maximo, std::max(titulo, view_->ContentWidth(i)));
        else largura = std::max(largura, std::min(maximo, titulo));
        view_->setColumnWidth(i, largura);
        footer_->resizeSection(i, largura);
    }
}

void TDBGrid::RefreshFooter()
{
    if (!ShowFooter) return;
    for (int i = 0; i < columns_.size(); ++i)
        footerModel_->setHeaderData(i, Qt::Horizontal, FooterText(i));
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
