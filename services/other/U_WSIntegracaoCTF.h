#pragma once
// Unit of the document-copy service: registers the interface WsCopiaSoap with
// its login header SoapLogin and its types at load.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

#define CTF_SERVICE_NS "http://www.ctf.com.br/WsCopia/"

namespace ctf {

// The service namespace.
inline constexpr char kNsService[] = CTF_SERVICE_NS;

extern const soap::InterfaceDef kWsCopiaSoap;
// SoapLogin (numbered and element contract), VO, ParametrosCopia.
void RegisterTypes(soap::TypeRegistry& types) noexcept;

}  // namespace ctf

namespace U_WSIntegracaoCTF {
void Initialization();
void Finalization();
}
