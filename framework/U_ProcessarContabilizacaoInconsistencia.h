#pragma once
// The list of the inconsistencies recorded by a failed accounting posting.
#include "C_Form5.h"
#include "report/Report.h"

class Query;
class TDBGrid;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    TSpeedButton* B_Imprime;
    Query* Q_Inconsistencia;
    TDBGrid* cxGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    // The printed list: every inconsistency with its whole description.
    report::Report Relatorio;

protected:
    void RetranslateUi() override;
    virtual void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void CriaRelatorio();
};
