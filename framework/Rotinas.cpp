#include "Rotinas.h"

#include "core/Exception.h"
#include "core/TextFile.h"
#include "db/Query.h"

#include <libpq-fe.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
    bool blank = true;              // nothing but blanks and control characters
    unsigned char byteOf[256] = {};  // each byte as it goes into a value (a breaking byte becomes a blank)
};

// Blanks a multi-byte separator inside s[from..] (a one-byte one is in the byte table).
void BlankLongSeparator(std::string& s, size_t from, const Separator& sep)
{
    for (size_t pos = s.find(sep.text, from); pos != std::string::npos; pos = s.find(sep.text, pos + 1)) {
        s[pos] = ' ';
        s.erase(pos + 1, sep.text.size() - 1);
    }
}

// Returns whether the value holds bytes beyond ASCII (the line then needs the
// code-page conversion); the same pass blanks the breaking bytes.
bool Sanitize(std::string& s, size_t from, const Separator& sep)
{
    unsigned char high = 0;
    for (char* p = s.data() + from, *end = s.data() + s.size(); p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        high |= c;
        *p = static_cast<char>(sep.byteOf[c]);
    }
    if (sep.text.size() > 1) BlankLongSeparator(s, from, sep);
    return high & 0x80;
}

// Appends a value straight from the server's text: trimmed when asked, its
// breaking bytes blanked, all in one pass. Returns whether it held bytes beyond ASCII.
bool AppendValue(std::string& line, const char* p, size_t n, bool trimming, const Separator& sep)
{
    if (trimming) {
        while (n > 0 && IsBlankOrControl(p[n - 1])) --n;
        while (n > 0 && IsBlankOrControl(*p)) { ++p; --n; }
    }
    const size_t start = line.size();
    line.resize(start + n);
    char* out = line.data() + start;
    unsigned char high = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        high |= c;
        out[i] = static_cast<char>(sep.byteOf[c]);
    }
    if (sep.text.size() > 1) BlankLongSeparator(line, start, sep);
    return high & 0x80;
}

// The same for the server's text of a column, ended by its NUL: read once,
// with no length asked of libpq; trailing blanks are cut when the value ends.
bool AppendServerText(std::string& line, const char* p, bool trimming, const Separator& sep)
{
    if (trimming)
        while (*p && IsBlankOrControl(*p)) ++p;
    const size_t begin = line.size();
    size_t pos = begin;
    size_t keep = pos;  // the end of the value without its trailing blanks
    size_t capacity = pos + 64;
    line.resize(capacity);
    char* out = line.data();
    unsigned char high = 0;
    for (; *p; ++p) {
        if (pos == capacity) {
            capacity *= 2;
            line.resize(capacity);
            out = line.data();
        }
        const auto c = static_cast<unsigned char>(*p);
        high |= c;
        out[pos++] = static_cast<char>(sep.byteOf[c]);
        if (!IsBlankOrControl(*p)) keep = pos;
    }
    line.resize(trimming ? keep : pos);
    if (sep.text.size() > 1) BlankLongSeparator(line, begin, sep);
    return high & 0x80;
}

// The module's text of a numeric column from the server's text ("-12.3400"
// gives "-12,34", "0.00" gives "0"), written into buf; 0 when the text is not
// a plain number of a size an exact decimal holds (the general path then decides).
size_t NumericText(const char* p, size_t n, char* buf, size_t capacity)
{
    size_t i = 0, o = 0;
    const bool negative = n > 0 && p[0] == '-';
    if (negative) i = 1;
    const size_t intStart = i;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
    const size_t intEnd = i;
    size_t fracStart = i, fracEnd = i;
    if (i < n && p[i] == '.') {
        fracStart = ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
        fracEnd = i;
    }
    if (i != n || intEnd == intStart || (intEnd - intStart) + (fracEnd - fracStart) > 30 || n + 2 > capacity) return 0;
    while (fracEnd > fracStart && p[fracEnd - 1] == '0') --fracEnd;
    bool zero = true;
    for (size_t k = intStart; k < intEnd && zero; ++k) zero = p[k] == '0';
    for (size_t k = fracStart; k < fracEnd && zero; ++k) zero = p[k] == '0';
    if (negative && !zero) buf[o++] = '-';
    for (size_t k = intStart; k < intEnd; ++k) buf[o++] = p[k];
    if (fracEnd > fracStart) {
        buf[o++] = ',';
        for (size_t k = fracStart; k < fracEnd; ++k) buf[o++] = p[k];
    }
    return o;
}

const Separator& SeparatorOf(const QString& Separador)
{
    static QString cachedText;
    static Separator sep;
    static bool built = false;
    if (!built || Separador != cachedText) {
        built = true;
        cachedText = Separador;
        sep = Separator();
        sep.text = Separador.toStdString();
        std::string t = sep.text;
        TrimTail(t, 0);
        sep.blank = t.empty();
        for (int c = 0; c < 256; ++c) sep.byteOf[c] = static_cast<unsigned char>(c);
        // line breaks, tabs and every other control character become blanks
        for (int c = 0; c < 0x20; ++c) sep.byteOf[c] = ' ';
        sep.byteOf[0x7F] = ' ';
        if (sep.text.size() == 1 && sep.text[0] != ' ') sep.byteOf[static_cast<unsigned char>(sep.text[0])] = ' ';
    }
    return sep;
}

// How a column is read: straight from the server's text, as a numeric
// column's text, or through the field's general conversion.
enum class Leitura { Texto, Numero, Geral };
Leitura LeituraDe(const Field& f)
{
    switch (f.DataType()) {
    case FieldType::String:
    case FieldType::Integer:
    case FieldType::LargeInt: return Leitura::Texto;
    case FieldType::Float: return f.Exact() ? Leitura::Numero : Leitura::Geral;
    default: return Leitura::Geral;
    }
}

// Appends one field of the current row (res and row: the row as the server
// sent it, or null); false, with nothing appended, when it is the end sentinel.
bool AppendField(const Field& field, const PGresult* res, int row, bool sentinelEnds, bool trimming, const Separator& sep,
                 std::string& line, bool& high)
{
    const int col = field.Index();
    const Leitura leitura = res ? LeituraDe(field) : Leitura::Geral;
    if (leitura == Leitura::Texto) {
        const char* text = PQgetvalue(res, row, col);  // a null reads as "": the empty text either way
        if (sentinelEnds && text[0] == '#' && std::strcmp(text, kSentinel.data()) == 0) return false;
        high |= AppendServerText(line, text, trimming, sep);
        return true;
    }
    if (leitura == Leitura::Numero) {
        const int length = PQgetlength(res, row, col);
        if (length == 0) return true;  // null
        char number[64];
        const size_t n = NumericText(PQgetvalue(res, row, col), static_cast<size_t>(length), number, sizeof number);
        if (n > 0) {
            high |= AppendValue(line, number, n, trimming, sep);
            return true;
        }
        // unusual text: the general conversion decides
    }
    const size_t start = line.size();
    field.AppendText(line);
    if (sentinelEnds && line.size() - start == kSentinel.size() && line.compare(start, kSentinel.size(), kSentinel) == 0) {
        line.resize(start);
        return false;
    }
    if (trimming) TrimTail(line, start);
    high |= Sanitize(line, start, sep);
    return true;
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
    // the row is looked up once per line
    const PGresult* res = nullptr;
    int row = -1;
    if (!Query.CurrentServerRow(res, row)) res = nullptr;
    for (int i = 0; Quantidade <= 0 || i < Quantidade; ++i) {
        if (i >= count) {
            beforeRaise();
            Query.Fields(i);
        }
        if (!AppendField(Query.Fields(i), res, row, Quantidade <= 0, trimming, sep, line, high)) break;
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
