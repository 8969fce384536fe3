#pragma once
// The shared data model of the transport-management service (data contracts,
// element contracts, enumerations, arrays and item names), as the interfaces
// of that service register it.
#include "TypeRegistry.h"

namespace cargas {

// Every type of the model; registering it again is a no-op.
void RegisterDataModel(soap::TypeRegistry& types) noexcept;

}  // namespace cargas
