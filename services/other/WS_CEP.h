#pragma once
// Unit of the address lookup of the suite's own application server: registers
// the interface IVRTCep and its structures when the module loads.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

namespace WS_CEP {
void Initialization();
void Finalization();

// As registered: rpc style with SOAP encoding (no invoke options).
extern const soap::InterfaceDef kIVRTCep;
void RegisterTypes(soap::TypeRegistry& types) noexcept;
}  // namespace WS_CEP
