#include "CargoTypes.h"

#include "CargoTables.h"

namespace cargas {

void RegisterDataModel(soap::TypeRegistry& types) noexcept
{
    static const ContractTable* const groups[] = {&kEnvelopes, &kParties, &kPlaces, &kFreight, &kDocumentation, &kLoadIntegration, &kOrders, &kBookings, &kUpdates, &kServiceCTe, &kShipperCTe, &kCTeModes, &kInvoices, &kLoadings, &kFleet, &kProducts, &kCancellations, &kLoadReferences};
    for (const ContractTable* g : groups) {
        // a contract before its element contract, its item names after it
        for (std::size_t i = 0; i < g->recordCount; ++i) types.Register(g->records[i]);
        for (std::size_t i = 0; i < g->itemNameCount; ++i) types.RegisterItemName(g->itemNames[i]);
    }
    for (std::size_t i = 0; i < kArrayCount; ++i) types.Register(kArrays[i]);
    for (std::size_t i = 0; i < kEnumCount; ++i) types.Register(kEnums[i]);
}

}  // namespace cargas
