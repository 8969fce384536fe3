#pragma once
// The module's value-to-text conversions (the workstation reads a decimal comma
// and the short date format "dd/mm/yyyy").
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <string>

class ExactDecimal;

namespace Formats {
constexpr char DecimalSeparator = ',';
// A constant, not a QString: the module builds objects while it loads, before
// namespace-scope objects that need constructing would be initialised.
inline constexpr QStringView ShortDateFormat = u"dd/MM/yyyy";

// Shortest decimal form with at most 15 significant digits, decimal comma, no
// thousands separator; scientific ("1,5E-7", "1E20") below 0.00001 or with more
// than 15 integer digits.
void AppendFloat(std::string& out, double value);
QString FloatToStr(double value);

// "dd/mm/yyyy", plus " hh:mm:ss" when the time of day is not midnight.
void AppendDateTime(std::string& out, const QDateTime& value);
QString DateTimeToStr(const QDateTime& value);

// The general conversion of any value to text (null gives the empty text).
QString VariantToStr(const QVariant& value);

// Parses text written with a decimal comma (or point); false when it is no number.
bool StrToFloat(const QString& text, double& value);

// A number as the user types it: decimal comma, "." only as the thousands
// grouping the display adds ("1.234,56"); a decimal point typed by habit
// ("0.65") is refused, never read as 65. Raises "'x' não é um valor numérico
// válido." for anything else (blank text included), followed by " para o
// campo " and the caption of the field when one is given.
ExactDecimal LeNumeroDigitado(const QString& text, const QString& campo = QString());
// A whole number typed ("1.234" included); "'x' não é um valor inteiro válido." otherwise.
qint64 LeInteiroDigitado(const QString& text, const QString& campo = QString());
// A typed number that a column takes: at most `digitos` digits, `decimais`
// of them decimals (numeric(p,s); 0 digits: any, -1 decimals: any), within
// [minimo, maximo] when those are not both 0. Raises naming the caption.
void ConfereNumeroNaColuna(const ExactDecimal& v, int digitos, int decimais, qint64 minimo, qint64 maximo,
                           const QString& text, const QString& campo = QString());
// A typed text of at most `caracteres` characters (0: any). Raises naming the caption.
void ConfereTextoNaColuna(const QString& text, int caracteres, const QString& campo = QString());
// A date as the user types it, "dd/mm/yyyy"; raises "'x' não é uma data válida." otherwise.
QDate LeDataDigitada(const QString& text, const QString& campo = QString());

// The display format of a code kept in a numeric column with decimals (a
// CFOP, an operation nature of the suite such as 5102.01): its digits, and its
// decimals only when it has some; never a money's fixed decimals.
inline QString FormatoCodigo() { return QStringLiteral("0.####"); }

// The digit mask of a number's display format ("#,0.00", "Total:,0"): where
// it sits in the format, its decimals (those written as "0" always show,
// those written as "#" only when not zero) and whether it groups thousands.
struct MascaraNumerica {
    qsizetype inicio = 0, fim = 0;  // inicio == fim: the format holds no mask
    int decimais = 0;
    int decimaisFixos = 0;
    bool agrupa = false;
};
// The mask of a format's positive section ("pos;neg;zero").
MascaraNumerica LeMascaraNumerica(const QString& formato);
}

// Formats a number the way the forms' display formats read ("#,0.00",
// "Total:,0": literal text around a digit mask; grouping when the mask has a
// comma; decimals after the point), with the decimal comma; "pos;neg;zero"
// sections as Delphi reads them.
QString FormatFloat(const QString& format, double value);
QString FormatDecimal(const QString& format, const ExactDecimal& value);
