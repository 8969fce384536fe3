#pragma once
// Unit of the cargo risk-management service: registers the interface ISMP and
// its types when the module loads.

namespace ApisulLog {
void Initialization();
void Finalization();
}
