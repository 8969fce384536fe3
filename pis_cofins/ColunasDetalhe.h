#pragma once
// The grid columns of the period's seven detail tables (captions, footers)
// and the display formats of their queries.
#include "RegrasDetalhe.h"

class Query;
class TDBGrid;

namespace ColunasDetalhe {
void Define(TDBGrid* grade, RegrasDetalhe::Tabela t);
// The captions again in the current language.
void Traduz(TDBGrid* grade, RegrasDetalhe::Tabela t);
// Amounts "#,0.00", rates "#,0.0000" (after the query opens).
void Formata(Query& q, RegrasDetalhe::Tabela t);
}
