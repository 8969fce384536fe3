#pragma once
// Fixed names of SOAP 1.1 and XML Schema, and the choices this layer makes
// where the registered interfaces leave the wire open.

namespace soap {

inline constexpr char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kSoapEncodingNs[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char kXsdNs[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char kXsiNs[] = "http://www.w3.org/2001/XMLSchema-instance";

// The SOAP version spoken: 1.1 (envelope namespace above, faults with
// faultcode/faultstring/faultactor/detail, SOAPAction beside the message).
inline constexpr char kSoapVersion[] = "1.1";

// Document/literal: a parameter's element (and the response wrapper and its
// result element) is qualified by the interface's namespace, as the wrapper
// is; the registered namespace of a parameter is the namespace of its content
// (the child elements of a contract, the items of an array).
inline constexpr bool kLiteralParameterInInterfaceNamespace = true;

// The wrapper of a response is the operation's wire name followed by this.
inline constexpr char kResponseSuffix[] = "Response";

// Rpc/encoded: the item element of an array that registers no item name.
inline constexpr char kEncodedItemName[] = "item";

}  // namespace soap
