#include "Query.h"

#include "CursorAdiantado.h"

#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "Transacao.h"

#include <atomic>
#include <QLocale>
#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {
FieldType TypeOfOid(Oid oid)
{
    switch (oid) {
    case 16: return FieldType::Boolean;
    case 17: return FieldType::Blob;
    case 21: case 23: return FieldType::Integer;
    case 20: case 26: return FieldType::LargeInt;
    case 700: case 701: case 1700: return FieldType::Float;
    case 1082: case 1114: case 1184: return FieldType::DateTime;
    default: return FieldType::String;
    }
}

int Digits(const char*& p, int count)
{
    int v = 0;
    for (int i = 0; i < count && *p >= '0' && *p <= '9'; ++i, ++p) v = v * 10 + (*p - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]" as the server writes dates and timestamps.
QDateTime ParseServerTimestamp(const char* p)
{
    const int y = Digits(p, 4);
    if (*p == '-') ++p;
    const int mo = Digits(p, 2);
    if (*p == '-') ++p;
    const int d = Digits(p, 2);
    int h = 0, mi = 0, s = 0, ms = 0;
    if (*p == ' ' || *p == 'T') {
        ++p;
        h = Digits(p, 2);
        if (*p == ':') ++p;
        mi = Digits(p, 2);
        if (*p == ':') ++p;
        s = Digits(p, 2);
        if (*p == '.') {
            ++p;
            const char* start = p;
            int frac = Digits(p, 3);
            for (int n = static_cast<int>(p - start); n < 3; ++n) frac *= 10;
            ms = frac;
        }
    }
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

double ParseDouble(const char* p, int len)
{
    double v = 0;
    std::from_chars(p, p + len, v);
    return v;
}

[[noreturn]] void InvalidValue(const QString& text, const QString& kind, const QString& field)
{
    throw Exception(QStringLiteral("'%1' não é %2 válido para o campo %3.").arg(text, kind, field));
}
}

// ---------------------------------------------------------------- Field

bool Field::IsNull() const { return !Value().isValid(); }
QVariant Field::Value() const { return query_->CurrentValue(index_); }
QVariant Field::OldValue() const { return query_->CurrentOldValue(index_); }
namespace {
bool IsDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<ExactDecimal>(); }
}

QString Field::AsString() const { return Formats::VariantToStr(Value()); }
namespace {
// A text field read as a number: its text must be one ("" and null read as 0),
// never a silent 0 for "abc".
double TextAsNumber(const QVariant& v, const QString& field, const QString& kind)
{
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return 0;
    double d = 0;
    if (!Formats::StrToFloat(text, d)) InvalidValue(text, kind, field);
    return d;
}
}

int Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        const double d = TextAsNumber(v, name_, QStringLiteral("um valor inteiro"));
        if (d != std::trunc(d)) InvalidValue(v.toString().trimmed(), QStringLiteral("um valor inteiro"), name_);
        return static_cast<int>(d);
    }
    if (IsDecimal(v)) return static_cast<int>(v.value<ExactDecimal>().ToInt64());
    return v.typeId() == QMetaType::Double ? static_cast<int>(std::llround(v.toDouble())) : v.toInt();
}
qint64 Field::AsLargeInt() const
{
    const QVariant v = Value();
    if (IsDecimal(v)) return v.value<ExactDecimal>().ToInt64();
    return v.typeId() == QMetaType::Double ? std::llround(v.toDouble()) : v.toLongLong();
}
double Field::AsFloat() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) return TextAsNumber(v, name_, QStringLiteral("um número"));
    if (IsDecimal(v)) return v.value<ExactDecimal>().ToDouble();
    return v.toDouble();
}
ExactDecimal Field::AsDecimal() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull()) return {};
    if (IsDecimal(v)) return v.value<ExactDecimal>();
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty()) return {};
        const std::optional<ExactDecimal> d = ExactDecimal::Parse(text, QLatin1Char(Formats::DecimalSeparator));
        if (!d) InvalidValue(text, QStringLiteral("um número"), name_);
        return *d;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return ExactDecimal::FromDouble(v.toDouble());
    return ExactDecimal::FromInt(v.toLongLong());
}
bool Field::AsBoolean() const { return Value().toBool(); }
QDateTime Field::AsDateTime() const { return Value().toDateTime(); }
QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::AppendText(std::string& out) const
{
    const Query::Row* row = query_->CurrentRow();
    // Straight from the server's text where nothing was changed here.
    if (row && row->values.empty() && row->base.empty() && row->batch && query_->state_ == DataSetState::Browse) {
        // A null reads as "" here, and both give the empty text: one libpq call per field.
        const char* raw = PQgetvalue(row->batch.get(), row->index, index_);
        if (!*raw) return;
        switch (type_) {
        case FieldType::String:
        case FieldType::Integer:
        case FieldType::LargeInt:
            out.append(raw);
            return;
        case FieldType::Float:
            if (exact_) {
                const std::optional<ExactDecimal> d = ExactDecimal::Parse(std::string_view(raw));
                if (d) out += d->ToString().toStdString();
                return;
            }
            Formats::AppendFloat(out, ParseDouble(raw, static_cast<int>(std::strlen(raw))));
            return;
        case FieldType::DateTime:
            Formats::AppendDateTime(out, ParseServerTimestamp(raw));
            return;
        default:
            break;
        }
    }
    const QVariant v = Value();
    if (!v.isValid()) return;
    switch (type_) {
    case FieldType::Float:
        if (IsDecimal(v)) out += v.value<ExactDecimal>().ToString().toStdString();
        else Formats::AppendFloat(out, v.toDouble());
        return;
    case FieldType::DateTime: Formats::AppendDateTime(out, v.toDateTime()); return;
    default: out += Formats::VariantToStr(v).toStdString(); return;
    }
}

void Field::SetValue(const QVariant& value)
{
    Query& q = *query_;
    if (q.state_ != DataSetState::Edit && q.state_ != DataSetState::Insert)
        throw Exception(QStringLiteral("A consulta não está em modo de edição ou inclusão."));
    q.GravaPendentesAceitos();  // what the user typed for another field goes in first
    q.editBuffer_[index_] = q.ConvertForField(*this, value);
    q.editModified_[index_] = true;
    emit q.recordChanged();
}

bool Field::Modified() const
{
    const Query& q = *query_;
    return (q.state_ == DataSetState::Edit || q.state_ == DataSetState::Insert) && q.editModified_[index_];
}

int Field::Casas() const
{
    switch (type_) {
    case FieldType::Integer: case FieldType::LargeInt: return 0;
    case FieldType::Float: {
        const TamanhoCampo t = TamanhoDoTipo(tipo_, modificador_);
        return t.decimais >= 0 ? t.decimais : 2;
    }
    default: return -1;
    }
}

QString Field::FormatoExibicao() const
{
    if (!DisplayFormat.isEmpty() || type_ != FieldType::Float) return DisplayFormat;
    const int casas = Casas();
    return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')) : QString();
}

QString Field::DisplayText() const { return TextoExibido(Value()); }

QString Field::TextoExibido(const QVariant& v, const QString& formato) const
{
    if (!v.isValid() || v.isNull()) return {};
    const QString f = formato.isEmpty() ? FormatoExibicao() : formato;
    const bool numero = type_ == FieldType::Float || type_ == FieldType::Integer || type_ == FieldType::LargeInt;
    if (!f.isEmpty()) {
        if (IsDecimal(v)) return FormatDecimal(f, v.value<ExactDecimal>());
        if (numero) return FormatFloat(f, v.toDouble());
        if (type_ == FieldType::DateTime) return v.toDateTime().toString(f);
    }
    if (type_ == FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(Formats::ShortDateFormat) : Formats::DateTimeToStr(dt);
    }
    return Formats::VariantToStr(v);
}

// ---------------------------------------------------------------- Query

Query::Query(QObject* parent, QString databaseName) : QObject(parent), DatabaseName(std::move(databaseName)) {}

Query::~Query()
{
    if (openDb_) {
        if (!cursorDone_) CloseCursor();
        openDb_->UnregisterDataSet(this);
    }
}

Database& Query::GetDatabase() const
{
    Database* db = Database::FindByName(DatabaseName);
    if (!db) throw EDatabaseError(QStringLiteral("Banco de dados %1 não encontrado.").arg(DatabaseName));
    return *db;
}

void Query::DetachFromDatabase(Database* db)
{
    if (openDb_ == db) {
        ahead_.reset();  // its batch on its way taken in and its cursor closed while the database is here
        cursorDone_ = true;
        Close();
        openDb_ = nullptr;
    }
}

Param& Query::ParamByName(const QString& name)
{
    const ParsedSql parsed = ParseSqlParams(SQL.join(QLatin1Char('\n')));
    bool found = false;
    for (const QString& n : parsed.names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) { found = true; break; }
    if (!found) throw Exception(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    auto& slot = params_[name.toUpper()];
    if (!slot) slot.reset(new Param(name));
    return *slot;
}

QStringList Query::ParamNames() const { return ParseSqlParams(SQL.join(QLatin1Char('\n'))).names; }

std::vector<BoundValue> Query::BindParams(const QStringList& names) const
{
    std::vector<BoundValue> values;
    values.reserve(names.size());
    for (const QString& n : names) {
        auto it = params_.find(n.toUpper());
        if (it == params_.end() || !it->second->Bound())
            throw Exception(QStringLiteral("Parâmetro '%1' sem valor.").arg(n));
        values.push_back(BindVariant(it->second->Value()));
    }
    return values;
}

void Query::Prepare(ParsedSql& parsed, std::vector<BoundValue>& values) const
{
    parsed = ParseSqlParams(SQL.join(QLatin1Char('\n')));
    values = BindParams(parsed.names);
}

void Query::BuildFields(const PGresult* res)
{
    static std::atomic<unsigned long long> lastSerial{0};
    fieldListSerial_ = ++lastSerial;
    fields_.clear();
    const int n = PQnfields(res);
    fields_.reserve(n);
    for (int i = 0; i < n; ++i)
        fields_.emplace_back(new Field(this, i, QString::fromUtf8(PQfname(res, i)), TypeOfOid(PQftype(res, i)),
                                       PQftype(res, i) == 1700, PQftype(res, i), PQfmod(res, i)));
}

QVariant Query::Decode(const PGresult* res, int row, int col) const
{
    if (PQgetisnull(res, row, col)) return {};
    const char* raw = PQgetvalue(res, row, col);
    const int len = PQgetlength(res, row, col);
    switch (fields_[col]->type_) {
    case FieldType::String: return QString::fromUtf8(raw, len);
    case FieldType::Integer: return std::atoi(raw);
    case FieldType::LargeInt: return static_cast<qlonglong>(std::atoll(raw));
    case FieldType::Float:
        if (fields_[col]->exact_) {
            const std::optional<ExactDecimal> d = ExactDecimal::Parse(std::string_view(raw, static_cast<size_t>(len)));
            return d ? QVariant::fromValue(*d) : QVariant();
        }
        return ParseDouble(raw, len);
    case FieldType::Boolean: return raw[0] == 't';
    case FieldType::DateTime: return ParseServerTimestamp(raw);
    case FieldType::Blob: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &size);
        QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return out;
    }
    }
    return {};
}

QVariant Query::RowValue(const Row& row, int col) const
{
    if (!row.values.empty()) return row.values[col];
    if (!row.base.empty()) return row.base[col];
    return row.batch ? Decode(row.batch.get(), row.index, col) : QVariant();
}

QVariant Query::RowBaseValue(const Row& row, int col) const
{
    if (row.status == UpdateStatus::Inserted) return {};
    if (!row.base.empty()) return row.base[col];
    return row.batch ? Decode(row.batch.get(), row.index, col) : QVariant();
}

const Query::Row* Query::CurrentRow() const
{
    if (cursor_ < 0 || cursor_ >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[cursor_];
}

bool Query::CurrentServerRow(const PGresult*& result, int& row) const
{
    const Row* r = CurrentRow();
    if (!r || !r->values.empty() || !r->base.empty() || !r->batch || state_ != DataSetState::Browse) return false;
    result = r->batch.get();
    row = r->index;
    return true;
}

QVariant Query::CurrentValue(int col) const
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return editBuffer_[col];
    const Row* row = CurrentRow();
    return row ? RowValue(*row, col) : QVariant();
}

QVariant Query::CurrentOldValue(int col) const
{
    if (state_ == DataSetState::Insert) return {};
    const Row* row = CurrentRow();
    return row ? RowBaseValue(*row, col) : QVariant();
}

QVariant Query::ConvertForField(const Field& f, const QVariant& v) const
{
    if (!v.isValid() || v.isNull()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    if (isText && f.type_ != FieldType::String && text.trimmed().isEmpty()) return {};
    switch (f.type_) {
    case FieldType::String: {
        const QString s = v.typeId() == QMetaType::Double ? Formats::FloatToStr(v.toDouble()) : Formats::VariantToStr(v);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Integer: {
        bool ok = false;
        const int i = isText ? text.trimmed().toInt(&ok) : v.toInt(&ok);
        if (!ok) InvalidValue(Formats::VariantToStr(v), QStringLiteral("um valor inteiro"), f.name_);
        return i;
    }
    case FieldType::LargeInt: {
        bool ok = false;
        const qlonglong i = isText ? text.trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        if (!ok) InvalidValue(Formats::VariantToStr(v), QStringLiteral("um valor inteiro"), f.name_);
        return i;
    }
    case FieldType::Float: {
        if (f.exact_) {
            std::optional<ExactDecimal> d;
            if (IsDecimal(v)) d = v.value<ExactDecimal>();
            else if (isText) d = ExactDecimal::Parse(text.trimmed(), QLatin1Char(Formats::DecimalSeparator));
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) d = ExactDecimal::FromDouble(v.toDouble());
            else {
                bool ok = false;
                const qlonglong i = v.toLongLong(&ok);
                if (ok) d = ExactDecimal::FromInt(i);
            }
            if (!d) InvalidValue(Formats::VariantToStr(v), QStringLiteral("um número"), f.name_);
            return QVariant::fromValue(*d);
        }
        double d = 0;
        bool ok = isText ? Formats::StrToFloat(text, d) : false;
        if (!isText) d = v.toDouble(&ok);
        if (!ok) InvalidValue(Formats::VariantToStr(v), QStringLiteral("um número"), f.name_);
        return d;
    }
    case FieldType::Boolean: return v.toBool();
    case FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
        QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(text.trimmed(), Formats::ShortDateFormat), QTime(0, 0));
        if (!dt.isValid()) InvalidValue(text, QStringLiteral("uma data"), f.name_);
        return dt;
    }
    case FieldType::Blob: return v.toByteArray();
    }
    return v;
}

void Query::SetState(DataSetState s)
{
    if (state_ == s) return;
    state_ = s;
    emit stateChanged();
}

void Query::Scrolled()
{
    if (AfterScroll) AfterScroll(*this);
    emit recordChanged();
}

void Query::Open()
{
    if (Active()) return;
    DescartaPendentes();
    if (BeforeOpen) BeforeOpen(*this);
    Database& db = GetDatabase();
    ParsedSql parsed;
    std::vector<BoundValue> values;
    Prepare(parsed, values);
    rows_.clear();
    deleted_.clear();
    removed_.clear();
    serverTotals_.reset();
    fetched_ = 0;
    batchBase_ = 0;
    if (FetchOnDemand && !UniDirectional && db.CanHoldCursor()) {
        static unsigned long long holdCounter = 0;
        cursorName_ = "vorta_hold_" + QByteArray::number(++holdCounter);
        db.DeclareHoldCursor(cursorName_, parsed.text, values);
        cursorSession_ = db.Sessao();
        holdCursor_ = true;
        cursorDone_ = false;
        openDb_ = &db;
        db.RegisterDataSet(this);
        try {
            FetchBatch();
        } catch (...) {
            cursorDone_ = true;
            holdCursor_ = false;
            db.UnregisterDataSet(this);
            openDb_ = nullptr;
            fields_.clear();
            rows_.clear();
            throw;
        }
        // the first rows are here: the server keeps the rest while the screen paints
        db.CommitCursorInBackground();
    } else if (UniDirectional) {
        if (!db.InTransaction())
            throw EDatabaseError(QStringLiteral("Consulta unidirecional exige uma transação ativa."));
        ahead_ = std::make_unique<CursorAdiantado>(db, parsed.text, values, FetchSize);
        cursorSession_ = db.Sessao();
        cursorDone_ = false;
        openDb_ = &db;
        db.RegisterDataSet(this);
        FetchBatch();
    } else {
        PgResultPtr res = db.Execute(parsed.text, values);
        BuildFields(res.get());
        const int n = PQntuples(res.get());
        rows_.resize(n);
        for (int i = 0; i < n; ++i) {
            rows_[i].batch = res;
            rows_[i].index = i;
            rows_[i].ordinal = i;
        }
        fetched_ = n;
        openDb_ = &db;
        db.RegisterDataSet(this);
    }
    cursor_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    SetState(DataSetState::Browse);
    emit dataSetChanged();
    if (AfterOpen) AfterOpen(*this);
    Scrolled();
}

int Query::FetchBatch()
{
    PgResultPtr res;
    try {
        // a cursor does not outlive its session: the rows not read are lost with it
        openDb_->ExigeSessao(cursorSession_);
        res = holdCursor_ ? openDb_->FetchCursor(cursorName_, FetchSize) : ahead_->Proximo();
    } catch (const EConexaoPerdida&) {
        cursorDone_ = true;  // asked once: a grid does not ask again and again
        ahead_.reset();      // a batch on its way went with the session
        throw;
    }
    if (fields_.empty() && res) BuildFields(res.get());
    const int n = res ? PQntuples(res.get()) : 0;
    if (n == 0) {
        // nothing more: the last row read stays current
        CloseCursor();
        return 0;
    }
    if (holdCursor_) {
        // every row read stays: appended after the ones before
        const int first = static_cast<int>(rows_.size());
        rows_.resize(first + n);
        for (int i = 0; i < n; ++i) {
            rows_[first + i].batch = res;
            rows_[first + i].index = i;
            rows_[first + i].ordinal = static_cast<double>(fetched_ + i);
        }
        fetched_ += n;
        if (n < FetchSize) CloseCursor();
        return n;
    }
    batchBase_ += static_cast<int>(rows_.size());
    rows_.clear();
    rows_.resize(n);
    for (int i = 0; i < n; ++i) {
        rows_[i].batch = res;
        rows_[i].index = i;
        rows_[i].ordinal = static_cast<double>(fetched_ + i);
    }
    fetched_ += n;
    if (n < FetchSize) CloseCursor();
    return n;
}

void Query::CloseCursor()
{
    if (cursorDone_) return;
    cursorDone_ = true;
    if (ahead_) {
        ahead_.reset();  // its destructor closes its cursor
        return;
    }
    // a held cursor outlives transactions: it is closed whatever the state
    if (openDb_ && openDb_->SessaoViva(cursorSession_) && (holdCursor_ || openDb_->InTransaction())) {
        try { openDb_->Execute("CLOSE " + cursorName_); } catch (const EDatabaseError&) {}
    }
}

int Query::FetchMore()
{
    if (!Active() || cursorDone_ || !holdCursor_) return 0;
    const int first = static_cast<int>(rows_.size());
    const int n = FetchBatch();
    if (n > 0) {
        if (eof_ && cursor_ >= 0) eof_ = false;  // there is a row after the current one again
        emit rowsFetched(first, n);
    }
    return n;
}

void Query::FetchAll()
{
    while (FetchMore() > 0) {}
}

void Query::FetchUpTo(int rows)
{
    while (static_cast<int>(rows_.size()) < rows && FetchMore() > 0) {}
}

QVariant Query::BatchValue(const Row& row, int col) const
{
    return row.batch ? Decode(row.batch.get(), row.index, col) : QVariant();
}

namespace {
// Adds (or takes away) a value of a numeric field to a total.
void Acumula(QVariant& total, const QVariant& v, int sinal)
{
    if (!v.isValid() || v.isNull()) return;
    const bool exata = v.metaType() == QMetaType::fromType<ExactDecimal>();
    if (!total.isValid()) total = exata ? QVariant::fromValue(ExactDecimal()) : QVariant(0.0);
    if (total.metaType() == QMetaType::fromType<ExactDecimal>() && exata) {
        ExactDecimal t = total.value<ExactDecimal>();
        if (sinal > 0) t += v.value<ExactDecimal>();
        else t -= v.value<ExactDecimal>();
        total = QVariant::fromValue(t);
    } else {
        total = total.toDouble() + sinal * v.toDouble();
    }
}
}

Query::Totals Query::ServerTotals(const QStringList& fieldNames)
{
    if (!Active()) return {};
    std::vector<int> cols;
    for (const QString& n : fieldNames) cols.push_back(FieldByName(n).index_);
    if (!serverTotals_ || totalsFields_ != fieldNames) {
        // names from the query's own field list, quoted
        QStringList sums{QStringLiteral("count(*)")};
        for (int c : cols) {
            QString name = fields_[c]->name_;
            sums << QStringLiteral("sum(T.\"%1\")").arg(name.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        }
        ParsedSql parsed;
        std::vector<BoundValue> values;
        Prepare(parsed, values);
        const QByteArray sql = "SELECT " + sums.join(QStringLiteral(", ")).toUtf8() + " FROM (" + parsed.text + ") T";
        Database& db = GetDatabase();
        PgResultPtr res;
        {
            // as for the held cursor: no seconds of JIT compiling for one row of totals
            Transacao t(db);
            if (t.Propria()) db.Execute("SET LOCAL jit = off");
            res = db.Execute(sql, values);
            t.Commit();
        }
        Totals t;
        t.rows = std::atoll(PQgetvalue(res.get(), 0, 0));
        for (size_t i = 0; i < cols.size(); ++i) {
            const int col = static_cast<int>(i) + 1;
            if (PQgetisnull(res.get(), 0, col)) { t.sums.emplace_back(); continue; }
            const char* raw = PQgetvalue(res.get(), 0, col);
            const bool exata = fields_[cols[i]]->exact_ || PQftype(res.get(), col) == 1700;
            std::optional<ExactDecimal> d;
            if (exata) d = ExactDecimal::Parse(std::string_view(raw));
            t.sums.push_back(d ? QVariant::fromValue(*d) : QVariant(ParseDouble(raw, static_cast<int>(std::strlen(raw)))));
        }
        serverTotals_ = t;
        totalsFields_ = fieldNames;
    }
    // the changes made here since the open
    Totals t = *serverTotals_;
    const bool gravado = SoGravado();
    for (const Row& r : rows_) {
        if (r.batch && r.values.empty() && r.base.empty()) continue;
        if (gravado && r.status == UpdateStatus::Inserted) continue;
        if (!r.batch) ++t.rows;
        for (size_t i = 0; i < cols.size(); ++i) {
            Acumula(t.sums[i], gravado ? RowBaseValue(r, cols[i]) : RowValue(r, cols[i]), 1);
            Acumula(t.sums[i], BatchValue(r, cols[i]), -1);
        }
    }
    for (const Row& r : removed_) {
        --t.rows;
        for (size_t i = 0; i < cols.size(); ++i) Acumula(t.sums[i], BatchValue(r, cols[i]), -1);
    }
    if (!gravado && (state_ == DataSetState::Insert || state_ == DataSetState::Edit)) {
        const Row* cur = state_ == DataSetState::Edit ? CurrentRow() : nullptr;
        if (state_ == DataSetState::Insert) ++t.rows;
        for (size_t i = 0; i < cols.size(); ++i) {
            Acumula(t.sums[i], editBuffer_[cols[i]], 1);
            if (cur) Acumula(t.sums[i], RowValue(*cur, cols[i]), -1);
        }
    }
    return t;
}

void Query::Close()
{
    if (!Active()) return;
    DescartaPendentes();
    if (BeforeClose) BeforeClose(*this);
    CloseCursor();
    holdCursor_ = false;
    rows_.clear();
    deleted_.clear();
    removed_.clear();
    serverTotals_.reset();
    fields_.clear();
    editBuffer_.clear();
    editModified_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
    if (openDb_) openDb_->UnregisterDataSet(this);
    openDb_ = nullptr;
    SetState(DataSetState::Inactive);
    emit dataSetChanged();
    if (AfterClose) AfterClose(*this);
}

void Query::ExecSQL()
{
    Database& db = GetDatabase();
    ParsedSql parsed;
    std::vector<BoundValue> values;
    Prepare(parsed, values);
    PgResultPtr res = db.Execute(parsed.text, values);
    const char* tuples = PQcmdTuples(res.get());
    rowsAffected_ = tuples && *tuples ? std::atoi(tuples) : 0;
}

void Query::Refresh()
{
    const int recNo = RecNo();
    Close();
    Open();
    if (recNo > 1) {
        FetchUpTo(recNo);
        SetRecNo(std::min(recNo, static_cast<int>(rows_.size())));
    }
}

int Query::DisplayRowCount() const
{
    if (state_ == DataSetState::Inactive) return 0;
    if (SoGravado())
        return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.status != UpdateStatus::Inserted; }));
    return static_cast<int>(rows_.size()) + (state_ == DataSetState::Insert ? 1 : 0);
}

int Query::DisplayCurrentRow() const
{
    if (SoGravado()) return state_ == DataSetState::Inactive ? -1 : PosicaoGravada(cursor_);
    if (state_ == DataSetState::Insert) return std::clamp(insertPos_, 0, static_cast<int>(rows_.size()));
    return rows_.empty() || state_ == DataSetState::Inactive ? -1 : cursor_;
}

QVariant Query::DisplayValue(int row, int col) const
{
    if (col < 0 || col >= FieldCount() || row < 0) return {};
    if (SoGravado()) {
        const int i = LinhaGravada(row);
        return i < 0 ? QVariant() : RowBaseValue(rows_[i], col);
    }
    if (row >= DisplayRowCount()) return {};
    if (state_ == DataSetState::Insert) {
        const int pos = std::clamp(insertPos_, 0, static_cast<int>(rows_.size()));
        if (row == pos) return editBuffer_[col];
        if (row > pos) --row;
    } else if (state_ == DataSetState::Edit && row == cursor_) {
        return editBuffer_[col];
    }
    return RowValue(rows_[row], col);
}

int Query::RecordCount() const
{
    if (UniDirectional) return static_cast<int>(fetched_);
    if (holdCursor_ && !cursorDone_) const_cast<Query*>(this)->FetchAll();
    return static_cast<int>(rows_.size());
}

bool Query::IsEmpty() const { return state_ != DataSetState::Insert && rows_.empty(); }

void Query::CheckBrowseMode()
{
    if (!Active()) throw Exception(QStringLiteral("Operação não permitida: consulta fechada."));
    UpdateRecord();  // typed text belongs to the row being left
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
}

void Query::First()
{
    CheckBrowseMode();
    if (UniDirectional && (batchBase_ > 0 || cursor_ > 0))
        throw Exception(QStringLiteral("Operação não permitida em consulta unidirecional."));
    cursor_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    Scrolled();
}

void Query::Next()
{
    CheckBrowseMode();
    // now and then, what the server sent of the next batch is taken in
    if (ahead_ && (++pumpCount_ & 127) == 0) ahead_->Bombeia();
    if (cursor_ + 1 < static_cast<int>(rows_.size())) {
        ++cursor_;
        bof_ = eof_ = false;
        Scrolled();
        return;
    }
    if (holdCursor_ && FetchMore() > 0) {
        ++cursor_;
        bof_ = eof_ = false;
        Scrolled();
        return;
    }
    if (UniDirectional && !cursorDone_) {
        if (FetchBatch() > 0) {
            cursor_ = 0;
            bof_ = eof_ = false;
            Scrolled();
            return;
        }
    }
    eof_ = true;
}

void Query::Prior()
{
    CheckBrowseMode();
    if (UniDirectional) throw Exception(QStringLiteral("Operação não permitida em consulta unidirecional."));
    if (cursor_ > 0) {
        --cursor_;
        bof_ = eof_ = false;
        Scrolled();
        return;
    }
    bof_ = true;
}

void Query::Last()
{
    CheckBrowseMode();
    if (UniDirectional) throw Exception(QStringLiteral("Operação não permitida em consulta unidirecional."));
    FetchAll();
    cursor_ = static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    Scrolled();
}

void Query::MoveBy(int distance)
{
    for (; distance > 0 && !Eof(); --distance) Next();
    for (; distance < 0 && !Bof(); ++distance) Prior();
}

void Query::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (holdCursor_) FetchUpTo(recNo);
    if (recNo < 1 || recNo > static_cast<int>(rows_.size())) return;
    cursor_ = recNo - 1;
    bof_ = cursor_ == 0;
    eof_ = false;
    Scrolled();
}

bool Query::Locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    CheckBrowseMode();
    FetchAll();
    Field& f = FieldByName(fieldName);
    const QVariant wanted = ConvertForField(f, value);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const QVariant v = RowValue(rows_[i], f.index_);
        bool match;
        if (!wanted.isValid() || !v.isValid()) match = !wanted.isValid() && !v.isValid();
        else if (f.type_ == FieldType::String)
            match = v.toString().compare(wanted.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        else if (f.type_ == FieldType::Float) match = v.toDouble() == wanted.toDouble();
        else match = v == wanted;
        if (match) {
            cursor_ = i;
            bof_ = eof_ = false;
            Scrolled();
            return true;
        }
    }
    return false;
}

Field& Query::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EListError(QStringLiteral("Índice da lista fora dos limites (%1).").arg(index));
    return *fields_[index];
}

Field* Query::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& Query::FieldByName(const QString& name) const
{
    Field* f = FindField(name);
    if (!f) throw Exception(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return *f;
}

QStringList Query::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_) names << f->name_;
    return names;
}

void Query::CheckWritable(const char* operation) const
{
    if (!Active()) throw Exception(QStringLiteral("Operação não permitida: consulta fechada."));
    if (UniDirectional || (!CachedUpdates && !UpdateObject))
        throw Exception(QStringLiteral("Não é possível alterar uma consulta somente leitura."));
    Q_UNUSED(operation);
}

void Query::Edit()
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    CheckWritable("Edit");
    if (rows_.empty()) { Insert(); return; }
    if (BeforeEdit) BeforeEdit(*this);
    const Row& row = rows_[cursor_];
    editBuffer_.resize(fields_.size());
    for (int i = 0; i < FieldCount(); ++i) editBuffer_[i] = RowValue(row, i);
    editModified_.assign(fields_.size(), false);
    SetState(DataSetState::Edit);
    if (AfterEdit) AfterEdit(*this);
    MarcaPreparado();
    emit recordChanged();
}

void Query::Insert()
{
    CheckBrowseMode();
    CheckWritable("Insert");
    if (BeforeInsert) BeforeInsert(*this);
    insertPos_ = cursor_ < 0 ? 0 : cursor_;
    editBuffer_.assign(fields_.size(), QVariant());
    editModified_.assign(fields_.size(), false);
    SetState(DataSetState::Insert);
    if (OnNewRecord) OnNewRecord(*this);
    if (AfterInsert) AfterInsert(*this);
    MarcaPreparado();  // the new-record steps' defaults are not the user's change
    emit recordChanged();
}

void Query::Append()
{
    Insert();
    insertPos_ = static_cast<int>(rows_.size());
}

void Query::Post()
{
    UpdateRecord();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (BeforePost) BeforePost(*this);
    Row updated;
    if (state_ == DataSetState::Edit) {
        updated = rows_[cursor_];
        updated.values = editBuffer_;
        if (updated.status == UpdateStatus::Unmodified) updated.status = UpdateStatus::Modified;
    } else {
        updated.values = editBuffer_;
        updated.status = UpdateStatus::Inserted;
        const int pos = std::clamp(insertPos_, 0, static_cast<int>(rows_.size()));
        const double before = pos > 0 ? rows_[pos - 1].ordinal : -1.0;
        const double after = pos < static_cast<int>(rows_.size()) ? rows_[pos].ordinal : before + 2.0;
        updated.ordinal = (before + after) / 2;
    }
    updated.changeSeq = ++changeCounter_;
    if (!CachedUpdates) {
        // a live query: the change goes to the server now
        ApplyRow(updated);
        updated.base = updated.values;
        updated.status = UpdateStatus::Unmodified;
    }
    if (state_ == DataSetState::Edit) {
        rows_[cursor_] = std::move(updated);
    } else {
        const int pos = std::clamp(insertPos_, 0, static_cast<int>(rows_.size()));
        rows_.insert(rows_.begin() + pos, std::move(updated));
        cursor_ = pos;
        eof_ = bof_ = false;
        emit dataSetChanged();
    }
    editBuffer_.clear();
    editModified_.clear();
    SetState(DataSetState::Browse);
    if (AfterPost) AfterPost(*this);
    emit recordChanged();
}

void Query::Cancel()
{
    DescartaPendentes();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (BeforeCancel) BeforeCancel(*this);
    editBuffer_.clear();
    editModified_.clear();
    SetState(DataSetState::Browse);
    if (AfterCancel) AfterCancel(*this);
    emit recordChanged();
}

void Query::Delete()
{
    DescartaPendentes();
    if (state_ == DataSetState::Insert) { Cancel(); return; }
    if (state_ == DataSetState::Edit) Cancel();
    CheckWritable("Delete");
    if (rows_.empty()) throw Exception(QStringLiteral("Não há registro para excluir."));
    if (BeforeDelete) BeforeDelete(*this);
    Row row = rows_[cursor_];
    if (row.batch && holdCursor_) removed_.push_back(row);
    if (CachedUpdates) {
        if (row.status != UpdateStatus::Inserted) {
            row.status = UpdateStatus::Deleted;
            row.changeSeq = ++changeCounter_;
            deleted_.push_back(std::move(row));
        }
    } else {
        row.status = UpdateStatus::Deleted;
        ApplyRow(row);
    }
    rows_.erase(rows_.begin() + cursor_);
    if (cursor_ >= static_cast<int>(rows_.size())) cursor_ = static_cast<int>(rows_.size()) - 1;
    eof_ = rows_.empty();
    bof_ = rows_.empty() || cursor_ == 0;
    emit dataSetChanged();
    if (AfterDelete) AfterDelete(*this);
    Scrolled();
}

UpdateStatus Query::RecordUpdateStatus() const
{
    const Row* row = CurrentRow();
    return row ? row->status : UpdateStatus::Unmodified;
}

void Query::ApplyRow(const Row& row)
{
    if (!UpdateObject) throw Exception(QStringLiteral("A consulta não tem comandos de atualização."));
    const QStringList* lines = nullptr;
    switch (row.status) {
    case UpdateStatus::Modified: lines = &UpdateObject->ModifySQL; break;
    case UpdateStatus::Inserted: lines = &UpdateObject->InsertSQL; break;
    case UpdateStatus::Deleted: lines = &UpdateObject->DeleteSQL; break;
    case UpdateStatus::Unmodified: return;
    }
    const QString sql = lines->join(QLatin1Char('\n'));
    if (sql.trimmed().isEmpty()) throw Exception(QStringLiteral("Comando de atualização não definido."));
    const ParsedSql parsed = ParseSqlParams(sql);
    std::vector<BoundValue> values;
    for (const QString& name : parsed.names) {
        const QString upper = name.toUpper();
        const Field* f = nullptr;
        bool old = false;
        if (upper.startsWith(QLatin1String("OLD_")) && (f = FindField(name.mid(4)))) old = true;
        else if (upper.startsWith(QLatin1String("NEW_")) && (f = FindField(name.mid(4)))) old = false;
        else f = FindField(name);
        if (!f) throw Exception(QStringLiteral("Parâmetro '%1' sem campo correspondente.").arg(name));
        values.push_back(BindVariant(old ? RowBaseValue(row, f->index_) : RowValue(row, f->index_)));
    }
    PgResultPtr res = GetDatabase().Execute(parsed.text, values);
    const char* tuples = PQcmdTuples(res.get());
    if (!tuples || !*tuples || std::atoi(tuples) == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado: foi alterado ou excluído por outro usuário."));
}

void Query::ApplyUpdates()
{
    CheckBrowseMode();
    std::vector<const Row*> pending;
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified) pending.push_back(&r);
    for (const Row& r : deleted_) pending.push_back(&r);
    std::sort(pending.begin(), pending.end(), [](const Row* a, const Row* b) { return a->changeSeq < b->changeSeq; });
    for (const Row* r : pending) ApplyRow(*r);
}

void Query::CommitUpdates()
{
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Unmodified) continue;
        r.base = r.values;
        r.status = UpdateStatus::Unmodified;
    }
    deleted_.clear();
}

void Query::CancelUpdates()
{
    DescartaPendentes();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Cancel();
    std::vector<Row> kept;
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted) continue;
        if (r.status == UpdateStatus::Modified) {
            r.values.clear();
            r.status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    for (Row& r : deleted_) {
        r.values.clear();
        r.status = UpdateStatus::Unmodified;
        // back in the result: no longer taken away from the server's totals
        removed_.erase(std::remove_if(removed_.begin(), removed_.end(),
                                      [&](const Row& x) { return x.batch == r.batch && x.index == r.index; }),
                       removed_.end());
        kept.push_back(std::move(r));
    }
    deleted_.clear();
    std::stable_sort(kept.begin(), kept.end(), [](const Row& a, const Row& b) { return a.ordinal < b.ordinal; });
    rows_ = std::move(kept);
    cursor_ = rows_.empty() ? -1 : std::clamp(cursor_, 0, static_cast<int>(rows_.size()) - 1);
    eof_ = bof_ = rows_.empty();
    emit dataSetChanged();
    Scrolled();
}

bool Query::UpdatesPending() const
{
    if (!deleted_.empty()) return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.status != UpdateStatus::Unmodified; });
}
