#pragma once
// The one way to run work in a transaction:
//
//     Transacao t(db);
//     ... statements ...
//     t.Commit();
//
// It finishes only what it opened: with no transaction active it starts one and
// commits or rolls back that transaction; inside a caller's transaction it works
// on a savepoint, so its commit keeps the work in the caller's transaction and
// its rollback undoes its own work alone. Destroyed without Commit (an error
// went past it), it rolls back quietly: the error that got us here is the one
// the user must see.
#include "Database.h"

#include <QByteArray>

class Transacao {
public:
    explicit Transacao(Database& db, Database::Isolation isolation = Database::Isolation::ReadCommitted);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void Commit();
    void Rollback();
    // Whether this object opened the transaction (false: it works on a savepoint).
    bool Propria() const { return savepoint_.isEmpty(); }
    bool Ativa() const { return ativa_; }

private:
    Database& db_;
    QByteArray savepoint_;
    bool ativa_ = true;
};
