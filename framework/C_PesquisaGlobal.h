#pragma once
// The older lookup dialog: the caller prepares Query (with a WordSearch
// parameter when WordSearch is on) and ResultField; the typed word is bound,
// upper-cased, with "%" by the chosen match; Open returns the ResultField
// column of the chosen row and GetResults any column of it.
#include "ui/PesquisaBase.h"

#include <QVariant>
#include <vector>

class Query;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TDBGrid;
class TMenuItem;
class TSpeedButton;
struct TColumn;

class TF_PesquisaGlobal : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QVariant Open();
    // Column index (1-based) of the row chosen by the last Open.
    QVariant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;  // kept for the callers

    QPushButton* B_Pesquisa;
    QLabel* Label1;
    QLineEdit* Word_Search;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"

protected:
    void FormShow() override;
    void PesquisaDoPainel() override;
    void RetranslateUi() override;
    virtual void B_PesquisaClick();
    void Pesquisa() override { B_PesquisaClick(); }

private:
    void BindWord();
    std::vector<QVariant> Results;
};

// Sorts the grid's query by the column, turning ASC and DESC at each click on
// the same column; a query that then fails to open gets its SQL back with
// "Erro no filtro!".
void OrdenaGridPorColuna(TDBGrid* Grid, const TColumn& Column);

// The module's shared instance (from load to LibExit).
extern TF_PesquisaGlobal* F_PesquisaGlobal;
