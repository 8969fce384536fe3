#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_VORTA.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QToolBar>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 420);
    QAction* sair = ToolBar1->actions().value(0);
    ToolBar1->insertSeparator(sair);
    B_Imprime = new TSpeedButton(QStringLiteral("B_Imprime"), ToolBar1, 70);
    ToolBar1->insertWidget(sair, B_Imprime);
    B_Imprime->SetVisible(false);  // the printed report is not part of this module yet

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SQL = QStringList{
        QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao"),
        QStringLiteral("  FROM vorta_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie")};
    cxGrid1 = new TDBGrid(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    cxGrid1->SetDataSet(Q_Inconsistencia);
    TColumn& empresa = cxGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QString(), 70);
    empresa.Footer = TColumn::Rodape::Contagem;
    empresa.FooterFormat = QStringLiteral("Total:,0");
    cxGrid1->AddColumn(QStringLiteral("DATA"), QString(), 80);
    cxGrid1->AddColumn(QStringLiteral("CHAVE"), QString(), 80);
    cxGrid1->AddColumn(QStringLiteral("ESPECIE"), QString(), 70);
    cxGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QString(), 90);
    cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QString(), 360);
    cxGrid1->SetShowFooter(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);
    Q_Inconsistencia->Open();

    sEmpresaContabil = ObtemNomeEmpresa(ObtemEmpresaAtual().toDouble());
    const QString hoje = ObtemDataServidor().date().toString(Formats::ShortDateFormat);
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    RetranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::RetranslateUi()
{
    TF_Single_Form5::RetranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    const char* titulos[] = {QT_TR_NOOP("Empresa"), QT_TR_NOOP("Data"), QT_TR_NOOP("Chave"),
                             QT_TR_NOOP("Espécie"), QT_TR_NOOP("Documento"), QT_TR_NOOP("Descrição")};
    for (int i = 0; i < 6 && i < cxGrid1->Columns().size(); ++i) cxGrid1->Columns()[i].Caption = tr(titulos[i]);
    cxGrid1->ColumnsChanged();
}
