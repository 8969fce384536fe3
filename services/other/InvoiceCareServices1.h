#pragma once
// Unit of the electronic-invoice data service:
// registers the interface InvoiceCareServicesSoap when the module loads.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

namespace InvoiceCareServices1 {
void Initialization();
void Finalization();

extern const soap::InterfaceDef kInvoiceCareServicesSoap;
// The two string types of its results.
void RegisterTypes(soap::TypeRegistry& types) noexcept;
}  // namespace InvoiceCareServices1
