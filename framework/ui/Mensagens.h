#pragma once
// The one way the module talks to the user in a message box. Tests replace the
// service with a scripted responder, so no test waits on a modal box.
#include <QString>

class QWidget;

enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao };

// Buttons (combine with |) and the answer that MessageDlg returns.
enum BotaoMensagem { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };
enum ResultadoMensagem { mrNone = 0, mrOk = 1, mrYes = 6, mrNo = 7, mrCancel = 2 };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int Show(const QString& text, TipoMensagem tipo, int botoes, QWidget* parent) = 0;
};

// Shows a message box and returns the button pressed (mrOk, mrYes, ...).
int MessageDlg(const QString& text, TipoMensagem tipo, int botoes = mbOK, QWidget* parent = nullptr);
void ShowMessage(const QString& text);

// Installs another service (nullptr restores the message boxes); returns the previous one.
MessageService* SetMessageService(MessageService* service);
