#include "C_Form5.h"

#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
    B_Sair = AddToolButton(ToolBar1, QStringLiteral("B_Sair"), false, 70);
    ConnectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new TMenuItem(QStringLiteral("Sair1"), this, PopupMenu3, QKeySequence(Qt::Key_Escape));
    Sair1->ClicksButton(B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });
    QCoreApplication::processEvents();
    RetranslateUi();
}

void TF_Single_Form5::B_SairClick() { close(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent* event) { return MoveOnEnter(this, event); }

void TF_Single_Form5::RetranslateUi()
{
    TF_Global_Form5::RetranslateUi();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}
