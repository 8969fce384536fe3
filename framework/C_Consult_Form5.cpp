#include "C_Consult_Form5.h"

#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QToolBar>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // after a divider, before the leave button
    QAction* sair = ToolBar1->actions().value(0);
    ToolBar1->insertSeparator(sair);
    auto add = [&](const char* name) {
        auto* b = new TSpeedButton(QString::fromLatin1(name), ToolBar1, 70);
        ToolBar1->insertWidget(sair, b);
        return b;
    };
    B_Localiza = add("B_Localiza");
    b_detalhe = add("b_detalhe");
    b_imprime = add("b_imprime");
    b_grafico = add("b_grafico");
    b_grafico->SetVisible(false);
    ConnectGuarded(B_Localiza, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    RetranslateUi();
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget* w = focusWidget()) w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid* grid, const TColumn& Column)
{
    if (grid && grid->DataSet()) OrdenaPorColuna(*grid->DataSet(), Column.FieldName, MarcadorWhereQuando::SemMarcadorOrderBy);
}

void TF_Consult_Form5::RetranslateUi()
{
    TF_Single_Form5::RetranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(QStringLiteral("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(QStringLiteral("Exibir o gráfico da consulta"));
}
