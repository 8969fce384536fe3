/*
 * Describes a SOAP service with two operations that return strings and adds it to the shared
 * registries. Initialization hands Register to the unit counter, and Register passes on the
 * interface and then its result types. The operations refer to those types by name, so the text in
 * both places has to agree.
 */
#include "InvoiceCareServices1.h"

#include "CargoNamespaces.h"
#include "SoapUnits.h"

namespace InvoiceCareServices1 {

namespace {
using K = soap::Kind;
// Shared by Initialization and Finalization, which belong together as a pair.
soap::UnitCounter counter;

using cargas::kNsService;

// The results: plain strings under their own XML names.
const soap::SimpleDef kObterDadosNFeResult = {"ObterDadosNFeResult", kNsService, "ObterDadosNFeResult", K::String};
const soap::SimpleDef kObterListagemNFeResult = {"ObterListagemNFeResult", kNsService, "ObterListagemNFeResult", K::String};

// XML names are case-sensitive, so userName and Password keep their different capitals.
const soap::ParamDef pObterDadosNFe[] = {{"userName", K::String}, {"Password", K::String}, {"chaveNFe", K::String}};
const soap::ParamDef pObterListagemNFe[] = {
    {"userName", K::String}, {"Password", K::String}, {"tipoNfe", K::Int}, {"PeriodoMesAno", K::String}};
const soap::OperationDef kOperations[] = {
    {"ObterDadosNFe", pObterDadosNFe, std::size(pObterDadosNFe), {"return", K::String, "ObterDadosNFeResult"}},
    {"ObterListagemNFe", pObterListagemNFe, std::size(pObterListagemNFe), {"return", K::String, "ObterListagemNFeResult"}},
};

void Register()
{
    soap::Interfaces().Register(kInvoiceCareServicesSoap);
    RegisterTypes(soap::Types());
}
}  // namespace

const soap::InterfaceDef kInvoiceCareServicesSoap = {
    "InvoiceCareServicesSoap", kNsService, "utf-8", "http://tempuri.org/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    types.Register(kObterDadosNFeResult);
    types.Register(kObterListagemNFeResult);
}

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace InvoiceCareServices1
