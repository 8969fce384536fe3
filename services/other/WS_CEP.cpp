#include "WS_CEP.h"

#include "SoapUnits.h"
#include "SuiteDataProvider.h"

namespace WS_CEP {

namespace {
using K = soap::Kind;
soap::UnitCounter counter;

constexpr char kNsTypes[] = "urn:ActionWebService";

// One postal address; every element required, always written.
const soap::FieldDef kCepStruct[] = {
    {"cod_munic", K::String}, {"cep", K::String}, {"endereco", K::String},
    {"uf", K::String},        {"nome_munic", K::String}, {"bairro", K::String},
};
const soap::RecordDef kCepStructDef = {"CepStruct", kNsTypes, "CepStruct", kCepStruct, std::size(kCepStruct)};
const soap::ArrayDef kCepStructArray = {"CepStructArray", kNsTypes, "CepStructArray", K::Record, "CepStruct"};

const soap::ParamDef pConsultaCep[] = {{"pHashAut", K::String}, {"cep", K::String}, {"pInfo", K::String}};
const soap::ParamDef pConsultaEndereco[] = {
    {"pHashAut", K::String}, {"endereco", K::String}, {"bairro", K::String}, {"nome_munic", K::String},
    {"uf", K::String},       {"limit", K::Int},       {"pInfo", K::String},
};
constexpr soap::ParamDef kAddresses = {"return", K::Array, "CepStructArray"};

const soap::OperationDef kOperations[] = {
    SUITE_DATA_PROVIDER_OPERATIONS,
    {"ConsultaCep", pConsultaCep, std::size(pConsultaCep), kAddresses},
    {"ConsultaEndereco", pConsultaEndereco, std::size(pConsultaEndereco), kAddresses},
};

void Register()
{
    soap::Interfaces().Register(kIVRTCep);
    RegisterTypes(soap::Types());
}
}  // namespace

const soap::InterfaceDef kIVRTCep = {
    "IVRTCep", "urn:U_VRT-IVRTCep", "utf-8", "urn:U_VRT-IVRTCep#%operationName%", soap::Style::RpcEncoded,
    kOperations, std::size(kOperations),
};

void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    types.Register(kCepStructDef);
    types.Register(kCepStructArray);
}

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WS_CEP
