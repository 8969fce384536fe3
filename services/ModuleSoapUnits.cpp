#include "ModuleSoapUnits.h"

#include "WSCargas.h"

namespace {
// In the module's unit-initialization order: each one's initialization and finalization.
const soap::Unit kUnits[] = {
    {"WSCargas", WSCargas::Initialization, WSCargas::Finalization},
};
}

std::span<const soap::Unit> ModuleSoapUnits() { return kUnits; }
