#include "ModuleSoapUnits.h"

#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"

namespace {
// In the module's unit-initialization order: each one's initialization and finalization.
const soap::Unit kUnits[] = {
    {"WSCargas", WSCargas::Initialization, WSCargas::Finalization},
    {"WSNFe", WSNFe::Initialization, WSNFe::Finalization},
    {"WSCTe", WSCTe::Initialization, WSCTe::Finalization},
    {"WSMDFe", WSMDFe::Initialization, WSMDFe::Finalization},
};
}

std::span<const soap::Unit> ModuleSoapUnits() { return kUnits; }
