#pragma once
// The earlier lookup dialog: like TF_PesquisaGlobal5, with its own order of
// operators ("Contendo" first), the search button inside the search panel,
// ROWID columns kept, and no choosing of a single hit by itself.
#include "C_PesquisaGlobal5.h"

class QPushButton;

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    QPushButton* B_Pesquisa;

protected:
    void RetranslateUi() override;
};

// The module's shared instance (from load to LibExit).
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
