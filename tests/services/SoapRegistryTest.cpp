// Type and interface registries: lookups by name and by namespace and XML
// name, conflicts recorded instead of thrown, references resolved at freeze,
// once-only unit initialization.
#include "SoapErrors.h"
#include "SoapTestTypes.h"
#include "SoapUnits.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

TEST(TypeRegistry, NamespaceAndXmlNameResolveToTheFirstRegisteredType)
{
    Registries r;
    EXPECT_TRUE(r.types.Problems().isEmpty()) << r.types.Problems().join('\n').toStdString();
    const struct { const char* ns; const char* xml; const char* expected; } cases[] = {
        {kNsA, "Pessoa", "Pessoa2"},  // never the element contract "Pessoa" registered later
        {kNsB, "Pessoa", "Pessoa3"},  // same XML name, other namespace, other type
        {kNsB, "PessoaFisica", "PessoaFisica2"},
        {kNsA, "Situacao", "Situacao"},
        {kNsArrays, "ArrayOfstring", "ArrayOfstring"},
        {kNsB, "Situacao", nullptr},
        {kNsA, "pessoa", nullptr},  // names are case-sensitive
    };
    for (const auto& c : cases) {
        const TypeInfo* t = r.types.Find(QString::fromLatin1(c.ns), QString::fromLatin1(c.xml));
        if (!c.expected) {
            EXPECT_EQ(t, nullptr) << c.ns << " " << c.xml;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.ns << " " << c.xml;
        EXPECT_EQ(t->name, QString::fromLatin1(c.expected));
    }
    // the element contract is found by its own name and adds nothing to its contract
    const RecordType* element = r.types.Record("Pessoa");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->base, &r.Record("Pessoa2"));
    EXPECT_EQ(element->fields.size(), r.Record("Pessoa2").fields.size());
}

TEST(TypeRegistry, DerivedTypeHasTheBaseFieldsFirstEachInItsOwnNamespace)
{
    Registries r;
    const RecordType& pf = r.Record("PessoaFisica2");
    ASSERT_EQ(pf.fields.size(), 13u);
    EXPECT_EQ(pf.fields.front().name, "Ativo");
    EXPECT_EQ(pf.fields.front().ns, kNsA);
    EXPECT_EQ(pf.fields.back().name, "CPF");
    EXPECT_EQ(pf.fields.back().ns, kNsB);
    EXPECT_EQ(pf.fields.back().index, 12);
    EXPECT_TRUE(pf.DerivesFrom(r.Record("Pessoa2")));
    EXPECT_FALSE(r.Record("Pessoa2").DerivesFrom(pf));
    // an unqualified field has no namespace
    EXPECT_EQ(r.Record("Reserva2").Field(u"semPrefixo")->ns, "");
}

TEST(TypeRegistry, ItemNamesComeFromTheFieldRegistrationOrTheArray)
{
    Registries r;
    const RecordType& p = r.Record("Pessoa2");
    EXPECT_EQ(p.Field(u"Telefones")->itemName, "Telefone");  // registered for the field
    EXPECT_EQ(p.Field(u"Dependentes")->itemName, "Pessoa");  // the array's own
    // the registration holds in the derived contracts too
    EXPECT_EQ(r.Record("PessoaFisica2").Field(u"Telefones")->itemName, "Telefone");
    EXPECT_EQ(r.Record("Reserva2").Field(u"Etiquetas")->itemName, "string");
    EXPECT_EQ(r.types.ItemNameCount(), 1);
}

TEST(TypeRegistry, SameDefinitionAgainIsNoOpAndAnotherIsAConflict)
{
    static const FieldDef one[] = {{"A", Kind::String, Optional}};
    static const FieldDef other[] = {{"A", Kind::Int, Optional}};
    static const RecordDef first = {"T", kNsA, "T", one, 1};
    static const RecordDef copy = {"T", kNsA, "T", one, 1};  // another table, same content
    static const RecordDef clash = {"T", kNsA, "T", other, 1};
    static const EnumDef enumClash = {"T", kNsA, "T", nullptr, 0};
    static const ItemNameDef item1 = {"T", "A", "x"}, item2 = {"T", "A", "y"};
    TypeRegistry types;
    types.Register(first);
    types.Register(first);
    types.Register(copy);
    EXPECT_TRUE(types.Problems().isEmpty());
    EXPECT_EQ(types.EntryCount(), 1);
    types.Register(clash);
    types.Register(enumClash);
    types.RegisterItemName(item1);
    types.RegisterItemName(item1);
    types.RegisterItemName(item2);
    EXPECT_EQ(types.Problems().size(), 3);
    EXPECT_EQ(types.EntryCount(), 1);  // the first definition stays
    types.Freeze();
    // the item name names no array field; a registry with problems serves nothing
    EXPECT_EQ(types.Problems().size(), 4);
    EXPECT_THROW(types.Record("T"), SoapError);
    // after freezing, registering is recorded, never thrown
    types.Register(copy);
    EXPECT_EQ(types.Problems().size(), 5);
}

TEST(TypeRegistry, FreezeReportsEveryDanglingReference)
{
    static const FieldDef fields[] = {
        {"Falta", Kind::Record, Optional, "Inexistente"},
        {"Enum", Kind::Enum, Optional, "Pessoa2"},  // a record named where an enumeration is due
        {"Lista", Kind::Array, Optional, "ArrayOfNada"},
    };
    static const RecordDef record = {"Pessoa2", kNsA, "Pessoa", fields, 3, "Base"};
    static const RecordDef loop1 = {"L1", kNsA, "L1", nullptr, 0, "L2"};
    static const RecordDef loop2 = {"L2", kNsA, "L2", nullptr, 0, "L1"};
    static const ArrayDef array = {"ArrayOfX", kNsA, "ArrayOfX", Kind::Record, "X"};
    TypeRegistry types;
    types.Register(record);
    types.Register(loop1);
    types.Register(loop2);
    types.Register(array);
    types.Freeze();
    const QString all = types.Problems().join('\n');
    for (const char* name : {"Base", "Inexistente", "Pessoa2.Enum", "ArrayOfNada", "derives from itself", "ArrayOfX"})
        EXPECT_TRUE(all.contains(QLatin1String(name))) << name << "\n" << all.toStdString();
}

TEST(InterfaceRegistry, BindingOperationsAndParametersResolve)
{
    Registries r;
    EXPECT_TRUE(r.interfaces.Problems().isEmpty()) << r.interfaces.Problems().join('\n').toStdString();
    const Interface* itf = r.interfaces.Find("ICadastro");
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    ASSERT_EQ(itf->operations.size(), 4u);
    const Operation& gravar = itf->operations.at(0);
    EXPECT_EQ(gravar.name, "Gravar");
    ASSERT_EQ(gravar.params.size(), 3u);
    EXPECT_EQ(gravar.params[0].type, &r.Record("Pessoa2"));
    EXPECT_FALSE(gravar.params[1].registered);
    EXPECT_EQ(gravar.params[2].itemName, "string");
    EXPECT_EQ(gravar.result.wireName, "GravarResult");
    EXPECT_EQ(itf->SoapAction(gravar), "http://example.test/service/ICadastro/Gravar");

    const Interface* rpc = r.interfaces.Find("IConsulta");
    ASSERT_NE(rpc, nullptr);
    EXPECT_EQ(rpc->style, Style::RpcEncoded);
    EXPECT_EQ(rpc->SoapAction(*rpc->Find(u"Limpar")), "urn:Consulta#Limpar");
    EXPECT_EQ(rpc->Find(u"Limpar")->result.kind, Kind::None);
    EXPECT_EQ(rpc->headers.at(0).type, &r.Record("Login"));
    EXPECT_EQ(rpc->Find(u"Nada"), nullptr);
}

TEST(InterfaceRegistry, ConflictsAndDanglingTypesAreRecorded)
{
    static const ParamDef params[] = {{"x", Kind::Record, "Ausente"}};
    static const OperationDef ops[] = {{"Op", params, 1}};
    static const InterfaceDef a = {"I", "urn:i", "utf-8", nullptr, Style::RpcEncoded, ops, 1};
    static const InterfaceDef b = {"I", "urn:other"};
    TypeRegistry types;
    types.Freeze();
    InterfaceRegistry interfaces;
    interfaces.Register(a);
    interfaces.Register(a);
    EXPECT_TRUE(interfaces.Problems().isEmpty());
    interfaces.Register(b);
    interfaces.Freeze(types);
    ASSERT_EQ(interfaces.Problems().size(), 2);
    EXPECT_TRUE(interfaces.Problems().at(1).contains("Ausente"));
    EXPECT_TRUE(interfaces.Refused());
    EXPECT_THROW(interfaces.Find("I"), SoapError);
}

namespace {
int registrations = 0;
void CountRegistration() { ++registrations; }
void FailingRegistration() { throw std::runtime_error("x"); }
}  // namespace

TEST(UnitCounter, OnlyTheFirstInitializationRegisters)
{
    registrations = 0;
    UnitCounter unit;
    unit.Initialize(CountRegistration);
    unit.Initialize(CountRegistration);
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(unit.Value(), -2);
    // the finalization unregisters nothing; an initialization after it does not register again
    unit.Finalize();
    unit.Initialize(CountRegistration);
    EXPECT_EQ(registrations, 1);
    unit.Finalize();
    unit.Finalize();
    EXPECT_EQ(unit.Value(), 0);
    UnitCounter failing;
    EXPECT_NO_THROW(failing.Initialize(FailingRegistration));
    EXPECT_TRUE(RegistrationProblems().join(' ').contains("failed"));
}
