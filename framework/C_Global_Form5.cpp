#include "C_Global_Form5.h"

#include <QFrame>
#include <QLayout>
#include <QToolBar>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    auto* layout = static_cast<QBoxLayout*>(Panel_ToolBar->layout());
    layout->insertWidget(0, Panel_TopToolBar);
    layout->addWidget(Bevel_Panel);
    ToolBar1->setIconSize(QSize(70, 26));
    RetranslateUi();
}

void TF_Global_Form5::RetranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
}
