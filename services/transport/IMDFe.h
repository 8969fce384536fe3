#pragma once
// The manifest interface of the transport-management service, as registered.
#include "InterfaceRegistry.h"

namespace cargas {
extern const soap::InterfaceDef kIMDFe;
}
