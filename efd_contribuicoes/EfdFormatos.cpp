#include "EfdFormatos.h"

namespace efdformato {
void Valor(std::string& out, const ExactDecimal& v) { v.Round(2).AppendTo(out, ','); }

void ValorCortado(std::string& out, const ExactDecimal& v) { v.Truncate(2).AppendTo(out, ','); }

void Aliquota(std::string& out, const ExactDecimal& v) { v.Round(4).AppendTo(out, ','); }

void Quantidade(std::string& out, const ExactDecimal& v) { v.Truncate(3).Round(5).AppendTo(out, ','); }

void Data(std::string& out, std::string_view iso)
{
    // "YYYY-MM-DD": day, month, year
    if (iso.size() < 10) return;
    out.append(iso.substr(8, 2));
    out.append(iso.substr(5, 2));
    out.append(iso.substr(0, 4));
}
}
