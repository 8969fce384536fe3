#include "ExactDecimal.h"

#include <QVariant>

#include <charconv>
#include <cmath>
#include <string>

namespace {
constexpr int kMaxDigits = 38;

__int128 Pow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Divides by 10^n rounding half away from zero.
__int128 DivRound(__int128 v, int n)
{
    if (n <= 0) return v;
    const __int128 p = Pow10(n);
    __int128 q = v / p;
    const __int128 r = v % p;
    if (r * 2 >= p) ++q;
    else if (r * 2 <= -p) --q;
    return q;
}

std::string Magnitude(__int128 v)
{
    if (v < 0) v = -v;
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    return s;
}

// Integer and fraction digits of a value at its scale.
void Split(__int128 units, int scale, std::string& whole, std::string& frac)
{
    std::string digits = Magnitude(units);
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale + 1 - static_cast<int>(digits.size())), '0');
    whole = digits.substr(0, digits.size() - static_cast<size_t>(scale));
    frac = digits.substr(digits.size() - static_cast<size_t>(scale));
}

const bool kRegistered = [] {
    QMetaType::registerConverter<ExactDecimal, double>(&ExactDecimal::ToDouble);
    QMetaType::registerConverter<ExactDecimal, int>([](const ExactDecimal& d) { return static_cast<int>(d.ToInt64()); });
    QMetaType::registerConverter<ExactDecimal, qlonglong>([](const ExactDecimal& d) { return static_cast<qlonglong>(d.ToInt64()); });
    QMetaType::registerConverter<ExactDecimal, QString>([](const ExactDecimal& d) { return d.ToString(); });
    return true;
}();
}

ExactDecimal::ExactDecimal(long long units, int scale) : units_(units), scale_(scale < 0 ? 0 : scale) {}

ExactDecimal ExactDecimal::FromDouble(double value)
{
    if (!std::isfinite(value)) return {};
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return Parse(std::string_view(buf, static_cast<size_t>(res.ptr - buf))).value_or(ExactDecimal());
}

std::optional<ExactDecimal> ExactDecimal::Parse(QStringView text, QChar separator)
{
    if (separator.unicode() > 127) return std::nullopt;
    const QByteArray latin = text.toString().toLatin1();
    // a character outside Latin-1 became '?', which no number holds
    return Parse(std::string_view(latin.constData(), static_cast<size_t>(latin.size())), static_cast<char>(separator.unicode()));
}

std::optional<ExactDecimal> ExactDecimal::Parse(std::string_view text, char separator)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        ++i;
    }
    __int128 units = 0;
    int scale = 0, digits = 0;
    bool point = false, any = false, rounding = false;
    int roundDigit = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        const int d = c - '0';
        if (rounding) continue;  // digits past what 38 places hold
        if (digits >= kMaxDigits - 1 && point) {
            rounding = true;
            roundDigit = d;
            continue;
        }
        if (digits >= kMaxDigits) return std::nullopt;
        units = units * 10 + d;
        if (units != 0) ++digits;
        if (point) ++scale;
    }
    if (!any) return std::nullopt;
    if (rounding && roundDigit >= 5) ++units;
    ExactDecimal out;
    out.units_ = negative ? -units : units;
    out.scale_ = scale;
    return out;
}

double ExactDecimal::ToDouble() const
{
    const std::string s = ToServerText().toStdString();
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

long long ExactDecimal::ToInt64() const { return static_cast<long long>(DivRound(units_, scale_)); }

ExactDecimal ExactDecimal::Round(int decimals) const
{
    if (decimals < 0) decimals = 0;
    ExactDecimal out;
    if (decimals >= scale_) {
        out.units_ = units_ * Pow10(decimals - scale_);
    } else {
        out.units_ = DivRound(units_, scale_ - decimals);
    }
    out.scale_ = decimals;
    return out;
}

ExactDecimal ExactDecimal::Truncate(int decimals) const
{
    if (decimals < 0) decimals = 0;
    ExactDecimal out;
    out.units_ = decimals >= scale_ ? units_ * Pow10(decimals - scale_) : units_ / Pow10(scale_ - decimals);
    out.scale_ = decimals;
    return out;
}

void ExactDecimal::AppendTo(std::string& out, char separator) const
{
    char digits[48];
    int n = 0;
    for (__int128 v = units_ < 0 ? -units_ : units_; v > 0 || n <= scale_; v /= 10)
        digits[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
    // digits holds the magnitude backwards, at least one digit before the separator
    if (units_ < 0) out += '-';
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        if (i == scale_ && scale_ > 0) out += separator;
    }
}

QString ExactDecimal::ToServerText() const
{
    std::string whole, frac;
    Split(units_, scale_, whole, frac);
    std::string s = (units_ < 0 ? "-" : "") + whole;
    if (scale_ > 0) s += "." + frac;
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString ExactDecimal::ToString() const
{
    std::string whole, frac;
    Split(units_, scale_, whole, frac);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string s = (units_ < 0 ? "-" : "") + whole;
    if (!frac.empty()) s += "," + frac;
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString ExactDecimal::Format(int decimals, bool grouping) const
{
    const ExactDecimal r = Round(decimals);
    std::string whole, frac;
    Split(r.units_, r.scale_, whole, frac);
    if (grouping)
        for (int pos = static_cast<int>(whole.size()) - 3; pos > 0; pos -= 3) whole.insert(static_cast<size_t>(pos), ".");
    std::string s = (r.units_ < 0 ? "-" : "") + whole;
    if (decimals > 0) s += "," + frac;
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

ExactDecimal ExactDecimal::operator-() const
{
    ExactDecimal out = *this;
    out.units_ = -units_;
    return out;
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b)
{
    ExactDecimal out;
    out.scale_ = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    out.units_ = a.units_ * Pow10(out.scale_ - a.scale_) + b.units_ * Pow10(out.scale_ - b.scale_);
    return out;
}

int ExactDecimal::Compare(const ExactDecimal& a, const ExactDecimal& b)
{
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    const __int128 x = a.units_ * Pow10(scale - a.scale_);
    const __int128 y = b.units_ * Pow10(scale - b.scale_);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Keeps the converters' registration linked with the type.
[[maybe_unused]] static const bool kDecimalConverters = kRegistered;
