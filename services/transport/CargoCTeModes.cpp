// Cargo and transport-mode records of the CT-e of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
const soap::FieldDef fInformacaoCarga2[] = {
    {"CaracteristicaServico", K::String, ON},
    {"CaracteristicaTransporte", K::String, ON},
    {"Container", K::String, ON},
    {"DataEntregaContainer", K::DateTime, O},
    {"NumeroLacreContainer", K::String, ON},
    {"OutrasCaracteristicas", K::String, ON},
    {"ProdutoPredominante", K::String, ON},
    {"ValorCargaAverbacao", K::Decimal, O},
    {"ValorTotalCarga", K::Decimal, O},
};
const soap::FieldDef fQuantidadeCarga2[] = {
    {"Medida", K::String, ON},
    {"Quantidade", K::Decimal, O},
    {"Unidade", K::Enum, O, "UnidadeMedida2"},
    {"UnidadeMedida", K::Record, ON, "UnidadeMedida3"},
};
const soap::FieldDef fUnidadeMedida3[] = {
    {"Codigo", K::Int, O},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fProdutoPerigoso2[] = {
    {"ClasseRisco", K::String, ON},
    {"Grupo", K::String, ON},
    {"NomeApropriado", K::String, ON},
    {"NumeroONU", K::Int, O},
    {"PontoFulgor", K::String, ON},
    {"Quantidade", K::String, ON},
    {"QuantidadeTotal", K::Decimal, ON},
    {"UnidadeDeMedida", K::Enum, ON, "UnidadeDeMedidaCTeAereo"},
    {"Volumes", K::String, ON},
};
const soap::FieldDef fInformacaoModal2[] = {
    {"CodigoDocumentacaoPortoDestino", K::String, ON},
    {"CodigoDocumentacaoPortoOrigem", K::String, ON},
    {"CodigoDocumentacaoPortoPassagemCinco", K::String, ON},
    {"CodigoDocumentacaoPortoPassagemDois", K::String, ON},
    {"CodigoDocumentacaoPortoPassagemQuatro", K::String, ON},
    {"CodigoDocumentacaoPortoPassagemTres", K::String, ON},
    {"CodigoDocumentacaoPortoPassagemUm", K::String, ON},
    {"CodigoDocumentacaoTerminalDestino", K::String, ON},
    {"CodigoDocumentacaoTerminalOrigem", K::String, ON},
    {"DescricaoCarrier", K::String, ON},
    {"DescricaoViagem", K::String, ON},
    {"NumeroBooking", K::String, ON},
    {"NumeroControle", K::String, ON},
    {"OcorreuSinistroAvaria", K::Boolean, O},
    {"PortoDestino", K::Int, O},
    {"PortoOrigem", K::Int, O},
    {"PortoPassagemCinco", K::Int, O},
    {"PortoPassagemDois", K::Int, O},
    {"PortoPassagemQuatro", K::Int, O},
    {"PortoPassagemTres", K::Int, O},
    {"PortoPassagemUm", K::Int, O},
    {"TerminalDestino", K::Int, O},
    {"TerminalOrigem", K::Int, O},
    {"TipoPropostaFeeder", K::Enum, O, "TipoPropostaFeeder"},
    {"Viagem", K::Int, O},
};
const soap::FieldDef fModalRodoviario2[] = {
    {"CIOT", K::String, ON},
    {"DataEntrega", K::String, ON},
    {"Lotacao", K::Boolean, O},
    {"Motoristas", K::Array, ON, "ArrayOfMotorista3"},
    {"RNTRC", K::String, ON},
    {"Veiculos", K::Array, ON, "ArrayOfVeiculo2"},
};
const soap::FieldDef fModalAereo2[] = {
    {"ClasseTarifa", K::String, ON},
    {"CodigoTarifa", K::String, ON},
    {"DataPrevistaEntrega", K::DateTime, O},
    {"Dimensao", K::String, ON},
    {"Manuseios", K::Array, ON, "ArrayOfModalAereoManuseio"},
    {"NumeroMinuta", K::Long, ON},
    {"NumeroOperacionalConhecimentoAereo", K::Long, ON},
    {"ValorTarifa", K::Decimal, ON},
};
const soap::FieldDef fModalAereoManuseio2[] = {
    {"InformacaoManuseio", K::Enum, O, "InformacaoManuseio"},
};
const soap::FieldDef fModalAquaviario2[] = {
    {"Balsas", K::Array, ON, "ArrayOfModalAquaviarioBalsa"},
    {"Direcao", K::String, ON},
    {"Navio", K::Int, O},
    {"NumeroViagem", K::String, ON},
    {"ValorAdicionalAfrmm", K::Decimal, ON},
    {"ValorPrestacaoAfrmm", K::Decimal, ON},
};
const soap::FieldDef fModalAquaviarioBalsa2[] = {
    {"Balsa", K::String, ON},
};
const soap::FieldDef fModalAquaviarioContainer2[] = {
    {"Container", K::Int, O},
    {"Documentos", K::Array, ON, "ArrayOfModalAquaviarioContainerDocumento"},
    {"Lacre1", K::String, ON},
    {"Lacre2", K::String, ON},
    {"Lacre3", K::String, ON},
    {"NumeroContainer", K::String, ON},
};
const soap::FieldDef fModalAquaviarioContainerDocumento2[] = {
    {"Chave", K::String, ON},
    {"Numero", K::String, ON},
    {"Serie", K::String, ON},
    {"TipoDocumento", K::Enum, O, "TipoDocumentoCTe"},
    {"UnidadeMedidaRateada", K::Decimal, O},
};
const soap::FieldDef fModalFerroviario2[] = {
    {"ChaveCTeFerroviaOrigem", K::String, ON},
    {"FerroviaEmitente", K::Enum, ON, "FerroviaResponsavel"},
    {"Ferrovias", K::Array, ON, "ArrayOfModalFerroviarioFerrovia"},
    {"NumeroFluxoFerroviario", K::String, ON},
    {"ResponsavelFaturamento", K::Enum, ON, "FerroviaResponsavel"},
    {"TipoTrafego", K::Enum, O, "TipoTrafego"},
    {"ValorFrete", K::Decimal, O},
};
const soap::FieldDef fModalFerroviarioFerrovia2[] = {
    {"Ferrovia", K::Double, O},
};
const soap::FieldDef fModalDutoviario2[] = {
    {"DataFimPrestacaoServico", K::DateTime, ON},
    {"DataInicioPrestacaoServico", K::DateTime, ON},
    {"ValorTarifa", K::Decimal, ON},
};
const soap::FieldDef fModalMultimodal2[] = {
    {"Containers", K::Array, ON, "ArrayOfModalMultimodalContainer"},
    {"IndicadorNegociavel", K::Enum, ON, "OpcaoSimNao"},
    {"NumeroCOTM", K::String, ON},
};
const soap::FieldDef fModalMultimodalContainer2[] = {
    {"Container", K::Int, O},
    {"Documentos", K::Array, ON, "ArrayOfModalMultimodalContainerDocumento"},
    {"Lacre1", K::String, ON},
    {"Lacre2", K::String, ON},
    {"Lacre3", K::String, ON},
};
const soap::FieldDef fModalMultimodalContainerDocumento2[] = {
    {"Chave", K::String, ON},
    {"Numero", K::String, ON},
    {"Serie", K::String, ON},
    {"TipoDocumento", K::Enum, O, "TipoDocumentoCTe"},
    {"UnidadeMedidaRateada", K::Decimal, O},
};

const soap::RecordDef records[] = {
    {"InformacaoCarga2", kNsObjetosDeValorEmbarcadorCTe, "InformacaoCarga", fInformacaoCarga2, std::size(fInformacaoCarga2)},
    {"InformacaoCarga", kNsObjetosDeValorEmbarcadorCTe, "InformacaoCarga", nullptr, 0, "InformacaoCarga2"},
    {"QuantidadeCarga2", kNsObjetosDeValorEmbarcadorCTe, "QuantidadeCarga", fQuantidadeCarga2, std::size(fQuantidadeCarga2)},
    {"QuantidadeCarga", kNsObjetosDeValorEmbarcadorCTe, "QuantidadeCarga", nullptr, 0, "QuantidadeCarga2"},
    {"UnidadeMedida3", kNsObjetosDeValorEmbarcadorCTe, "UnidadeMedida", fUnidadeMedida3, std::size(fUnidadeMedida3)},
    {"UnidadeMedida", kNsObjetosDeValorEmbarcadorCTe, "UnidadeMedida", nullptr, 0, "UnidadeMedida3"},
    {"ProdutoPerigoso2", kNsObjetosDeValorEmbarcadorCTe, "ProdutoPerigoso", fProdutoPerigoso2, std::size(fProdutoPerigoso2)},
    {"ProdutoPerigoso", kNsObjetosDeValorEmbarcadorCTe, "ProdutoPerigoso", nullptr, 0, "ProdutoPerigoso2"},
    {"InformacaoModal2", kNsObjetosDeValorEmbarcadorCTe, "InformacaoModal", fInformacaoModal2, std::size(fInformacaoModal2)},
    {"InformacaoModal", kNsObjetosDeValorEmbarcadorCTe, "InformacaoModal", nullptr, 0, "InformacaoModal2"},
    {"ModalRodoviario2", kNsObjetosDeValorEmbarcadorCTe, "ModalRodoviario", fModalRodoviario2, std::size(fModalRodoviario2)},
    {"ModalRodoviario", kNsObjetosDeValorEmbarcadorCTe, "ModalRodoviario", nullptr, 0, "ModalRodoviario2"},
    {"ModalAereo2", kNsObjetosDeValorEmbarcadorCTe, "ModalAereo", fModalAereo2, std::size(fModalAereo2)},
    {"ModalAereo", kNsObjetosDeValorEmbarcadorCTe, "ModalAereo", nullptr, 0, "ModalAereo2"},
    {"ModalAereoManuseio2", kNsObjetosDeValorEmbarcadorCTe, "ModalAereoManuseio", fModalAereoManuseio2, std::size(fModalAereoManuseio2)},
    {"ModalAereoManuseio", kNsObjetosDeValorEmbarcadorCTe, "ModalAereoManuseio", nullptr, 0, "ModalAereoManuseio2"},
    {"ModalAquaviario2", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviario", fModalAquaviario2, std::size(fModalAquaviario2)},
    {"ModalAquaviario", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviario", nullptr, 0, "ModalAquaviario2"},
    {"ModalAquaviarioBalsa2", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioBalsa", fModalAquaviarioBalsa2, std::size(fModalAquaviarioBalsa2)},
    {"ModalAquaviarioBalsa", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioBalsa", nullptr, 0, "ModalAquaviarioBalsa2"},
    {"ModalAquaviarioContainer2", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainer", fModalAquaviarioContainer2, std::size(fModalAquaviarioContainer2)},
    {"ModalAquaviarioContainer", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainer", nullptr, 0, "ModalAquaviarioContainer2"},
    {"ModalAquaviarioContainerDocumento2", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainerDocumento", fModalAquaviarioContainerDocumento2, std::size(fModalAquaviarioContainerDocumento2)},
    {"ModalAquaviarioContainerDocumento", kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainerDocumento", nullptr, 0, "ModalAquaviarioContainerDocumento2"},
    {"ModalFerroviario2", kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviario", fModalFerroviario2, std::size(fModalFerroviario2)},
    {"ModalFerroviario", kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviario", nullptr, 0, "ModalFerroviario2"},
    {"ModalFerroviarioFerrovia2", kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviarioFerrovia", fModalFerroviarioFerrovia2, std::size(fModalFerroviarioFerrovia2)},
    {"ModalFerroviarioFerrovia", kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviarioFerrovia", nullptr, 0, "ModalFerroviarioFerrovia2"},
    {"ModalDutoviario2", kNsObjetosDeValorEmbarcadorCTe, "ModalDutoviario", fModalDutoviario2, std::size(fModalDutoviario2)},
    {"ModalDutoviario", kNsObjetosDeValorEmbarcadorCTe, "ModalDutoviario", nullptr, 0, "ModalDutoviario2"},
    {"ModalMultimodal2", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodal", fModalMultimodal2, std::size(fModalMultimodal2)},
    {"ModalMultimodal", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodal", nullptr, 0, "ModalMultimodal2"},
    {"ModalMultimodalContainer2", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainer", fModalMultimodalContainer2, std::size(fModalMultimodalContainer2)},
    {"ModalMultimodalContainer", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainer", nullptr, 0, "ModalMultimodalContainer2"},
    {"ModalMultimodalContainerDocumento2", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainerDocumento", fModalMultimodalContainerDocumento2, std::size(fModalMultimodalContainerDocumento2)},
    {"ModalMultimodalContainerDocumento", kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainerDocumento", nullptr, 0, "ModalMultimodalContainerDocumento2"},
};
const soap::ItemNameDef itemNames[] = {
    {"ModalRodoviario2", "Motoristas", "Motorista"},
    {"ModalRodoviario2", "Veiculos", "Veiculo"},
    {"ModalAereo2", "Manuseios", "ModalAereoManuseio"},
    {"ModalAquaviario2", "Balsas", "ModalAquaviarioBalsa"},
    {"ModalAquaviarioContainer2", "Documentos", "ModalAquaviarioContainerDocumento"},
    {"ModalFerroviario2", "Ferrovias", "ModalFerroviarioFerrovia"},
    {"ModalMultimodal2", "Containers", "ModalMultimodalContainer"},
    {"ModalMultimodalContainer2", "Documentos", "ModalMultimodalContainerDocumento"},
};
}  // namespace

const ContractTable kCTeModes = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
