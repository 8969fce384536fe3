#pragma once
// The constant tables of the transport-management service's shared data
// model, one file per group of contracts (internal to this folder).
#include "CargoNamespaces.h"
#include "SoapTypes.h"

#include <cstddef>
#include <iterator>

namespace cargas {

using K = soap::Kind;
// occurrence: optional and nillable, optional, nillable, required
inline constexpr std::uint8_t ON = soap::Optional | soap::Nillable, O = soap::Optional, N = soap::Nillable, R = 0;

// A group of contracts: each contract followed by its element contract, and
// the item names of their array fields.
struct ContractTable {
    const soap::RecordDef* records;
    std::size_t recordCount;
    const soap::ItemNameDef* itemNames;
    std::size_t itemNameCount;
};

extern const soap::EnumDef kEnums[];
extern const std::size_t kEnumCount;
extern const soap::ArrayDef kArrays[];
extern const std::size_t kArrayCount;
extern const ContractTable kEnvelopes, kParties, kPlaces, kFreight, kDocumentation, kLoadIntegration, kOrders, kBookings, kUpdates, kServiceCTe, kShipperCTe, kCTeModes, kInvoices, kLoadings, kFleet, kProducts, kCancellations, kLoadReferences;

}  // namespace cargas
