/*
 * Converts money between decimal text and ten-thousandths using integers only, so no
 * floating-point rounding enters.
 */
#include "bkValor.h"

#include "core/Exception.h"

bkValor bkValor::Ler(const QString& texto)
{
    const QString t = texto.trimmed();
    const auto recusa = [&] { return Exception(QStringLiteral("\"%1\" não é um valor válido").arg(texto)); };
    int i = 0;
    const bool negativo = t.startsWith(u'-');
    if (negativo) ++i;
    int64_t inteiro = 0;
    int digitos = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
        // Fourteen digits, leading zeros included, keep the scaled total within int64_t.
        if (digitos >= 14) throw recusa();
        inteiro = inteiro * 10 + t[i].digitValue();
    }
    int64_t fracao = 0;
    int casas = 0;
    if (i < t.size() && (t[i] == u',' || t[i] == u'.')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++casas) {
            if (casas >= 4) throw recusa();
            fracao = fracao * 10 + t[i].digitValue();
        }
    }
    // Refuses leftover characters and text without digits, but "5," and ",5" pass.
    if (i != t.size() || digitos + casas == 0) throw recusa();
    // "0,5" leaves 5 here with one place read, and becomes 5000.
    for (int c = casas; c < 4; ++c) fracao *= 10;
    const int64_t bruto = inteiro * 10000 + fracao;
    return Bruto(negativo ? -bruto : bruto);
}

int64_t bkValor::EmCentavos() const
{
    // Division truncates, so the half is added to the magnitude: -50 gives -1.
    return bruto_ >= 0 ? (bruto_ + 50) / 100 : -((-bruto_ + 50) / 100);
}

QString bkValor::Texto() const
{
    const int64_t c = EmCentavos();
    // -50 cents has whole part 0, so the sign is printed apart.
    const int64_t a = c < 0 ? -c : c;
    return QStringLiteral("%1%2,%3").arg(c < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar(u'0'));
}
