#pragma once
// The fiscal-books parameters list: every parameters row of every company,
// the entry form of module Tarvelo_2. It owns the row that the editor and its
// dialogs edit.
#include "C_EntryGrid5.h"

class TF_ParametroLivrosDetalhe;

class TF_ParametroLivros : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametroLivros(QWidget* parent = nullptr);
    ~TF_ParametroLivros() override;

    TDBGrid* cxGrid1;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

protected:
    void RetranslateUi() override;

private:
    void MainTableAfterInsert();
    void MainTableBeforePost();
};

extern TF_ParametroLivros* F_ParametroLivros;
