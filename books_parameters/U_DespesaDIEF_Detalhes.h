#pragma once
// One DIEF expense code of the company with its ledger accounts.
#include "ContasDIEF.h"

class TF_DespesaDIEF_Detalhes : public TContasDIEF {
    Q_OBJECT
public:
    explicit TF_DespesaDIEF_Detalhes(QWidget* parent);

    TDBEdit* dbeDespesa;
    QToolButton* b_Despesa;
    TDBText* dbtDespesa;
    QToolButton* B_AddConta;
    QToolButton* B_RemoveConta;

    void b_DespesaClick();
    void dbeDespesaExit();
    void B_AddContaClick();
    void B_RemoveContaClick();
    // Refuses a code the company already holds on another row ("Já existe uma despesa ...").
    void VerificaDespesaExistente(const QString& codigo);

protected:
    void B_GravaClick() override;
    void B_NovoClick() override;
    void RetranslateUi() override;
    void GravaCodigoAntesDaConta() override;

private:
    void RegraCodigo();
    void TravaCodigo(bool trava);
};

extern TF_DespesaDIEF_Detalhes* F_DespesaDIEF_Detalhes;
