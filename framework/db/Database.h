#pragma once
// The database component: runs statements on a libpq connection, either
// borrowed from the host (attached, never logged in or closed by us) or opened
// by itself from its parameters and settings (then the after-connect step runs).
//
// Outside an explicit transaction every statement commits by itself. Inside one,
// each statement runs under a savepoint: a failed statement is undone alone and
// the caller's transaction stays usable, as the suite's original server behaves.
//
// A lost connection (a terminated backend, a restarted server) raises
// EConexaoPerdida. The next operation outside a transaction connects again on
// the same handle (PQreset: the host's PGconn* stays valid) and puts back the
// session's state as it was last read: the role, the date style and the
// current company. A transaction lost with its session refuses every further
// statement until its owner rolls it back; nothing of it was saved.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

using PgResultPtr = std::shared_ptr<PGresult>;

// One parameter value as sent to the server.
struct BoundValue {
    unsigned int type = 0;  // server type oid; 0 lets the server infer it from the context
    QByteArray data;
    bool isNull = true;
    bool binary = false;
};
// Converts a value to its bound form: empty text binds as NULL; integers,
// floating-point numbers, dates, Booleans and bytes keep their types.
BoundValue BindVariant(const QVariant& value);

class CursorAdiantado;
class Query;
class QSocketNotifier;

class Database {
public:
    enum class Isolation { ReadCommitted, RepeatableRead };

    explicit Database(QString databaseName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under an alias ("Data_Base"); nullptr when none.
    static Database* FindByName(const QString& name);
    const QString& DatabaseName() const { return databaseName_; }

    // Attaches a connection owned by someone else: no login, no after-connect step.
    // Reads the session's state that a new connection must get back.
    void AttachHandle(PGconn* handle);
    // Lets go of the connection (a borrowed one is never closed).
    void DetachHandle();
    PGconn* Handle() const { return handle_; }

    // Logs in by itself when not connected: the server from "SERVER NAME" (a
    // libpq connection string), the user from "USER NAME", the password from the
    // settings; then runs AfterConnect.
    void Open();
    // Closes its own connection, or detaches a borrowed one.
    void Close();
    bool Connected() const { return handle_ != nullptr; }
    // Number of the current server session: it changes when the connection is
    // made again, and what lived in the old session (cursors) is gone.
    unsigned Sessao() const { return sessao_; }
    // Whether session sessao is still the connected one and alive.
    bool SessaoViva(unsigned sessao) const;
    // Raises EConexaoPerdida unless session sessao is alive.
    void ExigeSessao(unsigned sessao) const;
    // Reads again the session's state to restore after a reconnection (call it
    // after changing the company or the role).
    void LembraEstadoSessao();

    // Parameter list, one "NAME=VALUE" line each.
    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    // Value of the first line whose name matches (case-insensitive); empty when none.
    QString ParamValue(const QString& name) const;

    // Login password used by Open (a setting; never part of Params).
    void SetLoginPassword(const QString& password) { loginPassword_ = password; }
    // Why the settings of the own login were not all used (a refused settings
    // file): added to the error of a failed login.
    void SetAvisoConfiguracao(const QString& aviso) { avisoConfiguracao_ = aviso; }

    std::function<void(Database&)> AfterConnect;

    void StartTransaction(Isolation isolation = Isolation::ReadCommitted);
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }
    // Savepoints of nested work inside a transaction (used by Transacao):
    // OpenSavepoint gives the new savepoint's name.
    QByteArray OpenSavepoint();
    void ReleaseSavepoint(const QByteArray& name);
    void RollbackToSavepoint(const QByteArray& name);

    // Runs one statement with positional parameters; raises EDatabaseError.
    PgResultPtr Execute(const QByteArray& sql, const std::vector<BoundValue>& params = {});
    // Runs a "COPY ... FROM STDIN" statement, sending what next gives, piece by
    // piece, until it gives an empty piece; an exception of next ends the copy
    // with nothing copied and goes on. Undone alone on failure, as Execute.
    void CopyIn(const QByteArray& sql, const std::function<QByteArray()>& next);

    // Grids' cursors: a cursor held past its transaction (WITH HOLD), declared
    // outside any explicit transaction. Its own transaction stays open only
    // while the first rows are fetched (FetchCursor); then CommitCursorInBackground
    // sends the commit, at which the server keeps the rest of the result, and
    // returns at once. Every other statement waits for that commit first; an
    // error of the commit is raised by the cursor's next fetch.
    // No explicit transaction, ours or the connection's: a hold cursor may open.
    bool CanHoldCursor();
    void DeclareHoldCursor(const QByteArray& name, const QByteArray& sql, const std::vector<BoundValue>& params);
    PgResultPtr FetchCursor(const QByteArray& name, int count);
    void CommitCursorInBackground();
    // Waits for a commit sent in the background (nothing when none is pending).
    void WaitForBackgroundCommit();

    // Nanoseconds spent waiting for the server's answers (statements, copies,
    // batches read ahead) since this object was made: what a benchmark tells
    // apart from the client's own work.
    qint64 WaitNanoseconds() const { return waitNs_; }
    // Raises the error of a failed result (or, without one, the connection's).
    [[noreturn]] void Raise(const PGresult* res) const;

    // The columns of a table as the server describes them, by lower-case
    // name: type and modifier. Read once per table; empty when the table is
    // unknown or cannot be read now (then read again when next asked).
    struct DescricaoColuna {
        unsigned tipo = 0;
        int modificador = -1;
    };
    const std::map<QString, DescricaoColuna>& ColunasDaTabela(const QString& tabela);

    // Closes every query opened on this database.
    void CloseDataSets();
    void RegisterDataSet(Query* query);
    void UnregisterDataSet(Query* query);

private:
    friend class CursorAdiantado;
    // Before an operation: connects when not connected, or again when the
    // connection was lost outside a transaction.
    void GaranteConexao();
    void Reconecta();
    void RestauraEstadoSessao();
    // Before a statement of anyone but the cursor's reader: the cursor's
    // transaction ends (committed) and its background commit is done; a batch
    // being read ahead is taken in by its reader.
    void Settle();
    void PollBackgroundCommit();
    PgResultPtr Run(const QByteArray& sql, const std::vector<BoundValue>& params);
    void RunCopyIn(const QByteArray& sql, const std::function<QByteArray()>& next);
    void RunPlain(const char* sql);

    QString databaseName_;
    PGconn* handle_ = nullptr;
    bool borrowed_ = false;
    bool inTransaction_ = false;
    unsigned savepointCounter_ = 0;
    QStringList params_;
    QString loginPassword_;
    QString avisoConfiguracao_;
    std::vector<Query*> dataSets_;
    bool cursorTransaction_ = false;   // a hold cursor's own transaction is open
    bool backgroundCommit_ = false;    // its commit was sent and has not answered yet
    std::unique_ptr<QSocketNotifier> commitNotifier_;
    std::exception_ptr cursorError_;   // the failed commit of a hold cursor's transaction
    CursorAdiantado* pendingReader_ = nullptr;  // its batch is on its way: take it before anything else runs
    qint64 waitNs_ = 0;
    unsigned sessao_ = 0;
    // The session's settings to put back after a reconnection (name, value).
    std::vector<std::pair<QByteArray, QByteArray>> estadoSessao_;
    bool restaurarSessao_ = false;     // reconnected; the settings are not back yet
    std::map<QString, std::map<QString, DescricaoColuna>> colunas_;  // by lower-case table name
};
