// The document-copy service: the available templates and a copy by template,
// with an optional login header on every message. Nothing of the account is
// kept here: the caller fills the header on each call.
#include "U_WSIntegracaoCTF.h"

#include "SoapUnits.h"

#include <iterator>

namespace ctf {

namespace {
using K = soap::Kind;

// the header's elements, each written only once assigned
const soap::FieldDef kLoginFields[] = {{"login", K::String, soap::Optional}, {"senha", K::String, soap::Optional}};
const soap::RecordDef kSoapLogin2 = {"U_WSIntegracaoCTF.SoapLogin2", kNsService, "SoapLogin", kLoginFields, std::size(kLoginFields)};
const soap::RecordDef kSoapLogin = {"U_WSIntegracaoCTF.SoapLogin", kNsService, "SoapLogin", nullptr, 0, "U_WSIntegracaoCTF.SoapLogin2"};
const soap::RecordDef kVO = {"U_WSIntegracaoCTF.VO", kNsService, "VO"};
// required: always written, 0 when never assigned
const soap::FieldDef kCopiaFields[] = {{"Ponteiro", K::Int}, {"CodTemplate", K::Int}, {"QtdRegistro", K::Int}};
const soap::RecordDef kParametrosCopia = {"U_WSIntegracaoCTF.ParametrosCopia", kNsService, "ParametrosCopia",
                                          kCopiaFields, std::size(kCopiaFields), "U_WSIntegracaoCTF.VO"};

const soap::ParamDef kRecuperarParams[] = {{"parametroCopia", K::Record, "U_WSIntegracaoCTF.ParametrosCopia"}};
const soap::OperationDef kOperations[] = {
    {"ListarTemplatesDisponiveis", nullptr, 0, {"", K::String}},
    {"RecuperarCopia", kRecuperarParams, std::size(kRecuperarParams), {"", K::String}},
};
const soap::HeaderDef kHeaders[] = {
    {"U_WSIntegracaoCTF.SoapLogin", "SoapLogin", kNsService, false, soap::InRequest | soap::InResponse},
};
}  // namespace

const soap::InterfaceDef kWsCopiaSoap = {
    .name = "WsCopiaSoap", .ns = kNsService, .encoding = "utf-8", .soapAction = CTF_SERVICE_NS "%operationName%",
    .style = soap::Style::DocumentLiteral, .operations = kOperations, .operationCount = std::size(kOperations),
    .headers = kHeaders, .headerCount = std::size(kHeaders)};

void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    types.Register(kSoapLogin2);
    types.Register(kSoapLogin);
    types.Register(kVO);
    types.Register(kParametrosCopia);
}

}  // namespace ctf

namespace U_WSIntegracaoCTF {

namespace {
soap::UnitCounter counter;

void Register()
{
    soap::Interfaces().Register(ctf::kWsCopiaSoap);
    ctf::RegisterTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace U_WSIntegracaoCTF
