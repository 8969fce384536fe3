#pragma once
// "Documentos Inconsistentes": the fiscal inconsistencies of the current
// period's company and dates and the probable inconsistencies its last run
// stored, in one read-only grid. The period comes from the period list's row.
#include "C_Print_Form5.h"

class Query;
class TDBGrid;

class TF_Documentos_InconsistentesPISCOFINS : public TF_Print_Form5 {
    Q_OBJECT
public:
    // periodo: the period row (the list's MainTable); it stays the caller's.
    TF_Documentos_InconsistentesPISCOFINS(QWidget* parent, Query* periodo);

    Query* Q_DocumentosInconsistentes;
    TDBGrid* cxGrid1;

protected:
    void FormShow() override;
    void RetranslateUi() override;

private:
    void Q_DocumentosInconsistentesBeforeOpen();

    Query* periodo_;
};
