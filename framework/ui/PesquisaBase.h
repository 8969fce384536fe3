#pragma once
// The common frame of the lookup dialogs: OK, Cancel and the hidden table
// button on the tool bar, the search panel over a read-only grid of the
// dialog's query, and the grid's popup (search F3, OK Enter, Cancel Esc,
// whose keys the dialogs handle themselves).
#include "ui/FormBase.h"

class Query;
class QFrame;
class QHBoxLayout;
class QMenu;
class TDBGrid;
class TMenuItem;
class TSpeedButton;

class TPesquisaBase : public TFormBase {
    Q_OBJECT
public:
    explicit TPesquisaBase(QWidget* parent = nullptr);

    Query* Query1;
    QFrame* Panel1;
    TDBGrid* DBGrid1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Tabela;
    QMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;

protected:
    void RetranslateUi() override;
    // F3 searches as Pesquisar1 does; Enter in the search panel searches as the
    // panel's own popup item does, Enter in the grid chooses the current row.
    bool FormKeyPress(QKeyEvent* event) override;
    // What Pesquisar1 (F3) runs.
    virtual void Pesquisa() = 0;
    // What Enter in the search panel runs.
    virtual void PesquisaDoPainel() = 0;
    QHBoxLayout* PanelLayout;
};
