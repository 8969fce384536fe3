#pragma once
// An exact decimal number: the value of a numeric column (money, rates,
// percentages) as the server holds it, never a binary floating-point value.
// Units and scale: 10,50 is 1050 units at scale 2. Up to 38 digits.
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class ExactDecimal {
public:
    ExactDecimal() = default;
    ExactDecimal(long long units, int scale);
    static ExactDecimal FromInt(long long value) { return ExactDecimal(value, 0); }
    // The shortest decimal text that reads back as the same double (1.1 is 1,1, not 1,10000000000000008882).
    static ExactDecimal FromDouble(double value);
    // "-1234.5600" as the server writes it, or with separator ',' as typed; no grouping.
    static std::optional<ExactDecimal> Parse(QStringView text, QChar separator = QLatin1Char('.'));
    static std::optional<ExactDecimal> Parse(std::string_view text, char separator = '.');

    int Scale() const { return scale_; }
    bool IsZero() const { return units_ == 0; }
    int Sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }
    double ToDouble() const;
    // Rounded half away from zero to a whole number.
    long long ToInt64() const;

    // Rounded half away from zero to `decimals` places.
    ExactDecimal Round(int decimals) const;
    // Cut towards zero to `decimals` places (a value with fewer gets zeros).
    ExactDecimal Truncate(int decimals) const;
    // Exact text with a point and the value's own scale ("10.50").
    QString ToServerText() const;
    // The module's general conversion: decimal comma, no trailing zeros, no grouping ("10,5").
    QString ToString() const;
    // `decimals` places, decimal comma, with "." grouping when asked ("1.234,50").
    QString Format(int decimals, bool grouping = true) const;
    // Appends the exact text with the value's own scale and `separator`
    // ("-10,50" at scale 2), as ToServerText writes it; for writers of many values.
    void AppendTo(std::string& out, char separator) const;

    ExactDecimal operator-() const;
    friend ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
    friend ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + (-b); }
    ExactDecimal& operator+=(const ExactDecimal& b) { return *this = *this + b; }
    ExactDecimal& operator-=(const ExactDecimal& b) { return *this = *this - b; }
    friend bool operator==(const ExactDecimal& a, const ExactDecimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const ExactDecimal& a, const ExactDecimal& b) { return Compare(a, b) <=> 0; }

private:
    static int Compare(const ExactDecimal& a, const ExactDecimal& b);
    __int128 units_ = 0;
    int scale_ = 0;
};

Q_DECLARE_METATYPE(ExactDecimal)
