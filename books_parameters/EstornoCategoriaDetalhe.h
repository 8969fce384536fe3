#pragma once
// What the four reversal-category dialogs share: the dialog edits one category
// row of the editor's dataset (checked on leaving its box and picked from the
// active categories the list does not hold yet) and keeps that category's
// material exceptions in a list of its own whose rows are written at once.
// The category cannot change while it has materials.
#include "C_DetailGrid5.h"
#include "RegrasEstornos.h"

class QGroupBox;
class QLabel;
class QToolButton;
class TDBEdit;
class TDBText;
class UpdateSql;

class TEstornoCategoriaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Categorias: the editor's category dataset the category controls show.
    TEstornoCategoriaDetalhe(QWidget* parent, Query* Categorias, const RegrasEstornos::TabelaCategoria& tabela,
                             const char* nomeMateriais);

    // The parameters row being edited (set by the caller).
    double V_IdParametroLivro = 0;

    Query* Materiais;  // the material exceptions of the category row
    UpdateSql* UPD_Materiais;
    QLabel* Label1;
    TDBEdit* Edt_Categoria;  // Edt_SEQUENCIAL_CATEGORIA_ENTRADA or Edt_SEQUENCIAL_CATEGORIA_PEDIDO
    QToolButton* SpB_Categoria;
    TDBText* DBText2;
    QGroupBox* GrB_ExcecoesPorMaterial;
    TDBGrid* View_Materiais;
    QToolButton* SpB_IncluirExcecoesPorMaterial;
    QToolButton* SpB_ExcluirExcecoesPorMaterial;

    void Edt_CategoriaExit();
    void SpB_CategoriaClick();
    void SpB_IncluirExcecoesPorMaterialClick();
    void SpB_ExcluirExcecoesPorMaterialClick();

protected:
    void FormShow() override;
    bool FormClose() override;
    void RetranslateUi() override;
    Query* Categorias() const { return categorias_; }

private:
    void ReabreMateriais();
    void TravaCategoria();
    // Refuses with a warning (the description emptied, the focus back in the box).
    [[noreturn]] void RecusaCategoria(const QString& mensagem);

    Query* categorias_;
    const RegrasEstornos::TabelaCategoria& tabela_;
};
