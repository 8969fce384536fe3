// The transport-management service's shared data model, checked against the
// figures and the registration table of the service's documentation, and its
// edge cases on the wire.
#include "CargoNamespaces.h"
#include "CargoTypes.h"
#include "SoapCodec.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {
#include "CargoRegistrationTable.inc"

QString Ns(const QString& path)
{
    if (path == QLatin1String("*")) return QString::fromLatin1(cargas::kNsSerializationArrays);
    return QString::fromLatin1(cargas::kDataContractBase) + path;
}

struct CargoModel : ::testing::Test {
    TypeRegistry types;
    CargoModel()
    {
        cargas::RegisterDataModel(types);
        types.Freeze();
    }
    const RecordType& Record(const char* ns, const char* xml) const
    {
        const auto* t = dynamic_cast<const RecordType*>(types.Find(Ns(ns), xml));
        if (!t) throw std::logic_error(xml);
        return *t;
    }
};
}  // namespace

TEST_F(CargoModel, NothingDanglesOrClashes)
{
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    // a second registration adds nothing and clashes with nothing
    TypeRegistry twice;
    cargas::RegisterDataModel(twice);
    const int entries = twice.EntryCount();
    cargas::RegisterDataModel(twice);
    EXPECT_EQ(twice.EntryCount(), entries);
    EXPECT_TRUE(twice.Problems().isEmpty());
}

TEST_F(CargoModel, TotalsOfTheModel)
{
    int contracts = 0, elements = 0, arrays = 0, enums = 0, members = 0;
    QMap<std::uint8_t, int> flags;
    for (const auto& t : types.Types()) {
        if (auto* r = dynamic_cast<const RecordType*>(t.get())) {
            if (r->base) continue;  // an element contract adds nothing
            ++contracts;
            elements += int(r->fields.size());
            for (const FieldInfo& f : r->fields) ++flags[f.flags];
        } else if (auto* e = dynamic_cast<const EnumType*>(t.get())) {
            ++enums;
            members += e->declaredCount;
        } else if (t->kind == Kind::Array) {
            ++arrays;
        }
    }
    EXPECT_EQ(contracts, 234);
    EXPECT_EQ(elements, 2203);
    EXPECT_EQ(arrays, 89);
    EXPECT_EQ(enums, 91);
    EXPECT_EQ(members, 676);
    EXPECT_EQ(types.ItemNameCount(), 117);
    EXPECT_EQ(types.EntryCount(), 234 * 2 + 89 + 91);
    EXPECT_EQ(flags[Optional | Nillable], 1439);
    EXPECT_EQ(flags[Optional], 708);
    EXPECT_EQ(flags[Nillable], 31);
    EXPECT_EQ(flags[0], 25);
}

TEST_F(CargoModel, EveryRegisteredTypeByNamespaceWithItsElementsAndMembers)
{
    int checked = 0;
    for (const char* row : kRegisteredTypes) {
        const QStringList c = QString::fromUtf8(row).split('|');
        const TypeInfo* t = types.Find(Ns(c[1]), c[2]);
        ASSERT_NE(t, nullptr) << row;
        if (c[0] == "C") {
            auto* r = dynamic_cast<const RecordType*>(t);
            ASSERT_NE(r, nullptr) << row;
            EXPECT_EQ(r->base, nullptr) << row << ": resolved to the element contract";
            EXPECT_EQ(int(r->fields.size()), c[3].toInt()) << row;
        } else if (c[0] == "E") {
            auto* e = dynamic_cast<const EnumType*>(t);
            ASSERT_NE(e, nullptr) << row;
            EXPECT_EQ(e->declaredCount, c[3].toInt()) << row;
        } else {
            EXPECT_EQ(t->kind, Kind::Array) << row;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 234 + 89 + 91);
}

TEST_F(CargoModel, EveryArrayElementHasItsItemName)
{
    for (const char* row : kItemNames) {
        const QStringList c = QString::fromUtf8(row).split('|');
        const auto* r = dynamic_cast<const RecordType*>(types.Find(Ns(c[0]), c[1]));
        ASSERT_NE(r, nullptr) << row;
        const FieldInfo* f = r->Field(c[2]);
        ASSERT_NE(f, nullptr) << row;
        ASSERT_EQ(f->kind, Kind::Array) << row;
        EXPECT_EQ(f->type, types.Find(Ns(c[3]), c[4])) << row;
        EXPECT_EQ(f->itemName, c[5]) << row;
    }
    EXPECT_EQ(std::size(kItemNames), 117u);
}

TEST_F(CargoModel, NamesakesInTwoNamespacesAreDifferentTypes)
{
    const RecordType& carga = Record("Dominio.ObjetosDeValor.WebService.Carga", "Protocolos");
    const RecordType& docs = Record("Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos");
    EXPECT_EQ(carga.fields.size(), 6u);
    ASSERT_EQ(docs.fields.size(), 1u);
    EXPECT_EQ(docs.fields[0].name, "Protocolo");
    EXPECT_EQ(docs.fields[0].kind, Kind::Long);
    EXPECT_NE(&Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"), &Record("Dominio.ObjetosDeValor", "Empresa"));
    // one XML name, an enumeration in one namespace and a contract in another
    EXPECT_EQ(types.Find(Ns("Dominio.Enumeradores"), "UnidadeMedida")->kind, Kind::Enum);
    EXPECT_EQ(types.Find(Ns("Dominio.ObjetosDeValor.Embarcador.CTe"), "UnidadeMedida")->kind, Kind::Record);
    // three arrays named alike, each with its own item contract, all items named "Motorista"
    const struct { const char* ns; const char* item; } motoristas[] = {
        {"Dominio.ObjetosDeValor.WebService.Rest", "Motorista4"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista6"},
        {"Dominio.ObjetosDeValor", "Motorista5"},
    };
    for (const auto& m : motoristas) {
        const auto* a = dynamic_cast<const ArrayType*>(types.Find(Ns(m.ns), "ArrayOfMotorista"));
        ASSERT_NE(a, nullptr) << m.ns;
        EXPECT_EQ(a->itemType->name, m.item);
        EXPECT_EQ(a->itemName, "Motorista");
    }
    const FieldInfo* cidades = Record("Dominio.ObjetosDeValor", "Cliente").Field(u"Cidades");
    EXPECT_EQ(cidades->Array()->itemKind, Kind::AnyType);
    EXPECT_EQ(cidades->itemName, "anyType");
}

TEST_F(CargoModel, NestedPersonsWithBankDataAndAccentedMembers)
{
    auto pessoa = ::soap::Record::Create(Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"));
    pessoa->SetString(u"RazaoSocial", "Transportes Ltda");
    auto dados = ::soap::Record::Create(Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios"));
    dados->SetEnum(u"TipoContaBanco", QString::fromUtf8("Poupança"));
    auto banco = ::soap::Record::Create(Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco"));
    banco->SetString(u"CodigoBanco", "104");
    dados->SetRecord(u"Banco", std::move(banco));
    auto portador = ::soap::Record::Create(Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"));
    portador->SetString(u"CPFCNPJ", "12345678901");
    portador->SetEnum(u"TipoPessoa", "Fisica");
    dados->SetRecord(u"PortadorConta", std::move(portador));
    pessoa->SetRecord(u"DadosBancarios", std::move(dados));
    const QString ns = Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QByteArray xml = WriteLiteralElement(*pessoa, ns, "Pessoa");
    const QByteArray expected = QString::fromUtf8(R"(<p:Pessoa xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas">
  <p:DadosBancarios>
    <p:Banco><p:CodigoBanco>104</p:CodigoBanco></p:Banco>
    <p:PortadorConta><p:CPFCNPJ>12345678901</p:CPFCNPJ><p:TipoPessoa>Fisica</p:TipoPessoa></p:PortadorConta>
    <p:TipoContaBanco>Poupança</p:TipoContaBanco>
  </p:DadosBancarios>
  <p:RazaoSocial>Transportes Ltda</p:RazaoSocial>
</p:Pessoa>)").toUtf8();
    EXPECT_EQ(testsoap::Tree(xml).toStdString(), testsoap::Tree(expected).toStdString());
    // read back, the accented member keeps its letters and its place
    const auto back = ReadLiteralElement(types, pessoa->Type(), xml);
    EXPECT_EQ(back->RecordAt(u"DadosBancarios")->Enum(u"TipoContaBanco"), (EnumValue{2, QString::fromUtf8("Poupança")}));
    EXPECT_EQ(back->RecordAt(u"DadosBancarios")->RecordAt(u"PortadorConta")->String(u"CPFCNPJ"), "12345678901");
    const EnumType* embarcacao = types.Enum("TipoEmbarcacao");
    EXPECT_EQ(embarcacao->members.at(50), QString::fromUtf8("LançamentoDeLinhas"));
}

TEST_F(CargoModel, EmptyBookingWritesItsRequiredElementsInOrder)
{
    const char* carga = "Dominio.ObjetosDeValor.WebService.Carga";
    const ::soap::Record booking(Record(carga, "Booking"));
    const QString ns = Ns(carga);
    const QByteArray xml = WriteLiteralElement(booking, ns, "Booking");
    const QByteArray expected = R"(<c:Booking xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <c:ProtocolReferenceIntegration/>
  <c:ClientReference/>
  <c:Reference/>
  <c:ModeOfTransport>0</c:ModeOfTransport>
  <c:TypeOfTransport>0</c:TypeOfTransport>
  <c:Status i:nil="true"/>
  <c:Portage i:nil="true"/>
  <c:Container i:nil="true"/>
</c:Booking>)";
    EXPECT_EQ(testsoap::Tree(xml).toStdString(), testsoap::Tree(expected).toStdString());
    // a booking status whose required date-time was never given is refused, never sent with an invented date
    const struct { const char* type; const char* element; } cases[] = {
        {"BookingStatusMaritme", "StatusDateTime"},
        {"BookingStatusAir", "StatusDateTime"},
        {"BookingPortageFreight", "BookingDate"},
    };
    for (const auto& c : cases) {
        const ::soap::Record r(Record(carga, c.type));
        try {
            WriteLiteralElement(r, ns, c.type);
            ADD_FAILURE() << c.type;
        } catch (const SoapError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'%1'").arg(c.element))) << e.what();
        }
    }
}

TEST_F(CargoModel, PagedReplyWithTwoItems)
{
    const char* reply = R"(<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU xmlns="http://schemas.datacontract.org/2004/07/RUV.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <CodigoMensagem>0</CodigoMensagem>
  <DataRetorno>17/12/2026 10:00:00</DataRetorno>
  <Mensagem i:nil="true"/>
  <Objeto>
    <Itens xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga">
      <c:TipoOperacao><c:CodigoIntegracao>A1</c:CodigoIntegracao><c:Descricao>Venda</c:Descricao></c:TipoOperacao>
      <c:TipoOperacao><c:CodigoIntegracao>B2</c:CodigoIntegracao></c:TipoOperacao>
    </Itens>
    <NumeroTotalDeRegistro>2</NumeroTotalDeRegistro>
  </Objeto>
  <Status>true</Status>
</RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>)";
    const auto retorno = ReadLiteralElement(types, Record("RUV.WebService", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"), reply);
    EXPECT_TRUE(retorno->Bool(u"Status"));
    EXPECT_TRUE(retorno->IsSpecified(u"Mensagem"));
    EXPECT_EQ(retorno->String(u"DataRetorno"), "17/12/2026 10:00:00");
    const ::soap::Record* pagina = retorno->RecordAt(u"Objeto");
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->Int(u"NumeroTotalDeRegistro"), 2);
    const Array* itens = pagina->ArrayAt(u"Itens");
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->Count(), 2);
    EXPECT_EQ(itens->RecordAt(0)->String(u"Descricao"), "Venda");
    EXPECT_EQ(itens->RecordAt(1)->String(u"CodigoIntegracao"), "B2");
    EXPECT_FALSE(itens->RecordAt(1)->IsSpecified(u"Descricao"));
}
