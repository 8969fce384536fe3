#pragma once
// The value forms of the EFD-Contribuições registers, written on the client
// as the register statements write them on the server. Numbers come from
// exact decimals (vorta_fis.efd_valor and its siblings): decimal comma, no
// thousands separator, at least one integer digit, a "-" only for a value
// that is not zero. Texts are UTF-8, as the server sends them.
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
// A CFOP or nature code: its whole part with four digits (to_char(trunc(v), 'FM0000')).
void Codigo4(std::string& out, const ExactDecimal& v);

// trim(): without the blanks at both ends.
std::string_view Aparado(std::string_view s);
// lpad(s, n, c): s filled on the left with c to n characters, or cut to n.
void Preenchido(std::string& out, std::string_view s, int n, char c);
// vorta.retira_espacos: every run of white space one blank, trimmed.
void SemEspacosRepetidos(std::string& out, std::string_view s);
// The first n characters of s (substr(s, 1, n)).
std::string_view Inicio(std::string_view s, int n);
// trim(tira_acento(translate(s, E'\r\n\t', ''))): a description without
// accents or line breaks, whole.
void TextoSemAcento(std::string& out, std::string_view s);
// A description as the item lines write it:
// efd_texto(tira_acento(translate(s, E'\r\n\t', '')), n).
void Descricao(std::string& out, std::string_view s, int n);
}
