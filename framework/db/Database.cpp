#include "Database.h"

#include "core/ExactDecimal.h"

#include "CursorAdiantado.h"
#include "Query.h"
#include "core/Exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSocketNotifier>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <chrono>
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

// Adds the time of a wait for the server to a total.
class Espera {
public:
    explicit Espera(qint64& total) : total_(total), inicio_(std::chrono::steady_clock::now()) {}
    ~Espera() { total_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - inicio_).count(); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    qint64& total_;
    std::chrono::steady_clock::time_point inicio_;
};

QString ServerText(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

// What the user reads when the connection goes; the client library's text is the technical one.
const char* const kConexaoPerdida = QT_TRANSLATE_NOOP(
    "Database", "A conexão com o banco de dados foi perdida e a operação não foi gravada. "
                "A conexão será refeita na próxima operação: tente novamente.");
const char* const kConexaoPerdidaNaGravacao = QT_TRANSLATE_NOOP(
    "Database", "A conexão com o banco de dados foi perdida enquanto a operação era gravada: não é possível "
                "saber se ela foi gravada. Confira os dados antes de repeti-la.");
const char* const kConexaoNaoRefeita = QT_TRANSLATE_NOOP(
    "Database", "A conexão com o banco de dados foi perdida e não pôde ser refeita; a operação não foi gravada. "
                "Tente novamente mais tarde.");

// A write that met another transaction's change of the same rows (a
// serialization failure or a deadlock): the server's text is English and
// technical; the operation's transaction is rolled back by its owner.
const char* const kConflitoConcorrente = QT_TRANSLATE_NOOP(
    "Database", "Outro usuário alterou os mesmos dados ao mesmo tempo: a operação não foi gravada. "
                "Tente novamente.");

QString Traduz(const char* texto) { return QCoreApplication::translate("Database", texto); }

bool Perdida(PGconn* conn) { return conn && PQstatus(conn) == CONNECTION_BAD; }

[[noreturn]] void RaiseFromResult(PGconn* conn, const PGresult* res)
{
    QString primary, technical, state, constraint;
    if (res) {
        primary = ServerText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        state = ServerText(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        constraint = ServerText(PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME));
        technical = ServerText(PQresultErrorMessage(res));
    }
    const QString connection = ServerText(PQerrorMessage(conn));
    if (primary.isEmpty()) primary = connection;
    if (Perdida(conn) && !technical.contains(connection))
        technical += (technical.isEmpty() ? QString() : QStringLiteral("\n")) + connection;
    if (technical.isEmpty()) technical = primary;
    if (!state.isEmpty()) technical += QStringLiteral("\nSQLSTATE: ") + state;
    if (Perdida(conn)) throw EConexaoPerdida(Traduz(kConexaoPerdida), technical, state);
    if (state == QLatin1String("40001") || state == QLatin1String("40P01")) primary = Traduz(kConflitoConcorrente);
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
    if (handle_) Settle();
    if (handle_ && !borrowed_) PQfinish(handle_);
    auto& reg = Registry();
    auto it = reg.find(databaseName_.toUpper());
    if (it != reg.end() && it.value() == this) reg.erase(it);
}

namespace {
// The error of a result, as the exception Execute would raise.
std::exception_ptr ErrorOf(PGconn* conn, PGresult* res)
{
    try {
        RaiseFromResult(conn, res);
    } catch (...) {
        return std::current_exception();
    }
}
}

void Database::Raise(const PGresult* res) const { RaiseFromResult(handle_, res); }

Database* Database::FindByName(const QString& name) { return Registry().value(name.toUpper(), nullptr); }

void Database::AttachHandle(PGconn* handle)
{
    if (handle_) Settle();
    if (handle_ && !borrowed_) PQfinish(handle_);
    handle_ = handle;
    borrowed_ = true;
    inTransaction_ = false;
    ++sessao_;
    restaurarSessao_ = false;
    LembraEstadoSessao();
}

void Database::DetachHandle()
{
    if (handle_) Settle();
    if (borrowed_) handle_ = nullptr;
    borrowed_ = false;
    inTransaction_ = false;
    restaurarSessao_ = false;
}

bool Database::SessaoViva(unsigned sessao) const
{
    return handle_ && sessao == sessao_ && PQstatus(handle_) == CONNECTION_OK;
}

void Database::ExigeSessao(unsigned sessao) const
{
    if (SessaoViva(sessao)) return;
    if (Perdida(handle_)) RaiseFromResult(handle_, nullptr);
    throw EConexaoPerdida(Traduz(kConexaoPerdida), QStringLiteral("A sessão %1 do servidor terminou.").arg(sessao));
}

void Database::LembraEstadoSessao()
{
    estadoSessao_.clear();
    if (!handle_ || PQstatus(handle_) != CONNECTION_OK) return;
    Settle();
    // What the session's set-up (the host's, or the after-connect step) leaves
    // for the module's statements: the date style, the current company, and,
    // restored last, the role.
    const char* const nomes[] = {"DateStyle", "vorta.empresa", "role"};
    const PgResultPtr r(PQexec(handle_, "SELECT current_setting('DateStyle'), current_setting('vorta.empresa', true), "
                                        "current_setting('role')"),
                        PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) return;
    for (int i = 0; i < 3; ++i) {
        const QByteArray valor = PQgetvalue(r.get(), 0, i);
        if (PQgetisnull(r.get(), 0, i) || (i == 2 && valor == "none")) continue;
        estadoSessao_.emplace_back(nomes[i], valor);
    }
}

void Database::GaranteConexao()
{
    if (!handle_) return Open();
    if (PQstatus(handle_) == CONNECTION_BAD) {
        // a transaction went with its session: its owner can only roll it back
        if (inTransaction_) RaiseFromResult(handle_, nullptr);
        Reconecta();
    }
    if (restaurarSessao_) RestauraEstadoSessao();
}

void Database::Reconecta()
{
    // what the old session had under way went with it
    if (pendingReader_) pendingReader_->Perde();
    WaitForBackgroundCommit();
    cursorTransaction_ = false;
    cursorError_ = nullptr;
    PQreset(handle_);
    ++sessao_;
    if (PQstatus(handle_) != CONNECTION_OK)
        throw EConexaoPerdida(Traduz(kConexaoNaoRefeita), ServerText(PQerrorMessage(handle_)));
    restaurarSessao_ = true;
}

void Database::RestauraEstadoSessao()
{
    for (const auto& [nome, valor] : estadoSessao_) {
        const char* const values[] = {nome.constData(), valor.constData()};
        const PgResultPtr r(PQexecParams(handle_, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0),
                            PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) RaiseFromResult(handle_, r.get());
    }
    restaurarSessao_ = false;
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
        QString texto = QStringLiteral("Não foi possível conectar ao banco de dados: ") + msg;
        if (!avisoConfiguracao_.isEmpty()) texto += QLatin1Char('\n') + avisoConfiguracao_;
        throw EDatabaseError(texto, msg);
    }
    handle_ = conn;
    borrowed_ = false;
    inTransaction_ = false;
    ++sessao_;
    restaurarSessao_ = false;
    if (AfterConnect) AfterConnect(*this);
    LembraEstadoSessao();
}

void Database::Close()
{
    CloseDataSets();
    if (handle_) Settle();
    if (handle_ && !borrowed_) PQfinish(handle_);
    handle_ = nullptr;
    borrowed_ = false;
    inTransaction_ = false;
    restaurarSessao_ = false;
}

void Database::RunPlain(const char* sql)
{
    Settle();
    PgResultPtr r;
    {
        const Espera espera(waitNs_);
        r.reset(PQexec(handle_, sql), PQclear);
    }
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) RaiseFromResult(handle_, r.get());
}

void Database::StartTransaction(Isolation isolation)
{
    if (inTransaction_) throw EDatabaseError(QStringLiteral("Já existe uma transação ativa."));
    GaranteConexao();
    // named either way: a server or login whose default is another level does not change ours
    RunPlain(isolation == Isolation::RepeatableRead ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN ISOLATION LEVEL READ COMMITTED");
    inTransaction_ = true;
}

void Database::Commit()
{
    if (!inTransaction_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    inTransaction_ = false;
    if (Perdida(handle_)) RaiseFromResult(handle_, nullptr);  // lost before: nothing was saved
    try {
        RunPlain("COMMIT");
    } catch (const EConexaoPerdida& e) {
        // the commit was sent: the server may have made it before the connection went
        throw EConexaoPerdida(Traduz(kConexaoPerdidaNaGravacao), e.Technical(), e.SqlState());
    }
}

void Database::Rollback()
{
    if (!inTransaction_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    inTransaction_ = false;
    if (Perdida(handle_)) return;  // the server ended the transaction with its session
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
    Settle();
    std::vector<unsigned int> types(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        types[i] = params[i].type;
        values[i] = params[i].isNull ? nullptr : params[i].data.constData();
        lengths[i] = static_cast<int>(params[i].data.size());
        formats[i] = params[i].binary ? 1 : 0;
    }
    PgResultPtr r;
    {
        const Espera espera(waitNs_);
        r.reset(PQexecParams(handle_, sql.constData(), static_cast<int>(params.size()), types.data(), values.data(),
                             lengths.data(), formats.data(), 0),
                PQclear);
    }
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) RaiseFromResult(handle_, r.get());
    return r;
}

PgResultPtr Database::Execute(const QByteArray& sql, const std::vector<BoundValue>& params)
{
    GaranteConexao();
    if (!inTransaction_) return Run(sql, params);
    RunPlain("SAVEPOINT vorta_stmt");
    try {
        PgResultPtr r = Run(sql, params);
        RunPlain("RELEASE SAVEPOINT vorta_stmt");
        return r;
    } catch (const EDatabaseError&) {
        // undo the failed statement alone; the transaction goes on
        const PgResultPtr undo(PQexec(handle_, "ROLLBACK TO SAVEPOINT vorta_stmt; RELEASE SAVEPOINT vorta_stmt"), PQclear);
        throw;
    }
}

void Database::CopyIn(const QByteArray& sql, const std::function<QByteArray()>& next)
{
    GaranteConexao();
    if (!inTransaction_) return RunCopyIn(sql, next);
    RunPlain("SAVEPOINT vorta_stmt");
    try {
        RunCopyIn(sql, next);
    } catch (...) {
        const PgResultPtr undo(PQexec(handle_, "ROLLBACK TO SAVEPOINT vorta_stmt; RELEASE SAVEPOINT vorta_stmt"), PQclear);
        throw;
    }
    RunPlain("RELEASE SAVEPOINT vorta_stmt");
}

void Database::RunCopyIn(const QByteArray& sql, const std::function<QByteArray()>& next)
{
    Settle();
    {
        const Espera espera(waitNs_);
        const PgResultPtr start(PQexec(handle_, sql.constData()), PQclear);
        if (PQresultStatus(start.get()) != PGRES_COPY_IN) RaiseFromResult(handle_, start.get());
    }
    // the copy's own result, then nothing: the connection is ready for the next statement
    const auto fim = [this](const char* erro) {
        const Espera espera(waitNs_);
        PQputCopyEnd(handle_, erro);
        PgResultPtr r(PQgetResult(handle_), PQclear);
        while (PGresult* resto = PQgetResult(handle_)) PQclear(resto);
        return r;
    };
    try {
        for (QByteArray piece = next(); !piece.isEmpty(); piece = next()) {
            const Espera espera(waitNs_);
            if (PQputCopyData(handle_, piece.constData(), static_cast<int>(piece.size())) != 1)
                RaiseFromResult(handle_, nullptr);
        }
    } catch (...) {
        fim("interrompido pelo cliente");
        throw;
    }
    const PgResultPtr r = fim(nullptr);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) RaiseFromResult(handle_, r.get());
}

// ---------------------------------------------------------------- hold cursors

void Database::Settle()
{
    if (pendingReader_) pendingReader_->Recebe();
    WaitForBackgroundCommit();
    if (!cursorTransaction_) return;
    cursorTransaction_ = false;
    PGresult* r = PQexec(handle_, "COMMIT");
    if (PQresultStatus(r) != PGRES_COMMAND_OK) cursorError_ = ErrorOf(handle_, r);
    PQclear(r);
}

bool Database::CanHoldCursor()
{
    GaranteConexao();
    Settle();
    return !inTransaction_ && PQtransactionStatus(handle_) == PQTRANS_IDLE;
}

void Database::DeclareHoldCursor(const QByteArray& name, const QByteArray& sql, const std::vector<BoundValue>& params)
{
    GaranteConexao();
    if (inTransaction_) throw EDatabaseError(QStringLiteral("Cursor mantido não pode ser aberto dentro de uma transação."));
    Settle();
    cursorError_ = nullptr;
    RunPlain("BEGIN");
    cursorTransaction_ = true;
    try {
        // Compiling the whole statement for the server's JIT costs seconds before
        // the first row; a grid wants its first rows now.
        PGresult* r = PQexec(handle_, "SET LOCAL jit = off");
        PQclear(r);
        std::vector<unsigned int> types(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            types[i] = params[i].type;
            values[i] = params[i].isNull ? nullptr : params[i].data.constData();
            lengths[i] = static_cast<int>(params[i].data.size());
            formats[i] = params[i].binary ? 1 : 0;
        }
        const QByteArray declare = "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + sql;
        r = PQexecParams(handle_, declare.constData(), static_cast<int>(params.size()), types.data(), values.data(),
                         lengths.data(), formats.data(), 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            try { RaiseFromResult(handle_, r); } catch (...) { PQclear(r); throw; }
        }
        PQclear(r);
    } catch (...) {
        cursorTransaction_ = false;
        PQclear(PQexec(handle_, "ROLLBACK"));
        throw;
    }
}

PgResultPtr Database::FetchCursor(const QByteArray& name, int count)
{
    WaitForBackgroundCommit();
    if (cursorError_) std::rethrow_exception(cursorError_);
    const QByteArray sql = "FETCH " + QByteArray::number(count) + " FROM " + name;
    if (inTransaction_) return Execute(sql);  // under the caller's savepoint rule
    PGresult* r = PQexec(handle_, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (cursorTransaction_) {
            // the cursor's transaction is lost with it
            cursorTransaction_ = false;
            PQclear(PQexec(handle_, "ROLLBACK"));
        }
        try { RaiseFromResult(handle_, r); } catch (...) { PQclear(r); throw; }
    }
    return PgResultPtr(r, PQclear);
}

void Database::CommitCursorInBackground()
{
    if (!cursorTransaction_) return;
    cursorTransaction_ = false;
    if (!PQsendQuery(handle_, "COMMIT")) {
        cursorError_ = ErrorOf(handle_, nullptr);
        return;
    }
    backgroundCommit_ = true;
    if (!QCoreApplication::instance()) return;  // nothing polls: the next statement waits
    commitNotifier_ = std::make_unique<QSocketNotifier>(PQsocket(handle_), QSocketNotifier::Read);
    QObject::connect(commitNotifier_.get(), &QSocketNotifier::activated, [this] { PollBackgroundCommit(); });
}

void Database::PollBackgroundCommit()
{
    if (!backgroundCommit_) return;
    if (PQconsumeInput(handle_) && PQisBusy(handle_)) return;
    WaitForBackgroundCommit();
}

void Database::WaitForBackgroundCommit()
{
    if (!backgroundCommit_) return;
    backgroundCommit_ = false;
    if (commitNotifier_) {
        // this may run inside the notifier's own signal: it goes later
        commitNotifier_->setEnabled(false);
        commitNotifier_.release()->deleteLater();
    }
    while (PGresult* r = PQgetResult(handle_)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) cursorError_ = ErrorOf(handle_, r);
        PQclear(r);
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
