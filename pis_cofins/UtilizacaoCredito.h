#pragma once
// Rules of the credit-use dialog, apart from the screen: which credits of a
// tax are deducted in the period and by how much (the rows of Q_Resultado),
// and the save that replaces the period's own deductions of those credits.
#include <QString>

class Query;

namespace UtilizacaoCredito {
// The use rule of the current row (its check box changed): a ticked row
// without amount takes its whole balance; an unticked one none. The amount
// is editable exactly on ticked rows.
void RegraUso(Query& q);
// The amount rule of the current row: the final balance, and an amount below
// zero or above the balance shown and put back to the balance.
void RegraValor(Query& q);
// "marca", "desmarca" or "inverte" every row, each through the use rule.
void MarcaDesmarcaInverte(Query& q, const QString& acao);
// Checks every row first, then, in one transaction under the period's hold,
// deletes the listed credits' deductions ("DESC") dated within the period and
// inserts one deduction, dated the period's last day, per ticked row. A
// refusal or an error leaves the uses exactly as they were. The deductions
// deleted must be the ones the page read (Q_Resultado's USOS_LIDOS, ids and
// versions): when another user saved the period's uses meanwhile, nothing is
// written, the rows are read again and the user is told (silent abort).
void Grava(const Query& periodo, Query& resultado);
}
