#pragma once
// Constant tables of the risk-management service's data contracts (internal
// to this folder): namespaces, occurrence shorthands and the groups of
// contracts of the unit ApisulLog.
#include "CargoNamespaces.h"
#include "SoapTypes.h"

#include <cstddef>
#include <iterator>

namespace apisul {

using K = soap::Kind;
// Every element of the service's contracts is optional; most are nillable too.
inline constexpr std::uint8_t ON = soap::Optional | soap::Nillable, O = soap::Optional;

#define APISUL_NS(path) CARGAS_DATA_CONTRACT_BASE path
inline constexpr char kNsModelo[] = APISUL_NS("ApisulLog.Integracao.Modelo");
inline constexpr char kNsPreSMP[] = APISUL_NS("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP");
inline constexpr char kNsChamada[] = APISUL_NS("ApisulLog.Integracao.Modelo.Chamada");
inline constexpr char kNsFiltro[] = APISUL_NS("ApisulLog.Modelo.Filtro.SMPPlanoViagem");
inline constexpr char kNsRetornoBase[] = APISUL_NS("ApisulLog.Modelo.Retorno");
inline constexpr char kNsRetorno[] = APISUL_NS("ApisulLog.Integracao.Modelo.Retorno");
inline constexpr char kNsNegocioRetorno[] = APISUL_NS("ApisulLog.Negocio.Integracao.Modelo.Retorno");
#undef APISUL_NS

// A group of contracts, each numbered contract followed by its element
// contract, and the item names of their array elements.
struct ContractGroup {
    const soap::RecordDef* records;
    std::size_t recordCount;
    const soap::ItemNameDef* itemNames;
    std::size_t itemNameCount;
};

// The SMP and pre-SMP models; the requests, the replies and the arrays.
extern const ContractGroup kModel, kMessages;
extern const soap::ArrayDef kArrays[];
extern const std::size_t kArrayCount;

}  // namespace apisul

// The numbered contract "<name>2" with the elements f<name> (and a base), then
// the element contract "<name>" derived from it, both under the XML name <name>.
#define APISUL_CONTRACT(name, ns, base) \
    {#name "2", ns, #name, f##name, std::size(f##name), base}, {#name, ns, #name, nullptr, 0, #name "2"}
#define APISUL_EMPTY_CONTRACT(name, ns, base) {#name "2", ns, #name, nullptr, 0, base}, {#name, ns, #name, nullptr, 0, #name "2"}
