#pragma once
// Unit of the routing and delivery-monitoring service: registers its SOAP,
// HTTP GET and HTTP POST interfaces and its types when the module loads.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

// The provider's service namespace: the service's own address.
#define RAVEX_SERVICE_NS "http://www.ravex.com.br/sivirafull/Service.asmx"

namespace ravex {

inline constexpr char kNsService[] = RAVEX_SERVICE_NS;

// SOAP binding (document/literal); the HTTP GET and POST bindings are kept as
// registered, but registered only: they would carry the login and password in
// the address or in a form the SOAP layer does not speak.
extern const soap::InterfaceDef kSiviraFullWebServiceSoap, kSiviraFullWebServiceHttpGet, kSiviraFullWebServiceHttpPost;

// The 35 contracts, 16 array types and 6 item names, in their order.
void RegisterTypes(soap::TypeRegistry& types) noexcept;

}  // namespace ravex

namespace WSIntegracaoRavex {
void Initialization();
void Finalization();
}
