#pragma once
// Unit of the cargo-insurance registration service: registers the interface
// ATMWebSvrPortType when the module loads. Its requests are written in
// ISO-8859-1; a character outside it goes as a character reference.
#include "InterfaceRegistry.h"

namespace U_AverbacaoSeguroATM {
void Initialization();
void Finalization();

// As registered: rpc style with SOAP encoding (no invoke options).
extern const soap::InterfaceDef kATMWebSvrPortType;
}  // namespace U_AverbacaoSeguroATM
