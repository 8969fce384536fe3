#include "WSMDFe.h"

#include "FiscalTypes.h"
#include "IMDFe.h"
#include "SoapUnits.h"

namespace WSMDFe {

namespace {
soap::UnitCounter counter;

// The interface first, then every type its operations reach.
void Register()
{
    soap::Interfaces().Register(cargas::kIMDFe);
    cargas::RegisterManifestTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSMDFe
