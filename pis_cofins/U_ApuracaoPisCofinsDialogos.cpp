#include "U_ApuracaoPisCofinsDialogos.h"

#include <QCoreApplication>

TF_ApuracaoPisCofinsDetalheBC* F_ApuracaoPisCofinsDetalheBC = nullptr;

#define VORTA_DIALOGO_DETALHE(Classe, Instancia, Titulo)                                            \
    Classe::Classe(QWidget* parent) : TF_DetailGrid5(parent)                                       \
    {                                                                                              \
        setObjectName(QStringLiteral(Instancia));                                                  \
        RetranslateUi();                                                                           \
    }                                                                                              \
    void Classe::RetranslateUi()                                                                   \
    {                                                                                              \
        TF_DetailGrid5::RetranslateUi();                                                           \
        setWindowTitle(QCoreApplication::translate(#Classe, Titulo));                              \
    }

VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheContribuicao, "F_ApuracaoPisCofinsDetalheContribuicao",
                      "Ajustes Contribução Apuração PIS/COFINS ")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheCreditos, "F_ApuracaoPisCofinsDetalheCreditos",
                      "Ajustes Créditos Apuração PIS/COFINS ")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes, "F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes",
                      "Outras Operações Crédito  - Apuração PIS/COFINS ")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes,
                      "F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes",
                      "Outras Operações Contribuição - Apuração PIS/COFINS")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheResultadoApuracao, "F_ApuracaoPISCOFINSDetalheResultadoApuracao",
                      "Detalhes Resultado Apuração ")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao, "F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao",
                      "Detalhes Depreciação Imobilizado - Apuração PIS/COFINS")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao, "F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao",
                      "Detalhes Aquisição Imobilizado - Apuração PIS/COFINS")
VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheBC, "F_ApuracaoPisCofinsDetalheBC",
                      "Ajustes da BC de Contribução PIS/COFINS ")
