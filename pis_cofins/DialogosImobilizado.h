#pragma once
// Entry dialogs of the fixed-asset credits: acquisitions and depreciation.
#include "U_ApuracaoPisCofinsDialogos.h"

class QLabel;
class TCamposOperacao;

class TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao(QWidget* parent = nullptr);
    TCamposOperacao* Campos_;
    TDBLookupComboBox *DBLTipoCredito, *DBLBaseCredito, *DBLGrupo, *DBLUtilizacao, *DBLNumeroParcelas;
    TDBRadioGroup* RGOrigem;
    TDBEdit* DBEDescricaoBem;
    TDBDateEdit* DBEDataAquisicao;
    TDBNumEdit *DBEValorAquisicao, *DBEDeducao, *DBEValorBase, *DBEValorParcela;
    TDBEdit* DBQuantidade;
    QLabel* lblQuantidade;
    Query *Q_Tipo_Credito, *Q_Base_Credito, *Q_Grupo, *Q_Utilizacao, *Q_Numero_Parcelas;

    // The value or the deduction left: the base and the installment again.
    void ValorExit(QWidget* editor);
    // A scheme chosen from the list.
    void NumeroParcelasEscolhido();
    void DBQuantidadeExit();

protected:
    void Vincula() override;
    void FormShow() override;

private:
    void MostraQuantidade();
};

class TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao(QWidget* parent = nullptr);
    TCamposOperacao* Campos_;
    TDBLookupComboBox *DBLTipoCredito, *DBLBaseCredito, *DBLGrupo, *DBLUtilizacao;
    TDBRadioGroup* cxDBRadioGroup1;
    TDBEdit* DBEDescricaoBem;
    TDBNumEdit *DBEdit2, *DBEdit3, *DBEValorBase;
    QWidget* pnlPrincipal;
    Query *Q_Tipo_Credito, *Q_Base_Credito, *Q_Grupo, *Q_Utilizacao;

    void ValorExit(QWidget* editor);

protected:
    void Vincula() override;
    void FormShow() override;
};
