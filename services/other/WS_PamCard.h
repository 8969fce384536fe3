#pragma once
// Unit of the freight-payment card service: registers its one generic
// transaction interface, WSTransacional, and its key/value types at load.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

namespace pamcard {

// The provider's service namespace.
inline constexpr char kNsService[] = "http://webservice.pamcard.com.br/";

extern const soap::InterfaceDef kWSTransacional;
// responseTO, requestTO with the item name of its fields, fieldTO.
void RegisterTypes(soap::TypeRegistry& types) noexcept;

}  // namespace pamcard

namespace WS_PamCard {
void Initialization();
void Finalization();
}
