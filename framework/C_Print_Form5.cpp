#include "C_Print_Form5.h"

#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "report/ExportaPlanilha.h"
#include "report/ReportOutput.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QFileInfo>
#include <QToolBar>

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    QCoreApplication::processEvents();
    B_Visualiza = AddToolButton(ToolBar1, QStringLiteral("B_Visualiza"), false, 70);
    B_Imprime = AddToolButton(ToolBar1, QStringLiteral("B_Imprime"), false, 70);
    B_Exportar = AddToolButton(ToolBar1, QStringLiteral("B_Exportar"), false, 70);
    B_Envia = AddToolButton(ToolBar1, QStringLiteral("B_Envia"), false, 70);
    B_Sair = AddToolButton(ToolBar1, QStringLiteral("B_Sair"), true, 70);
    B_Exportar->SetVisible(false);
    B_Envia->SetVisible(false);
    ConnectGuarded(B_Visualiza, &QAbstractButton::clicked, this, [this] { ExecutaEventoVisualiza(); });
    ConnectGuarded(B_Imprime, &QAbstractButton::clicked, this, [this] { ExecutaEventoImprime(); });
    ConnectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });
    RetranslateUi();
}

void TF_Print_Form5::RetranslateUi()
{
    setWindowTitle(tr("Relatório"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Exportar"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

void TF_Print_Form5::B_SairClick() { close(); }

bool TF_Print_Form5::FormKeyPress(QKeyEvent* event) { return MoveOnEnter(this, event); }

void TF_Print_Form5::ExecutaEventoVisualiza() { ExecutaGuardado(&TF_Print_Form5::B_VisualizaClick); }
void TF_Print_Form5::ExecutaEventoImprime() { ExecutaGuardado(&TF_Print_Form5::B_ImprimeClick); }

void TF_Print_Form5::ExecutaGuardado(void (TF_Print_Form5::*evento)())
{
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();  // a pending edit is written
    if (BotaoClicado) return;
    BotaoClicado = true;
    try {
        (this->*evento)();
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    TF_Preview preview(this);
    preview.Execute(Report);
}

bool TF_Print_Form5::PodeSobrescrever(const QString& caminho)
{
    if (!QFileInfo::exists(caminho)) return true;
    return MessageDlg(tr("O Arquivo informado já existe. ") + QLatin1Char('\n') + tr("Deseja sobrescrever o arquivo existente?"),
                      TipoMensagem::Confirmacao, mbYes | mbNo, this) == mrYes;
}

void TF_Print_Form5::exportar_pdf(report::Report& relatorio, const QString& caminho)
{
    if (!PodeSobrescrever(caminho)) return;
    report::WritePdf(report::Paginate(relatorio), caminho);
    MessageDlg(tr("Relatório exportado com sucesso"), TipoMensagem::Informacao, mbOK, this);
}

void TF_Print_Form5::exportar_excel2(const Query& Q_Registro, const QString& caminho)
{
    if (!PodeSobrescrever(caminho)) return;
    try {
        GravaPlanilha(Q_Registro, ColunasDaQuery(Q_Registro), caminho, Planilha::Formato::Xlsx, tr("Relatório"));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.") +
                       QLatin1Char('\n') + QString::fromUtf8(e.what()),
                   TipoMensagem::Informacao, mbOK, this);
        return;
    }
    if (MessageDlg(tr("Exportação concluída! ") + QLatin1Char('\n') + tr("Deseja visualizar a planilha?"),
                   TipoMensagem::Confirmacao, mbYes | mbNo, this) == mrYes)
        AbrirArquivoPlanilha(caminho);
}

void TF_Print_Form5::exportar_excel(const Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!PodeSobrescrever(caminho)) return;
    Planilha::Formato formato = Planilha::Formato::Xlsx;
    Planilha::FormatoDoCaminho(caminho, formato);
    {
        WaitCursor espera;
        GravaPlanilha(Q_Registro, ColunasDaQuery(Q_Registro, NumeroTotalColunas), caminho, formato, tr("Planilha1"));
    }
    MessageDlg(tr("Relatório exportado com sucesso"), TipoMensagem::Informacao, mbOK, this);
}

void TF_Print_Form5::AbrirArquivoPlanilha(const QString& Arquivo)
{
    if (report::GetPlatform().OpenFile(Arquivo)) return;
    MessageDlg(tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + QLatin1Char('\n') +
                   tr("Verifique se algum destes softwares estão instalado!"),
               TipoMensagem::Aviso, mbOK, this);
}

void TF_Print_Form5::exportar_relatorio(Query* Q_Registro, report::Report* relatorio, int NumeroTotalColunas)
{
    TF_RelatorioExportar dialogo(this);
    dialogo.Q_Registro = Q_Registro;
    dialogo.ppRelatorio = relatorio;
    dialogo.NumeroTotalColunas = NumeroTotalColunas;
    dialogo.exec();
}
