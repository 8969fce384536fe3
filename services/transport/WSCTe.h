#pragma once
// Unit of the transport-document interface of the transport-management service:
// registers the interface ICTe and its types when the module loads.

namespace WSCTe {
void Initialization();
void Finalization();
}
