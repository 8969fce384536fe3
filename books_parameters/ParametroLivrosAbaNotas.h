#pragma once
// Tab "Notas Técnicas" of the parameters editor: the company's technical notes
// per electronic document model, kept through their dialog.
#include <QWidget>

class QToolButton;
class Query;
class TDBGrid;
class TF_ParametroLivrosDetalhe;
class UpdateSql;

class TAbaNotasTecnicas : public QWidget {
    Q_OBJECT
public:
    explicit TAbaNotasTecnicas(TF_ParametroLivrosDetalhe* editor);

    Query* Q_NotaTecnica;
    UpdateSql* UPD_NotaTecnica;
    TDBGrid* CXG_NotasTecnicas;
    QToolButton *B_AddNotaTecnica, *B_AlteraNotaTecnica, *B_RemoveNotaTecnica;

    void Reabre();
    void B_AddNotaTecnicaClick();
    void B_AlteraNotaTecnicaClick();
    void B_RemoveNotaTecnicaClick();
    void RetranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    template <class Acao>
    void UsaDialogo(Acao acao);
    TF_ParametroLivrosDetalhe* editor_;
};
