#include "SoapTestTypes.h"

#include "SoapErrors.h"

#include <stdexcept>

using namespace soap;

namespace testsoap {

namespace {
constexpr std::uint8_t ON = Optional | Nillable;

const char* const kSituacao[] = {"Aberta", "Fechada", "Cancelada"};
const char* const kTipoConta[] = {"Poupança", "Corrente"};

const FieldDef kPessoaA[] = {
    {"Ativo", Kind::Boolean, Optional},
    {"Conta", Kind::Enum, Optional, "TipoConta"},
    {"Dependentes", Kind::Array, ON, "ArrayOfPessoa"},
    {"Extra", Kind::AnyType, ON},
    {"Foto", Kind::Base64, ON},
    {"Idade", Kind::Int, Optional},
    {"Nascimento", Kind::DateTime, ON},
    {"Nome", Kind::String, ON},
    {"Responsavel", Kind::Record, ON, "Pessoa2"},
    {"Saldo", Kind::Decimal, ON},
    {"Situacao", Kind::Enum, Optional, "Situacao"},
    {"Telefones", Kind::Array, ON, "ArrayOfstring"},
};
const FieldDef kPessoaB[] = {
    {"Codigo", Kind::Long, Optional},
    {"Peso", Kind::Double, Optional},
    {"Sequencia", Kind::Short, Optional},
    {"Tipo", Kind::UnsignedByte, Optional},
};
const FieldDef kPessoaFisica[] = {
    {"CPF", Kind::String, ON},
};
const FieldDef kReserva[] = {
    {"Data", Kind::DateTime, 0},
    {"Etiquetas", Kind::Array, Optional | Repeated, "ArrayOfstring"},
    {"Observacao", Kind::String, 0},
    {"Situacoes", Kind::Array, ON, "ArrayOfSituacao"},
    {"Valor", Kind::Decimal, Nillable},
    {"semPrefixo", Kind::String, Optional | Unqualified},
};
const FieldDef kLogin[] = {
    {"login", Kind::String, Optional},
    {"senha", Kind::String, Optional},
};
const FieldDef kEndereco[] = {
    {"cep", Kind::String},
    {"numero", Kind::Int},
    {"vizinho", Kind::Record, 0, "Endereco"},
};

const RecordDef kRecords[] = {
    {"Pessoa2", kNsA, "Pessoa", kPessoaA, std::size(kPessoaA)},
    {"Pessoa3", kNsB, "Pessoa", kPessoaB, std::size(kPessoaB)},
    {"PessoaFisica2", kNsB, "PessoaFisica", kPessoaFisica, std::size(kPessoaFisica), "Pessoa2"},
    {"Reserva2", kNsA, "Reserva", kReserva, std::size(kReserva)},
    {"Login2", kNsService, "Login", kLogin, std::size(kLogin)},
    {"Endereco", kNsRpcTypes, "Endereco", kEndereco, std::size(kEndereco)},
    // element contracts after their contracts
    {"Pessoa", kNsA, "Pessoa", nullptr, 0, "Pessoa2"},
    {"Pessoa4", kNsB, "Pessoa", nullptr, 0, "Pessoa3"},
    {"Login", kNsService, "Login", nullptr, 0, "Login2"},
};
const EnumDef kEnums[] = {
    {"Situacao", kNsA, "Situacao", kSituacao, std::size(kSituacao)},
    {"TipoConta", kNsA, "TipoConta", kTipoConta, std::size(kTipoConta), true},
};
const ArrayDef kArrays[] = {
    {"ArrayOfstring", kNsArrays, "ArrayOfstring", Kind::String, nullptr, "string"},
    {"ArrayOfPessoa", kNsA, "ArrayOfPessoa", Kind::Record, "Pessoa2", "Pessoa"},
    {"ArrayOfSituacao", kNsA, "ArrayOfSituacao", Kind::Enum, "Situacao", "Situacao"},
    {"ArrayOfint", kNsArrays, "ArrayOfint", Kind::Int, nullptr, "int"},
};
const ItemNameDef kItemNames[] = {
    {"Pessoa2", "Telefones", "Telefone"},
};

// ---- interfaces ----
const ParamDef kGravarParams[] = {
    {"pessoa", Kind::Record, "Pessoa2", Nillable, kNsA, nullptr, Direction::In, true},
    {"quantidade", Kind::Int},
    {"nomes", Kind::Array, "ArrayOfstring", Nillable, kNsArrays, "string", Direction::In, true},
};
const ParamDef kSituacaoParams[] = {
    {"nome", Kind::String, nullptr, Nillable, nullptr, nullptr, Direction::In, true},
};
const ParamDef kReservarParams[] = {
    {"reserva", Kind::Record, "Reserva2", Nillable, kNsA, nullptr, Direction::In, true},
};
const OperationDef kCadastroOps[] = {
    {"Gravar", kGravarParams, std::size(kGravarParams), {"GravarResult", Kind::Record, "Pessoa2", Nillable, kNsA, nullptr, Direction::Out, true}, nullptr, "GravarResult", Optional | Nillable},
    {"Contar", nullptr, 0, {"ContarResult", Kind::Int, nullptr, 0, nullptr, nullptr, Direction::Out, true}, nullptr, "ContarResult", Optional | Nillable},
    {"ConsultarSituacao", kSituacaoParams, std::size(kSituacaoParams), {"ConsultarSituacaoResult", Kind::Enum, "Situacao", 0, kNsA, nullptr, Direction::Out, true}, nullptr, "ConsultarSituacaoResult", Optional},
    {"Reservar", kReservarParams, std::size(kReservarParams), {"ReservarResult", Kind::Boolean, nullptr, 0, nullptr, nullptr, Direction::Out, true}, nullptr, "ReservarResult", Optional},
};
const HeaderDef kCadastroHeaders[] = {
    {"Login", "Login", kNsService, false},
};
const InterfaceDef kCadastro = {
    "ICadastro", kNsService, "utf-8", "http://example.test/service/ICadastro/%operationName%",
    Style::DocumentLiteral, kCadastroOps, std::size(kCadastroOps), kCadastroHeaders, std::size(kCadastroHeaders),
};

const ParamDef kBuscarParams[] = {
    {"cep", Kind::String},
    {"itens", Kind::Array, "ArrayOfstring"},
    {"dados", Kind::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"total", Kind::Int, nullptr, 0, nullptr, nullptr, Direction::Out},
};
const OperationDef kConsultaOps[] = {
    {"Buscar", kBuscarParams, std::size(kBuscarParams), {"return", Kind::Record, "Endereco"}},
    {"Limpar"},
};
const HeaderDef kConsultaHeaders[] = {
    {"Login", "Login", kNsService, true, InRequest},
};
const InterfaceDef kConsulta = {
    "IConsulta", kNsRpc, "ISO-8859-1", "urn:Consulta#%operationName%", Style::RpcEncoded,
    kConsultaOps, std::size(kConsultaOps), kConsultaHeaders, std::size(kConsultaHeaders),
};
}  // namespace

void RegisterTypes(TypeRegistry& types)
{
    for (const RecordDef& d : kRecords) types.Register(d);
    for (const EnumDef& d : kEnums) types.Register(d);
    for (const ArrayDef& d : kArrays) types.Register(d);
    for (const ItemNameDef& d : kItemNames) types.RegisterItemName(d);
}

void RegisterInterfaces(InterfaceRegistry& interfaces)
{
    interfaces.Register(kCadastro);
    interfaces.Register(kConsulta);
}

Registries::Registries()
{
    RegisterTypes(types);
    types.Freeze();
    RegisterInterfaces(interfaces);
    interfaces.Freeze(types);
}

QString ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const SoapError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

const RecordType& Registries::Record(const char* name) const
{
    const RecordType* t = types.Record(QString::fromUtf8(name));
    if (!t) throw std::logic_error(name);
    return *t;
}

const ArrayType& Registries::Array(const char* name) const
{
    const ArrayType* t = types.Array(QString::fromUtf8(name));
    if (!t) throw std::logic_error(name);
    return *t;
}

}  // namespace testsoap
