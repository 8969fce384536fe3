#pragma once
// The listing of a grid: one header label and one data text per grid column,
// turned to landscape when the columns pass the portrait width; a column that
// still does not fit is left out.
#include "U_Relatorio_Default5.h"

class TDBGrid;
struct TColumn;

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // The grid kinds of the suite's screens: a data grid, a table view and a banded table view.
    enum class TipoGrade { Grade, TabelaCx, BandasCx };

    TF_Listagem5();
    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    void CriaRelatorio(TDBGrid* Grid, TipoGrade tipo = TipoGrade::Grade);

private:
    void AdicionaColuna(const TColumn& coluna, TipoGrade tipo);
};
