#include "C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(parent, Variante{{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                           QStringLiteral(">="), QStringLiteral("<>")},
                                          false, false})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(760, 420);
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    Panel1->layout()->addWidget(B_Pesquisa);
    BotaoPesquisa = B_Pesquisa;
    B_Localiza->SetVisible(false);
    ConnectGuarded(B_Pesquisa, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    // here the search popup belongs to the whole panel
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(Panel1, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu2->popup(Panel1->mapToGlobal(p)); });
    RetranslateUi();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    return Abre(Envolve(SQL, QString()), ResultField, DefaultField, DefaultOperator, Style);
}

void TF_PesquisaGlobal2::RetranslateUi()
{
    TF_PesquisaGlobal5::RetranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
}
