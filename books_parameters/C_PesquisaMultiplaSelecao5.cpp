#include "C_PesquisaMultiplaSelecao5.h"

TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5 = nullptr;

#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    resize(506, 400);
    B_SelecionarTudo = new TSpeedButton(QStringLiteral("B_SelecionarTudo"), ToolBar1, 100);
    // between Cancela and the divider before Localizar
    QAction* antes = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (a->isSeparator()) {
            antes = a;
            break;
        }
    ToolBar1->insertWidget(antes, B_SelecionarTudo);
    ConnectGuarded(B_SelecionarTudo, &QAbstractButton::clicked, this, [this] { B_SelecionarTudoClick(); });
    DBGrid1->SetMultiSelect(true);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = new TMenuItem(QStringLiteral("Localizar1"), this, PopupMenu2);
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);  // Enter in the box is handled by the form's keys
    ConnectGuarded(Localizar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(Word_Search, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    RetranslateUi();
}

void TF_PesquisaMultiplaSelecao5::RetranslateUi()
{
    TF_PesquisaGlobal5::RetranslateUi();
    B_SelecionarTudo->setText(tr("Selecionar &Tudo"));
    Localizar1->setText(tr("Localizar"));
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                             const QString& OrderField)
{
    struct Fecha {
        Query* q;
        ~Fecha() { q->Close(); }
    } fecha{Query1};
    Prepara(Envolve(SQL, OrderField), DefaultField, DefaultOperator,
            Style == pgWordSearchMultiplaSelecao ? pgWordSearch : pgSingle);
    if (exec() != QDialog::Accepted) return std::nullopt;
    QStringList chaves;
    if (!Query1->Active() || ResultField < 1 || ResultField > Query1->FieldCount()) return chaves;
    for (int row : DBGrid1->SelectedRows()) {
        Query1->SetRecNo(row + 1);
        chaves << Query1->Fields(ResultField - 1).AsString();
    }
    return chaves;
}

void TF_PesquisaMultiplaSelecao5::EscolheUnico()
{
    DBGrid1->SelectRow(0);
    B_OK->click();
}

void TF_PesquisaMultiplaSelecao5::Pesquisa()
{
    B_LocalizaClick();
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick()
{
    if (!Query1->Active()) return;
    Query1->First();
    DBGrid1->SelectAllRows();
    Query1->Last();
}
