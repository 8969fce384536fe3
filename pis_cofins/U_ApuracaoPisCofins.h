#pragma once
// The list of assessment periods of a company (the module's entry form). It
// owns the period row that every screen of the assessment reads.
#include "C_EntryGrid5.h"

class QComboBox;
class QLabel;
class TF_ApuracaoPISCOFINSDetalhe;

class TF_ApuracaoPisCofins : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoPisCofins(QWidget* parent = nullptr);
    ~TF_ApuracaoPisCofins() override;

    // The companies the user may see that are not branches; the current row
    // is the company whose periods the list shows.
    Query* Q_Empresa;
    QLabel* Label1;
    QComboBox* cxLookupComboBox1;
    TDBGrid* cxGrid1;
    TMenuItem* Localizar1;

    // The period detail form (created with this form, released with it).
    TF_ApuracaoPISCOFINSDetalhe* Detalhe() const { return detalhe_; }

    // Shows the periods of the company (as choosing it in the combo does).
    void EscolheEmpresa(int codigoEmpresa);

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void Localizar1Click();

protected:
    void FormShow() override;
    void RetranslateUi() override;
    void MainTableAfterOpen() override;

private:
    void Q_EmpresaAfterScroll();
    void MainTableBeforeOpen();
    void MainTableBeforeInsert();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();
    void CarregaEmpresas();

    TF_ApuracaoPISCOFINSDetalhe* detalhe_ = nullptr;
    bool carregandoEmpresas_ = false;
};

extern TF_ApuracaoPisCofins* F_ApuracaoPisCofins;
