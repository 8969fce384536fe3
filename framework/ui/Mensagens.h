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
    // titulo: the box's caption; empty gives the caption of its kind ("Aviso", "Erro", ...).
    virtual int Show(const QString& text, TipoMensagem tipo, int botoes, QWidget* parent, const QString& titulo) = 0;
};

// Shows a message box and returns the button pressed (mrOk, mrYes, ...); the
// caption is the one given, or else that of the box's kind. Every question
// (a box with Yes or No) is a confirmation: the question mark and the caption
// "Confirmação", whatever kind its caller named. A box is as wide as its
// caption needs and as large as its text.
int MessageDlg(const QString& text, TipoMensagem tipo, int botoes = mbOK, QWidget* parent = nullptr,
               const QString& titulo = QString());
void ShowMessage(const QString& text);
// A refusal of what the user typed or asked (the one style of refusals: a warning with OK).
void MostraRecusa(const QString& text, QWidget* parent = nullptr);

// Installs another service (nullptr restores the message boxes); returns the previous one.
MessageService* SetMessageService(MessageService* service);
