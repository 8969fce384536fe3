#include "Transacao.h"

#include "core/Exception.h"

Transacao::Transacao(Database& db, Database::Isolation isolation) : db_(db)
{
    if (!db_.InTransaction()) {
        db_.StartTransaction(isolation);
        return;
    }
    savepoint_ = db_.OpenSavepoint();
}

Transacao::~Transacao()
{
    if (!ativa_) return;
    try {
        Rollback();
    } catch (const std::exception&) {
    }
}

void Transacao::Commit()
{
    if (!ativa_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    ativa_ = false;
    if (Propria()) db_.Commit();
    else db_.ReleaseSavepoint(savepoint_);
}

void Transacao::Rollback()
{
    if (!ativa_) throw EDatabaseError(QStringLiteral("Não há transação ativa."));
    ativa_ = false;
    if (Propria()) {
        if (db_.InTransaction()) db_.Rollback();
    } else if (db_.InTransaction()) {
        db_.RollbackToSavepoint(savepoint_);
    }
}
