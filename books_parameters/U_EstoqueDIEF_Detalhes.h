#pragma once
// One DIEF stock code of the company with its ledger accounts.
#include "ContasDIEF.h"

class TF_EstoqueDIEF_Detalhes : public TContasDIEF {
    Q_OBJECT
public:
    explicit TF_EstoqueDIEF_Detalhes(QWidget* parent);

    TDBEdit* dbeEstoque;
    QToolButton* b_Estoque;
    TDBText* dbtEstoque;
    QToolButton* B_AddContaEstoque;
    QToolButton* B_RemoveEstoque;

    void b_EstoqueClick();
    void dbeEstoqueExit();
    void B_AddContaEstoqueClick();
    void B_RemoveEstoqueClick();
    // Refuses a code the company already holds on another row (the row being saved is not counted).
    void VerificaEstoqueExistente(const QString& codigo);

protected:
    void B_GravaClick() override;
    void RetranslateUi() override;
    void GravaCodigoAntesDaConta() override;
};

extern TF_EstoqueDIEF_Detalhes* F_EstoqueDIEF_Detalhes;
