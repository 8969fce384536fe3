#pragma once
// Helpers of the fiscal-document interfaces' type tables (internal to this folder).
#include "CargoTables.h"
#include "CargoTypes.h"
#include "FiscalTypes.h"

namespace cargas {
// The insurance-registration types of the transport-document interface.
void RegisterInsuranceTypes(soap::TypeRegistry& types) noexcept;
}

// The elements of a member of the response-envelope family: CodigoMensagem,
// DataRetorno, Mensagem, Objeto (of the given kind, flags and type), Status.
#define FISCAL_ENVELOPE(name, kind, flags, type)                                                         \
    const soap::FieldDef f##name##2[] = {{"CodigoMensagem", K::Int, O}, {"DataRetorno", K::String, ON}, \
                                         {"Mensagem", K::String, ON}, {"Objeto", kind, flags, type},     \
                                         {"Status", K::Boolean, O}};
// A numbered contract with the elements f<name>2, then its element contract.
#define FISCAL_CONTRACT(name, ns) \
    {#name "2", ns, #name, f##name##2, std::size(f##name##2)}, {#name, ns, #name, nullptr, 0, #name "2"}
