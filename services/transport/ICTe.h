#pragma once
// The transport-document interface of the transport-management service, as registered.
#include "InterfaceRegistry.h"

namespace cargas {
extern const soap::InterfaceDef kICTe;
}
