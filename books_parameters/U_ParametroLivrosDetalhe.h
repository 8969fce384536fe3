#pragma once
// The editor of one fiscal-books parameters row: the company, the books' flags,
// and in tabs the EFD categories, the ICMS and IPI assessment (FEEF, Fundersul,
// DIFAL, DIEF, reversals), the technical notes and the XML import folder. The
// row stays the list's; the child tables are their tabs' own.
#include "C_DetailGrid5.h"
#include "RegrasParametroLivros.h"

class QLabel;
class QTabWidget;
class QToolButton;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TF_ParametroLivros;
class TAbaApuracaoICMS;
class TAbaDIEF;
class TAbaEFD;
class TAbaNotasTecnicas;

class TF_ParametroLivrosDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametroLivrosDetalhe(TF_ParametroLivros* lista);
    ~TF_ParametroLivrosDetalhe() override;

    // The parameters row (the list's MainTable).
    Query* Parametro() const { return parametro_; }
    // The company held by the company box (the row's company).
    QVariant EmpresaSelecionada() const;
    int Empresa() const { return EmpresaSelecionada().toInt(); }
    // Turns the tabs to the editor of a failed check and focuses it.
    void MostraCampo(RegrasParametroLivros::CampoParametro campo);
    // Saves a parameters row still being inserted at once and puts it back in
    // edit, so that child rows can refer to it (the row's checks run).
    void GravaParametroNovo();
    // Saves a parameters row being inserted or changed at once and puts it back in edit.
    void GravaParametroAlterado();

    Query* Q_Empresa;
    Query* Q_tabela_obrigacao_icms;
    QLabel* Label1;
    TDBLookupComboBox* DBLookupComboBox1;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TbImportacaoXML;
    TDBCheckBox* DBChkAbreviacaoEntrada;
    TDBCheckBox* DBChkDetalheIPIEntrada;
    TDBCheckBox* DBChkAbreviacaoSaida;
    QLabel* LblCaminhoBase;
    TDBEdit* edtCaminhoBase;
    QToolButton* btnCaminhoBase;

    TAbaEFD* tbEFD;
    TAbaApuracaoICMS* tbsApuracaoICMSIPI;
    TAbaDIEF* TbS_DIEF;
    TAbaNotasTecnicas* TBS_NotasTecnicas;

    void btnCaminhoBaseClick();

protected:
    void FormShow() override;
    void RetranslateUi() override;
    void B_GravaClick() override;
    bool FormClose() override;

private:
    void PageControl1Change();
    QWidget* CriaAbaLivros();
    TF_ParametroLivros* lista_;
    Query* parametro_;
};

extern TF_ParametroLivrosDetalhe* F_ParametroLivrosDetalhe;
