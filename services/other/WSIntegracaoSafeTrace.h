#pragma once
// Unit of the XML submission service:
// registers the interface LeitorCarnesWS when the module loads.
#include "InterfaceRegistry.h"

namespace WSIntegracaoSafeTrace {
void Initialization();
void Finalization();

extern const soap::InterfaceDef kLeitorCarnesWS;
}  // namespace WSIntegracaoSafeTrace
