#include "WSIntegracaoRavex.h"

#include "SoapUnits.h"

namespace WSIntegracaoRavex {

namespace {
soap::UnitCounter counter;

// The SOAP binding, the HTTP GET and the HTTP POST binding, then the types.
void Register()
{
    soap::Interfaces().Register(ravex::kSiviraFullWebServiceSoap);
    soap::Interfaces().Register(ravex::kSiviraFullWebServiceHttpGet);
    soap::Interfaces().Register(ravex::kSiviraFullWebServiceHttpPost);
    ravex::RegisterTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSIntegracaoRavex
