#include "WSIntegracaoSafeTrace.h"

#include "SoapUnits.h"

namespace WSIntegracaoSafeTrace {

namespace {
using K = soap::Kind;
soap::UnitCounter counter;

// The provider's service namespace: its URL, whose path is "/".
constexpr char kNsProvider[] = "http://www.safetrace.com.br/";

const soap::ParamDef pXml[] = {{"xml", K::String}, {"codigoEmpresa", K::String}, {"senha", K::String}};
const soap::OperationDef kOperations[] = {
    {"xml", pXml, std::size(pXml), {"return", K::String}},
};

void Register()
{
    soap::Interfaces().Register(kLeitorCarnesWS);
}
}  // namespace

const soap::InterfaceDef kLeitorCarnesWS = {
    "LeitorCarnesWS", kNsProvider, "UTF-8", "", soap::Style::DocumentLiteral, kOperations, std::size(kOperations),
};

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WSIntegracaoSafeTrace
