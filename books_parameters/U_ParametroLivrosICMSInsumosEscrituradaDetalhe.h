#pragma once
// One category of the ICMS reversal on beneficiated outputs: the entry-note categories, with its material exceptions.
#include "EstornoCategoriaDetalhe.h"

class TF_ParametroLivrosICMSInsumosEscrituradaDetalhe : public TEstornoCategoriaDetalhe {
    Q_OBJECT
public:
    explicit TF_ParametroLivrosICMSInsumosEscrituradaDetalhe(QWidget* parent);
};

extern TF_ParametroLivrosICMSInsumosEscrituradaDetalhe* F_ParametroLivrosICMSInsumosEscrituradaDetalhe;
