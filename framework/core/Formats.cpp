#include "Formats.h"

#include "ExactDecimal.h"
#include "Exception.h"

#include <QLocale>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Formats {

void AppendFloat(std::string& out, double value)
{
    if (std::isnan(value)) { out += "NAN"; return; }
    if (std::isinf(value)) { out += value > 0 ? "INF" : "-INF"; return; }
    if (value == 0) { out += '0'; return; }
    // 15 significant digits: d.dddddddddddddde±XX
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char* p = buf;
    bool negative = false;
    if (*p == '-') { negative = true; ++p; }
    char digits[16];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[n++] = *p;
    int exponent = std::atoi(p + 1);
    while (n > 1 && digits[n - 1] == '0') --n;
    if (negative) out += '-';
    const bool scientific = exponent >= 15 || std::fabs(value) < 0.00001;
    if (scientific) {
        out += digits[0];
        if (n > 1) { out += DecimalSeparator; out.append(digits + 1, n - 1); }
        out += 'E';
        out += std::to_string(exponent);
        return;
    }
    if (exponent < 0) {
        out += '0';
        out += DecimalSeparator;
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, n);
        return;
    }
    const int intDigits = exponent + 1;
    for (int i = 0; i < intDigits; ++i) out += i < n ? digits[i] : '0';
    if (n > intDigits) { out += DecimalSeparator; out.append(digits + intDigits, n - intDigits); }
}

QString FloatToStr(double value)
{
    std::string s;
    AppendFloat(s, value);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

void AppendDateTime(std::string& out, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    char buf[32];
    int len = std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
    if (t.isValid() && (t.hour() || t.minute() || t.second() || t.msec()))
        len += std::snprintf(buf + len, sizeof buf - len, " %02d:%02d:%02d", t.hour(), t.minute(), t.second());
    out.append(buf, static_cast<size_t>(len));
}

QString DateTimeToStr(const QDateTime& value)
{
    std::string s;
    AppendDateTime(s, value);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString VariantToStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::QDateTime:
        return DateTimeToStr(value.toDateTime());
    default:
        if (value.metaType() == QMetaType::fromType<ExactDecimal>()) return value.value<ExactDecimal>().ToString();
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(ShortDateFormat);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

bool StrToFloat(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Only the comma is the decimal separator here: "1.5" is no number.
    if (t.contains(QLatin1Char('.'))) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

namespace {
// "'x' não é ..." (the kind of value) ", para o campo" the caption, when given.
[[noreturn]] void Recusa(const QString& text, const char* valido, const char* validoCampo, const QString& campo)
{
    throw ERecusa(campo.isEmpty() ? QObject::tr(valido).arg(text.trimmed())
                                    : QObject::tr(validoCampo).arg(text.trimmed(), campo));
}
}

ExactDecimal LeNumeroDigitado(const QString& text, const QString& campo)
{
    QString t = text.trimmed();
    static const QRegularExpression valido(QStringLiteral("^[+-]?(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d*)?$"));
    const std::optional<ExactDecimal> v =
        valido.match(t).hasMatch() ? ExactDecimal::Parse(t.remove(QLatin1Char('.')), QLatin1Char(',')) : std::nullopt;
    if (!v)
        Recusa(text, QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor numérico válido."),
               QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor numérico válido para o campo %2."), campo);
    return *v;
}

qint64 LeInteiroDigitado(const QString& text, const QString& campo)
{
    const ExactDecimal v = LeNumeroDigitado(text, campo);
    if (v.Round(0) != v)
        Recusa(text, QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor inteiro válido."),
               QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor inteiro válido para o campo %2."), campo);
    return v.ToInt64();
}

void ConfereNumeroNaColuna(const ExactDecimal& v, int digitos, int decimais, qint64 minimo, qint64 maximo,
                           const QString& text, const QString& campo)
{
    if (decimais == 0 && v.Round(0) != v)
        Recusa(text, QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor inteiro válido."),
               QT_TRANSLATE_NOOP("QObject", "'%1' não é um valor inteiro válido para o campo %2."), campo);
    if (decimais > 0 && v.Round(decimais) != v)
        throw ERecusa(campo.isEmpty()
                            ? QObject::tr("'%1' tem mais casas decimais do que o campo aceita (até %2).").arg(text.trimmed()).arg(decimais)
                            : QObject::tr("'%1' tem mais casas decimais do que o campo %2 aceita (até %3).")
                                  .arg(text.trimmed(), campo).arg(decimais));
    QString inteiros = v.Truncate(0).ToServerText();
    inteiros.remove(QLatin1Char('-'));
    const int antesDaVirgula = digitos - std::max(decimais, 0);
    if (digitos > 0 && inteiros != QLatin1String("0") && inteiros.size() > antesDaVirgula)
        throw ERecusa(campo.isEmpty()
                            ? QObject::tr("'%1' passa do tamanho do campo: até %2 dígitos na parte inteira.")
                                  .arg(text.trimmed()).arg(antesDaVirgula)
                            : QObject::tr("'%1' passa do tamanho do campo %2: até %3 dígitos na parte inteira.")
                                  .arg(text.trimmed(), campo).arg(antesDaVirgula));
    if ((minimo || maximo) && (v < ExactDecimal::FromInt(minimo) || v > ExactDecimal::FromInt(maximo)))
        throw ERecusa(campo.isEmpty()
                            ? QObject::tr("'%1' passa dos limites do campo: de %2 a %3.").arg(text.trimmed()).arg(minimo).arg(maximo)
                            : QObject::tr("'%1' passa dos limites do campo %2: de %3 a %4.")
                                  .arg(text.trimmed(), campo).arg(minimo).arg(maximo));
}

void ConfereTextoNaColuna(const QString& text, int caracteres, const QString& campo)
{
    if (caracteres <= 0 || text.size() <= caracteres) return;
    throw ERecusa(campo.isEmpty() ? QObject::tr("O texto passa do tamanho do campo: até %1 caracteres.").arg(caracteres)
                                    : QObject::tr("O texto passa do tamanho do campo %1: até %2 caracteres.").arg(campo).arg(caracteres));
}

QDate LeDataDigitada(const QString& text, const QString& campo)
{
    const QDate d = QDate::fromString(text.trimmed(), ShortDateFormat);
    if (!d.isValid())
        Recusa(text, QT_TRANSLATE_NOOP("QObject", "'%1' não é uma data válida."), QT_TRANSLATE_NOOP("QObject", "'%1' não é uma data válida para o campo %2."), campo);
    return d;
}
}

namespace {
// "positive;negative;zero" sections: the section for a value's sign; a
// negative section writes its own sign, so the value goes in unsigned.
struct Secao {
    QString format;
    bool semSinal = false;
};
Secao EscolheSecao(const QString& format, int sinal)
{
    if (!format.contains(QLatin1Char(';'))) return {format};
    const QStringList s = format.split(QLatin1Char(';'));
    if (sinal < 0 && s.size() > 1 && !s[1].isEmpty()) return {s[1], true};
    if (sinal == 0 && s.size() > 2 && !s[2].isEmpty()) return {s[2]};
    return {s[0]};
}

Formats::MascaraNumerica LeMascara(const QString& format)
{
    static const QString maskChars = QStringLiteral("#0,.");
    Formats::MascaraNumerica m;
    while (m.inicio < format.size() && !maskChars.contains(format[m.inicio])) ++m.inicio;
    m.fim = m.inicio;
    while (m.fim < format.size() && maskChars.contains(format[m.fim])) ++m.fim;
    const QString mask = format.mid(m.inicio, m.fim - m.inicio);
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    m.decimais = dot < 0 ? 0 : static_cast<int>(mask.size() - dot - 1);
    m.decimaisFixos = dot < 0 ? 0 : static_cast<int>(mask.mid(dot + 1).count(QLatin1Char('0')));
    m.agrupa = mask.contains(QLatin1Char(','));
    return m;
}

// Drops the trailing zeros of the optional ("#") decimal places.
QString AparaDecimais(QString text, const Formats::MascaraNumerica& m)
{
    int sobra = m.decimais - m.decimaisFixos;
    while (sobra-- > 0 && text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (m.decimaisFixos == 0 && text.endsWith(QLatin1Char(Formats::DecimalSeparator))) text.chop(1);
    return text;
}
}

Formats::MascaraNumerica Formats::LeMascaraNumerica(const QString& formato) { return LeMascara(EscolheSecao(formato, 1).format); }

QString FormatFloat(const QString& formato, double value)
{
    const Secao secao = EscolheSecao(formato, value < 0 ? -1 : value > 0 ? 1 : 0);
    const QString& format = secao.format;
    if (secao.semSinal) value = -value;
    const Formats::MascaraNumerica m = LeMascara(format);
    if (m.fim == m.inicio) return format;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(m.agrupa ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return format.left(m.inicio) + AparaDecimais(br.toString(value, 'f', m.decimais), m) + format.mid(m.fim);
}

QString FormatDecimal(const QString& formato, const ExactDecimal& value)
{
    const Secao secao = EscolheSecao(formato, value.Sign());
    const QString& format = secao.format;
    const Formats::MascaraNumerica m = LeMascara(format);
    if (m.fim == m.inicio) return format;
    const ExactDecimal v = secao.semSinal ? -value : value;
    return format.left(m.inicio) + AparaDecimais(v.Format(m.decimais, m.agrupa), m) + format.mid(m.fim);
}
