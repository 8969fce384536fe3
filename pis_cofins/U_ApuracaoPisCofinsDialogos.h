#pragma once
// The entry dialogs of the period's detail tables, created by the period
// detail form. Each edits the current row of one of the detail form's queries.
#include "C_DetailGrid5.h"

#define VORTA_DIALOGO_DETALHE(Classe)                          \
    class Classe : public TF_DetailGrid5 {                     \
    public:                                                    \
        explicit Classe(QWidget* parent = nullptr);            \
                                                               \
    protected:                                                 \
        void RetranslateUi() override;                         \
    };

VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheContribuicao)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheCreditos)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheResultadoApuracao)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao)
VORTA_DIALOGO_DETALHE(TF_ApuracaoPisCofinsDetalheBC)

#undef VORTA_DIALOGO_DETALHE

// The base-of-calculation dialog lives with the module (it outlives the detail form).
extern TF_ApuracaoPisCofinsDetalheBC* F_ApuracaoPisCofinsDetalheBC;
