#pragma once
// The line writer of the register files and two small numeric/text routines.
#include <QString>
#include <string>

class Query;
class TextFile;

// Appends the current row of Query to line as one delimited line without its
// end (see the .cpp for the styles); raises EListError at a missing column,
// leaving the columns before it in line.
void MontaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, int Tipo, std::string& line);
// Writes the current row of Query as one delimited line ending in CR LF.
void GravaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, TextFile& Arquivo, int Tipo);

// Rounds to Casas decimals, halves to the even neighbour.
double ArredondaDecimais(int Casas, double Valor);

// Texto without Quantidade characters from position Indice (1-based).
QString RemoveTrecho(const QString& Texto, int Indice, int Quantidade);
