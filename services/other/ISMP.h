#pragma once
// The SOAP interface of the cargo risk-management service, as registered, and
// the registration of every type its operations reach.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

namespace apisul {
extern const soap::InterfaceDef kISMP;
void RegisterTypes(soap::TypeRegistry& types) noexcept;
}  // namespace apisul
