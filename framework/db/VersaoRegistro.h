#pragma once
// The version a screen's copy of a row was read with. Tables edited in a form
// carry VERSAO_REGISTRO, raised by the database with every change (trigger
// vorta.versao_registro): an update sends the version its copy was read with
// and is refused when another user changed the row meanwhile; a delete names
// it in its condition, so a row changed meanwhile is not found. The copy
// follows the server: each post gives it the version the server will give
// the row, so the next save from the same screen goes through.
#include <QString>

class Query;

namespace VersaoRegistro {

// "VERSAO_REGISTRO = :OLD_VERSAO_REGISTRO", for the SET list of an update.
QString Atribuicao();
// " AND VERSAO_REGISTRO = :OLD_VERSAO_REGISTRO", for the condition of a delete.
QString Condicao();
// Makes the query's posts keep VERSAO_REGISTRO as the server will have it
// (0 on a new row, the version read plus one on a changed one), after the
// query's own before-post checks: call it once its BeforePost is set.
void Acompanha(Query& q);

}  // namespace VersaoRegistro
