#pragma once
// The line writer of the register files and two small numeric/text routines.
#include <QString>

class Query;
class TextFile;

// Writes the current row of Query as one delimited line (see the .cpp for the styles).
void GravaLinhaArquivo(const Query& Query, int Quantidade, const QString& Separador, TextFile& Arquivo, int Tipo);

// Rounds to Casas decimals, halves to the even neighbour.
double ArredondaDecimais(int Casas, double Valor);

// Texto without Quantidade characters from position Indice (1-based).
QString RemoveTrecho(const QString& Texto, int Indice, int Quantidade);
