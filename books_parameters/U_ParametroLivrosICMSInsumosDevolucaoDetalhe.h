#pragma once
// One category of the ICMS reversal on beneficiated outputs: the return-order categories, with its material exceptions.
#include "EstornoCategoriaDetalhe.h"

class TF_ParametroLivrosICMSInsumosDevolucaoDetalhe : public TEstornoCategoriaDetalhe {
    Q_OBJECT
public:
    explicit TF_ParametroLivrosICMSInsumosDevolucaoDetalhe(QWidget* parent);
};

extern TF_ParametroLivrosICMSInsumosDevolucaoDetalhe* F_ParametroLivrosICMSInsumosDevolucaoDetalhe;
