#pragma once
// One category of the ICMS reversal on own consumption: the entry-note categories, with its material exceptions.
#include "EstornoCategoriaDetalhe.h"

class TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe : public TEstornoCategoriaDetalhe {
    Q_OBJECT
public:
    explicit TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe(QWidget* parent);
};

extern TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe* F_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe;
