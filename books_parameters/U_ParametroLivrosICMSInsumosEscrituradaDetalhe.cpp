#include "U_ParametroLivrosICMSInsumosEscrituradaDetalhe.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivrosDetalhe.h"

TF_ParametroLivrosICMSInsumosEscrituradaDetalhe* F_ParametroLivrosICMSInsumosEscrituradaDetalhe = nullptr;

TF_ParametroLivrosICMSInsumosEscrituradaDetalhe::TF_ParametroLivrosICMSInsumosEscrituradaDetalhe(QWidget* parent)
    : TEstornoCategoriaDetalhe(parent, F_ParametroLivrosDetalhe->tbsApuracaoICMSIPI->Estornos->Qr_EstornoCreditoEscriturada, RegrasEstornos::kBenefEscriturada,
                               "Qr_EstornoCreditoMaterialEscriturada")
{
    setObjectName(QStringLiteral("F_ParametroLivrosICMSInsumosEscrituradaDetalhe"));
}
