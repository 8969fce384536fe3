#include "EfdFormatos.h"

#include <cstring>

namespace efdformato {
namespace {
// Bytes of the UTF-8 character that starts with byte c.
size_t TamanhoCaractere(unsigned char c) { return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

// The letter vorta.tira_acento puts for an accented one (its second byte in
// UTF-8 after 0xC3, or 0xC2 for º and ª); 0 when it keeps the character.
char SemAcento(unsigned char primeiro, unsigned char segundo)
{
    if (primeiro == 0xC2) return segundo == 0xBA ? 'o' : segundo == 0xAA ? 'a' : 0;
    if (primeiro != 0xC3) return 0;
    // U+00C0 .. U+00FF as the second byte 0x80 .. 0xBF; 0 = kept
    static const char kTabela[] =
        "AAAAA\0\0CEEEEIIII\0NOOOOO\0\0UUUU\0\0\0aaaaa\0\0ceeeeiiii\0nooooo\0\0uuuu\0\0";
    const int i = segundo - 0x80;
    if (i < 0 || i >= 64) return 0;
    // the table has neither Å, Æ, Ø nor Ý: those stay
    return kTabela[i];
}
}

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

void Codigo4(std::string& out, const ExactDecimal& v)
{
    std::string inteiro;
    v.Truncate(0).AppendTo(inteiro, ',');
    const bool negativo = !inteiro.empty() && inteiro[0] == '-';
    const std::string_view digitos = std::string_view(inteiro).substr(negativo ? 1 : 0);
    // to_char marks a number wider than its mask with "#"
    if (digitos.size() > 4) {
        out.append(negativo ? "-####" : "####");
        return;
    }
    if (negativo) out += '-';
    out.append(4 - digitos.size(), '0');
    out.append(digitos);
}

std::string_view Aparado(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view Inicio(std::string_view s, int n)
{
    size_t pos = 0;
    for (int i = 0; i < n && pos < s.size(); ++i) pos += TamanhoCaractere(static_cast<unsigned char>(s[pos]));
    return s.substr(0, std::min(pos, s.size()));
}

void Preenchido(std::string& out, std::string_view s, int n, char c)
{
    int caracteres = 0;
    for (size_t pos = 0; pos < s.size(); pos += TamanhoCaractere(static_cast<unsigned char>(s[pos]))) ++caracteres;
    if (caracteres >= n) {
        out.append(Inicio(s, n));
        return;
    }
    out.append(static_cast<size_t>(n - caracteres), c);
    out.append(s);
}

void SemEspacosRepetidos(std::string& out, std::string_view s)
{
    // white space as the server's regular expressions see it
    const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    const size_t inicio = out.size();
    bool emBranco = false;
    for (const char c : s) {
        if (branco(c)) {
            emBranco = true;
            continue;
        }
        if (emBranco) out += ' ';
        emBranco = false;
        out += c;
    }
    if (emBranco) out += ' ';
    // btrim: the blanks at both ends (a run at the start became one)
    if (out.size() > inicio && out[inicio] == ' ') out.erase(inicio, 1);
    if (out.size() > inicio && out.back() == ' ') out.pop_back();
}

void TextoSemAcento(std::string& out, std::string_view s)
{
    std::string limpo;
    limpo.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const auto c = static_cast<unsigned char>(s[pos]);
        const size_t tamanho = TamanhoCaractere(c);
        if (c == '\r' || c == '\n' || c == '\t') {
            ++pos;
            continue;
        }
        if (tamanho == 2 && pos + 1 < s.size()) {
            if (const char letra = SemAcento(c, static_cast<unsigned char>(s[pos + 1]))) {
                limpo += letra;
                pos += 2;
                continue;
            }
        }
        limpo.append(s.substr(pos, tamanho));
        pos += tamanho;
    }
    out.append(Aparado(limpo));
}

void Descricao(std::string& out, std::string_view s, int n)
{
    std::string limpo;
    TextoSemAcento(limpo, s);
    out.append(Aparado(Inicio(limpo, n)));
}
}
