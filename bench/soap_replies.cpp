// Hostile SOAP replies: how long the reader takes to answer each one and the
// peak memory it needs. Each case runs in a child process of its own, so that
// its peak is its own; the reply is built in the child before the clock starts
// and the peak is reset after it.
//   soap_replies [CASE...]   (refs, chain, attributes, namespaces, spread, budget,
//                             flood, empty, valid; all by default)
#include "SoapCodec.h"
#include "TypeRegistry.h"
#include "WS_CEP.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using namespace soap;

// A record that holds another of its kind: what a chain of references needs.
const FieldDef kNo[] = {{"valor", Kind::String}, {"proximo", Kind::Record, 0, "No"}};
const RecordDef kNoDef = {"No", "urn:Bench", "No", kNo, std::size(kNo)};
const OperationDef kSeguirOps[] = {{"Seguir", nullptr, 0, {"return", Kind::Record, "No"}}};
const InterfaceDef kSeguir = {"ISeguir", "urn:Bench", "utf-8", "", Style::RpcEncoded, kSeguirOps, std::size(kSeguirOps)};

QByteArray Rpc(const char* operation, const QByteArray& response, const QByteArray& after = {})
{
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:ns="urn:ActionWebService"><SOAP-ENV:Body><n:)") +
           operation + R"(Response xmlns:n="urn:U_VRT-IVRTCep">)" + response + "</n:" + operation + "Response>" + after +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray Repeat(const char* piece, qsizetype times)
{
    QByteArray out;
    out.reserve(qsizetype(std::strlen(piece)) * times);
    for (qsizetype i = 0; i < times; ++i) out += piece;
    return out;
}

// 500,000 references to one address whose field holds 8 MB.
QByteArray References()
{
    const QByteArray big = "<cep>" + QByteArray(8 * 1000 * 1000, 'x') + "</cep>";
    return Rpc("ConsultaCep", "<return>" + Repeat(R"(<i href="#b"/>)", 500000) + "</return>",
               R"(<m id="b" xsi:type="ns:CepStruct">)" + big +
                   "<cod_munic>1</cod_munic><endereco/><uf/><nome_munic/><bairro/></m>");
}

// 20,000 values, each pointing at the next.
QByteArray Chain()
{
    QByteArray multiRefs;
    for (int i = 1; i <= 20000; ++i)
        multiRefs += QStringLiteral(R"(<m id="n%1"><valor>%1</valor><proximo href="#n%2"/></m>)").arg(i).arg(i + 1).toLatin1();
    multiRefs += R"(<m id="n20001"><valor>fim</valor><proximo xsi:nil="true"/></m>)";
    return QByteArray(R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body><n:SeguirResponse xmlns:n="urn:Bench"><return href="#n1"/></n:SeguirResponse>)") +
           multiRefs + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray Attributes()
{
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i) attributes += QStringLiteral(" a%1=\"\"").arg(i).toLatin1();
    return Rpc("ConsultaCep", "<return" + attributes + "/>");
}

// 60 levels each declaring 250 prefixes, then 990,000 elements of the outermost
// one: every prefix is looked up among all the declarations in scope.
QByteArray Namespaces()
{
    QByteArray declarations;
    for (int i = 0; i < 250; ++i) declarations += QStringLiteral(" xmlns:n%1=\"urn:n%1\"").arg(i).toLatin1();
    QByteArray open, close;
    for (int level = 0; level < 60; ++level) {
        open += "<e" + declarations + ">";
        close += "</e>";
    }
    return Rpc("ConsultaCep", open + Repeat("<n0:a/>", 990000) + close);
}

// Elements of 250 attributes each, as many as 16 MB hold.
QByteArray SpreadAttributes()
{
    QByteArray element = "<i";
    for (int i = 0; i < 250; ++i) element += QStringLiteral(" a%1=\"\"").arg(i).toLatin1();
    element += "/>";
    return Rpc("ConsultaCep", "<return>" + Repeat(element.constData(), 16 * 1000 * 1000 / element.size()) + "</return>");
}

// Empty elements just within the budget of elements and attributes, after an
// item the decoder refuses at once: what the tree costs.
QByteArray Budget() { return Rpc("ConsultaCep", "<return><i>x</i>" + Repeat("<i/>", 999979) + "</return>"); }

// The same empty elements without that item: each would become an address of
// six fields.
QByteArray Flood() { return Rpc("ConsultaCep", "<return>" + Repeat("<i/>", 999979) + "</return>"); }

// As many empty elements as 16 MB hold.
QByteArray EmptyElements() { return Rpc("ConsultaCep", "<return>" + Repeat("<i/>", 4150000) + "</return>"); }

// A plain reply of 20,000 addresses, for comparison.
QByteArray Valid()
{
    return Rpc("ConsultaCep", R"(<return SOAP-ENC:arrayType="ns:CepStruct[20000]">)" +
                                  Repeat(R"(<i xsi:type="ns:CepStruct"><cod_munic>3550308</cod_munic><cep>01001000</cep><endereco>Praca da Se</endereco><uf>SP</uf><nome_munic>Sao Paulo</nome_munic><bairro>Se</bairro></i>)", 20000) +
                                  "</return>");
}

long StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak from here on is the reader's: building the reply peaks higher than
// the reply's own size (its pieces are copied as they are joined).
void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1) std::printf("(the peak could not be reset)\n");
}

struct Case {
    const char* name;
    QByteArray (*build)();
    bool chain;
};

void Run(const Case& c)
{
    TypeRegistry types;
    WS_CEP::RegisterTypes(types);
    types.Register(kNoDef);
    types.Freeze();
    InterfaceRegistry interfaces;
    interfaces.Register(WS_CEP::kIVRTCep);
    interfaces.Register(kSeguir);
    interfaces.Freeze(types);
    const Interface& itf = *interfaces.Find(QLatin1String(c.chain ? "ISeguir" : "IVRTCep"));
    const Operation& op = *itf.Find(c.chain ? u"Seguir" : u"ConsultaCep");
    const QByteArray reply = c.build();
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    std::string outcome = "read";
    try {
        ReadReply(types, itf, op, reply);
    } catch (const SoapError& e) {
        outcome = e.what();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const long peak = StatusKb("VmHWM:");
    std::printf("%-10s %6.1f MB  %7.3f s  peak %7.1f MB (%.1f MB before reading)  %s\n", c.name, double(reply.size()) / 1e6,
                seconds, double(peak) / 1024, double(before) / 1024, outcome.c_str());
}
}  // namespace

int main(int argc, char** argv)
{
    const Case cases[] = {
        {"refs", References, false}, {"chain", Chain, true}, {"attributes", Attributes, false},
        {"namespaces", Namespaces, false}, {"spread", SpreadAttributes, false}, {"budget", Budget, false},
        {"flood", Flood, false}, {"empty", EmptyElements, false}, {"valid", Valid, false},
    };
    for (const Case& c : cases) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], c.name) == 0;
        if (!wanted) continue;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            Run(c);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("%-10s ended abnormally (status %d)\n", c.name, status);
    }
    return 0;
}
