#pragma once
// The lookup fields the entry dialogs share: the statements of their searches
// (company codes come from the period row, never from the user) and writing a
// chosen value into the dialog's row.
#include <QString>
#include <QVariant>

class Query;

namespace CamposLookup {
// Accounts without children of the company or of a company of which it is a branch.
QString SqlPesquisaConta(int empresa);
// The same, active accounts only, with their classification, ordered by it.
QString SqlPesquisaContaAtiva(int empresa);
// Active cost objects of the connected user; with an account that has more
// than one linked object, only those linked to it.
QString SqlPesquisaObjetoCusto(int codigoConta, bool soVinculados);
// Tax situations whose operation is not `excluida`.
QString SqlPesquisaCst(const QString& excluida, bool ordenada);
// Partners: code and name (other credits) or id, name, trade name and CNPJ (other contributions).
QString SqlPesquisaEntidade(bool completa);
// Puts the row into edit when it is in neither edit nor insert, then writes the column.
void Escreve(Query& q, const char* coluna, const QVariant& valor);
}
