#pragma once
// Inner tab "DIEF" of the parameters editor: the company's DIEF expense and
// stock codes, kept through their dialogs.
#include <QWidget>

class QTabWidget;
class QToolButton;
class Query;
class TDBGrid;
class TF_ParametroLivrosDetalhe;
class UpdateSql;

class TAbaDIEF : public QWidget {
    Q_OBJECT
public:
    TAbaDIEF(TF_ParametroLivrosDetalhe* editor, QWidget* parent);

    QTabWidget* PGC_DIEF;
    Query* Q_DespesasDIEF;
    UpdateSql* UPD_DespesasDIEF;
    Query* Q_EstoqueDIEF;
    UpdateSql* UPD_EstoqueDIEF;
    TDBGrid* CXG_DespesasDIEF;
    TDBGrid* cxGridDBTableView2;
    QToolButton *B_AddDespesasDIEF, *B_AlteraDespesasDIEF, *B_RemoveDespesasDIEF;
    QToolButton *B_AddEstoqueDIEF, *B_AlteraEstoqueDIEF, *B_RemoveEstoqueDIEF;

    void Reabre();
    void MostraPrimeiraAba();
    void B_AddDespesasDIEFClick();
    void B_AlteraDespesasDIEFClick();
    void B_RemoveDespesasDIEFClick();
    void B_AddEstoqueDIEFClick();
    void B_AlteraEstoqueDIEFClick();
    void B_RemoveEstoqueDIEFClick();
    void RetranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* CriaAba(Query*& dados, UpdateSql*& atualizacao, TDBGrid*& grade, const char* nomeGrade, const char* tabela,
                     const char* chave, const char* coluna, const char* sequencia, QToolButton*& inclui,
                     const char* nomeInclui, QToolButton*& altera, const char* nomeAltera, QToolButton*& exclui,
                     const char* nomeExclui);
    void Q_DespesasDIEFBeforePost();
    TF_ParametroLivrosDetalhe* editor_;
};
