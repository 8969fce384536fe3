#include "FormBase.h"

#include "ui/Guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

TFormBase::TFormBase(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto* barLayout = new QVBoxLayout(Panel_ToolBar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    barLayout->addWidget(ToolBar1);
    layout->addWidget(Panel_ToolBar);
    // The client area scrolls when the window is smaller than its controls, so
    // every form fits a 1366x768 screen; a form that fits shows no scroll bar.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ClientScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget(scroll_);
    client_->setObjectName(QStringLiteral("ClientArea"));
    scroll_->setWidget(client_);
    layout->addWidget(scroll_, 1);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

TFormBase::~TFormBase()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void TFormBase::done(int result)
{
    bool allow = false;
    Guarded([&] { allow = FormClose(); });
    if (allow) QDialog::done(result);
}

QSize TFormBase::sizeHint() const
{
    // what the controls ask for, within the screen the form opens on
    QSize wanted = QDialog::sizeHint();
    const QSize client = client_->sizeHint();
    if (client.isValid()) wanted = wanted.expandedTo(QSize(client.width(), Panel_ToolBar->sizeHint().height() + client.height()));
    const QSize tela = Tela();
    // taller than the screen: the client area scrolls, and its scroll bar takes room beside the controls
    if (wanted.height() > tela.height()) wanted.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    return wanted.boundedTo(tela);
}

namespace {
// What a desktop adds around a window and takes from the screen, assumed where
// the platform does not tell: a title bar over a window whose frame is not known
// yet (before it is first shown) or has none, and a task bar along the foot of a
// screen that reports no work area of its own.
constexpr int kBarraTitulo = 30;
constexpr int kBarraTarefas = 40;
}  // namespace

QRect TFormBase::AreaTela() const
{
    const QScreen* s = screen();
    QRect area = s->availableGeometry();
    if (area == s->geometry()) area.setBottom(area.bottom() - kBarraTarefas);
    return area;
}

QMargins TFormBase::Moldura() const
{
    const QRect janela = frameGeometry(), dentro = geometry();
    return QMargins(dentro.left() - janela.left(), std::max(dentro.top() - janela.top(), kBarraTitulo),
                    janela.right() - dentro.right(), janela.bottom() - dentro.bottom());
}

QSize TFormBase::Tela() const
{
    if (!screen()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins m = Moldura();
    return AreaTela().size() - QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFormBase::setVisible(bool visible)
{
    const bool mostrando = visible && !isVisible();
    // first shown without a size of its own: the size its controls ask for,
    // not the two thirds of the screen a window with a scroll area would get
    if (mostrando) CabeNaTela(!testAttribute(Qt::WA_Resized));
    QDialog::setVisible(visible);
    // what the show step filled in (descriptions, lists, grids) may ask for more
    // room, once the layouts have taken in what it changed
    if (mostrando && isVisible()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        CabeNaTela(false);
    }
}

void TFormBase::CabeNaTela(bool semTamanho)
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;  // the desktop sizes it
    const QSize alvo = (semTamanho ? sizeHint() : size().expandedTo(sizeHint())).boundedTo(Tela());
    if (alvo != size()) {
        const QPoint centro = geometry().center();
        resize(alvo);
        if (isVisible()) move(centro - QPoint(alvo.width() / 2, alvo.height() / 2));
    }
    if (!isVisible() || !screen()) return;
    // wholly on the screen: the title bar and the tool bar within reach
    const QRect area = AreaTela();
    const QRect janela = geometry().marginsAdded(Moldura());
    const int x = std::clamp(janela.x(), area.left(), std::max(area.left(), area.right() + 1 - janela.width()));
    const int y = std::clamp(janela.y(), area.top(), std::max(area.top(), area.bottom() + 1 - janela.height()));
    if (x != janela.x() || y != janela.y()) move(pos() + QPoint(x - janela.x(), y - janela.y()));
}

void TFormBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (!ShowHandlerDetached) Guarded([&] { FormShow(); });
    Guarded([&] { FormActivate(); });
}

void TFormBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

bool TFormBase::EscapeDoControle(const QKeyEvent* event) const
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || !isVisible()) return false;
    if (QApplication::activePopupWidget()) return true;
    // a cell's editor lives on its view's viewport
    QWidget* foco = QApplication::focusWidget();
    for (QWidget* w = foco; w && w->window() == this; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return foco != view && view->viewport()->isAncestorOf(foco);
    return false;
}

bool TFormBase::eventFilter(QObject* watched, QEvent* event)
{
    // the form's Escape shortcut (its leave item) waits while a list is open:
    // the key goes to the list, which only closes
    if (event->type() == QEvent::ShortcutOverride && EscapeDoControle(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != this || !isVisible()) return false;
    // only the first delivery (to the focused control), not again as the key travels to the parents
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : w != this) return false;
    bool used = false;
    Guarded([&] { used = FormKeyPress(static_cast<QKeyEvent*>(event)); });
    return used;
}
