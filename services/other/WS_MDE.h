#pragma once
// Unit of the received invoices of the suite's own application server:
// registers the interface IVRT and its structures when the module loads.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

namespace WS_MDE {
void Initialization();
void Finalization();

// As registered: rpc style with SOAP encoding (no invoke options).
extern const soap::InterfaceDef kIVRT;
void RegisterTypes(soap::TypeRegistry& types) noexcept;
}  // namespace WS_MDE
