#pragma once
// The search of the lookup dialogs, shared by every one of them: the condition
// line written between the SQL marker lines, the predicate of an operator with
// its bound value, the column-title sort, and reopening the query with the value
// bound (a refused statement puts the previous SQL, value and rows back).
//
// Only the operator, the "%" pattern and the double-quoted column name (from the
// query's own field list) enter the SQL text; the typed value is always the
// bound parameter kParametroPesquisa. A text column is compared as text; a date
// or number column is compared as the module writes it (dd/mm/yyyy, decimal
// comma) under "Contendo", "Iniciado" and "Finalizado", and as a date or
// number under the other operators, the typed value read the module's way (a
// value that is none raises the module's own message, never a server error).
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;
enum class FieldType;

inline constexpr const char* kParametroPesquisa = "VALOR_PESQUISA";

// The case choice of the search panel.
enum class CasoPesquisa { Maiusculas, Minusculas, Identico };

// The operator and value part of the condition.
struct PredicadoPesquisa {
    QString texto;        // "LIKE :VALOR_PESQUISA ESCAPE ''" or "= :VALOR_PESQUISA"
    QVariant valorLigado; // the trimmed value, with its "%" signs for LIKE
};
// Raises on an operator outside "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor);

// The SQL with the condition of a search on `coluna` (a field name of the query, of type `tipo`)
// in place of any earlier one: the lines from the last WHERE marker up to the
// last ORDER BY marker become the WHERE marker and "WHERE <expr> <predicate>".
// Raises when the SQL lacks the marker lines.
struct SqlPesquisa {
    QStringList sql;
    QVariant valorLigado;
};
SqlPesquisa MontaSqlPesquisa(const QStringList& sql, const QString& coluna, FieldType tipo, const QString& operador,
                             const QString& valor, CasoPesquisa caso);

// The SQL sorted by `coluna`, ascending: the last ORDER BY marker and what follows
// become the marker and "ORDER BY" the quoted column. The condition stays.
QStringList MontaSqlOrdenada(const QStringList& sql, const QString& coluna);

// Replaces the query's SQL and reopens it, binding kParametroPesquisa to `valor`
// when the SQL names it. On failure the previous SQL and value are put back,
// the query reopened on them, and the error raised again.
void ReabrePesquisa(Query& query, const QStringList& sql, const QVariant& valor);
