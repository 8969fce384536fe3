#pragma once
// Check digits, the due-date factor and the fixed-width field formatting that
// every bank-dependent computation of the kit uses. Pure functions.
#include "bkValor.h"
#include "core/Exception.h"

#include <QDateTime>
#include <QString>

// A character that is not a digit where a digit is expected.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Days (with the time as fraction) are counted as the kit's dates are: an
// invalid QDateTime is the unset date.
inline bool DataDefinida(const QDateTime& d) { return d.isValid(); }

// FEBRABAN due-date factor: days since 07/10/1997, restarting at 1000 on
// 22/02/2025 and every 9000 days after; "0" for an unset date (no due date).
QString CalcularFatorVencimento(const QDateTime& Data);

QString Modulo10(const QString& Numero);
QString Modulo11Base(const QString& Numero, int Base, bool Resto);
QString Modulo11(const QString& Numero);
QString Modulo11Alternativo(const QString& Numero, int Base, bool Resto);
QString Modulo10Pesos(const QString& Numero);

// A field of exactly Tamanho characters: upper case, accents folded, other
// characters blanked, trimmed, cut and filled on the side AEsquerda says.
QString FormatarCampo(const QString& Texto, int Tamanho, bool AEsquerda, QChar Preenchimento);
// Upper case, trimmed and cleaned as FormatarCampo does, without cutting or filling.
QString LimparCampo(const QString& Texto);
QString AplicarMascara(const QString& Mascara, const QString& Texto);
// A CPF or CNPJ through its mask from its digits, whatever punctuation (".",
// "-", "/", blanks) is stored with them; a text holding anything else goes
// through the mask as stored.
QString MascararInscricao(const QString& Mascara, const QString& Numero);
QString RetirarZerosEsquerda(const QString& Texto);

// The digit value of a character, or EConvertError.
int DigitoDe(QChar c);

// An amount as "#,##0.00" with the Brazilian separators ("1.234,56").
QString FormatarValor(const bkValor& Valor);
