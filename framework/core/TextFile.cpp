#include "TextFile.h"

#include "Exception.h"
#include "SystemError.h"

#include <QChar>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
// written out in pieces of 256 KiB: few system calls, and the buffer still
// stays in a core's cache while lines are built in it
constexpr size_t kFlushSize = 1 << 18;

// Windows-1252 bytes 0x80..0x9F and the code points they stand for (0 = unused).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char ToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
    // outside the code page: the letter without its accent, else a blank
    if (cp <= 0xFFFF) {
        const QString base = QChar(static_cast<char16_t>(cp)).decomposition();
        if (!base.isEmpty() && base.at(0).unicode() != cp && base.at(0).unicode() >= 0x20) return ToCp1252(base.at(0).unicode());
    }
    return ' ';
}

[[noreturn]] void RaiseIo(const QString& path, int err)
{
    throw EInOutError(QStringLiteral("Erro de entrada/saída no arquivo %1: %2")
                          .arg(path, SystemErrorText(err)));
}
}

TextFile::~TextFile()
{
    if (file_) std::fclose(file_);
}

void TextFile::Rewrite(const QString& path, const QString& nome)
{
    if (file_) { std::fclose(file_); file_ = nullptr; }
    path_ = path;
    nome_ = nome.isEmpty() ? path : nome;
    buffer_.clear();
    buffer_.reserve(kFlushSize + 4096);
    file_ = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file_) RaiseIo(nome_, errno);
}

namespace {
// Windows-1252 byte of the UTF-8 sequence at p (advanced past it); an invalid
// sequence gives a blank and moves one byte on.
char NextCp1252(const unsigned char*& p, const unsigned char* end)
{
    char32_t cp;
    int extra;
    if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; return ' '; }
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
        if (p >= end || (*p & 0xC0) != 0x80) return ' ';
        cp = (cp << 6) | (*p & 0x3F);
    }
    return ToCp1252(cp);
}

// The first byte at or after p that is not ASCII (eight bytes checked at a time), or end.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end)
{
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL) break;
        p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    return p;
}
}

void TextFile::AppendCp1252(std::string& out, std::string_view utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const auto* run = p;
        p = SkipAscii(p, end);
        out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (p < end) out += NextCp1252(p, end);
    }
}

size_t TextFile::ConvertInPlace(char* data, size_t n)
{
    auto* begin = reinterpret_cast<unsigned char*>(data);
    const unsigned char* end = begin + n;
    const unsigned char* p = SkipAscii(begin, end);
    if (p == end) return n;
    // every sequence becomes one byte, so the text only shrinks
    unsigned char* out = begin + (p - begin);
    while (p < end) {
        *out++ = static_cast<unsigned char>(NextCp1252(p, end));
        const unsigned char* run = p;
        p = SkipAscii(p, end);
        std::memmove(out, run, static_cast<size_t>(p - run));
        out += p - run;
    }
    return static_cast<size_t>(out - begin);
}

void TextFile::ConvertPending(size_t from)
{
    buffer_.resize(from + ConvertInPlace(buffer_.data() + from, buffer_.size() - from));
}

void TextFile::CompleteWrite()
{
    if (buffer_.size() >= kFlushSize) Flush();
}

void TextFile::Write(std::string_view utf8)
{
    if (!file_) throw EInOutError(QStringLiteral("Arquivo não está aberto para gravação."));
    AppendCp1252(buffer_, utf8);
    if (buffer_.size() >= kFlushSize) Flush();
}

void TextFile::WriteConverted(std::string_view bytes)
{
    if (!file_) throw EInOutError(QStringLiteral("Arquivo não está aberto para gravação."));
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushSize) Flush();
}

void TextFile::Flush()
{
    if (buffer_.empty()) return;
    const size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) {
        const int err = errno ? errno : EIO;
        buffer_.clear();
        RaiseIo(nome_, err);
    }
    buffer_.clear();
}

void TextFile::Close()
{
    if (!file_) return;
    FILE* f = file_;
    try {
        Flush();
    } catch (...) {
        std::fclose(f);
        file_ = nullptr;
        throw;
    }
    file_ = nullptr;
    if (std::fflush(f) != 0 || std::fclose(f) != 0) RaiseIo(nome_, errno);
}
