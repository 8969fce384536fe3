#pragma once
// Tab "EFD" of the parameters editor: the register 1400 output and entry
// categories, edited in place and written at once.
#include "RegrasParametroLivros.h"

#include <QWidget>

class QGroupBox;
class QToolButton;
class Query;
class TDBGrid;
class TF_ParametroLivrosDetalhe;
class UpdateSql;

class TAbaEFD : public QWidget {
    Q_OBJECT
public:
    explicit TAbaEFD(TF_ParametroLivrosDetalhe* editor);

    // One grid of categories with its dataset and buttons.
    struct Grade {
        RegrasParametroLivros::TipoCategoria tipo;
        QGroupBox* grupo = nullptr;
        Query* dados = nullptr;
        UpdateSql* atualizacao = nullptr;
        TDBGrid* grade = nullptr;
        QToolButton* inclui = nullptr;
        QToolButton* exclui = nullptr;
    };
    Grade Saida, Entrada;
    Query* Q_CategoriaSaida;
    Query* Q_CategoriaEntrada;
    TDBGrid* grdCategoriaSaida;
    TDBGrid* cxGrid2;  // the entry grid
    QToolButton *btn_AddCategoriaSaida, *btn_DelCategoriaSaida, *btn_AddCategoriaEntrada, *btn_DelCategoriaEntrada;

    void Reabre();
    void Inclui(Grade& g);
    void Exclui(Grade& g);
    // The lookup of the "Código" cell of a new row.
    void PesquisaCategoria(Grade& g);
    void RetranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Constroi(Grade& g, const char* nomeGrade, const char* nomeInclui, const char* nomeExclui);
    void AposInserir(Grade& g);
    void AntesGravar(Grade& g);
    TF_ParametroLivrosDetalhe* editor_;
};
