#include "WSCTe.h"

#include "FiscalTypes.h"
#include "ICTe.h"
#include "SoapUnits.h"

namespace WSCTe {

namespace {
soap::UnitCounter counter;

// The interface first, then every type its operations reach.
void Register()
{
    soap::Interfaces().Register(cargas::kICTe);
    cargas::RegisterTransportDocumentTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSCTe
