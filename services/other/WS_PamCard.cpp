// The freight-payment card service: one operation, execute, taking a context
// and key/value pairs and answering key/value pairs. Every element inside the
// operation's element is unqualified.
#include "WS_PamCard.h"

#include "SoapUnits.h"

#include <iterator>

namespace pamcard {

namespace {
using K = soap::Kind;
constexpr std::uint8_t OU = soap::Optional | soap::Unqualified;

const soap::ArrayDef kResponseTO = {"WS_PamCard.responseTO", kNsService, "responseTO", K::Record, "WS_PamCard.fieldTO", "fieldTO"};
// the pairs go as elements named "fields" directly inside the request, no wrapper
const soap::FieldDef kRequestFields[] = {
    {"context", K::String, OU},
    {"fields", K::Array, OU | soap::Repeated | soap::Nillable, "WS_PamCard.responseTO"},
};
const soap::RecordDef kRequestTO = {"WS_PamCard.requestTO", kNsService, "requestTO", kRequestFields, std::size(kRequestFields)};
const soap::ItemNameDef kFieldsItem = {"WS_PamCard.requestTO", "fields", "fields"};
const soap::FieldDef kFieldFields[] = {{"key", K::String, OU}, {"value", K::String, OU}};
const soap::RecordDef kFieldTO = {"WS_PamCard.fieldTO", kNsService, "fieldTO", kFieldFields, std::size(kFieldFields)};

const soap::ParamDef kExecuteParams[] = {
    {"arg0", K::Record, "WS_PamCard.requestTO", soap::Unqualified, nullptr, nullptr, soap::Direction::In, true},
};
const soap::OperationDef kOperations[] = {
    {"execute", kExecuteParams, std::size(kExecuteParams),
     {"return", K::Array, "WS_PamCard.responseTO", soap::Unqualified, nullptr, "fields", soap::Direction::Out, true},
     nullptr, "return", OU},
};
}  // namespace

// No encoding, documentation or external name registered; no header.
const soap::InterfaceDef kWSTransacional = {
    .name = "WSTransacional", .ns = kNsService, .encoding = nullptr, .soapAction = "",
    .style = soap::Style::DocumentLiteral, .operations = kOperations, .operationCount = std::size(kOperations)};

void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    types.Register(kResponseTO);
    types.Register(kRequestTO);
    types.RegisterItemName(kFieldsItem);
    types.Register(kFieldTO);
}

}  // namespace pamcard

namespace WS_PamCard {

namespace {
soap::UnitCounter counter;

void Register()
{
    soap::Interfaces().Register(pamcard::kWSTransacional);
    pamcard::RegisterTypes(soap::Types());
}
}  // namespace

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace WS_PamCard
