// The three bindings of the routing and delivery-monitoring service. No
// operation registers a name, flag or namespace of its own: every parameter
// goes out under its declared name, the login and password first.
#include "RavexTables.h"

#include "InterfaceRegistry.h"

namespace ravex {

namespace {
// The type name is needed for records and arrays only; plain kinds leave it null, and the other
// fields of ParamDef keep their defaults.
constexpr soap::ParamDef P(const char* name, K kind, const char* type = nullptr) { return {name, kind, type}; }
constexpr soap::ParamDef S(const char* name) { return {name, K::String}; }
// A result has an empty name; its place at the end of the operation row is what marks it as the
// result.
constexpr soap::ParamDef Result(K kind, const char* type) { return {"", kind, type}; }
// Finds the parameter table by pasting p before the operation name, so Autenticar needs a
// pAutenticar in scope. Result(kind, type) still counts as one macro argument because its comma is
// inside parentheses.
#define RAVEX_OP(name, result) {#name, p##name, std::size(p##name), result}
#define RAVEX_LOGIN S("Login"), S("Senha")

// ---- SOAP binding ----
const soap::ParamDef psgrImportarProgramacao[] = {RAVEX_LOGIN, S("CNPJUnidade"), P("IdUnidade", K::Int),
                                                  P("programacao", K::Record, RX("programacao"))};
// A reference to the array and not a pointer, so std::size still gives 5. The bound is part of the
// type: adding a sixth parameter to the first table stops these two lines from compiling until
// their bounds change too.
const soap::ParamDef (&psgrAdicionarProgramacao)[5] = psgrImportarProgramacao;
const soap::ParamDef (&psgrEditarProgramacao)[5] = psgrImportarProgramacao;
// Names the schedule by its code instead of sending the programacao record, and adds the reason,
// details and e-mail as strings.
const soap::ParamDef psgrCancelaProgramacao[] = {RAVEX_LOGIN,         S("CNPJUnidade"), P("IdUnidade", K::Int),
                                                 S("cdProgramacao"),  S("cdMotivoCancelaProg"),
                                                 S("dsDetalhamentoCancela"), S("dsEmail")};
const soap::ParamDef psgrRetornaReservasCliente[] = {RAVEX_LOGIN, S("CNPJUnidade"), P("IdUnidade", K::Int),
                                                     P("dtInicial", K::DateTime), P("dtFinal", K::DateTime)};
// Just the credentials, the two entries with which the longer tables begin as well.
const soap::ParamDef pAutenticar[] = {RAVEX_LOGIN};
const soap::ParamDef pImportarViagem[] = {RAVEX_LOGIN, P("Viagem", K::Record, RX("Viagem"))};
// Both operations send the same Viagem record and return the same type; only the operation name
// tells them apart.
const soap::ParamDef (&pImportarViagemFaturada)[3] = pImportarViagem;
// This and the next three tables send the same Pessoa record and differ only in the parameter
// name, so a field added to Pessoa reaches all four operations. Drivers have a record of their
// own.
const soap::ParamDef pImportarVendedor[] = {RAVEX_LOGIN, P("Vendedor", K::Record, RX("Pessoa"))};
const soap::ParamDef pImportarGerente[] = {RAVEX_LOGIN, P("Gerente", K::Record, RX("Pessoa"))};
const soap::ParamDef pImportarSupervisor[] = {RAVEX_LOGIN, P("Supervisor", K::Record, RX("Pessoa"))};
const soap::ParamDef pImportarPromotor[] = {RAVEX_LOGIN, P("Promotor", K::Record, RX("Pessoa"))};
const soap::ParamDef pImportarMotorista[] = {RAVEX_LOGIN, P("Motorista", K::Record, RX("Motorista"))};
const soap::ParamDef pGravarLog[] = {RAVEX_LOGIN, S("Texto"), S("Arquivo")};
const soap::ParamDef pImportarCliente[] = {RAVEX_LOGIN, P("Cliente", K::Record, RX("Cliente"))};
const soap::ParamDef pImportarTransportadora[] = {RAVEX_LOGIN, P("Transportadora", K::Record, RX("Transportadora"))};
const soap::ParamDef pImportarProduto[] = {RAVEX_LOGIN, P("Produto", K::Record, RX("Produto"))};
const soap::ParamDef pRetornarViagemDevolucao[] = {RAVEX_LOGIN, S("CNPJEmissor"), P("viagemFechadas", K::Boolean),
                                                   P("viagensCanceladas", K::Boolean), P("periodoHoras", K::Int)};
// Same filter as RetornarViagemDevolucao, but the operation returns a different array type.
const soap::ParamDef (&pRetornarAnomalias)[6] = pRetornarViagemDevolucao;
// Takes Cnpj between Identificador and Anomalia, which CancelarViagemPlanejada does not, so the
// two cannot share a table: six entries against five.
const soap::ParamDef pCancelarViagem[] = {RAVEX_LOGIN, P("IdViagem", K::Int), S("Identificador"), S("Cnpj"), S("Anomalia")};
const soap::ParamDef pConsultaIndicadores[] = {RAVEX_LOGIN, P("IdUnidade", K::Int), S("TipoRetorno"), S("CNPJTransportadora"),
                                               P("InicioPeriodo", K::DateTime), P("FimPeriodo", K::DateTime)};
// Parameter name and type name are separate arguments and need not agree: Roteiro carries a
// RoteiroViagem.
const soap::ParamDef pImportarRoteiroViagem[] = {RAVEX_LOGIN, P("Roteiro", K::Record, RX("RoteiroViagem"))};
// Has no viagensCanceladas and so five entries, which is why it cannot be a reference to the six
// of pRetornarViagemDevolucao.
const soap::ParamDef pRetornarNFsEntregues[] = {RAVEX_LOGIN, S("CNPJEmissor"), P("viagemFechadas", K::Boolean),
                                                P("periodoHoras", K::Int)};
const soap::ParamDef pRetornarStatusVeiculo[] = {RAVEX_LOGIN, S("Placa")};
const soap::ParamDef (&pConsultarPlacaDisponivel)[3] = pRetornarStatusVeiculo;
const soap::ParamDef pImportarViagemPlanejada[] = {RAVEX_LOGIN, P("ViagemPlanejada", K::Record, RX("ViagemPlanejada"))};
const soap::ParamDef pCancelarViagemPlanejada[] = {RAVEX_LOGIN, P("IdViagem", K::Int), S("Identificador"), S("Anomalia")};

// The http namespace declares its own kRetorno with the type Retorno, which hides this one there.
constexpr soap::ParamDef kRetorno = Result(K::Record, RX("Retorno2"));
// Used by GravarLog in the SOAP and the HTTP tables alike; the kind None needs no type name.
constexpr soap::ParamDef kNone = Result(K::None, nullptr);

// The trailing 2 of a type name does not follow the binding, so take each name as it is listed.
// This table has Retorno2 and StatusVeiculo2 but ArrayOfAnomalia, while the HTTP one has Retorno
// and StatusVeiculo but ArrayOfAnomalia2.
const soap::OperationDef kSoapOperations[] = {
    RAVEX_OP(sgrImportarProgramacao, Result(K::Record, RX("sgrAdicionarProgramacaoResult"))),
    RAVEX_OP(sgrAdicionarProgramacao, Result(K::Record, RX("sgrAdicionarProgramacaoResult"))),
    RAVEX_OP(sgrCancelaProgramacao, Result(K::Record, RX("sgrCancelaProgramacaoResult2"))),
    RAVEX_OP(sgrEditarProgramacao, Result(K::Record, RX("sgrEditarProgramacaoResult"))),
    RAVEX_OP(sgrRetornaReservasCliente, Result(K::Record, RX("sgrRetornaReservasClienteResult2"))),
    RAVEX_OP(Autenticar, kRetorno),
    RAVEX_OP(ImportarViagem, kRetorno),
    RAVEX_OP(ImportarVendedor, kRetorno),
    RAVEX_OP(ImportarGerente, kRetorno),
    RAVEX_OP(ImportarSupervisor, kRetorno),
    RAVEX_OP(ImportarPromotor, kRetorno),
    RAVEX_OP(ImportarMotorista, kRetorno),
    RAVEX_OP(GravarLog, kNone),
    RAVEX_OP(ImportarCliente, kRetorno),
    RAVEX_OP(ImportarTransportadora, kRetorno),
    RAVEX_OP(ImportarProduto, kRetorno),
    RAVEX_OP(RetornarViagemDevolucao, Result(K::Array, RX("ArrayOfRetornoDevolucao"))),
    RAVEX_OP(CancelarViagem, kRetorno),
    RAVEX_OP(ConsultaIndicadores, Result(K::Array, RX("ArrayOfIndicadores"))),
    RAVEX_OP(ImportarRoteiroViagem, kRetorno),
    RAVEX_OP(RetornarAnomalias, Result(K::Array, RX("ArrayOfAnomalia"))),
    RAVEX_OP(RetornarNFsEntregues, Result(K::Array, RX("ArrayOfNotaEntregue"))),
    RAVEX_OP(RetornarStatusVeiculo, Result(K::Record, RX("StatusVeiculo2"))),
    RAVEX_OP(ConsultarPlacaDisponivel, Result(K::Record, RX("StatusVeiculo2"))),
    RAVEX_OP(ImportarViagemFaturada, kRetorno),
    RAVEX_OP(ImportarViagemPlanejada, kRetorno),
    RAVEX_OP(CancelarViagemPlanejada, kRetorno),
};

// ---- HTTP GET and POST bindings: every parameter a string ----
namespace http {
// The tables in this namespace hide the SOAP ones of the same name. If this one were removed,
// RAVEX_OP would still compile by finding the outer table, and IdUnidade would silently become an
// Int in the HTTP bindings.
const soap::ParamDef psgrCancelaProgramacao[] = {RAVEX_LOGIN, S("CNPJUnidade"), S("IdUnidade"), S("cdProgramacao"),
                                                 S("cdMotivoCancelaProg"), S("dsDetalhamentoCancela"), S("dsEmail")};
// The two dates are DateTime in the SOAP table but strings here, so their format is left to the
// caller.
const soap::ParamDef psgrRetornaReservasCliente[] = {RAVEX_LOGIN, S("CNPJUnidade"), S("IdUnidade"), S("dtInicial"), S("dtFinal")};
const soap::ParamDef pAutenticar[] = {RAVEX_LOGIN};
const soap::ParamDef pGravarLog[] = {RAVEX_LOGIN, S("Texto"), S("Arquivo")};
const soap::ParamDef pRetornarViagemDevolucao[] = {RAVEX_LOGIN, S("CNPJEmissor"), S("viagemFechadas"), S("viagensCanceladas"),
                                                   S("periodoHoras")};
const soap::ParamDef pCancelarViagem[] = {RAVEX_LOGIN, S("IdViagem"), S("Identificador"), S("Cnpj"), S("Anomalia")};
// Binds to the table of this namespace, so the two flags and periodoHoras are strings for this
// operation too.
const soap::ParamDef (&pRetornarAnomalias)[6] = pRetornarViagemDevolucao;
const soap::ParamDef pRetornarNFsEntregues[] = {RAVEX_LOGIN, S("CNPJEmissor"), S("viagemFechadas"), S("periodoHoras")};
const soap::ParamDef pRetornarStatusVeiculo[] = {RAVEX_LOGIN, S("Placa")};
const soap::ParamDef (&pConsultarPlacaDisponivel)[3] = pRetornarStatusVeiculo;
const soap::ParamDef pCancelarViagemPlanejada[] = {RAVEX_LOGIN, S("IdViagem"), S("Identificador"), S("Anomalia")};

// Has to stand before the operation table: a row placed above it would pick up the outer kRetorno
// and with it Retorno2.
constexpr soap::ParamDef kRetorno = Result(K::Record, RX("Retorno"));

// Holds 11 of the 27 SOAP operations. None of them takes a record, which a list of string
// parameters has no place for. ConsultaIndicadores is offered over SOAP only, although its
// parameters are all plain values.
const soap::OperationDef kOperations[] = {
    RAVEX_OP(sgrCancelaProgramacao, Result(K::Record, RX("sgrCancelaProgramacaoResult"))),
    RAVEX_OP(sgrRetornaReservasCliente, Result(K::Record, RX("sgrRetornaReservasClienteResult"))),
    RAVEX_OP(Autenticar, kRetorno),
    RAVEX_OP(GravarLog, kNone),
    RAVEX_OP(RetornarViagemDevolucao, Result(K::Array, RX("ArrayOfRetornoDevolucao2"))),
    RAVEX_OP(CancelarViagem, kRetorno),
    RAVEX_OP(RetornarAnomalias, Result(K::Array, RX("ArrayOfAnomalia2"))),
    RAVEX_OP(RetornarNFsEntregues, Result(K::Array, RX("ArrayOfNotaEntregue2"))),
    RAVEX_OP(RetornarStatusVeiculo, Result(K::Record, RX("StatusVeiculo"))),
    RAVEX_OP(ConsultarPlacaDisponivel, Result(K::Record, RX("StatusVeiculo"))),
    RAVEX_OP(CancelarViagemPlanejada, kRetorno),
};
}  // namespace http
#undef RAVEX_OP
#undef RAVEX_LOGIN
}  // namespace

// Designated initialisers have to follow the member order of InterfaceDef, so a new one goes in at
// its declared place. The action is joined from two literals at compile time, with the operation
// name still a placeholder in the text.
const soap::InterfaceDef kSiviraFullWebServiceSoap = {
    .name = "SiviraFullWebServiceSoap", .ns = kNsService, .encoding = "utf-8",
    .soapAction = RAVEX_SERVICE_NS "/%operationName%", .style = soap::Style::DocumentLiteral,
    .operations = kSoapOperations, .operationCount = std::size(kSoapOperations)};
// Without invoke options: the run time's default binding (rpc, SOAP encoding).
const soap::InterfaceDef kSiviraFullWebServiceHttpGet = {
    .name = "SiviraFullWebServiceHttpGet", .ns = kNsService, .encoding = "utf-8", .soapAction = "",
    .operations = http::kOperations, .operationCount = std::size(http::kOperations), .registeredOnly = true};
// Points at the same operation table as the GET definition, so an edit to that table changes both
// bindings; the two differ in name only.
const soap::InterfaceDef kSiviraFullWebServiceHttpPost = {
    .name = "SiviraFullWebServiceHttpPost", .ns = kNsService, .encoding = "utf-8", .soapAction = "",
    .operations = http::kOperations, .operationCount = std::size(http::kOperations), .registeredOnly = true};

}  // namespace ravex
