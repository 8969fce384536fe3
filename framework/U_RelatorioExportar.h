#pragma once
// The dialog that exports a report to PDF or its rows to a spreadsheet, at a
// path the user types or chooses.
#include "C_Consult_Form5.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;
class TF_Print_Form5;
namespace report { class Report; }

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QLabel* LabelCaminho;
    QLineEdit* caminho;
    QPushButton* b_arquivo;
    QLabel* LabelFormato;
    QComboBox* cxComboFormaExportar;

protected:
    void FormShow() override;
    void B_LocalizaClick() override;
    void RetranslateUi() override;

private:
    void b_arquivoClick();
    TF_Print_Form5* exportador_;
};
