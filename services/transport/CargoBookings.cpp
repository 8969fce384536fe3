// Bookings and maritime transport data of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
const soap::FieldDef fBooking2[] = {
    {"ProtocolReferenceIntegration", K::String, N},
    {"ClientReference", K::String, N},
    {"Reference", K::String, N},
    {"ModeOfTransport", K::Int, R},
    {"TypeOfTransport", K::Int, R},
    {"Status", K::Record, N, "BookingStatus2"},
    {"Portage", K::Record, N, "BookingPortage2"},
    {"Container", K::Record, N, "BookingContainer2"},
};
const soap::FieldDef fBookingStatus2[] = {
    {"ShipmentStatus", K::Int, R},
    {"StatusMaritme", K::Record, N, "BookingStatusMaritme2"},
    {"StatusAir", K::Record, N, "BookingStatusAir2"},
};
const soap::FieldDef fBookingStatusMaritme2[] = {
    {"StatusCode", K::String, N},
    {"StatusDateTime", K::DateTime, R},
    {"UTCTimeDifference", K::String, N},
    {"StatusLocation", K::String, N},
    {"StatusRemarks", K::String, N},
};
const soap::FieldDef fBookingStatusAir2[] = {
    {"StatusCode", K::String, N},
    {"StatusDateTime", K::DateTime, R},
    {"UTCTimeDifference", K::String, N},
    {"StatusLocation", K::String, N},
};
const soap::FieldDef fBookingPortage2[] = {
    {"Freight", K::Record, N, "BookingPortageFreight2"},
    {"RoutingInformation", K::Record, N, "BookingPortageRoutingInformation2"},
    {"CargoDetails", K::Record, N, "BookingPortageCargoDetails2"},
};
const soap::FieldDef fBookingPortageFreight2[] = {
    {"BookingDate", K::DateTime, R},
    {"BookingNumber", K::Int, R},
    {"Despachante", K::String, N},
    {"PortOfLoading", K::String, N},
    {"PortOfLoadingETS", K::DateTime, R},
    {"PortOfDischargeETA", K::DateTime, R},
    {"RevisionOfDeparture", K::DateTime, R},
    {"Departure", K::DateTime, R},
    {"RevisionArrival", K::DateTime, R},
    {"FinalArrival", K::DateTime, R},
    {"GateOutDestination", K::DateTime, R},
    {"ShippingLineSCACCode", K::String, N},
    {"OceanBLNo", K::String, N},
    {"VoyageNo", K::String, N},
    {"VesselName", K::String, N},
    {"ShipmentMovement", K::Int, R},
    {"CargoDeadline", K::DateTime, R},
    {"DraftDeadline", K::DateTime, R},
};
const soap::FieldDef fBookingPortageRoutingInformation2[] = {
    {"RoutingCode", K::Int, R},
    {"VoyageNo", K::Int, R},
    {"VesselName", K::String, N},
    {"PortOfoadingLocation", K::String, N},
    {"PortOfLoading", K::DateTime, R},
    {"PortOfDischargLocation", K::String, N},
    {"PortOfDischarge", K::DateTime, R},
};
const soap::FieldDef fBookingPortageCargoDetails2[] = {
    {"TotalNumberOfPackages", K::Int, R},
};
const soap::FieldDef fBookingContainer2[] = {
    {"ContainerDetails", K::Record, N, "BookingContainerDetails2"},
};
const soap::FieldDef fBookingContainerDetails2[] = {
    {"EmptyGate", K::DateTime, R},
    {"TerminalName", K::String, N},
    {"ContainerAtCY", K::DateTime, R},
    {"ContainerNumber", K::String, N},
    {"SealNumber", K::String, N},
    {"EmptyGateInDestination", K::DateTime, R},
};
const soap::FieldDef fRetornoBooking2[] = {
    {"CodigoMensagem", K::Int, O},
    {"Mensagem", K::String, ON},
    {"ProtocoloReferencia", K::String, ON},
    {"Status", K::Boolean, O},
};
const soap::FieldDef fDadosTransporteMaritimo2[] = {
    {"CodigoContratoFOB", K::String, ON},
    {"CodigoIdentificacaoCarga", K::String, ON},
    {"CodigoNCM", K::String, ON},
    {"CodigoPortoCarregamentoTransbordo", K::String, ON},
    {"CodigoPortoDestinoTransbordo", K::String, ON},
    {"CodigoRota", K::String, ON},
    {"CodigoViagem", K::String, ON},
    {"DataBooking", K::String, ON},
    {"DataDepositoContainer", K::String, ON},
    {"DataETADestino", K::String, ON},
    {"DataETADestinoFinal", K::String, ON},
    {"DataETASegundaOrigem", K::String, ON},
    {"DataETASegundoDestino", K::String, ON},
    {"DataETATransbordo", K::String, ON},
    {"DataETSTransbordo", K::String, ON},
    {"DataRetiradaContainerDestino", K::String, ON},
    {"DescricaoIdentificacaoCarga", K::String, ON},
    {"DescricaoPortoCarregamentoTransbordo", K::String, ON},
    {"DescricaoPortoDestinoTransbordo", K::String, ON},
    {"FretePrepaid", K::Enum, O, "FretePrepaid"},
    {"Halal", K::String, ON},
    {"Incoterm", K::String, ON},
    {"MensagemTransbordo", K::String, ON},
    {"MetragemCarga", K::String, ON},
    {"NomeNavioTransbordo", K::String, ON},
    {"NumeroBL", K::String, ON},
    {"NumeroViagem", K::String, ON},
    {"NumeroViagemTransbordo", K::String, ON},
    {"SegundaDataDeadLineCarga", K::String, ON},
    {"SegundaDataDeadLineDraf", K::String, ON},
    {"TipoEnvio", K::String, ON},
    {"Transbordo", K::String, ON},
};
const soap::FieldDef fCargaAtualizacaoRolagem2[] = {
    {"Container", K::Record, ON, "Container2"},
    {"Lacre1", K::String, ON},
    {"Lacre2", K::String, ON},
    {"Lacre3", K::String, ON},
    {"NumeroCarga", K::String, ON},
    {"PortoDestino", K::Record, ON, "Porto2"},
    {"PortoOrigem", K::Record, ON, "Porto2"},
    {"ProtocoloCarga", K::Int, O},
    {"TerminalPortoDestino", K::Record, ON, "TerminalPorto2"},
    {"TerminalPortoOrigem", K::Record, ON, "TerminalPorto2"},
    {"Transbordo", K::Array, ON, "ArrayOfTransbordo"},
    {"Viagem", K::Record, ON, "Viagem2"},
};
const soap::FieldDef fEmbarqueContainer2[] = {
    {"CodigoIntegracaoContainer", K::String, ON},
    {"DataEmbarque", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fNavioViagem2[] = {
    {"Codigo", K::String, ON},
    {"DataDeadLCarga", K::String, ON},
    {"DataDeadLine", K::String, ON},
    {"Nome", K::String, ON},
};
const soap::FieldDef fPortoViagem2[] = {
    {"Codigo", K::String, ON},
    {"Descricao", K::String, ON},
    {"Pais", K::String, ON},
    {"SiglaPais", K::String, ON},
};
const soap::FieldDef fInLand2[] = {
    {"Codigo", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fViaTransporte2[] = {
    {"Codigo", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fDespachante2[] = {
    {"Codigo", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fEspecie2[] = {
    {"Codigo", K::String, ON},
    {"Descricao", K::String, ON},
};

const soap::RecordDef records[] = {
    {"Booking2", kNsObjetosDeValorWebServiceCarga, "Booking", fBooking2, std::size(fBooking2)},
    {"Booking", kNsObjetosDeValorWebServiceCarga, "Booking", nullptr, 0, "Booking2"},
    {"BookingStatus2", kNsObjetosDeValorWebServiceCarga, "BookingStatus", fBookingStatus2, std::size(fBookingStatus2)},
    {"BookingStatus", kNsObjetosDeValorWebServiceCarga, "BookingStatus", nullptr, 0, "BookingStatus2"},
    {"BookingStatusMaritme2", kNsObjetosDeValorWebServiceCarga, "BookingStatusMaritme", fBookingStatusMaritme2, std::size(fBookingStatusMaritme2)},
    {"BookingStatusMaritme", kNsObjetosDeValorWebServiceCarga, "BookingStatusMaritme", nullptr, 0, "BookingStatusMaritme2"},
    {"BookingStatusAir2", kNsObjetosDeValorWebServiceCarga, "BookingStatusAir", fBookingStatusAir2, std::size(fBookingStatusAir2)},
    {"BookingStatusAir", kNsObjetosDeValorWebServiceCarga, "BookingStatusAir", nullptr, 0, "BookingStatusAir2"},
    {"BookingPortage2", kNsObjetosDeValorWebServiceCarga, "BookingPortage", fBookingPortage2, std::size(fBookingPortage2)},
    {"BookingPortage", kNsObjetosDeValorWebServiceCarga, "BookingPortage", nullptr, 0, "BookingPortage2"},
    {"BookingPortageFreight2", kNsObjetosDeValorWebServiceCarga, "BookingPortageFreight", fBookingPortageFreight2, std::size(fBookingPortageFreight2)},
    {"BookingPortageFreight", kNsObjetosDeValorWebServiceCarga, "BookingPortageFreight", nullptr, 0, "BookingPortageFreight2"},
    {"BookingPortageRoutingInformation2", kNsObjetosDeValorWebServiceCarga, "BookingPortageRoutingInformation", fBookingPortageRoutingInformation2, std::size(fBookingPortageRoutingInformation2)},
    {"BookingPortageRoutingInformation", kNsObjetosDeValorWebServiceCarga, "BookingPortageRoutingInformation", nullptr, 0, "BookingPortageRoutingInformation2"},
    {"BookingPortageCargoDetails2", kNsObjetosDeValorWebServiceCarga, "BookingPortageCargoDetails", fBookingPortageCargoDetails2, std::size(fBookingPortageCargoDetails2)},
    {"BookingPortageCargoDetails", kNsObjetosDeValorWebServiceCarga, "BookingPortageCargoDetails", nullptr, 0, "BookingPortageCargoDetails2"},
    {"BookingContainer2", kNsObjetosDeValorWebServiceCarga, "BookingContainer", fBookingContainer2, std::size(fBookingContainer2)},
    {"BookingContainer", kNsObjetosDeValorWebServiceCarga, "BookingContainer", nullptr, 0, "BookingContainer2"},
    {"BookingContainerDetails2", kNsObjetosDeValorWebServiceCarga, "BookingContainerDetails", fBookingContainerDetails2, std::size(fBookingContainerDetails2)},
    {"BookingContainerDetails", kNsObjetosDeValorWebServiceCarga, "BookingContainerDetails", nullptr, 0, "BookingContainerDetails2"},
    {"RetornoBooking2", kNsObjetosDeValorWebServiceCarga, "RetornoBooking", fRetornoBooking2, std::size(fRetornoBooking2)},
    {"RetornoBooking", kNsObjetosDeValorWebServiceCarga, "RetornoBooking", nullptr, 0, "RetornoBooking2"},
    {"DadosTransporteMaritimo2", kNsObjetosDeValorWebServiceCarga, "DadosTransporteMaritimo", fDadosTransporteMaritimo2, std::size(fDadosTransporteMaritimo2)},
    {"DadosTransporteMaritimo", kNsObjetosDeValorWebServiceCarga, "DadosTransporteMaritimo", nullptr, 0, "DadosTransporteMaritimo2"},
    {"CargaAtualizacaoRolagem2", kNsObjetosDeValorWebServiceCarga, "CargaAtualizacaoRolagem", fCargaAtualizacaoRolagem2, std::size(fCargaAtualizacaoRolagem2)},
    {"CargaAtualizacaoRolagem", kNsObjetosDeValorWebServiceCarga, "CargaAtualizacaoRolagem", nullptr, 0, "CargaAtualizacaoRolagem2"},
    {"EmbarqueContainer2", kNsObjetosDeValorWebServiceCarga, "EmbarqueContainer", fEmbarqueContainer2, std::size(fEmbarqueContainer2)},
    {"EmbarqueContainer", kNsObjetosDeValorWebServiceCarga, "EmbarqueContainer", nullptr, 0, "EmbarqueContainer2"},
    {"NavioViagem2", kNsObjetosDeValorWebServiceCarga, "NavioViagem", fNavioViagem2, std::size(fNavioViagem2)},
    {"NavioViagem", kNsObjetosDeValorWebServiceCarga, "NavioViagem", nullptr, 0, "NavioViagem2"},
    {"PortoViagem2", kNsObjetosDeValorWebServiceCarga, "PortoViagem", fPortoViagem2, std::size(fPortoViagem2)},
    {"PortoViagem", kNsObjetosDeValorWebServiceCarga, "PortoViagem", nullptr, 0, "PortoViagem2"},
    {"InLand2", kNsObjetosDeValorWebServiceCarga, "InLand", fInLand2, std::size(fInLand2)},
    {"InLand", kNsObjetosDeValorWebServiceCarga, "InLand", nullptr, 0, "InLand2"},
    {"ViaTransporte2", kNsObjetosDeValorWebServiceCarga, "ViaTransporte", fViaTransporte2, std::size(fViaTransporte2)},
    {"ViaTransporte", kNsObjetosDeValorWebServiceCarga, "ViaTransporte", nullptr, 0, "ViaTransporte2"},
    {"Despachante2", kNsObjetosDeValorWebServiceCarga, "Despachante", fDespachante2, std::size(fDespachante2)},
    {"Despachante", kNsObjetosDeValorWebServiceCarga, "Despachante", nullptr, 0, "Despachante2"},
    {"Especie2", kNsObjetosDeValorWebServiceCarga, "Especie", fEspecie2, std::size(fEspecie2)},
    {"Especie", kNsObjetosDeValorWebServiceCarga, "Especie", nullptr, 0, "Especie2"},
};
const soap::ItemNameDef itemNames[] = {
    {"CargaAtualizacaoRolagem2", "Transbordo", "Transbordo"},
};
}  // namespace

const ContractTable kBookings = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
