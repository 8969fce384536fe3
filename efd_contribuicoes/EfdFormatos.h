#pragma once
// The value forms of the EFD-Contribuições registers, written on the client
// from exact decimals as the server's forms write them (vorta_fis.efd_valor
// and its siblings): decimal comma, no thousands separator, at least one
// integer digit, a "-" only for a value that is not zero.
#include "core/ExactDecimal.h"

#include <string>
#include <string_view>

namespace efdformato {
// Amount: rounded half away from zero to two decimals ("1234,57").
void Valor(std::string& out, const ExactDecimal& v);
// Amount cut to two decimals ("1,65" for 1.6575).
void ValorCortado(std::string& out, const ExactDecimal& v);
// Rate: rounded to four decimals ("1,6500").
void Aliquota(std::string& out, const ExactDecimal& v);
// Quantity: cut to three decimals, written with five ("2,12300").
void Quantidade(std::string& out, const ExactDecimal& v);
// Date "DDMMYYYY" from the server's text of a date or timestamp ("2019-03-05 ...").
void Data(std::string& out, std::string_view iso);
}
