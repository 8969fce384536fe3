#pragma once
// One fiscal interface of the transport-management service with only what its
// unit registers: the interface and its own types, frozen, plus the lookups
// its tests share.
#include "CargoNamespaces.h"
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <stdexcept>

namespace testsoap {

struct FiscalInterfaceFixture : ::testing::Test {
    soap::TypeRegistry types;
    soap::InterfaceRegistry interfaces;
    const soap::Interface* itf = nullptr;

    FiscalInterfaceFixture(const soap::InterfaceDef& def, void (*registerTypes)(soap::TypeRegistry&) noexcept, const char* name)
    {
        interfaces.Register(def);
        registerTypes(types);
        types.Freeze();
        interfaces.Freeze(types);
        itf = interfaces.Find(name);
    }
    const soap::Operation& Op(const char* name) const
    {
        const soap::Operation* op = itf->Find(QString::fromLatin1(name));
        if (!op) throw std::logic_error(name);
        return *op;
    }
    const soap::RecordType& Record(const char* ns, const char* xml) const
    {
        const auto* t = dynamic_cast<const soap::RecordType*>(types.Find(QString::fromLatin1(cargas::kDataContractBase) + ns, xml));
        if (!t) throw std::logic_error(xml);
        return *t;
    }
};

inline const QByteArray kEnvelopeStart = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)";
inline const QByteArray kEnvelopeEnd = "</s:Body></s:Envelope>";

}  // namespace testsoap
