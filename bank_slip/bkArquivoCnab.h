#pragma once
// What the kit's remittance writers and return readers share: fixed-width
// fields out, and fields read back from lines that may be short, long or
// trimmed of their trailing blanks.
#include "bkBancos.h"

#include <QDate>

namespace bkCnab {
// Whole cents on n digits; a negative or too large value is refused.
QString Valor(const bkValor& valor, int n, const QString& campo);
// ddmmyy (or ddmmyyyy with quatroDigitos); an unset date gives zeros.
QString Data(const QDateTime& data, bool quatroDigitos = false);
// Registration-type code of a person: "01" CPF, "02" CNPJ, "03" other.
QString TipoInscricao(TTipoInscricao tipo);

// A return line with its number (from 1) for the messages.
class Linha {
public:
    Linha(const QString& arquivo, const QString& texto, int numero) : arquivo_(arquivo), texto_(texto), numero_(numero) {}
    // Characters pos..pos+n-1 (from 1); what lies past the line's end is blank.
    QString Texto(int pos, int n) const;
    // Digits only; a blank field is 0; anything else is refused naming the line.
    qint64 Numero(int pos, int n) const;
    // An amount in cents.
    bkValor Valor(int pos, int n) const { return bkValor::Centavos(Numero(pos, n)); }
    // ddmmyy (years above 69 in the 1900s) or ddmmyyyy; blank or zeros: unset.
    QDateTime Data(int pos, int n) const;
    QChar Primeiro() const { return texto_.isEmpty() ? QChar(u' ') : texto_[0]; }
    int Numero() const { return numero_; }
    [[noreturn]] void Recusa(const QString& motivo) const;

private:
    QString arquivo_, texto_;
    int numero_;
};
}
