// Records and arrays: zero values, specified flags, lexical forms, single ownership.
#include "SoapCodec.h"
#include "SoapTestTypes.h"
#include "SoapValues.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

TEST(Record, NewRecordHoldsZeroValuesAndNoFlags)
{
    Registries r;
    Record p(r.Record("Pessoa2"));
    for (const FieldInfo& f : p.Type().fields) EXPECT_FALSE(p.IsSpecified(f)) << f.name.toStdString();
    EXPECT_EQ(p.String(u"Nome"), "");
    EXPECT_EQ(p.Int(u"Idade"), 0);
    EXPECT_FALSE(p.Bool(u"Ativo"));
    EXPECT_EQ(p.Enum(u"Situacao"), (EnumValue{0, "Aberta"}));
    EXPECT_EQ(p.RecordAt(u"Responsavel"), nullptr);
    EXPECT_EQ(p.ArrayAt(u"Telefones"), nullptr);
    EXPECT_EQ(p.DecimalText(u"Saldo"), "");
    // reading changed nothing
    for (const FieldInfo& f : p.Type().fields) EXPECT_FALSE(p.IsSpecified(f));
}

TEST(Record, AssigningAnyValueMarksTheFieldSpecified)
{
    Registries r;
    Record p(r.Record("Pessoa2"));
    p.SetInt(u"Idade", 0);
    p.SetBool(u"Ativo", false);
    p.SetString(u"Nome", "");
    p.SetEnum(u"Situacao", "Aberta");
    p.SetRecord(u"Responsavel", nullptr);
    for (const char* name : {"Idade", "Ativo", "Nome", "Situacao", "Responsavel"})
        EXPECT_TRUE(p.IsSpecified(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(p.IsSpecified(u"Saldo"));
    // assigning twice keeps the flag and the last value
    p.SetInt(u"Idade", 41);
    p.SetInt(u"Idade", 42);
    EXPECT_TRUE(p.IsSpecified(u"Idade"));
    EXPECT_EQ(p.Int(u"Idade"), 42);
}

TEST(Record, WrongKindsAndUnknownMembersAreRefused)
{
    Registries r;
    Record p(r.Record("Pessoa2"));
    EXPECT_THROW(p.SetString(u"Idade", "1"), SoapError);
    EXPECT_THROW(p.SetEnum(u"Situacao", "Desconhecida"), SoapError);  // closed enumeration
    EXPECT_THROW(p.SetRecord(u"Responsavel", Record::Create(r.Record("Pessoa3"))), SoapError);  // other namespace
    EXPECT_THROW(p.SetArray(u"Telefones", Array::Create(r.Array("ArrayOfPessoa"))), SoapError);
    EXPECT_THROW(p.Set(u"NaoExiste", Value(QString())), std::invalid_argument);
    EXPECT_FALSE(p.IsSpecified(u"Idade"));
    EXPECT_FALSE(p.IsSpecified(u"Situacao"));
    // an open enumeration keeps a name it does not list
    p.SetEnum(u"Conta", "Salário");
    EXPECT_EQ(p.Enum(u"Conta"), (EnumValue{-1, "Salário"}));
    p.SetEnum(u"Conta", "Corrente");
    EXPECT_EQ(p.Enum(u"Conta"), (EnumValue{1, "Corrente"}));
    // a derived record fits a field of its base
    EXPECT_NO_THROW(p.SetRecord(u"Responsavel", Record::Create(r.Record("PessoaFisica2"))));
}

TEST(Decimal, KeepsTheValidatedLexicalForm)
{
    const struct { const char* text; bool valid; } cases[] = {
        {"0", true}, {"-12.50", true}, {"+.5", true}, {"1234567890123456789012345.000000001", true}, {"7.", true},
        {"", false}, {"1,5", false}, {"1e3", false}, {"NaN", false}, {" 1", false}, {"--1", false}, {".", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
        if (c.valid) EXPECT_EQ(Decimal::Parse(QString::fromLatin1(c.text)).ToString(), c.text);
        else EXPECT_THROW(Decimal::Parse(QString::fromLatin1(c.text)), SoapError) << c.text;
    }
}

TEST(DateTime, KeepsTheValidatedLexicalFormWithoutShift)
{
    const struct { const char* text; bool valid; } cases[] = {
        {"2024-02-29T23:59:59", true}, {"2024-01-31T10:00:00-03:00", true}, {"2024-01-31T10:00:00.125Z", true},
        {"2023-02-29T00:00:00", false}, {"2024-13-01T00:00:00", false}, {"2024-01-01T24:00:01", false},
        {"2024-01-01", false}, {"2024-01-01T10:00:00+15:00", false}, {"01/01/2024 10:00", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
    const QDateTime local(QDate(2024, 3, 5), QTime(8, 30, 0), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_EQ(DateTime::From(local).ToString(), "2024-03-05T08:30:00-03:00");
    const QDateTime utc(QDate(2024, 3, 5), QTime(8, 30, 0, 250), Qt::UTC);
    EXPECT_EQ(DateTime::From(utc).ToString(), "2024-03-05T08:30:00.250Z");
}

TEST(Ownership, AValueBelongsToOneRecordAtATime)
{
    Registries r;
    Record a(r.Record("Pessoa2"));
    Record b(r.Record("Pessoa2"));
    a.SetRecord(u"Responsavel", Record::Create(r.Record("Pessoa2")));
    Record* child = a.RecordAt(u"Responsavel");
    // taking it back hands it over; it can then go to another record
    std::unique_ptr<Record> taken = a.TakeRecord(u"Responsavel");
    EXPECT_EQ(taken.get(), child);
    EXPECT_TRUE(a.IsSpecified(u"Responsavel"));
    EXPECT_EQ(a.RecordAt(u"Responsavel"), nullptr);
    b.SetRecord(u"Responsavel", std::move(taken));
    EXPECT_EQ(b.RecordAt(u"Responsavel"), child);
    EXPECT_EQ(child->Owner(), &b);
    // a record owned elsewhere, wrapped again by mistake, is refused and left where it is
    std::unique_ptr<Record> stolen(child);
    EXPECT_THROW(a.SetRecord(u"Responsavel", std::move(stolen)), SoapError);
    (void)stolen.release();  // still b's
    EXPECT_EQ(b.RecordAt(u"Responsavel"), child);
    // assigning over a slot frees what it held (AddressSanitizer reports a leak otherwise)
    b.SetRecord(u"Responsavel", Record::Create(r.Record("Pessoa2")));
    b.SetArray(u"Dependentes", Array::Create(r.Array("ArrayOfPessoa")));
    b.SetArray(u"Dependentes", Array::Create(r.Array("ArrayOfPessoa")));
}

TEST(Ownership, ARecordCannotBePlacedInsideItself)
{
    Registries r;
    auto root = Record::Create(r.Record("Pessoa2"));
    root->SetRecord(u"Responsavel", Record::Create(r.Record("Pessoa2")));
    Record* child = root->RecordAt(u"Responsavel");
    child->SetArray(u"Dependentes", Array::Create(r.Array("ArrayOfPessoa")));
    Array* dependentes = child->ArrayAt(u"Dependentes");
    Record* rootRaw = root.get();
    EXPECT_THROW(dependentes->Append(std::move(root)), SoapError);
    ASSERT_NE(root, nullptr);  // not taken
    EXPECT_EQ(root.get(), rootRaw);
    EXPECT_EQ(dependentes->Count(), 0);
    std::unique_ptr<Record> self(child);
    EXPECT_THROW(child->SetRecord(u"Responsavel", std::move(self)), SoapError);
    (void)self.release();
    EXPECT_EQ(root->RecordAt(u"Responsavel"), child);
}

TEST(Ownership, ArraysHoldTheirItemsAndNilItems)
{
    Registries r;
    auto list = Array::Create(r.Array("ArrayOfPessoa"));
    list->Append(Record::Create(r.Record("Pessoa2")));
    list->Append(std::unique_ptr<Record>());
    list->Append(Record::Create(r.Record("PessoaFisica2")));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->RecordAt(1), nullptr);
    EXPECT_EQ(list->RecordAt(2)->Type().name, "PessoaFisica2");
    EXPECT_THROW(list->Append(QString("x")), SoapError);
    auto situacoes = Array::Create(r.Array("ArrayOfSituacao"));
    situacoes->AppendEnum("Cancelada");
    EXPECT_EQ(std::get<EnumValue>(situacoes->At(0)).ordinal, 2);
    EXPECT_THROW(situacoes->AppendEnum("Outra"), SoapError);
}

TEST(SmallIntegers, ShortAndUnsignedByteKeepToTheirRangeBothWays)
{
    Registries r;
    Record p(r.Record("Pessoa3"));
    struct Case {
        const char* field;
        qint32 value;
        bool accepted;
    };
    const Case cases[] = {
        {"Sequencia", -32768, true}, {"Sequencia", 32767, true}, {"Sequencia", 32768, false}, {"Sequencia", -32769, false},
        {"Tipo", 0, true},           {"Tipo", 255, true},        {"Tipo", 256, false},        {"Tipo", -1, false},
    };
    for (const Case& c : cases) {
        Record fresh(r.Record("Pessoa3"));
        if (c.accepted) {
            fresh.SetInt(QString::fromLatin1(c.field), c.value);
            EXPECT_EQ(fresh.Int(QString::fromLatin1(c.field)), c.value);
        } else {
            EXPECT_THROW(fresh.SetInt(QString::fromLatin1(c.field), c.value), SoapError) << c.field << ' ' << c.value;
            EXPECT_FALSE(fresh.IsSpecified(QString::fromLatin1(c.field)));
        }
    }
    // written in their lexical form, read back the same, and refused out of range
    p.SetInt(u"Sequencia", -7);
    p.SetInt(u"Tipo", 200);
    const QByteArray xml = WriteLiteralElement(p, kNsB, "Pessoa");
    EXPECT_TRUE(xml.contains(">-7<") && xml.contains(">200<")) << xml.toStdString();
    const auto back = ReadLiteralElement(r.types, r.Record("Pessoa3"), xml);
    EXPECT_EQ(back->Int(u"Sequencia"), -7);
    EXPECT_EQ(back->Int(u"Tipo"), 200);
    for (const char* bad : {R"(<Pessoa xmlns="http://example.test/b"><Tipo>256</Tipo></Pessoa>)",
                            R"(<Pessoa xmlns="http://example.test/b"><Tipo>-1</Tipo></Pessoa>)",
                            R"(<Pessoa xmlns="http://example.test/b"><Sequencia>40000</Sequencia></Pessoa>)"})
        EXPECT_THROW(ReadLiteralElement(r.types, r.Record("Pessoa3"), bad), SoapError) << bad;
}
