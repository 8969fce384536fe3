#include "U_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivrosDetalhe.h"

TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe* F_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe = nullptr;

TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe::TF_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe(QWidget* parent)
    : TEstornoCategoriaDetalhe(parent, F_ParametroLivrosDetalhe->tbsApuracaoICMSIPI->Estornos->Qr_EstornoCategoriaDevolucao, RegrasEstornos::kCategoriaDevolucao,
                               "Qr_EstornoDevolucao")
{
    setObjectName(QStringLiteral("F_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe"));
}
