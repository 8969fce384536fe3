#include "U_Erro.h"

#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TF_Erro* F_Erro = nullptr;

namespace {
// The widest line before the text wraps, and the narrowest the screen gets.
constexpr int kLarguraTexto = 520;
constexpr int kLarguraMinima = 280;

QString TextoBruto(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&e)) return ours->Message();
    return QString::fromUtf8(e.what());
}

void ExecutaBloco(const QStringList& comandos)
{
    Query q;
    for (const QString& c : comandos) {
        q.SQL = QStringList{c};
        q.ExecSQL();
    }
}
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);  // the background picture
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    auto* row = new QHBoxLayout();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    row->addWidget(Image2);
    row->addWidget(Memo1, 1);
    layout->addLayout(row, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(75, 26);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { accept(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);
    ConnectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    ConnectGuarded(Fechar1, &QAction::triggered, this, [this] { accept(); });
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
    RetranslateUi();
}

void TF_Erro::RetranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(const std::exception& E)
{
    if (dynamic_cast<const EAbort*>(&E)) return;
    const QString mensagem = TextoBruto(E);
    // a value refused in its field is told as the screens' own refusals are,
    // in a box with its caption, not on the screen of unexpected errors
    if (dynamic_cast<const ERecusa*>(&E)) {
        MostraRecusa(mensagem);
        return;
    }
    const auto* db = dynamic_cast<const EDatabaseError*>(&E);
    const QString tecnica = db && !db->Technical().isEmpty() ? db->Technical() : mensagem;
    if (translating_) {
        // an error while the screen handles another one never comes back here
        MessageDlg(mensagem, TipoMensagem::Erro, mbOK);
        return;
    }
    QScopedValueRollback<bool> guard(translating_, true);
    if (mensagem.contains(QLatin1String("CTB_ONLINE")) || tecnica.contains(QLatin1String("CTB_ONLINE"))) {
        ProcessaInconsistenciaContabil(mensagem);
        return;
    }
    sMensagemTecnica = tecnica;
    MostraMensagem(mensagem);
}

void TF_Erro::MostraMensagem(const QString& mensagem)
{
    QString texto = mensagem;
    try {
        Query q;
        q.SQL = QStringList{QStringLiteral("select vorta.pkg_erro__mensagem_erro(:MENSAGEM) mensagem")};
        q.ParamByName(QStringLiteral("MENSAGEM")).SetAsString(mensagem);
        q.Open();
        texto = q.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception&) {
        // the server cannot say it better (it may be gone): the raw text is shown
    }
    Memo1->setPlainText(texto);
    AjustaAoTexto();
    exec();
}

void TF_Erro::AjustaAoTexto()
{
    // as large as the text, no more: a short message in a small screen, a
    // long one whole (within most of the screen, where the memo scrolls)
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    const int larguraTexto = std::min(kLarguraTexto, tela.width() * 3 / 4);
    const QFontMetrics fm(Memo1->font());
    const QRect texto = fm.boundingRect(QRect(0, 0, larguraTexto, 100000), Qt::TextWordWrap, Memo1->toPlainText());
    // the memo's frame and document margins, the icon beside it and the button under it
    const int margemMemo = 2 * (Memo1->frameWidth() + static_cast<int>(Memo1->document()->documentMargin())) + 8;
    const QMargins m = layout()->contentsMargins();
    const int largura = m.left() + Image2->sizeHint().width() + layout()->spacing() + texto.width() + margemMemo + m.right();
    const int altura = m.top() + std::max(texto.height() + margemMemo, Image2->sizeHint().height()) + layout()->spacing() +
                       SpeedButton1->height() + m.bottom();
    resize(std::clamp(largura, kLarguraMinima, tela.width() * 9 / 10), std::min(altura, tela.height() * 9 / 10));
}

void TF_Erro::ProcessaInconsistenciaContabil(const QString& mensagem)
{
    bool falhou = false;
    try {
        ExecutaBloco({QStringLiteral("SELECT vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia()")});
        TF_ProcessarContabilizacaoInconsistencia lista;
        lista.Q_Inconsistencia->Close();
        lista.Q_Inconsistencia->Open();
        if (!lista.Q_Inconsistencia->IsEmpty()) lista.exec();
    } catch (const std::exception&) {
        falhou = true;
    }
    try {
        // the recorded inconsistencies never outlive one error
        ExecutaBloco({QStringLiteral("SELECT vorta_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"),
                      QStringLiteral("DELETE FROM vorta_fis.inconsistencia_contabilizacao")});
    } catch (const std::exception&) {
        falhou = true;
    }
    if (falhou) MessageDlg(mensagem, TipoMensagem::Erro, mbOK);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QString texto = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText() + QStringLiteral("\n\n")
                          + QStringLiteral("****** Mensagem Técnica ******\n") + sMensagemTecnica + QStringLiteral("\n");
    QApplication::clipboard()->setText(texto);
}
