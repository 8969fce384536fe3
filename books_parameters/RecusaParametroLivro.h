#pragma once
// A check of the parameters row or of one of the editor's grids that fails:
// an error box captioned "Parametro livro", then the operation ends silently.
#include "core/Exception.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>

[[noreturn]] inline void RecusaParametroLivro(const QString& mensagem, QWidget* parent)
{
    MessageDlg(mensagem, TipoMensagem::Erro, mbOK, parent, QCoreApplication::translate("ParametroLivro", "Parametro livro"));
    Abort();
}

// Runs a save of the editor's row: a refusal the server states itself (a save
// over another user's change, a guard of its own) shows as the editor's other
// refusals do, in the box captioned "Parametro livro", not on the error screen.
template <class F>
void GravaComRecusaDoServidor(F&& grava, QWidget* parent)
{
    try {
        grava();
    } catch (const EDatabaseError& e) {
        if (e.SqlState() != QLatin1String("P0001")) throw;  // raised by the server's own checks
        RecusaParametroLivro(e.Message(), parent);
    }
}
