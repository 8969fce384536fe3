#include "Mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {
// Room the window frame's title bar takes beside its caption: the icon and
// the minimize, maximize and close buttons of the usual window managers.
constexpr int kMolduraTitulo = 140;

// The narrowest a box may be so that the frame shows its caption whole (Qt
// itself leaves only 50 pixels beside it, less than a frame's buttons take).
int LarguraParaTitulo(const QWidget& box, const QString& titulo)
{
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);  // title bars mostly draw their caption in bold
    return QFontMetrics(fonte).horizontalAdvance(titulo) + kMolduraTitulo;
}

class BoxService : public MessageService {
public:
    int Show(const QString& text, TipoMensagem tipo, int botoes, QWidget* parent, const QString& titulo) override
    {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setObjectName(QStringLiteral("CaixaMensagem"));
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
        // the box sizes itself to its text when shown; a row as wide as the
        // caption needs keeps a short text's box from cutting its own title
        if (auto* grade = qobject_cast<QGridLayout*>(box.layout()))
            grade->addItem(new QSpacerItem(LarguraParaTitulo(box, box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                           grade->rowCount(), 0, 1, grade->columnCount());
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
    // one look for every question, whatever kind its caller named
    if (botoes & (mbYes | mbNo)) tipo = TipoMensagem::Confirmacao;
    return (current ? current : &Boxes())->Show(text, tipo, botoes, parent, titulo);
}

void ShowMessage(const QString& text) { MessageDlg(text, TipoMensagem::Informacao, mbOK); }

void MostraRecusa(const QString& text, QWidget* parent) { MessageDlg(text, TipoMensagem::Aviso, mbOK, parent); }

MessageService* SetMessageService(MessageService* service)
{
    MessageService* previous = current;
    current = service;
    return previous;
}
