#pragma once
// The shared data model of the transport-management service (data contracts,
// element contracts, enumerations, arrays and item names), as the interfaces
// of that service register it.
#include "TypeRegistry.h"

#include <span>

namespace cargas {

// Every type of the model; registering it again is a no-op.
void RegisterDataModel(soap::TypeRegistry& types) noexcept;

// A type of the model as the service names it: its namespace and XML name.
struct TypeKey {
    const char* ns;
    const char* xmlName;
};

// The named types of the model, each registered exactly as RegisterDataModel
// registers it: a contract, then its element contract, then the item names of
// its array elements. Returns how many of the names the model does not hold.
int RegisterModelTypes(soap::TypeRegistry& types, std::span<const TypeKey> keys) noexcept;

}  // namespace cargas
