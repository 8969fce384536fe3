/*
 * Feeds the constant contract, array and enumeration tables into a caller's type registry, either
 * whole or for a chosen list of keys. Both routes read the same tables and register a contract
 * ahead of its element contract and item names. The keyed route tries contracts, then arrays, then
 * enumerations, and counts the keys found in none.
 */
#include "CargoTypes.h"

#include "CargoTables.h"

#include <cstring>

namespace cargas {

namespace {
const ContractTable* const kGroups[] = {&kEnvelopes, &kParties, &kPlaces, &kFreight, &kDocumentation, &kLoadIntegration, &kOrders, &kBookings, &kUpdates, &kServiceCTe, &kShipperCTe, &kCTeModes, &kInvoices, &kLoadings, &kFleet, &kProducts, &kCancellations, &kLoadReferences};

template <typename Def>
bool Is(const Def& def, const TypeKey& key)
{
    return std::strcmp(def.ns, key.ns) == 0 && std::strcmp(def.xmlName, key.xmlName) == 0;
}

// A contract of a group with the element contracts derived from it and its item names.
bool RegisterContract(soap::TypeRegistry& types, const TypeKey& key)
{
    for (const ContractTable* g : kGroups) {
        for (std::size_t i = 0; i < g->recordCount; ++i) {
            const soap::RecordDef& contract = g->records[i];
            // An element contract has the same namespace and XML name as its contract, so entries
            // with a base are skipped: the key for DadosTransporte must select DadosTransporte2.
            if (contract.base || !Is(contract, key)) continue;
            types.Register(contract);
            // Links go by the contract's registry name and are searched in this group alone, so a
            // contract's element contract and item names must stay in its own table.
            for (std::size_t j = 0; j < g->recordCount; ++j)
                if (g->records[j].base && std::strcmp(g->records[j].base, contract.name) == 0) types.Register(g->records[j]);
            for (std::size_t j = 0; j < g->itemNameCount; ++j)
                if (std::strcmp(g->itemNames[j].record, contract.name) == 0) types.RegisterItemName(g->itemNames[j]);
            return true;
        }
    }
    return false;
}
}  // namespace

void RegisterDataModel(soap::TypeRegistry& types) noexcept
{
    for (const ContractTable* g : kGroups) {
        // a contract before its element contract, its item names after it
        for (std::size_t i = 0; i < g->recordCount; ++i) types.Register(g->records[i]);
        for (std::size_t i = 0; i < g->itemNameCount; ++i) types.RegisterItemName(g->itemNames[i]);
    }
    for (std::size_t i = 0; i < kArrayCount; ++i) types.Register(kArrays[i]);
    for (std::size_t i = 0; i < kEnumCount; ++i) types.Register(kEnums[i]);
}

int RegisterModelTypes(soap::TypeRegistry& types, std::span<const TypeKey> keys) noexcept
{
    int missing = 0;
    for (const TypeKey& key : keys) {
        bool found = RegisterContract(types, key);
        // Once found is set, neither loop runs.
        for (std::size_t i = 0; !found && i < kArrayCount; ++i)
            if (Is(kArrays[i], key)) types.Register(kArrays[i]), found = true;
        for (std::size_t i = 0; !found && i < kEnumCount; ++i)
            if (Is(kEnums[i], key)) types.Register(kEnums[i]), found = true;
        missing += !found;
    }
    return missing;
}

}  // namespace cargas
