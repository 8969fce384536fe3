#pragma once
// Unit of the cargo interface of the transport-management service: registers
// the interface ICargas and its types when the module loads.

namespace WSCargas {
void Initialization();
void Finalization();
}
