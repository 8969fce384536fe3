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
struct Separator {
    std::string text;
    bool blank = true;         // nothing but blanks and control characters
    bool breaks[256] = {};     // bytes that become a blank inside a value
};

// Returns whether the value holds bytes beyond ASCII (the line then needs the
// code-page conversion); the same pass blanks the breaking bytes.
bool Sanitize(std::string& s, size_t from, const Separator& sep)
{
    unsigned char high = 0;
    for (char* p = s.data() + from, *end = s.data() + s.size(); p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        high |= c;
        if (sep.breaks[c]) *p = ' ';
    }
    if (sep.text.size() > 1) {
        for (size_t pos = s.find(sep.text, from); pos != std::string::npos; pos = s.find(sep.text, pos + 1)) {
            s[pos] = ' ';
            s.erase(pos + 1, sep.text.size() - 1);
        }
    }
    return high & 0x80;
}

const Separator& SeparatorOf(const QString& Separador)
{
    static QString cachedText;
    static Separator sep;
    if (Separador != cachedText || sep.text.empty() != Separador.isEmpty()) {
        cachedText = Separador;
        sep = Separator();
        sep.text = Separador.toStdString();
        std::string t = sep.text;
        TrimTail(t, 0);
        sep.blank = t.empty();
        // line breaks, tabs and every other control character become blanks
        for (int c = 0; c < 0x20; ++c) sep.breaks[c] = true;
        sep.breaks[0x7F] = true;
        if (sep.text.size() == 1 && sep.text[0] != ' ') sep.breaks[static_cast<unsigned char>(sep.text[0])] = true;
    }
    return sep;
}

// Appends the fields of the current row to line; at a missing column calls
// beforeRaise and raises the field list's index error. Returns whether a value
// held bytes beyond ASCII.
template <typename BeforeRaise>
bool AppendFields(const Query& Query, int Quantidade, const Separator& sep, int Tipo, std::string& line,
                  BeforeRaise beforeRaise)
{
    const bool trimming = !sep.blank && (Tipo == 1 || Tipo == 9);
    bool high = false;
    if (Tipo == 1) line += sep.text;
    const int count = Query.FieldCount();
    for (int i = 0; Quantidade <= 0 || i < Quantidade; ++i) {
        if (i >= count) {
            beforeRaise();
            Query.Fields(i);
        }
        const size_t start = line.size();
        Query.Fields(i).AppendText(line);
        if (Quantidade <= 0 && line.size() - start == kSentinel.size() &&
            line.compare(start, kSentinel.size(), kSentinel) == 0) {
            line.resize(start);
            break;
        }
        if (trimming) TrimTail(line, start);
        high |= Sanitize(line, start, sep);
        if (!(Quantidade > 0 && Tipo == 0 && i == Quantidade - 1)) line += sep.text;
    }
    return high;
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
    const Separator& sep = SeparatorOf(Separador);
    if (!Arquivo.IsOpen()) throw EInOutError(QStringLiteral("Arquivo não está aberto para gravação."));
    // The line is built straight in the file's buffer.
    std::string& line = Arquivo.Pending();
    const size_t lineStart = line.size();
    // what was written before a missing column stays in the file
    const bool high = AppendFields(Query, Quantidade, sep, Tipo, line, [&] { Arquivo.ConvertPending(lineStart); });
    line += "\r\n";
    if (high || sep.text.size() > 1 || static_cast<unsigned char>(sep.text.empty() ? 0 : sep.text[0]) >= 0x80)
        Arquivo.ConvertPending(lineStart);
    Arquivo.CompleteWrite();
}

void MontaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, int Tipo, std::string& line)
{
    AppendFields(Query, Quantidade, SeparatorOf(Separador), Tipo, line, [] {});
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
