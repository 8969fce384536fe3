#pragma once
// An independent reader of EFD-Contribuições files: it knows the published
// layouts' field counts and hierarchy on its own and checks a file's bytes
// (CR LF, Windows-1252), every line's field count, the register order and
// nesting, the block closers, the 9900 counts, 9990 and 9999.
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

struct EfdArquivoLido {
    QStringList erros;            // empty when the file is sound
    QStringList linhas;           // decoded from Windows-1252, without line ends
    QMap<QString, int> contagem;  // lines per register
    bool Ok() const { return erros.isEmpty(); }
};

// What the checker holds a file to beyond its structure.
struct EfdRegras {
    // The field rules of the Guia Prático (required fields, type, size,
    // decimal places, value lists, each from the period it applies).
    bool campos = false;
    // The Guia's rules between registers: block M's totals by contribution
    // code, 0111 under the regime of 0110, cancelled documents bare.
    bool cruzamentos = false;
};

// The rules every file the tests write is held to, switched in this one
// place: the structure, the Guia's field rules and its cross-register rules.
inline constexpr EfdRegras kRegrasDosArquivosEscritos{true, true};

// layout: 2 to 6.
EfdArquivoLido VerificaArquivoEfd(const QByteArray& bytes, int layout, const EfdRegras& regras = kRegrasDosArquivosEscritos);
EfdArquivoLido VerificaArquivoEfd(const QString& caminho, int layout, const EfdRegras& regras = kRegrasDosArquivosEscritos);

// Fields of a register (REG included) in a layout and a period starting on
// inicio; -1 for a register the checker does not know there.
int EfdCamposDoRegistro(const QString& reg, int layout, const QDate& inicio);
