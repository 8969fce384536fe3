#pragma once
// Exact money of the kit: a signed 64-bit count of ten-thousandths (four
// decimals). Slips print and encode it with two decimals.
#include <QString>
#include <cstdint>

class bkValor {
public:
    constexpr bkValor() = default;
    // From ten-thousandths: bkValor::Bruto(12345) is 1,2345.
    static constexpr bkValor Bruto(int64_t decimosMilesimos) { bkValor v; v.bruto_ = decimosMilesimos; return v; }
    static constexpr bkValor Centavos(int64_t centavos) { return Bruto(centavos * 100); }
    // Reads "1234,56", "-0,5" or "1234.56" (at most four decimals, no thousands
    // separator); throws Exception on anything else.
    static bkValor Ler(const QString& texto);

    constexpr int64_t Bruto() const { return bruto_; }
    // The whole number of cents, halves rounded away from zero.
    int64_t EmCentavos() const;
    // "1234,56": two decimals with a decimal comma.
    QString Texto() const;

    constexpr bool operator==(const bkValor&) const = default;
    constexpr auto operator<=>(const bkValor&) const = default;
    constexpr bkValor operator+(bkValor o) const { return Bruto(bruto_ + o.bruto_); }
    constexpr bkValor operator-(bkValor o) const { return Bruto(bruto_ - o.bruto_); }

private:
    int64_t bruto_ = 0;
};
