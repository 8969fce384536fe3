#pragma once
// Unit of the invoice interface of the transport-management service:
// registers the interface INFe and its types when the module loads.

namespace WSNFe {
void Initialization();
void Finalization();
}
