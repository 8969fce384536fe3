#include "TextFile.h"

#include "Exception.h"
#include "SystemError.h"

#include <QChar>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
constexpr size_t kFlushSize = 1 << 16;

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

void TextFile::Rewrite(const QString& path)
{
    if (file_) { std::fclose(file_); file_ = nullptr; }
    path_ = path;
    buffer_.clear();
    buffer_.reserve(kFlushSize + 4096);
    file_ = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file_) RaiseIo(path, errno);
}

void TextFile::AppendCp1252(std::string& out, std::string_view utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    // Plain ASCII runs are copied as they are (checked eight bytes at a time).
    while (p < end) {
        const auto* run = p;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            p += 8;
        }
        while (p < end && *p < 0x80) ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (p >= end) break;
        char32_t cp;
        int extra;
        if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { out += ' '; ++p; continue; }
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if (p >= end || (*p & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
        }
        out += valid ? ToCp1252(cp) : ' ';
    }
}

void TextFile::ConvertPending(size_t from)
{
    const char* p = buffer_.data() + from;
    const char* end = buffer_.data() + buffer_.size();
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL) break;
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    if (p == end) return;
    const size_t at = static_cast<size_t>(p - buffer_.data());
    std::string converted;
    AppendCp1252(converted, std::string_view(p, static_cast<size_t>(end - p)));
    buffer_.replace(at, std::string::npos, converted);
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

void TextFile::Flush()
{
    if (buffer_.empty()) return;
    const size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) {
        const int err = errno ? errno : EIO;
        buffer_.clear();
        RaiseIo(path_, err);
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
    if (std::fflush(f) != 0 || std::fclose(f) != 0) RaiseIo(path_, errno);
}
