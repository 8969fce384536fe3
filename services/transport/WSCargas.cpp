#include "WSCargas.h"

#include "CargoTypes.h"
#include "ICargas.h"
#include "SoapUnits.h"

namespace WSCargas {

namespace {
soap::UnitCounter counter;

// The interface first, then every type its operations reach.
void Register()
{
    soap::Interfaces().Register(cargas::kICargas);
    cargas::RegisterDataModel(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSCargas
