#include "Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
class BoxService : public MessageService {
public:
    int Show(const QString& text, TipoMensagem tipo, int botoes, QWidget* parent, const QString& titulo) override
    {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        switch (tipo) {
        case TipoMensagem::Aviso: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QObject::tr("Aviso")); break;
        case TipoMensagem::Erro: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QObject::tr("Erro")); break;
        case TipoMensagem::Informacao: box.setIcon(QMessageBox::Information); box.setWindowTitle(QObject::tr("Informação")); break;
        case TipoMensagem::Confirmacao: box.setIcon(QMessageBox::Question); box.setWindowTitle(QObject::tr("Confirmação")); break;
        }
        if (!titulo.isEmpty()) box.setWindowTitle(titulo);
        box.setText(text);
        struct B { int flag; const char* caption; QMessageBox::ButtonRole role; int result; };
        const B buttons[] = {{mbYes, QT_TRANSLATE_NOOP("QObject", "&Sim"), QMessageBox::YesRole, mrYes},
                             {mbNo, QT_TRANSLATE_NOOP("QObject", "&Não"), QMessageBox::NoRole, mrNo},
                             {mbOK, QT_TRANSLATE_NOOP("QObject", "OK"), QMessageBox::AcceptRole, mrOk},
                             {mbCancel, QT_TRANSLATE_NOOP("QObject", "Cancelar"), QMessageBox::RejectRole, mrCancel}};
        QHash<QAbstractButton*, int> results;
        for (const B& b : buttons)
            if (botoes & b.flag) results.insert(box.addButton(QObject::tr(b.caption), b.role), b.result);
        box.exec();
        return results.value(box.clickedButton(), (botoes & mbCancel) ? mrCancel : mrNone);
    }
};

BoxService& Boxes()
{
    static BoxService boxes;
    return boxes;
}
MessageService* current = nullptr;
}

int MessageDlg(const QString& text, TipoMensagem tipo, int botoes, QWidget* parent, const QString& titulo)
{
    return (current ? current : &Boxes())->Show(text, tipo, botoes, parent, titulo);
}

void ShowMessage(const QString& text) { MessageDlg(text, TipoMensagem::Informacao, mbOK); }

MessageService* SetMessageService(MessageService* service)
{
    MessageService* previous = current;
    current = service;
    return previous;
}
