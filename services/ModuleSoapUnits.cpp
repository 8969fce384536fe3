#include "ModuleSoapUnits.h"

namespace {
// Filled in as the service units come: each one's initialization and finalization.
constexpr std::span<const soap::Unit> kUnits{};
}

std::span<const soap::Unit> ModuleSoapUnits() { return kUnits; }
