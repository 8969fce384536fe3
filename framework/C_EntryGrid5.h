#pragma once
// The browse form of a list screen: MainTable with its update object, the tool
// bar (new, change, delete, locate, filter, print, leave) switched by the user's
// rights and by whether a row is current, the saved filter criteria, and the
// column-title sort on the SQL marker lines.
#include "ui/FormBase.h"

class Query;
class UpdateSql;
class QMenu;
class TSpeedButton;
class TMenuItem;
class TDBGrid;
struct TColumn;

class TF_EntryGrid5 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    Query* MainTable;
    UpdateSql* UPD_MainTable;
    // The saved filter criteria (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2), held in the cache only.
    Query* Q_Criterio_Filtro2;
    UpdateSql* Upd_Criterio;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid that the listing prints, set by the derived form.
    TDBGrid* Grid = nullptr;
    // The column of MainTable that tells its rows apart, set by the derived
    // form: "Localiza" finds a row by it (without it, "Localiza" is disabled).
    QString CampoChave;
    QWidget* F_FiltroGlobal2 = nullptr;

    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Pesquisa_Principal;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TSpeedButton* B_Sair;
    QMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* Sair1;

    void Ativa_Desativa_Botoes();
    // Sorts the grid's query by the column (bind it to the grid's title click).
    void CliqueTitulo(TDBGrid* grid, const TColumn& Column);
    // The same with a direction that turns at each click on the same column.
    void CliqueTituloCxGrid(TDBGrid* grid, const TColumn& Column);

protected:
    void FormShow() override;
    bool FormClose() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void RetranslateUi() override;
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

private:
    // The search dialog over the grid's shown columns of MainTable's rows; the
    // row chosen becomes the current one.
    void LocalizaNaLista();
    QString sortedField_;
    bool sortedAscending_ = false;
};

// Copies every row of Origem into Destino (reopened first), field by position.
void CopiaRegistros(Query& Destino, Query& Origem);
