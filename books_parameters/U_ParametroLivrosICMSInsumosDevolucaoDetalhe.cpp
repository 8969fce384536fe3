#include "U_ParametroLivrosICMSInsumosDevolucaoDetalhe.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivrosDetalhe.h"

TF_ParametroLivrosICMSInsumosDevolucaoDetalhe* F_ParametroLivrosICMSInsumosDevolucaoDetalhe = nullptr;

TF_ParametroLivrosICMSInsumosDevolucaoDetalhe::TF_ParametroLivrosICMSInsumosDevolucaoDetalhe(QWidget* parent)
    : TEstornoCategoriaDetalhe(parent, F_ParametroLivrosDetalhe->tbsApuracaoICMSIPI->Estornos->Qr_EstornoCreditoDevolucao, RegrasEstornos::kBenefDevolucao,
                               "Qr_EstornoCreditoDevolucao")
{
    setObjectName(QStringLiteral("F_ParametroLivrosICMSInsumosDevolucaoDetalhe"));
}
