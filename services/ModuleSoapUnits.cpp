#include "ModuleSoapUnits.h"

#include "ApisulLog.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "U_WSIntegracaoCTF.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

namespace {
// In the module's unit-initialization order: each one's initialization and finalization.
const soap::Unit kUnits[] = {
    {"WS_CEP", WS_CEP::Initialization, WS_CEP::Finalization},
    {"WSIntegracaoRavex", WSIntegracaoRavex::Initialization, WSIntegracaoRavex::Finalization},
    {"WSIntegracaoSafeTrace", WSIntegracaoSafeTrace::Initialization, WSIntegracaoSafeTrace::Finalization},
    {"WSCargas", WSCargas::Initialization, WSCargas::Finalization},
    {"WSNFe", WSNFe::Initialization, WSNFe::Finalization},
    {"WSCTe", WSCTe::Initialization, WSCTe::Finalization},
    {"WSMDFe", WSMDFe::Initialization, WSMDFe::Finalization},
    {"InvoiceCareServices1", InvoiceCareServices1::Initialization, InvoiceCareServices1::Finalization},
    {"WS_MDE", WS_MDE::Initialization, WS_MDE::Finalization},
    {"U_RoterizacaoVisilogWS", U_RoterizacaoVisilogWS::Initialization, U_RoterizacaoVisilogWS::Finalization},
    {"ApisulLog", ApisulLog::Initialization, ApisulLog::Finalization},
    {"WS_PamCard", WS_PamCard::Initialization, WS_PamCard::Finalization},
    {"U_AverbacaoSeguroATM", U_AverbacaoSeguroATM::Initialization, U_AverbacaoSeguroATM::Finalization},
    {"U_WSIntegracaoCTF", U_WSIntegracaoCTF::Initialization, U_WSIntegracaoCTF::Finalization},
};
}

std::span<const soap::Unit> ModuleSoapUnits() { return kUnits; }
