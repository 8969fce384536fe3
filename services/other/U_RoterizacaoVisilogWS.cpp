/*
 * Describes a route-planning service that answers with strings and registers it through the unit's
 * counter when Initialization runs.
 */
#include "U_RoterizacaoVisilogWS.h"

#include "CargoNamespaces.h"
#include "SoapUnits.h"

namespace U_RoterizacaoVisilogWS {

namespace {
using K = soap::Kind;
soap::UnitCounter counter;

const soap::ParamDef pGetRotas[] = {
    {"SeacAut", K::String}, {"Lote", K::String}, {"status", K::String}, {"codRota", K::String}, {"date", K::String}};
const soap::ParamDef pDeletePedidosLote[] = {{"SeacAut", K::String}, {"Lote", K::String}, {"Justificativa", K::String}};
// Takes dateI and dateF where getRotas has a single date; the other parameters are the same. Dates
// are strings, so their format is up to the caller.
const soap::ParamDef pGetRotasPer[] = {
    {"SeacAut", K::String}, {"Lote", K::String},  {"status", K::String},
    {"codRota", K::String}, {"dateI", K::String}, {"dateF", K::String},
};
const soap::OperationDef kOperations[] = {
    {"getRotas", pGetRotas, std::size(pGetRotas), {"return", K::String}},
    {"deletePedidosLote", pDeletePedidosLote, std::size(pDeletePedidosLote), {"return", K::String}},
    {"getRotasPer", pGetRotasPer, std::size(pGetRotasPer), {"return", K::String}},
};

void Register()
{
    soap::Interfaces().Register(kVisiLogRotas);
}
}  // namespace

// The action prefix is written out here, separate from cargas::kNsService, so changing that
// constant leaves the action unchanged. The operation name replaces the placeholder at its end.
const soap::InterfaceDef kVisiLogRotas = {
    "VisiLog_Rotas_PRO_WSSoap", cargas::kNsService, "utf-8", "http://tempuri.org/%operationName%",
    soap::Style::DocumentLiteral, kOperations, std::size(kOperations),
};

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace U_RoterizacaoVisilogWS
