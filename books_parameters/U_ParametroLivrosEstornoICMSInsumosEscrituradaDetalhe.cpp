#include "U_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivrosDetalhe.h"

TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe* F_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe = nullptr;

TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe::TF_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe(QWidget* parent)
    : TEstornoCategoriaDetalhe(parent, F_ParametroLivrosDetalhe->tbsApuracaoICMSIPI->Estornos->Qr_EstornoCategoriaEscriturada, RegrasEstornos::kCategoriaEscriturada,
                               "Qr_EstornoProprioMaterialEscriturada")
{
    setObjectName(QStringLiteral("F_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe"));
}
