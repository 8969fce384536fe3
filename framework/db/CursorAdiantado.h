#pragma once
// A statement's rows read through a server cursor in batches, one batch ahead:
// as soon as a batch arrives the next one is asked for, so the server works on
// it while the caller works on this one. Bombeia, called now and then while the
// caller works, takes in what the server sends meanwhile, so that the server
// does not stop on a full socket; at most the batch asked for waits in memory.
//
// Only inside an explicit transaction (the cursor lives in it). Each batch is
// read under a savepoint, as every statement of a transaction is: a failed
// batch is undone alone and raised by Proximo. Any other statement run on the
// database while a batch is on its way first takes that batch in. A lost
// connection is raised as any statement's is; the batch on its way goes with
// the session, and a new session never receives it.
#include "Database.h"

#include <QByteArray>

#include <exception>
#include <vector>

class CursorAdiantado {
public:
    // Declares the cursor and asks for its first batch at once.
    CursorAdiantado(Database& db, const QByteArray& sql, const std::vector<BoundValue>& params, int lote);
    // Closes the cursor quietly (Fecha raises).
    ~CursorAdiantado();
    CursorAdiantado(const CursorAdiantado&) = delete;
    CursorAdiantado& operator=(const CursorAdiantado&) = delete;

    // The next batch, after asking for the one that follows it; a batch
    // without rows at the end. A batch shorter than the others is the last.
    PgResultPtr Proximo();
    // Takes in what the server has sent of the batch on its way, without waiting.
    void Bombeia();
    // Closes the cursor (a batch on its way is taken in and dropped).
    void Fecha();
    int Lote() const { return lote_; }

private:
    friend class Database;
    void Pede();
    // Takes the batch on its way in now (another statement is about to run).
    void Recebe();
    // The session is being replaced: the batch on its way and the cursor are
    // gone, and the next batch asked for raises the lost connection.
    void Perde();

    Database& db_;
    QByteArray nome_;
    int lote_;
    unsigned sessao_ = 0;  // the server session the cursor lives in
    bool aberto_ = false;
    bool pendente_ = false;  // a batch was asked for and not taken in
    bool fim_ = false;       // no batch will be asked for again
    PgResultPtr recebido_;   // the batch taken in, not handed out yet
    std::exception_ptr erro_;
};
