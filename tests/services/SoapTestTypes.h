#pragma once
// Small synthetic contracts and interfaces for the SOAP layer's tests: two
// namespaces sharing an XML name, a derived type, a self-referencing type,
// array fields, a closed and an open enumeration, a document/literal and an
// rpc/encoded interface with a header.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

#include <functional>

namespace testsoap {

inline constexpr char kNsA[] = "http://example.test/a";
inline constexpr char kNsB[] = "http://example.test/b";
inline constexpr char kNsArrays[] = "http://example.test/arrays";
inline constexpr char kNsService[] = "http://example.test/service";
inline constexpr char kNsRpc[] = "urn:Consulta";
inline constexpr char kNsRpcTypes[] = "urn:Tipos";

// Registers every synthetic type and both interfaces.
void RegisterTypes(soap::TypeRegistry& types);
void RegisterInterfaces(soap::InterfaceRegistry& interfaces);

// The message of the SoapError a call throws, or "(no error)".
QString ErrorOf(const std::function<void()>& call);

// Fresh registries, registered and frozen.
struct Registries {
    soap::TypeRegistry types;
    soap::InterfaceRegistry interfaces;
    Registries();
    const soap::RecordType& Record(const char* name) const;
    const soap::ArrayType& Array(const char* name) const;
};

}  // namespace testsoap
