#include "Rotinas.h"

#include "core/Exception.h"
#include "core/TextFile.h"
#include "db/Query.h"

#include <cfenv>
#include <cmath>
#include <string>

namespace {
constexpr std::string_view kSentinel = "#FIM#";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Removes leading and trailing blanks and control characters from s[from..].
void TrimTail(std::string& s, size_t from)
{
    size_t end = s.size();
    while (end > from && IsBlankOrControl(s[end - 1])) --end;
    size_t begin = from;
    while (begin < end && IsBlankOrControl(s[begin])) ++begin;
    if (begin != from) s.erase(from, begin - from);
    s.resize(end - (begin - from));
}

// A value must not break the line apart: the separator and line breaks inside
// it become blanks, so every line keeps its field count.
void Sanitize(std::string& s, size_t from, const std::string& sep)
{
    const bool oneChar = sep.size() == 1 && sep[0] != ' ';
    const char sc = oneChar ? sep[0] : '\n';
    for (size_t i = from; i < s.size(); ++i) {
        char& c = s[i];
        if (c == '\r' || c == '\n' || c == sc) c = ' ';
    }
    if (sep.size() <= 1) return;
    for (size_t pos = s.find(sep, from); pos != std::string::npos; pos = s.find(sep, pos + 1)) {
        s[pos] = ' ';
        s.erase(pos + 1, sep.size() - 1);
    }
}
}

// Line styles (Tipo): 1 = separator first, fields trimmed, separator after each
// field; 9 = like 1 without the leading separator; 0 = no leading separator, no
// trimming, no trailing separator when Quantidade > 0; any other = no leading
// separator, no trimming, separator after each field. Quantidade > 0 writes that
// many leading columns; otherwise every column up to the one whose value is
// "#FIM#". Lines end in CR LF.
void GravaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, TextFile& Arquivo, int Tipo)
{
    static thread_local QString cachedSeparator;
    static thread_local std::string sep;
    static thread_local bool separatorBlank = true;
    if (Separador != cachedSeparator || sep.empty() != Separador.isEmpty()) {
        cachedSeparator = Separador;
        sep = Separador.toStdString();
        std::string t = sep;
        TrimTail(t, 0);
        separatorBlank = t.empty();
    }
    const bool trimming = !separatorBlank && (Tipo == 1 || Tipo == 9);

    static thread_local std::string line;
    line.clear();
    if (Tipo == 1) line += sep;
    const int count = Query.FieldCount();
    for (int i = 0; Quantidade <= 0 || i < Quantidade; ++i) {
        if (i >= count) {
            // what was written before the missing column stays in the file
            Arquivo.Write(line);
            Query.Fields(i);  // raises the field list's index error
        }
        const size_t start = line.size();
        Query.Fields(i).AppendText(line);
        if (Quantidade <= 0 && line.size() - start == kSentinel.size() &&
            line.compare(start, kSentinel.size(), kSentinel) == 0) {
            line.resize(start);
            break;
        }
        if (trimming) TrimTail(line, start);
        Sanitize(line, start, sep);
        if (!(Quantidade > 0 && Tipo == 0 && i == Quantidade - 1)) line += sep;
    }
    line += "\r\n";
    Arquivo.Write(line);
}

double ArredondaDecimais(int Casas, double Valor)
{
    const double factor = std::pow(10.0, Casas);
    return std::nearbyint(Valor * factor) / factor;
}

QString RemoveTrecho(const QString& Texto, int Indice, int Quantidade)
{
    if (Indice < 1 || Indice > Texto.size() || Quantidade <= 0) return Texto;
    QString out = Texto;
    out.remove(Indice - 1, Quantidade);
    return out;
}
