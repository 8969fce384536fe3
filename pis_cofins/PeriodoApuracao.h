#pragma once
// Rules of the assessment period row (VORTA_FIS.APURACAO_PIS_COFINS) that
// the period list and the period detail form share: the calendar month, the
// defaults of a new period, the save and delete checks, the lock of a closed
// period and the presumed-credit rates. Kept apart from the screens so that
// they run (and are tested) without them.
#include <QDate>
#include <QString>

#include <functional>

class Query;

namespace PeriodoApuracao {

// First day of the date's month.
QDate InicioDoMes(const QDate& data);
// Start plus one month minus one day.
QDate FimDoPeriodo(const QDate& inicio);

// Columns only their own operations write (run, close, reopen, file, deletion
// of a detail row), never a plain save of the row.
extern const char* const kCarimbos[7];
bool EhCarimbo(const QString& coluna);

// The EFD layout code of a period starting on inicio ("006" and the like).
QString VersaoEfd(const QDate& inicio);

// Writes into the cached row values the server has just written (stamps and
// the row version), without running the save checks and without sending
// anything back: the row's other pending changes must have been saved first.
void AplicaValoresServidor(Query& MainTable, const Query& valores);

// Open while the closing user and the closing date are both empty.
bool Aberto(const Query& MainTable);
bool Apurado(const Query& MainTable);

// Defaults of a new period of the company (current row of Q_Empresa), taken
// partly from the company's latest period. The row is in insert state.
void PadroesNovoPeriodo(Query& MainTable, const Query& Q_Empresa);

// Which editor a refused save puts the focus on.
enum class Campo { DataFinal, Escritorio };

// The save checks of a period row (in its before-post step): each refusal
// shows its message, calls foco for the offending editor when there is one,
// and ends the post silently (EAbort). Keeps DESCRICAO_TIPO_ESCRITURACAO and
// VERSAO_EFD current, and raises the row version the save will leave.
void ConfereGravacao(Query& MainTable, const std::function<void(Campo)>& foco = {});

// The delete checks (before-delete step): a closed period, or one whose
// credits another period has used, is not deleted.
void ConfereExclusao(Query& MainTable);

// Why the start of a saved period may not move to novaInicio (empty: it may).
// The four flags tell whether the period's detail queries, loaded for the old
// start, hold rows: credit adjustments, other credit operations, other
// contribution operations, contribution adjustments.
QString MotivoDataBloqueada(const Query& MainTable, const QDate& novaInicio, bool ajustesCredito,
                            bool outrosCreditos, bool outrasContribuicoes, bool ajustesContribuicao);

// The six presumed-credit method rates: copied from the company while usar,
// cleared otherwise. The row is in edit or insert state.
void AplicaMetodosPresumido(Query& MainTable, bool usar);

// A button that writes a detail row is enabled only when the period is open,
// the user holds the right, and the row is one the user typed (not automatic).
inline bool PodeEscrever(bool periodoAberto, bool semDireito, bool linhaDigitada = true)
{
    return periodoAberto && !semDireito && linhaDigitada;
}

}  // namespace PeriodoApuracao
