#include "U_RelatorioExportar.h"

#include "C_Print_Form5.h"
#include "report/ReportOutput.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    LabelCaminho = new QLabel(ClientArea());
    caminho = new QLineEdit(ClientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new QPushButton(QStringLiteral("..."), ClientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    LabelFormato = new QLabel(ClientArea());
    cxComboFormaExportar = new QComboBox(ClientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(LabelCaminho, 0, 0);
    grid->addWidget(caminho, 1, 0);
    grid->addWidget(b_arquivo, 1, 1);
    grid->addWidget(LabelFormato, 2, 0);
    grid->addWidget(cxComboFormaExportar, 3, 0);
    ConnectGuarded(b_arquivo, &QAbstractButton::clicked, this, [this] { b_arquivoClick(); });
    exportador_ = new TF_Print_Form5(this);
    RetranslateUi();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::RetranslateUi()
{
    TF_Consult_Form5::RetranslateUi();
    setWindowTitle(tr("Exportar"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    LabelCaminho->setText(tr("Caminho"));
    LabelFormato->setText(tr("Formato"));
}

void TF_RelatorioExportar::FormShow() { cxComboFormaExportar->setCurrentIndex(0); }

void TF_RelatorioExportar::b_arquivoClick()
{
    const QString escolhido = report::GetPlatform().ChooseSaveFile(this, tr("Exportar"), tr("Excel (*.xlsx);;PDF (*.pdf)"),
                                                                   QStringLiteral("xlsx"));
    if (!escolhido.isEmpty()) caminho->setText(escolhido);
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        MessageDlg(tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), TipoMensagem::Informacao, mbOK, this);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentText() == QStringLiteral("PDF")) {
        if (ppRelatorio) exportador_->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        exportador_->exportar_excel2(*Q_Registro, caminho->text());
    }
}
