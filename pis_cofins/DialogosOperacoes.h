#pragma once
// Entry dialogs of the other operations (contribution and credit).
#include "U_ApuracaoPisCofinsDialogos.h"

class TCamposOperacao;

class TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes(QWidget* parent = nullptr);
    TCamposOperacao* Campos_;
    TDBLookupComboBox* DBLOperacao;
    TDBDateEdit* DBEData;
    TDBNumEdit* DBEValor;
    TDBEdit* DBEDescricao;
    TDBRadioGroup* rgTipoContribuicao;
    Query* Q_OperacaoPisCofins;

protected:
    void Vincula() override;
    void FormShow() override;
};

class TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes(QWidget* parent = nullptr);
    TCamposOperacao* Campos_;
    TDBLookupComboBox *DBLTipoCredito, *DBLBaseCredito, *DBLOperacao;
    TDBRadioGroup* rgOrigem;
    TDBDateEdit* DBEData;
    TDBNumEdit* DBEValor;
    TDBEdit* DBEDescricao;
    Query *Q_TipoCreditoPisCofins, *Q_BaseCreditoPisCofins, *Q_OperacaoPisCofins;

protected:
    void Vincula() override;
    void FormShow() override;
};
