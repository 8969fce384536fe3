#include "WSNFe.h"

#include "FiscalTypes.h"
#include "INFe.h"
#include "SoapUnits.h"

namespace WSNFe {

namespace {
soap::UnitCounter counter;

// The interface first, then every type its operations reach.
void Register()
{
    soap::Interfaces().Register(cargas::kINFe);
    cargas::RegisterInvoiceTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSNFe
