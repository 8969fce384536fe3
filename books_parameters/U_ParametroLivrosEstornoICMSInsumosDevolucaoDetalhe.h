#pragma once
// One category of the ICMS reversal on own consumption: the return-order categories, with its material exceptions.
#include "EstornoCategoriaDetalhe.h"

class TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe : public TEstornoCategoriaDetalhe {
    Q_OBJECT
public:
    explicit TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe(QWidget* parent);
};

extern TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe* F_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe;
