#pragma once
// Errors of the SOAP layer. Their texts name the interface, the operation, the
// element and the fault string only: never a message body, a header or a
// value (credentials travel as ordinary parameters and headers).
#include "core/Exception.h"

namespace soap {

// A message could not be written, or a reply could not be read.
class SoapError : public Exception {
public:
    using Exception::Exception;
};

// The peer answered with a SOAP Fault.
class SoapFault : public SoapError {
public:
    SoapFault(QString message, QString code, QString faultString, QString actor, QString detail)
        : SoapError(std::move(message)), code_(std::move(code)), string_(std::move(faultString)),
          actor_(std::move(actor)), detail_(std::move(detail)) {}
    const QString& Code() const { return code_; }
    const QString& FaultString() const { return string_; }
    const QString& Actor() const { return actor_; }
    // The content of the detail element as XML text.
    const QString& Detail() const { return detail_; }

private:
    QString code_, string_, actor_, detail_;
};

}  // namespace soap
