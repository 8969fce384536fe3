// Registries with problems refuse to serve from the moment they are frozen,
// saying which problems; loops of derivation end at freeze.
#include "SoapErrors.h"
#include "SoapTestTypes.h"
#include "SoapUnits.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
const FieldDef kCampos[] = {{"nome", Kind::String}, {"vizinho", Kind::Record, Optional, "Inexistente"}};
const RecordDef kDangling = {"ComFalta", kNsA, "ComFalta", kCampos, std::size(kCampos)};
const FieldDef kLista[] = {{"itens", Kind::Array, Optional, "ArrayOfstring"}};
const RecordDef kLoopA = {"LaçoA", kNsA, "LacoA", kLista, std::size(kLista), "LaçoB"};
const RecordDef kLoopB = {"LaçoB", kNsA, "LacoB", nullptr, 0, "LaçoA"};
const RecordDef kOnTheLoop = {"SobreLaço", kNsA, "SobreLaco", nullptr, 0, "LaçoA"};
const RecordDef kSelf = {"Próprio", kNsA, "Proprio", nullptr, 0, "Próprio"};
const ItemNameDef kLoopItem = {"LaçoA", "itens", "item"};
const EnumDef kEnumAsRecord = {"ComFalta", kNsA, "Outro", nullptr, 0};
const ParamDef kParams[] = {{"x", Kind::Record, "Pessoa2"}};
const OperationDef kOps[] = {{"Op", kParams, std::size(kParams)}};
const InterfaceDef kInterface = {"ISobreTipos", kNsRpc, "utf-8", "", Style::RpcEncoded, kOps, std::size(kOps)};

struct Broken {
    const char* what;
    std::vector<const RecordDef*> records;
    const char* mustSay;
    bool loopItem = false;
    bool clash = false;
};

// A unit whose registration leaves a field of an unregistered type.
UnitCounter brokenUnit;
void RegisterBroken() { Types().Register(kDangling); }
void InitializeBroken() { brokenUnit.Initialize(RegisterBroken); }

QStringList warnings;
void KeepWarning(QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; }

}  // namespace

TEST(RegistryProblems, ARegistryWithProblemsRefusesToServeAndSaysWhich)
{
    const Broken cases[] = {
        {"a field of an unregistered type", {&kDangling}, "ComFalta.vizinho refers to Inexistente"},
        {"two types deriving from each other", {&kLoopA, &kLoopB}, "derives from itself"},
        {"the same, with an item name to place", {&kLoopA, &kLoopB}, "derives from itself", true},
        {"a type deriving from a loop", {&kOnTheLoop, &kLoopA, &kLoopB}, "SobreLaço derives from itself", true},
        {"a type deriving from itself", {&kSelf}, "Próprio derives from itself"},
        {"a name registered twice", {&kDangling}, "registered again", false, true},
    };
    for (const Broken& c : cases) {
        TypeRegistry types;
        RegisterTypes(types);
        for (const RecordDef* d : c.records) types.Register(*d);
        if (c.loopItem) types.RegisterItemName(kLoopItem);
        if (c.clash) types.Register(kEnumAsRecord);
        types.Freeze();  // returns: no walk up a chain goes round for ever
        EXPECT_TRUE(types.Refused()) << c.what;
        EXPECT_TRUE(types.Refusal().contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << types.Refusal().toStdString();
        // no lookup hands out a type, and each says why
        for (const auto& lookup : std::vector<std::function<void()>>{
                 [&] { types.Record("Pessoa2"); }, [&] { types.Find(kNsA, "Pessoa"); }, [&] { types.Enum("Situacao"); },
                 [&] { types.Array("ArrayOfstring"); }, [&] { types.Types(); }}) {
            const QString error = ErrorOf(lookup);
            EXPECT_TRUE(error.contains("não podem ser usados")) << c.what << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << error.toStdString();
        }
        // the interfaces standing on those types refuse as well
        InterfaceRegistry interfaces;
        interfaces.Register(kInterface);
        interfaces.Freeze(types);
        EXPECT_TRUE(interfaces.Refused()) << c.what;
        EXPECT_TRUE(ErrorOf([&] { interfaces.Find("ISobreTipos"); }).contains("não podem ser usadas")) << c.what;
        EXPECT_TRUE(ErrorOf([&] { interfaces.Interfaces(); }).contains("não podem ser usadas")) << c.what;
    }
}

// Problems found after freezing, and arrays whose items are arrays (which
// nothing reads or writes): each refuses service as any other problem does.
TEST(RegistryProblems, LateRegistrationsAndArraysOfArraysRefuse)
{
    static const ArrayDef arrayOfArrays = {"ArrayOfArrayOfstring", kNsArrays, "ArrayOfArrayOfstring", Kind::Array, "ArrayOfstring"};
    static const RecordDef late = {"Tardio", kNsA, "Tardio", nullptr, 0};
    static const ItemNameDef lateItem = {"Pessoa2", "Dependentes", "Dependente"};
    static const OperationDef ops[] = {{"Op"}};
    static const InterfaceDef lateInterface = {"ITardia", kNsRpc, "utf-8", "", Style::RpcEncoded, ops, 1};
    const struct {
        const char* what;
        std::function<void(TypeRegistry&)> beforeFreeze, afterFreeze;
        const char* mustSay;
    } cases[] = {
        {"an array of arrays", [](TypeRegistry& t) { t.Register(arrayOfArrays); }, nullptr, "ArrayOfArrayOfstring is an array of arrays"},
        {"a type registered after freezing", nullptr, [](TypeRegistry& t) { t.Register(late); }, "type Tardio registered after the registry was frozen"},
        {"an item name registered after freezing", nullptr, [](TypeRegistry& t) { t.RegisterItemName(lateItem); },
         "item name of Pessoa2.Dependentes registered after the registry was frozen"},
    };
    for (const auto& c : cases) {
        TypeRegistry types;
        RegisterTypes(types);
        if (c.beforeFreeze) c.beforeFreeze(types);
        types.Freeze();
        if (c.afterFreeze) c.afterFreeze(types);
        EXPECT_TRUE(types.Refused()) << c.what;
        const QString error = ErrorOf([&] { types.Record("Pessoa2"); });
        EXPECT_TRUE(error.contains("não podem ser usados")) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << error.toStdString();
    }
    Registries r;
    r.interfaces.Register(lateInterface);
    EXPECT_TRUE(r.interfaces.Refused());
    const QString error = ErrorOf([&] { r.interfaces.Find("ICadastro"); });
    EXPECT_TRUE(error.contains("interface ITardia registered after the registry was frozen")) << error.toStdString();
    EXPECT_FALSE(r.types.Refused());
}

TEST(RegistryProblems, ASoundRegistryServes)
{
    Registries r;
    EXPECT_FALSE(r.types.Refused());
    EXPECT_TRUE(r.types.Refusal().isEmpty());
    EXPECT_FALSE(r.interfaces.Refused());
    EXPECT_NE(r.types.Record("PessoaFisica2"), nullptr);
    EXPECT_TRUE(r.Record("PessoaFisica2").DerivesFrom(r.Record("Pessoa2")));
    EXPECT_NE(r.interfaces.Find("ICadastro"), nullptr);
}

TEST(RegistryProblems, AnInterfaceProblemRefusesTheInterfacesOnly)
{
    static const ParamDef dangling[] = {{"x", Kind::Record, "Ausente"}};
    static const OperationDef ops[] = {{"Op", dangling, 1}};
    static const InterfaceDef broken = {"IQuebrada", kNsRpc, "utf-8", "", Style::RpcEncoded, ops, 1};
    Registries r;
    InterfaceRegistry interfaces;
    interfaces.Register(broken);
    interfaces.Freeze(r.types);
    EXPECT_TRUE(interfaces.Refused());
    const QString error = ErrorOf([&] { interfaces.Find("IQuebrada"); });
    EXPECT_TRUE(error.contains("IQuebrada.Op refers to Ausente")) << error.toStdString();
    EXPECT_FALSE(r.types.Refused());
}

TEST(RegistryProblems, TheModuleLoadRefusesABrokenRegistryAndSaysWhy)
{
    const Unit units[] = {{"Quebrada", InitializeBroken, nullptr}};
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    LoadUnits(units);  // never throws while the library loads
    qInstallMessageHandler(previous);
    EXPECT_TRUE(Types().Refused());
    EXPECT_TRUE(Interfaces().Refused());
    EXPECT_TRUE(warnings.join('\n').contains("ComFalta.vizinho refers to Inexistente")) << warnings.join('\n').toStdString();
    EXPECT_TRUE(ErrorOf([] { Types().Record("ComFalta"); }).contains("Inexistente"));
    EXPECT_TRUE(ErrorOf([] { Interfaces().Find("IVRTCep"); }).contains("não podem ser usadas"));
}
