#include "PesquisaBase.h"

#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>

TPesquisaBase::TPesquisaBase(QWidget* parent) : TFormBase(parent)
{
    resize(640, 420);
    Query1 = new Query(this);
    Query1->setObjectName(QStringLiteral("Query"));
    B_OK = AddToolButton(ToolBar1, QStringLiteral("B_OK"));
    B_Cancela = AddToolButton(ToolBar1, QStringLiteral("B_Cancela"));
    B_Tabela = AddToolButton(ToolBar1, QStringLiteral("B_Tabela"));
    B_Tabela->SetVisible(false);
    ConnectGuarded(B_OK, &QAbstractButton::clicked, this, [this] { accept(); });
    ConnectGuarded(B_Cancela, &QAbstractButton::clicked, this, [this] { reject(); });

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QFrame(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PanelLayout = new QHBoxLayout(Panel1);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    DBGrid1 = new TDBGrid(ClientArea(), QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSet(Query1);
    DBGrid1->OnDblClick = [this] { B_OK->click(); };
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = new TMenuItem(QStringLiteral("Pesquisar1"), this, PopupMenu1);
    PopupMenu1->addSeparator();
    OK1 = new TMenuItem(QStringLiteral("OK1"), this, PopupMenu1);
    Cancela1 = new TMenuItem(QStringLiteral("Cancela1"), this, PopupMenu1);
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // shown in the menu; the keys are handled in FormKeyPress (Enter searches in the word box)
    for (QAction* a : {static_cast<QAction*>(Pesquisar1), static_cast<QAction*>(OK1), static_cast<QAction*>(Cancela1)})
        a->setShortcutContext(Qt::WidgetShortcut);
    ConnectGuarded(Pesquisar1, &QAction::triggered, this, [this] { Pesquisa(); });
    OK1->ClicksButton(B_OK);
    Cancela1->ClicksButton(B_Cancela);
    DBGrid1->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(DBGrid1->View(), &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->View()->viewport()->mapToGlobal(p)); });
    RetranslateUi();
}

void TPesquisaBase::RetranslateUi()
{
    setWindowTitle(tr("Pesquisa"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Tabela->setText(tr("&Tabela"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

bool TPesquisaBase::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (Pesquisar1->isEnabled()) Pesquisar1->trigger();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && Panel1->isAncestorOf(focus)) {
        // the key is spent on the search even when the search fails: it never
        // goes on to choose the highlighted row
        Guarded([this] { PesquisaDoPainel(); });
        return true;
    }
    if (focus && DBGrid1->isAncestorOf(focus)) {
        B_OK->click();
        return true;
    }
    return false;
}
