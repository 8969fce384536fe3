#include "Rotinas.h"

#include "core/Exception.h"
#include "core/TextFile.h"
#include "db/Query.h"

#include <libpq-fe.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr std::string_view kSentinel = "#FIM#";
constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;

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
    uint64_t word = 0;               // a one-byte separator in every byte of a word, for the quick check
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

Separator MakeSeparator(const QString& Separador)
{
    Separator sep;
    sep.text = Separador.toStdString();
    std::string t = sep.text;
    TrimTail(t, 0);
    sep.blank = t.empty();
    for (int c = 0; c < 256; ++c) sep.byteOf[c] = static_cast<unsigned char>(c);
    // line breaks, tabs and every other control character become blanks
    for (int c = 0; c < 0x20; ++c) sep.byteOf[c] = ' ';
    sep.byteOf[0x7F] = ' ';
    if (sep.text.size() == 1 && sep.text[0] != ' ') sep.byteOf[static_cast<unsigned char>(sep.text[0])] = ' ';
    // a blank separator stays in values: the check then looks for DEL twice
    const unsigned char checked = sep.text.size() == 1 && sep.text[0] != ' ' ? sep.text[0] : 0x7F;
    sep.word = checked * kOnes;
    return sep;
}

const Separator& SeparatorOf(const QString& Separador)
{
    static QString cachedText;
    static Separator sep;
    static bool built = false;
    if (!built || Separador != cachedText) {
        built = true;
        cachedText = Separador;
        sep = MakeSeparator(Separador);
    }
    return sep;
}

// The register files' separator, for lines built on the client.
const Separator& Barra()
{
    static const Separator sep = MakeSeparator(QStringLiteral("|"));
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

// Whether a word of eight value bytes holds one the byte table changes: a
// control character, DEL, the separator or a byte beyond ASCII (which also
// asks for the code-page conversion). Exact for the presence of such a byte.
inline bool WordNeedsTable(uint64_t x, uint64_t sepWord)
{
    const uint64_t control = (x - 0x20 * kOnes) & ~x;
    const uint64_t del = x ^ (0x7F * kOnes);
    const uint64_t separator = x ^ sepWord;
    return ((x | control | ((del - kOnes) & ~del) | ((separator - kOnes) & ~separator)) & kHighs) != 0;
}

template <typename Word>
inline Word Load(const char* p)
{
    Word x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

template <typename Word>
inline void Store(char* out, Word x)
{
    std::memcpy(out, &x, sizeof x);
}

// Writes p[0..n) to out through the byte table; returns whether a byte is beyond ASCII.
inline bool MapBytes(char* out, const char* p, size_t n, const Separator& sep)
{
    unsigned char high = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        high |= c;
        out[i] = static_cast<char>(sep.byteOf[c]);
    }
    return high & 0x80;
}

// Writes a value to out as the byte table gives it, a word at a time: a word
// none of whose bytes the table changes is copied as it is. A value of 4 bytes
// or more is read as words that may overlap, never past its end; an overlapped
// byte is written twice with the same result, as the table changes a byte only
// once. Returns whether the value held bytes beyond ASCII.
inline bool CopyValue(char* out, const char* p, size_t n, const Separator& sep)
{
    if (n >= 8) {
        uint64_t high = 0;
        for (size_t i = 0;; i += 8) {
            const size_t at = i + 8 <= n ? i : n - 8;  // the last word ends at the value's end
            const auto x = Load<uint64_t>(p + at);
            high |= x;
            if (WordNeedsTable(x, sep.word)) MapBytes(out + at, p + at, 8, sep);
            else Store(out + at, x);
            if (at + 8 == n) return (high & kHighs) != 0;
        }
    }
    if (n >= 4) {
        const auto first = Load<uint32_t>(p), last = Load<uint32_t>(p + n - 4);
        if (WordNeedsTable(first | (uint64_t{last} << 32), sep.word)) return MapBytes(out, p, n, sep);
        Store(out, first);
        Store(out + n - 4, last);
        return false;
    }
    return MapBytes(out, p, n, sep);
}

// How each column of a field list is read, resolved once per field list.
struct ColumnPlan {
    unsigned long long serial = 0;
    std::vector<std::pair<Leitura, int>> columns;  // the reading and the server column
};

// A file's registers alternate between a few queries (a document and its
// items): the plans of the last few field lists are kept.
const ColumnPlan& PlanOf(const Query& Query)
{
    thread_local ColumnPlan plans[8];
    thread_local size_t next = 0;
    const unsigned long long serial = Query.FieldListSerial();
    for (const ColumnPlan& p : plans)
        if (p.serial == serial && serial != 0) return p;
    ColumnPlan& plan = plans[next];
    next = (next + 1) % std::size(plans);
    plan.serial = serial;
    plan.columns.clear();
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const Field& f = Query.Fields(i);
        plan.columns.emplace_back(LeituraDe(f), f.Index());
    }
    return plan;
}

// The line straight from the row as the server sent it, when every column to
// write is text, an integer or a plain exact numeric and the separator is one
// byte (the module's case). The values are gathered first and the line is
// written in one piece; false, with nothing written, when the general path
// must write the line (another column type, a missing sentinel or column).
// With convert, a value beyond ASCII is turned into the file's code page where
// it is written; otherwise firstHigh tells where the first such value starts.
bool AppendServerRow(const Query& Query, int Quantidade, const Separator& sep, int Tipo, bool trimming, bool convert,
                     std::string& line, size_t& firstHigh)
{
    if (sep.text.size() != 1) return false;
    const PGresult* res = nullptr;
    int row = -1;
    if (!Query.CurrentServerRow(res, row)) return false;
    const int count = Query.FieldCount();
    const bool sentinelEnds = Quantidade <= 0;
    const int limit = sentinelEnds ? count : Quantidade;
    constexpr int kMaxFields = 256;
    if (limit > count || limit > kMaxFields) return false;

    struct Value {
        const char* p;
        size_t n;
    };
    Value values[kMaxFields];
    char numbers[4096];  // the module's text of the numeric columns
    size_t used = 0, total = 0;
    int fields = sentinelEnds ? -1 : limit;
    const ColumnPlan& plan = PlanOf(Query);
    for (int i = 0; i < limit; ++i) {
        const auto [leitura, col] = plan.columns[static_cast<size_t>(i)];
        Value v{"", 0};
        switch (leitura) {
        case Leitura::Texto:
            v.p = PQgetvalue(res, row, col);  // a null reads as "": the empty text either way
            v.n = static_cast<size_t>(PQgetlength(res, row, col));
            if (sentinelEnds && v.n == kSentinel.size() && std::memcmp(v.p, kSentinel.data(), v.n) == 0) fields = i;
            break;
        case Leitura::Numero:
            if (const int length = PQgetlength(res, row, col); length > 0) {
                v.p = numbers + used;
                v.n = NumericText(PQgetvalue(res, row, col), static_cast<size_t>(length), numbers + used,
                                  sizeof numbers - used);
                if (v.n == 0) return false;  // unusual text: the general conversion decides
                used += v.n;
            }
            break;
        default: return false;
        }
        if (fields == i) break;
        if (trimming) {
            while (v.n > 0 && IsBlankOrControl(v.p[v.n - 1])) --v.n;
            while (v.n > 0 && IsBlankOrControl(*v.p)) { ++v.p; --v.n; }
        }
        values[i] = v;
        total += v.n;
    }
    if (fields < 0) return false;  // no sentinel: the general path writes the row and raises

    const size_t start = line.size();
    line.resize(start + total + static_cast<size_t>(fields) + 1);  // a separator per field and a leading one
    char* const begin = line.data();
    char* out = begin + start;
    const char separator = sep.text[0];
    if (Tipo == 1) *out++ = separator;
    for (int i = 0; i < fields; ++i) {
        size_t n = values[i].n;
        if (CopyValue(out, values[i].p, n, sep)) {
            if (convert) n = TextFile::ConvertInPlace(out, n);
            else if (firstHigh == std::string::npos) firstHigh = static_cast<size_t>(out - begin);
        }
        out += n;
        if (!(Quantidade > 0 && Tipo == 0 && i == Quantidade - 1)) *out++ = separator;
    }
    line.resize(static_cast<size_t>(out - begin));
    return true;
}

// Appends the fields of the current row to line; at a missing column calls
// beforeRaise and raises the field list's index error. Returns where the line's
// bytes beyond ASCII that are still UTF-8 may start (npos: none); with convert,
// values may be in the file's code page already.
template <typename BeforeRaise>
size_t AppendFields(const Query& Query, int Quantidade, const Separator& sep, int Tipo, bool convert, std::string& line,
                    BeforeRaise beforeRaise)
{
    const bool trimming = !sep.blank && (Tipo == 1 || Tipo == 9);
    size_t firstHigh = std::string::npos;
    if (AppendServerRow(Query, Quantidade, sep, Tipo, trimming, convert, line, firstHigh)) return firstHigh;
    const size_t lineStart = line.size();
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
    return high ? lineStart : std::string::npos;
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
    const size_t firstHigh =
        AppendFields(Query, Quantidade, sep, Tipo, true, line, [&] { Arquivo.ConvertPending(lineStart); });
    line += "\r\n";
    if (sep.text.size() > 1 || static_cast<unsigned char>(sep.text.empty() ? 0 : sep.text[0]) >= 0x80)
        Arquivo.ConvertPending(lineStart);
    else if (firstHigh != std::string::npos)
        Arquivo.ConvertPending(firstHigh);
    Arquivo.CompleteWrite();
}

LinhaArquivo::LinhaArquivo(TextFile& arquivo) : arquivo_(&arquivo), texto_(arquivo.Pending()), inicio_(texto_.size())
{
    if (!arquivo.IsOpen()) throw EInOutError(QStringLiteral("Arquivo não está aberto para gravação."));
    texto_ += '|';
}

LinhaArquivo::LinhaArquivo(std::string& texto) : texto_(texto), inicio_(texto.size()) { texto_ += '|'; }

LinhaArquivo& LinhaArquivo::operator<<(std::string_view valor)
{
    alto_ |= AppendValue(texto_, valor.data(), valor.size(), true, Barra());
    texto_ += '|';
    return *this;
}

std::string& LinhaArquivo::Abre()
{
    valor_ = texto_.size();
    return texto_;
}

LinhaArquivo& LinhaArquivo::Fecha()
{
    TrimTail(texto_, valor_);
    alto_ |= Sanitize(texto_, valor_, Barra());
    texto_ += '|';
    return *this;
}

void LinhaArquivo::Grava()
{
    texto_ += "\r\n";
    if (alto_) texto_.resize(inicio_ + TextFile::ConvertInPlace(texto_.data() + inicio_, texto_.size() - inicio_));
    if (arquivo_) arquivo_->CompleteWrite();
}

void MontaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, int Tipo, std::string& line)
{
    AppendFields(Query, Quantidade, SeparatorOf(Separador), Tipo, false, line, [] {});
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
