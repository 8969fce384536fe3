#include "WS_MDE.h"

#include "SoapUnits.h"
#include "SuiteDataProvider.h"

namespace WS_MDE {

namespace {
using K = soap::Kind;
soap::UnitCounter counter;

constexpr char kNsTypes[] = "urn:U_VRT";

// One received electronic invoice; every element required, always written, dates as text.
const soap::FieldDef kNFeStruct[] = {
    {"chave", K::String},           {"situacao", K::String},         {"serie", K::String},
    {"dtautorizacao", K::String},   {"dtemissao", K::String},        {"dtcancelamento", K::String},
    {"docdestinatario", K::String}, {"nomedestinatario", K::String}, {"cnpj", K::String},
    {"nnf", K::Int},                {"codnf", K::Int},               {"xmldestinatario", K::String},
    {"eventos", K::Int},            {"email", K::String},
};
const soap::RecordDef kNFeStructDef = {"NFeStruct", kNsTypes, "NFeStruct", kNFeStruct, std::size(kNFeStruct)};
const soap::ArrayDef kNFeStructArray = {"NFeStructArray", kNsTypes, "NFeStructArray", K::Record, "NFeStruct"};

const soap::ParamDef pXmlArmazenado[] = {{"grupo", K::String}, {"chave", K::String}};
// `customwhere` is the server's own filter text: nothing in the module fills it from user input.
const soap::ParamDef pConsultaNotasDestinadas[] = {
    {"grupo", K::String},    {"cnpj", K::String}, {"datainicial", K::String}, {"datafinal", K::String},
    {"limit", K::Int},       {"customwhere", K::String},
};

const soap::OperationDef kOperations[] = {
    SUITE_DATA_PROVIDER_OPERATIONS,
    {"XmlArmazenado", pXmlArmazenado, std::size(pXmlArmazenado), {"return", K::UnsignedByte}},
    {"ConsultaNotasDestinadas", pConsultaNotasDestinadas, std::size(pConsultaNotasDestinadas), {"return", K::Array, "NFeStructArray"}},
};

void Register()
{
    soap::Interfaces().Register(kIVRT);
    RegisterTypes(soap::Types());
}
}  // namespace

const soap::InterfaceDef kIVRT = {
    "IVRT", "urn:U_VRT-IVRT", "utf-8", "urn:U_VRT-IVRT#%operationName%", soap::Style::RpcEncoded,
    kOperations, std::size(kOperations),
};

void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    types.Register(kNFeStructDef);
    types.Register(kNFeStructArray);
}

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WS_MDE
