#pragma once
// The base of a report dialog: view and print buttons whose handlers (the
// derived dialog's) never run twice at once, the preview, the export of a
// report to PDF and of a query's rows to a spreadsheet, and opening the
// exported spreadsheet in the user's program.
#include "ui/FormBase.h"

class Query;
class TSpeedButton;
namespace report { class Report; }

class TF_Print_Form5 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Exportar;
    TSpeedButton* B_Envia;
    TSpeedButton* B_Sair;

    bool BotaoClicado = false;
    // For derived dialogs.
    Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;

    void Preview(QObject* Sender, report::Report& Report);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    void exportar_excel2(const Query& Q_Registro, const QString& caminho);
    void exportar_excel(const Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_relatorio(Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

protected:
    // The derived dialog's handlers of the view and print buttons.
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_SairClick();
    void FormShow() override {}
    bool FormKeyPress(QKeyEvent* event) override;
    void RetranslateUi() override;

private:
    void ExecutaEventoVisualiza();
    void ExecutaEventoImprime();
    void ExecutaGuardado(void (TF_Print_Form5::*evento)());
    // True when the path is free or the user agreed to overwrite it.
    bool PodeSobrescrever(const QString& caminho);
    void AbrirArquivoPlanilha(const QString& Arquivo);
};
