/*
 * Describes a cargo-insurance web service as constant tables and enters it in the shared interface
 * registry. Parameter lists feed the operation table, which in turn feeds the interface definition
 * with its namespace, encoding and call style. Initialization hands the registering function to
 * the unit's counter, and Finalization reports to the same counter. No request is sent from here.
 */
#include "U_AverbacaoSeguroATM.h"

#include "SoapUnits.h"

namespace U_AverbacaoSeguroATM {

namespace {
soap::UnitCounter counter;

// Every parameter and result of the interface is a string; values, dates and flags travel as text.
constexpr soap::ParamDef S(const char* name) { return {name, soap::Kind::String}; }
// The result of every operation below: one string named return, which the caller has to interpret
// itself.
constexpr soap::ParamDef kText = S("return");

// Serves both averbaCTe and averbaCTe20, so a parameter added here changes both operations.
const soap::ParamDef pAverbaCTe[] = {S("usuario"), S("senha"), S("codatm"), S("xmlCTe")};
const soap::ParamDef pAverbaNFe[] = {S("usuario"), S("senha"), S("codatm"), S("xmlNFe")};
// All 49 parameters are text, so neither the compiler nor this table checks the format of an
// amount, date or flag; the caller must format them.
const soap::ParamDef pAverbaATM[] = {
    S("usuario"), S("senha"), S("codatm"), S("Serie"), S("Numero"), S("UFOrigem"), S("UFDestino"), S("Urbano"),
    S("TipoMercadoria"), S("ValorMercadoria"), S("Placa"), S("CodigoLiberacao"), S("CPFMotorista"), S("CNPJEmissor"),
    S("OCD"), S("IC"), S("RI"), S("TranspProprio"), S("DataEmissao"), S("TipoDocto"), S("TipoTransporte"),
    S("TipoMovimento"), S("TaxaRCFDC"), S("PercursoComplementar"), S("PercursoComplementarTransporte"),
    S("PercursoComplementarUFOrigem"), S("PercursoComplementarUFDestino"), S("RGMotorista"), S("Ramo"), S("Filial"),
    S("Rastreado"), S("Escolta"), S("Observacoes"), S("ValorContainner"), S("ValorAcessorios"), S("MeiosProprios"),
    S("DataEmbarque"), S("ValorFrete"), S("ValorDespesas"), S("ValorImpostos"), S("ValorLucrosEsperados"),
    S("ValorAvarias"), S("CodigoDaMercadoria"), S("HoraEmbarque"), S("CEPOrigem"), S("CEPDestino"), S("CNPJDDR"),
    S("MercadoriaNova"), S("TipoDeViagem"),
};
const soap::ParamDef pListaErros[] = {S("usuario"), S("senha"), S("codatm")};
const soap::ParamDef pAddBackMail[] = {
    S("usuario"), S("senha"), S("codatm"), S("aplicacao"), S("assunto"),
    S("remetentes"), S("destinatarios"), S("corpo"), S("chave"), S("chaveresp"),
};

const soap::OperationDef kOperations[] = {
    {"averbaCTe", pAverbaCTe, std::size(pAverbaCTe), kText},
    {"averbaCTe20", pAverbaCTe, std::size(pAverbaCTe), kText},
    {"averbaNFe", pAverbaNFe, std::size(pAverbaNFe), kText},
    {"averbaNFe20", pAverbaNFe, std::size(pAverbaNFe), kText},
    {"averbaATM", pAverbaATM, std::size(pAverbaATM), kText},
    {"listaErros", pListaErros, std::size(pListaErros), kText},
    {"AddBackMail", pAddBackMail, std::size(pAddBackMail), kText},
};

// The definition comes later in the file; the extern declaration in the header makes the name
// usable here.
void Register() { soap::Interfaces().Register(kATMWebSvrPortType); }
}  // namespace

// %operationName% stands for the operation called, so averbaCTe gives the action
// urn:ATMWebSvr#averbaCTe.
const soap::InterfaceDef kATMWebSvrPortType = {
    "ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", soap::Style::RpcEncoded,
    kOperations, std::size(kOperations),
};

void Initialization() { counter.Initialize(Register); }
void Finalization() { counter.Finalize(); }

}  // namespace U_AverbacaoSeguroATM
