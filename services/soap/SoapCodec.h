#pragma once
// SOAP 1.1 messages of a registered interface: the request envelope of an
// operation (document/literal wrapped or rpc/SOAP-encoded, as the interface
// is bound) and the reading of its reply. No transport: the caller sends the
// bytes with the SOAP action and hands the reply back.
#include "InterfaceRegistry.h"
#include "SoapValues.h"
#include "XmlTree.h"

#include <QUrl>

namespace soap {

class TypeRegistry;

struct Request {
    QByteArray body;  // in the interface's encoding
    QString soapAction;
    QString contentType;
};

// One value per parameter, in parameter order (an out-only parameter takes an
// empty value); header records of the interface's registered header classes.
using Arguments = std::vector<Value>;

// Throws SoapError when the message cannot be written, and for an operation
// registered only (its text says "registered only"). No error text holds the
// value of a credential (a parameter, element or header field named as one).
Request WriteRequest(const Interface& itf, const Operation& op, const Arguments& args,
                     const std::vector<const Record*>& headers = {});

struct Reply {
    Value result;
    std::vector<std::pair<QString, Value>> outs;  // in/out and out parameters, by declared name
    std::vector<std::unique_ptr<Record>> headers;  // registered response headers found
    const Value* Out(QStringView name) const;
};

// Throws SoapFault for a Fault, SoapError for anything else that is not a
// well-formed reply of the operation.
Reply ReadReply(const TypeRegistry& types, const Interface& itf, const Operation& op, const QByteArray& data,
                const ReadLimits& limits = {});

// One contract as a document/literal element and back (a whole document).
QByteArray WriteLiteralElement(const Record& record, const QString& ns, const QString& name);
std::unique_ptr<Record> ReadLiteralElement(const TypeRegistry& types, const RecordType& type, const QByteArray& data,
                                           const ReadLimits& limits = {});

// Whether a parameter or element name stands for a credential (senha,
// password, token, ...): its value never appears in an error text.
bool IsCredentialName(QStringView name);

// The address of a service as a transport must take it: an http or https URL
// with a host, carrying no user, password or credential query item (those
// travel in the messages). Throws SoapError, whose text never repeats the address.
QUrl ServiceEndpoint(const QString& address);

// The text in a character encoding; characters it cannot hold become
// character references. Throws SoapError for an unknown encoding.
QByteArray EncodeXml(const QString& xml, const QString& encoding);

}  // namespace soap
