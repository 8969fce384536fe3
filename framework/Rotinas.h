#pragma once
// The line writer of the register files and two small numeric/text routines.
#include <QString>
#include <string>
#include <string_view>

class Query;
class TextFile;

// Appends the current row of Query to line as one delimited line without its
// end (see the .cpp for the styles); raises EListError at a missing column,
// leaving the columns before it in line.
void MontaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, int Tipo, std::string& line);
// Writes the current row of Query as one delimited line ending in CR LF.
void GravaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, TextFile& Arquivo, int Tipo);

// A line built value by value on the client, written as GravaLinhaArquivo
// writes a row with the separator "|" in style 1: "|", then each value trimmed,
// with "|" and control characters inside it blanked, followed by "|"; the line
// ends in CR LF, in the file's code page. Built straight in a file's buffer
// (nothing else may write to the file until Grava), or appended to a text that
// goes to a file later (TextFile::WriteConverted).
class LinhaArquivo {
public:
    explicit LinhaArquivo(TextFile& arquivo);
    explicit LinhaArquivo(std::string& texto);
    // A value in UTF-8 (empty: an empty field).
    LinhaArquivo& operator<<(std::string_view valor);
    // A value appended by the caller: Abre gives the text to append to, Fecha
    // makes a field of what was appended since.
    std::string& Abre();
    LinhaArquivo& Fecha();
    // Ends the line (and hands it to the file).
    void Grava();

private:
    TextFile* arquivo_ = nullptr;
    std::string& texto_;
    size_t inicio_;
    size_t valor_ = 0;
    bool alto_ = false;  // a value held bytes beyond ASCII
};

// Rounds to Casas decimals, halves to the even neighbour.
double ArredondaDecimais(int Casas, double Valor);

// Texto without Quantidade characters from position Indice (1-based).
QString RemoveTrecho(const QString& Texto, int Indice, int Quantidade);
