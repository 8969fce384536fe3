/*
 * Gives each test its own type and interface registry instead of the shared ones, filled from the
 * definitions and the registration function a derived fixture passes in. Both are frozen in the
 * constructor, before a test body runs. The lookups and factories then work on those registries
 * and turn an unknown name into a std::logic_error carrying that name, so a misspelt name fails at
 * the lookup and not through a null pointer.
 */
#pragma once
// One unit of the other web services with only what it registers: its
// interfaces and its types, frozen, and the lookups its tests share.
#include "InterfaceRegistry.h"
#include "SoapCodec.h"
#include "TypeRegistry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <initializer_list>
#include <stdexcept>

namespace testsoap {

struct OtherServiceFixture : ::testing::Test {
    soap::TypeRegistry types;
    soap::InterfaceRegistry interfaces;

    OtherServiceFixture(std::initializer_list<const soap::InterfaceDef*> defs, void (*registerTypes)(soap::TypeRegistry&) noexcept)
    {
        for (const soap::InterfaceDef* d : defs) interfaces.Register(*d);
        registerTypes(types);
        // Types are frozen first because the interfaces are frozen against them; both
        // registrations have to be finished by then.
        types.Freeze();
        interfaces.Freeze(types);
    }
    const soap::Interface& Itf(const char* name) const
    {
        const soap::Interface* itf = interfaces.Find(QString::fromLatin1(name));
        if (!itf) throw std::logic_error(name);
        return *itf;
    }
    static const soap::Operation& Op(const soap::Interface& itf, const char* name)
    {
        const soap::Operation* op = itf.Find(QString::fromLatin1(name));
        if (!op) throw std::logic_error(name);
        return *op;
    }
    std::unique_ptr<soap::Record> New(const char* registeredName) const
    {
        const soap::RecordType* t = types.Record(QString::fromLatin1(registeredName));
        if (!t) throw std::logic_error(registeredName);
        return soap::Record::Create(*t);
    }
    std::unique_ptr<soap::Array> NewArray(const char* registeredName) const
    {
        const soap::ArrayType* t = types.Array(QString::fromLatin1(registeredName));
        if (!t) throw std::logic_error(registeredName);
        return soap::Array::Create(*t);
    }
};

// The message of the SoapError a call throws, or "(no error)".
inline QString ErrorText(const std::function<void()>& f)
{
    // Only SoapError is turned into text; another exception type passes through and fails the
    // test.
    try {
        f();
    } catch (const soap::SoapError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

inline const QByteArray kSoapStart =
    R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)";
inline const QByteArray kSoapEnd = "</s:Body></s:Envelope>";

}  // namespace testsoap
