#include "Database.h"

#include "core/ExactDecimal.h"

#include "Query.h"
#include "core/Exception.h"

#include <QDateTime>
#include <QHash>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
QHash<QString, Database*>& Registry()
{
    static QHash<QString, Database*> registry;
    return registry;
}

// Server type oids used when binding.
constexpr unsigned int kOidBool = 16, kOidBytea = 17, kOidInt8 = 20, kOidInt4 = 23,
                       kOidNumeric = 1700, kOidTimestamp = 1114;

QString ServerText(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

[[noreturn]] void RaiseFromResult(PGconn* conn, PGresult* res)
{
    QString primary, technical, state, constraint;
    if (res) {
        primary = ServerText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        state = ServerText(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        constraint = ServerText(PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME));
        technical = ServerText(PQresultErrorMessage(res));
    }
    if (primary.isEmpty()) primary = ServerText(PQerrorMessage(conn));
    if (technical.isEmpty()) technical = primary;
    if (!state.isEmpty()) technical += QStringLiteral("\nSQLSTATE: ") + state;
    throw EDatabaseError(primary, technical, state, constraint);
}
}

BoundValue BindVariant(const QVariant& value)
{
    BoundValue b;
    if (!value.isValid() || value.isNull()) return b;
    b.isNull = false;
    if (value.metaType() == QMetaType::fromType<ExactDecimal>()) {
        b.type = kOidNumeric;
        b.data = value.value<ExactDecimal>().ToServerText().toLatin1();
        return b;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        b.type = kOidInt4;
        b.data = QByteArray::number(value.toInt());
        break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        b.type = kOidInt8;
        b.data = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) throw Exception(QStringLiteral("Valor numérico inválido."));
        char buf[40];
        // shortest text that reads back as the same double, whatever the C locale
        const auto res = std::to_chars(buf, buf + sizeof buf, d);
        b.type = kOidNumeric;
        b.data = QByteArray(buf, static_cast<qsizetype>(res.ptr - buf));
        break;
    }
    case QMetaType::Bool:
        b.type = kOidBool;
        b.data = value.toBool() ? "t" : "f";
        break;
    case QMetaType::QDate:
        b.type = kOidTimestamp;
        b.data = value.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QDateTime:
        b.type = kOidTimestamp;
        b.data = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QByteArray:
        b.type = kOidBytea;
        b.data = value.toByteArray();
        b.binary = true;
        break;
    default: {
        const QString text = value.toString();
        // the suite's server treats an empty text as NULL
        if (text.isEmpty()) { b.isNull = true; return b; }
        b.data = text.toUtf8();
        break;
    }
    }
    return b;
}

Database::Database(QString databaseName) : databaseName_(std::move(databaseName))
{
    Registry().insert(databaseName_.toUpper(), this);
}

Database::~Database()
{
    for (Query* q : std::vector<Query*>(dataSets_)) q->DetachFromDatabase(this);
    if (handle_ && !borrowed_) PQfinish(handle_);
    auto& reg = Registry();
    auto it = reg.find(databaseName_.toUpper());
    if (it != reg.end() && it.value() == this) reg.erase(it);
}

Database* Database::FindByName(const QString& name) { return Registry().value(name.toUpper(), nullptr); }

void Database::AttachHandle(PGconn* handle)
{
    if (handle_ && !borrowed_) PQfinish(handle_);
    handle_ = handle;
    borrowed_ = true;
    inTransaction_ = false;
}

void Database::DetachHandle()
{
    if (borrowed_) handle_ = nullptr;
    borrowed_ = false;
    inTransaction_ = false;
}

QString Database::ParamValue(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

void Database::Open()
{
    if (handle_) return;
    QByteArray conninfo = ParamValue(QStringLiteral("SERVER NAME")).toUtf8();
    QByteArray user = ParamValue(QStringLiteral("USER NAME")).toUtf8();
    QByteArray password = loginPassword_.toUtf8();
    const char* keys[] = {"dbname", "user", "password", "fallback_application_name", nullptr};
    const char* values[] = {conninfo.constData(), user.isEmpty() ? nullptr : user.constData(),
                            password.isEmpty() ? nullptr : password.constData(), "Tarvelo", nullptr};
    // expand_dbname: "SERVER NAME" may be a whole connection string
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString msg = ServerText(PQerrorMessage(conn));
        PQfinish(conn);
        throw EDatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados: ") + msg, msg);
    }
    handle_ = conn;
    borrowed_ = false;
    inTransaction_ = false;
    if (AfterConnect) AfterConnect(*this);
}

void Database::Close()
{
    CloseDataSets();
    if (handle_ && !borrowed_) PQfinish(handle_);
    handle_ = nullptr;
    borrowed_ = false;
    inTransaction_ = false;
}

void Database::RunPlain(const char* sql)
{
    PGresult* r = PQexec(handle_, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        try { RaiseFromResult(handle_, r); } catch (...) { PQclear(r); throw; }
    }
    PQclear(r);
}

void Database::StartTransaction(Isolation isolation)
{
    if (!handle_) Open();
    if (inTransaction_) throw EDatabaseError(QStringLiteral("Já existe uma transação ativa."));
    RunPlain(isolation == Isolation::RepeatableRead ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN");
    inTransaction_ = true;
}

void Database::Commit()
{
    if (!inTransaction_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    inTransaction_ = false;
    RunPlain("COMMIT");
}

void Database::Rollback()
{
    if (!inTransaction_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    inTransaction_ = false;
    RunPlain("ROLLBACK");
}

QByteArray Database::OpenSavepoint()
{
    if (!inTransaction_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    const QByteArray name = "vorta_sp_" + QByteArray::number(++savepointCounter_);
    RunPlain(("SAVEPOINT " + name).constData());
    return name;
}

void Database::ReleaseSavepoint(const QByteArray& name) { RunPlain(("RELEASE SAVEPOINT " + name).constData()); }

void Database::RollbackToSavepoint(const QByteArray& name)
{
    RunPlain(("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name).constData());
}

PgResultPtr Database::Run(const QByteArray& sql, const std::vector<BoundValue>& params)
{
    std::vector<unsigned int> types(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        types[i] = params[i].type;
        values[i] = params[i].isNull ? nullptr : params[i].data.constData();
        lengths[i] = static_cast<int>(params[i].data.size());
        formats[i] = params[i].binary ? 1 : 0;
    }
    PGresult* r = PQexecParams(handle_, sql.constData(), static_cast<int>(params.size()), types.data(),
                               values.data(), lengths.data(), formats.data(), 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        try { RaiseFromResult(handle_, r); } catch (...) { PQclear(r); throw; }
    }
    return PgResultPtr(r, PQclear);
}

PgResultPtr Database::Execute(const QByteArray& sql, const std::vector<BoundValue>& params)
{
    if (!handle_) Open();
    if (!inTransaction_) return Run(sql, params);
    RunPlain("SAVEPOINT vorta_stmt");
    try {
        PgResultPtr r = Run(sql, params);
        RunPlain("RELEASE SAVEPOINT vorta_stmt");
        return r;
    } catch (const EDatabaseError&) {
        // undo the failed statement alone; the transaction goes on
        PGresult* undo = PQexec(handle_, "ROLLBACK TO SAVEPOINT vorta_stmt; RELEASE SAVEPOINT vorta_stmt");
        PQclear(undo);
        throw;
    }
}

void Database::CloseDataSets()
{
    for (Query* q : std::vector<Query*>(dataSets_)) q->Close();
}

void Database::RegisterDataSet(Query* query)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), query) == dataSets_.end()) dataSets_.push_back(query);
}

void Database::UnregisterDataSet(Query* query)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), query), dataSets_.end());
}
