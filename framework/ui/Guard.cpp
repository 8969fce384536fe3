#include "Guard.h"

#include "core/Exception.h"
#include "ui/Mensagens.h"

namespace {
ExceptionHandler& Handler()
{
    static ExceptionHandler handler;
    return handler;
}
}

void SetExceptionHandler(ExceptionHandler handler) { Handler() = std::move(handler); }

void HandleException(const std::exception& error)
{
    if (dynamic_cast<const EAbort*>(&error)) return;
    if (const auto* e = dynamic_cast<const Exception*>(&error); e && e->Mostrada()) return;
    if (Handler()) {
        try {
            Handler()(error);
            return;
        } catch (const std::exception&) {
            // the handler itself failed: fall back to the plain message below
        }
    }
    const auto* ours = dynamic_cast<const Exception*>(&error);
    MessageDlg(ours ? ours->Message() : QString::fromUtf8(error.what()), TipoMensagem::Erro, mbOK);
}
