#pragma once
// A text file written in the Windows-1252 code page with CR LF line ends,
// buffered. Text is handed over in UTF-8 and converted on the way out; a
// character the code page lacks becomes "?".
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Creates (or truncates) the file; raises EInOutError when it cannot. The
    // errors name `nome` when given: the file the user asked for, when path is
    // the hidden temporary file that becomes it.
    void Rewrite(const QString& path, const QString& nome = QString());
    // Flushes and closes; raises EInOutError when the data could not be written.
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const QString& Path() const { return path_; }

    void Write(std::string_view utf8);
    void Write(const QString& text) { Write(std::string_view(text.toUtf8().toStdString())); }
    void WriteLineEnd() { Write(std::string_view("\r\n", 2)); }
    // Bytes already in the file's code page (lines built for it, LinhaArquivo).
    void WriteConverted(std::string_view bytes);

    // Appends UTF-8 text to a byte buffer in Windows-1252.
    static void AppendCp1252(std::string& out, std::string_view utf8);

    // For writers that build a line in place: UTF-8 bytes appended to Pending()
    // from a position on are turned into Windows-1252 there (the text only
    // shrinks), then CompleteWrite flushes when the buffer is full.
    std::string& Pending() { return buffer_; }
    void ConvertPending(size_t from);
    // Turns the UTF-8 bytes data[0..n) into Windows-1252 in place; returns the new length.
    static size_t ConvertInPlace(char* data, size_t n);
    void CompleteWrite();

private:
    void Flush();

    FILE* file_ = nullptr;
    QString path_;
    QString nome_;  // the name the errors give
    std::string buffer_;
};
