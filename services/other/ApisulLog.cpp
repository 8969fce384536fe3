#include "ApisulLog.h"

#include "ISMP.h"
#include "SoapUnits.h"

namespace ApisulLog {

namespace {
soap::UnitCounter counter;

// The interface first, then every type its operations reach.
void Register()
{
    soap::Interfaces().Register(apisul::kISMP);
    apisul::RegisterTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace ApisulLog
