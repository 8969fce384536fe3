#pragma once
// Unit of the manifest interface of the transport-management service:
// registers the interface IMDFe and its types when the module loads.

namespace WSMDFe {
void Initialization();
void Finalization();
}
