#pragma once
// Unit of the route-planning service:
// registers the interface VisiLog_Rotas_PRO_WSSoap when the module loads.
#include "InterfaceRegistry.h"

namespace U_RoterizacaoVisilogWS {
void Initialization();
void Finalization();

extern const soap::InterfaceDef kVisiLogRotas;
}  // namespace U_RoterizacaoVisilogWS
