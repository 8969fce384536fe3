#include "FormBase.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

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
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(client_, 1);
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

bool TFormBase::eventFilter(QObject* watched, QEvent* event)
{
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
