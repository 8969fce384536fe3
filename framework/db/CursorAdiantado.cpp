#include "CursorAdiantado.h"

#include "core/Exception.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>

CursorAdiantado::CursorAdiantado(Database& db, const QByteArray& sql, const std::vector<BoundValue>& params, int lote)
    : db_(db), lote_(std::max(1, lote))
{
    if (!db.InTransaction()) throw EDatabaseError(QStringLiteral("Leitura adiantada exige uma transação ativa."));
    static unsigned long long contador = 0;
    nome_ = "vorta_adiantado_" + QByteArray::number(++contador);
    db.Execute("DECLARE " + nome_ + " NO SCROLL CURSOR FOR " + sql, params);
    sessao_ = db.Sessao();
    aberto_ = true;
    Pede();
}

CursorAdiantado::~CursorAdiantado()
{
    try {
        Fecha();
    } catch (const std::exception&) {
        // the error that ends the reading is the one the caller sees
    }
}

void CursorAdiantado::Pede()
{
    db_.Settle();
    // the batch under a savepoint of its own, as Database::Execute runs a statement
    const QByteArray sql =
        "SAVEPOINT vorta_stmt; FETCH " + QByteArray::number(lote_) + " FROM " + nome_ + "; RELEASE SAVEPOINT vorta_stmt";
    if (!PQsendQuery(db_.Handle(), sql.constData())) db_.Raise(nullptr);
    pendente_ = true;
    db_.pendingReader_ = this;
}

void CursorAdiantado::Recebe()
{
    if (!pendente_) return;
    pendente_ = false;
    if (db_.pendingReader_ == this) db_.pendingReader_ = nullptr;
    PGconn* conn = db_.Handle();
    PgResultPtr lote, falha;
    {
        const auto inicio = std::chrono::steady_clock::now();
        while (PGresult* r = PQgetResult(conn)) {
            PgResultPtr resultado(r, PQclear);
            const auto status = PQresultStatus(r);
            if (status == PGRES_TUPLES_OK) lote = resultado;
            else if (status != PGRES_COMMAND_OK && !falha) falha = resultado;
        }
        db_.waitNs_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - inicio).count();
    }
    if (!falha && lote) {
        recebido_ = std::move(lote);
        return;
    }
    fim_ = true;
    try {
        db_.Raise(falha.get());
    } catch (...) {
        erro_ = std::current_exception();
    }
    // undo the failed batch alone: the caller's transaction goes on (unless
    // it went with its session)
    if (db_.SessaoViva(sessao_)) {
        const PgResultPtr desfaz(PQexec(conn, "ROLLBACK TO SAVEPOINT vorta_stmt; RELEASE SAVEPOINT vorta_stmt"), PQclear);
    }
}

void CursorAdiantado::Perde()
{
    // the batch on its way and the cursor went with the session: reading on says so
    pendente_ = false;
    if (db_.pendingReader_ == this) db_.pendingReader_ = nullptr;
    recebido_.reset();
    fim_ = true;
    aberto_ = false;
    if (erro_) return;
    try {
        db_.ExigeSessao(sessao_);
        db_.Raise(nullptr);
    } catch (...) {
        erro_ = std::current_exception();
    }
}

PgResultPtr CursorAdiantado::Proximo()
{
    Recebe();
    if (erro_) std::rethrow_exception(erro_);
    if (!recebido_) {
        // after the end: a batch without rows, as the server gives it
        fim_ = true;
        return PgResultPtr();
    }
    PgResultPtr lote = std::move(recebido_);
    recebido_.reset();
    if (PQntuples(lote.get()) < lote_) fim_ = true;
    else if (!fim_) Pede();
    return lote;
}

void CursorAdiantado::Bombeia()
{
    if (!pendente_) return;
    PGconn* conn = db_.Handle();
    // reads what has arrived and parses it into the batch's result; never waits
    if (PQconsumeInput(conn)) PQisBusy(conn);
}

void CursorAdiantado::Fecha()
{
    Recebe();
    recebido_.reset();
    fim_ = true;
    if (!aberto_) return;
    aberto_ = false;
    // a transaction already finished, or a session lost, took the cursor with it
    if (db_.SessaoViva(sessao_) && db_.InTransaction()) db_.Execute("CLOSE " + nome_);
}
