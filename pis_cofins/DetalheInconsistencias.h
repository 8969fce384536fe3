#pragma once
// The hidden "Prováveis Inconsistências" page of the period detail form: the
// probable inconsistencies found by the last search.
#include <QWidget>

class QPushButton;
class Query;
class TDBGrid;
class TF_ApuracaoPISCOFINSDetalhe;

class TPaginaInconsistencias : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaInconsistencias(TF_ApuracaoPISCOFINSDetalhe& form);

    Query* qryInconsistencias;
    TDBGrid* grdInconsistencias;
    QPushButton* btnExportarExcel;  // the grid to a spreadsheet

    // Reads the period's probable inconsistencies; the tab shows an image when there are some.
    void buscaInconsistencias();
    void RetranslateUi();

private:
    TF_ApuracaoPISCOFINSDetalhe& form_;
};
