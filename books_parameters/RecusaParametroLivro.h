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
