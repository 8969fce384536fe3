#pragma once
// Tables of the fiscal-document interfaces of the transport-management
// service: parameters and operations as each interface registers them.
#include "CargoNamespaces.h"
#include "InterfaceRegistry.h"

#include <iterator>

namespace cargas::fiscal {

using K = soap::Kind;

// A parameter with no registration of its own: a plain required element.
constexpr soap::ParamDef Plain(const char* name, K kind) { return {name, kind}; }
// A string parameter: nillable, without a namespace.
constexpr soap::ParamDef Text(const char* name)
{
    return {name, K::String, nullptr, soap::Nillable, nullptr, nullptr, soap::Direction::In, true};
}
// An enumeration, contract, array or stream parameter registered with its type's namespace.
constexpr soap::ParamDef Typed(const char* name, K kind, const char* type, const char* ns, std::uint8_t flags,
                               const char* itemName = nullptr)
{
    return {name, kind, type, flags, ns, itemName, soap::Direction::In, true};
}
// The one parameter of an upload: the file's bytes, in the message namespace.
constexpr soap::ParamDef Upload(const char* name) { return Typed(name, K::Base64, "StreamBody", kNsMessage, 0); }

}  // namespace cargas::fiscal

// An operation returning its envelope (registered contract `result`) in the
// element "<operation>Result", optional and nillable, in namespace RUV.WebService.
#define FISCAL_OP(op, result)                                                                                     \
    {#op, p##op, std::size(p##op),                                                                                \
     {#op "Result", soap::Kind::Record, result, soap::Nillable, kNsRuvWebService, nullptr, soap::Direction::Out, true}, \
     nullptr, #op "Result", soap::Optional | soap::Nillable}
