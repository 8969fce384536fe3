// What the layer refuses: requests of operations registered only, credential
// values in error texts, credentials in a service address.
#include "SoapCodec.h"
#include "SoapTestTypes.h"
#include "TypeRegistry.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
const ParamDef kEntrarParams[] = {
    {"Login", Kind::String},
    {"Senha", Kind::String},
    {"reserva", Kind::Record, "Reserva2", Nillable, kNsA, nullptr, Direction::In, true},
};
const OperationDef kOps[] = {
    {"Entrar", kEntrarParams, std::size(kEntrarParams)},
    {"Sair", kEntrarParams, 2, {}, nullptr, nullptr, 0, true},
};
const HeaderDef kLoginHeader[] = {{"Login", "Login", kNsService, false}};
const InterfaceDef kMarcada = {"IMarcada", kNsService, "utf-8", "", Style::DocumentLiteral, kOps, std::size(kOps),
                               kLoginHeader, std::size(kLoginHeader)};
const InterfaceDef kSoRegistrada = {.name = "ISoRegistrada", .ns = kNsService, .soapAction = "",
                                    .operations = kOps, .operationCount = std::size(kOps), .registeredOnly = true};
const ParamDef kRpcParams[] = {{"usuario", Kind::String}, {"password", Kind::String}, {"quantidade", Kind::Int}};
const OperationDef kRpcOps[] = {{"Contar", kRpcParams, std::size(kRpcParams)}};
const InterfaceDef kRpc = {"IRpc", kNsRpc, "utf-8", "", Style::RpcEncoded, kRpcOps, std::size(kRpcOps)};

struct Refusals : ::testing::Test {
    TypeRegistry types;
    InterfaceRegistry interfaces;
    Refusals()
    {
        RegisterTypes(types);
        types.Freeze();
        for (const InterfaceDef* d : {&kMarcada, &kSoRegistrada, &kRpc}) interfaces.Register(*d);
        interfaces.Freeze(types);
    }
    Arguments Login(const char* senha, Value third = std::monostate())
    {
        Arguments a;
        a.push_back(QString("ana"));
        a.push_back(QString::fromUtf8(senha));
        a.push_back(std::move(third));
        return a;
    }
    std::unique_ptr<Record> Reserva() { return Record::Create(*types.Record("Reserva2")); }
};

}  // namespace

TEST_F(Refusals, RegisteredOnlyStaysListedButBuildsNoRequest)
{
    EXPECT_TRUE(interfaces.Problems().isEmpty()) << interfaces.Problems().join('\n').toStdString();
    const Interface& marcada = *interfaces.Find("IMarcada");
    const Interface& toda = *interfaces.Find("ISoRegistrada");
    // listed exactly as declared, parameters and all
    for (const Interface* itf : {&marcada, &toda}) {
        ASSERT_EQ(itf->operations.size(), 2u);
        EXPECT_EQ(itf->operations[0].name, "Entrar");
        EXPECT_EQ(itf->operations[1].name, "Sair");
        EXPECT_EQ(itf->operations[1].params.size(), 2u);
        EXPECT_EQ(itf->operations[1].params[1].name, "Senha");
    }
    EXPECT_FALSE(marcada.registeredOnly);
    EXPECT_FALSE(marcada.operations[0].registeredOnly);
    EXPECT_TRUE(marcada.operations[1].registeredOnly);
    EXPECT_TRUE(toda.registeredOnly);
    EXPECT_TRUE(toda.operations[0].registeredOnly);

    const struct { const Interface* itf; int op; } refused[] = {{&marcada, 1}, {&toda, 0}, {&toda, 1}};
    for (const auto& c : refused) {
        const Operation& op = c.itf->operations[size_t(c.op)];
        Arguments args = Login("x", Reserva());
        args.resize(op.params.size());
        const QString error = ErrorOf([&] { WriteRequest(*c.itf, op, args); });
        EXPECT_TRUE(error.contains("registered only")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.itf->name + "." + op.name)) << error.toStdString();
    }
    // the unmarked operation of the same interface is written
    auto reserva = Reserva();
    reserva->SetDateTime(u"Data", u"2026-12-01T08:00:00");
    EXPECT_TRUE(WriteRequest(marcada, marcada.operations[0], Login("x", std::move(reserva))).body.contains("Senha>x</"));
}

TEST_F(Refusals, RequestErrorsNeverShowACredentialValue)
{
    const Interface& marcada = *interfaces.Find("IMarcada");
    const Interface& rpc = *interfaces.Find("IRpc");
    // a password parameter beside an element that fails: the error names the element, never the password
    const QString plain = ErrorOf([&] { WriteRequest(marcada, marcada.operations[0], Login("s3nh@-Forte", Reserva())); });
    EXPECT_TRUE(plain.contains("'Data'")) << plain.toStdString();
    EXPECT_FALSE(plain.contains("s3nh@")) << plain.toStdString();
    // a password that happens to read like the failing element's name: the detail is left out
    const QString same = ErrorOf([&] { WriteRequest(marcada, marcada.operations[0], Login("Data", Reserva())); });
    EXPECT_TRUE(same.contains("IMarcada.Entrar")) << same.toStdString();
    EXPECT_FALSE(same.contains("Data")) << same.toStdString();
    EXPECT_TRUE(same.contains("credencial")) << same.toStdString();
    // rpc: a value of the wrong kind after the password, named by its parameter only
    Arguments args;
    args.push_back(QString("quantidade"));
    args.push_back(QString("quantidade"));
    args.push_back(QString("dez"));
    const QString rpcError = ErrorOf([&] { WriteRequest(rpc, rpc.operations[0], args); });
    EXPECT_FALSE(rpcError.contains("quantidade")) << rpcError.toStdString();
    // a header's password is kept out as well
    auto login = Record::Create(*types.Record("Login"));
    login->SetString(u"senha", "Data");
    const QString header = ErrorOf([&] { WriteRequest(marcada, marcada.operations[0], Login("x", Reserva()), {login.get()}); });
    EXPECT_TRUE(header.contains("IMarcada.Entrar")) << header.toStdString();
    EXPECT_FALSE(header.contains("Data")) << header.toStdString();
    for (const char* name : {"senha", "Senha", "password", "Password", "token", "tokenAcesso", "clientSecret"})
        EXPECT_TRUE(IsCredentialName(QString::fromLatin1(name))) << name;
    for (const char* name : {"login", "Login", "usuario", "codatm", "CNPJUnidade"})
        EXPECT_FALSE(IsCredentialName(QString::fromLatin1(name))) << name;
}

TEST(ServiceEndpoint, AddressesCarryNoCredentials)
{
    const struct { const char* address; bool accepted; } cases[] = {
        {"https://ws.example.test/sivirafull/Service.asmx", true},
        {"http://10.0.0.5:8080/sivirafull/Service.asmx?wsdl", true},
        {"https://roteiro:Pa55word@ws.example.test/sivirafull/Service.asmx", false},
        {"https://roteiro@ws.example.test/Service.asmx", false},
        {"https://ws.example.test/Service.asmx/Autenticar?Login=ana&Senha=Pa55word", false},
        {"https://ws.example.test/Service.asmx?token=Pa55word", false},
        {"ftp://ws.example.test/Service.asmx", false},
        {"ws.example.test/Service.asmx", false},
        {"http:///Service.asmx", false},
        {"", false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            EXPECT_EQ(ServiceEndpoint(QString::fromLatin1(c.address)).toString(), QString::fromLatin1(c.address));
            continue;
        }
        const QString error = ErrorOf([&] { ServiceEndpoint(QString::fromLatin1(c.address)); });
        EXPECT_NE(error, "(no error)") << c.address;
        EXPECT_FALSE(error.contains("Pa55word")) << error.toStdString();
        EXPECT_FALSE(error.contains("roteiro")) << error.toStdString();
    }
}
