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

void Trim(std::string& s)
{
    size_t end = s.size();
    while (end > 0 && IsBlankOrControl(s[end - 1])) --end;
    size_t start = 0;
    while (start < end && IsBlankOrControl(s[start])) ++start;
    if (start || end != s.size()) s = s.substr(start, end - start);
}

// A value must not break the line apart: the separator and line breaks inside
// it become blanks, so every line keeps its field count.
void Sanitize(std::string& s, const std::string& sep)
{
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    if (sep.empty() || (sep.size() == 1 && sep[0] == ' ')) return;
    if (sep.size() == 1) {
        for (char& c : s)
            if (c == sep[0]) c = ' ';
        return;
    }
    if (s.find(sep) == std::string::npos) return;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, sep.size(), sep) == 0) { out += ' '; i += sep.size(); }
        else out += s[i++];
    }
    s.swap(out);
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
        Trim(t);
        separatorBlank = t.empty();
    }
    const bool trimming = !separatorBlank && (Tipo == 1 || Tipo == 9);

    static thread_local std::string line, field;
    line.clear();
    if (Tipo == 1) line += sep;
    const int count = Query.FieldCount();
    for (int i = 0; Quantidade <= 0 || i < Quantidade; ++i) {
        if (i >= count) {
            // what was written before the missing column stays in the file
            Arquivo.Write(line);
            Query.Fields(i);  // raises the field list's index error
        }
        field.clear();
        Query.Fields(i).AppendText(field);
        if (Quantidade <= 0 && field == kSentinel) break;
        if (trimming) Trim(field);
        Sanitize(field, sep);
        line += field;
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
