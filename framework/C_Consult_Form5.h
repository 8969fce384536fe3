#pragma once
// The consult screen: the simple form with locate, details, print and the
// hidden chart button, and the column-title sort of its grid.
#include "C_Form5.h"

struct TColumn;
class TDBGrid;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    TSpeedButton* B_Localiza;
    TSpeedButton* b_detalhe;
    TSpeedButton* b_imprime;
    TSpeedButton* b_grafico;

    // Sorts the grid's query by the column (bind it to the grid's title click).
    void CliqueTitulo(TDBGrid* grid, const TColumn& Column);

protected:
    virtual void B_LocalizaClick();
    void RetranslateUi() override;
};
