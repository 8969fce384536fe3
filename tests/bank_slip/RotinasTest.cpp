// Check digits, due-date factor and field formatting of the bank-slip kit.
#include "bkRotinas.h"
#include "bkValor.h"

#include <gtest/gtest.h>

namespace {
QDateTime Dia(int a, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }
}

TEST(BoletoRotinas, FatorVencimentoRestartsIn2025AndEvery9000DaysAfter)
{
    const struct { QDateTime data; const char* fator; } casos[] = {
        {Dia(1997, 10, 7), "0"},       {Dia(2000, 7, 3), "1000"},      {Dia(2025, 2, 21), "9999"},
        {Dia(2025, 2, 21, 23, 59), "9999"}, {Dia(2025, 2, 22), "1000"}, {Dia(2025, 2, 23), "1001"},
        {Dia(1997, 10, 6), "-1"},      {Dia(2025, 3, 10), "1016"},
        // 22/02/2025 + 8999 days is the last day of the cycle; the next one starts at 1000 again
        {Dia(2049, 10, 13), "9999"},   {Dia(2049, 10, 14), "1000"},    {Dia(2049, 10, 15), "1001"},
        {QDateTime(), "0"},  // no due date
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data).toStdString(), c.fator) << c.data.toString().toStdString();
}

TEST(BoletoRotinas, CheckDigitRoutines)
{
    const struct { const char* rotina; QString resultado; const char* esperado; } casos[] = {
        {"Modulo10 0019373700", Modulo10("0019373700"), "4"},
        {"Modulo10 123", Modulo10("123"), "0"},
        {"Modulo10 vazio", Modulo10(""), "0"},
        {"Modulo10 9 (18 soma 1+8)", Modulo10("9"), "1"},
        {"Modulo11Base 001", Modulo11Base("001", 9, false), "9"},
        {"Modulo11Base 237", Modulo11Base("237", 9, false), "2"},
        {"Modulo11Base 341", Modulo11Base("341", 9, false), "7"},
        {"Modulo11Base 104", Modulo11Base("104", 9, false), "0"},
        {"Modulo11Base 748", Modulo11Base("748", 9, false), "0"},
        {"Modulo11Base 094", Modulo11Base("094", 9, false), "9"},
        {"Modulo11Base 329", Modulo11Base("329", 9, false), "8"},
        {"Modulo11Base 12345 resto", Modulo11Base("12345", 9, true), "6"},
        {"Modulo11Base 12345 base 7", Modulo11Base("12345", 7, false), "5"},
        {"Modulo11Base vazio", Modulo11Base("", 9, false), "0"},
        {"Modulo11Base vazio resto", Modulo11Base("", 9, true), "0"},
        // 2*2 + 3*3 = 13, remainder 2; 6*2 + 4*3 = 24 ... a remainder of 10: 5*2 = 10
        {"Modulo11Base resto 10", Modulo11Base("5", 9, true), "10"},
        {"Modulo11 12345", Modulo11("12345"), "5"},
        {"Modulo11 resto 1 (6*2=12)", Modulo11("6"), "0"},
        {"Modulo11Alternativo 12345", Modulo11Alternativo("12345", 9, false), "5"},
        {"Modulo11Alternativo 0", Modulo11Alternativo("0", 9, false), "1"},
        {"Modulo11Alternativo vazio", Modulo11Alternativo("", 9, false), "1"},
        {"Modulo11Alternativo resto 1", Modulo11Alternativo("6", 9, false), "0"},
        // 1*0 + 2*1 + 3*9 + 4*7 + 5*3 = 72
        {"Modulo10Pesos 12345", Modulo10Pesos("12345"), "2"},
        {"Modulo10Pesos first and last", Modulo10Pesos("100000000000000000001"), "3"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.resultado.toStdString(), c.esperado) << c.rotina;
}

TEST(BoletoRotinas, CheckDigitsRefuseNonDigits)
{
    EXPECT_THROW(Modulo10("12a"), EConvertError);
    EXPECT_THROW(Modulo11Base("1 2", 9, false), EConvertError);
    EXPECT_THROW(Modulo11("x"), EConvertError);
    EXPECT_THROW(Modulo11Alternativo("-1", 9, false), EConvertError);
    EXPECT_THROW(Modulo10Pesos("1.2"), EConvertError);
}

TEST(BoletoRotinas, FormatarCampo)
{
    const struct { QString texto; int tamanho; bool esquerda; QChar fill; QString esperado; } casos[] = {
        {"São João", 12, true, u'0', "SAO JOAO0000"},
        {"  ação ", 6, false, u'0', "00ACAO"},
        {"123", 5, false, u'-', "  123"},
        {"ABCDEFG", 3, false, u'0', "EFG"},
        {"ABCDEFG", 3, true, u'0', "ABC"},
        {"", 3, false, u'0', "000"},
        {"ÅBC", 3, false, u'0', " BC"},
        {"1", 4, false, u'*', "   1"},
        {"x", 3, true, u'a', "XAA"},
        {"nº 5?", 6, true, u' ', "N  5  "},
        {"\tÇÜ\x01", 2, false, u'0', "CU"},
        {"Ç\tÜ", 2, false, u'0', " U"},
        {"abc", 0, false, u'0', ""},
        {"abc", -1, true, u'0', ""},
        {"a{b}|c", 6, true, QChar(), "A{B}|C"},
        {"1", 3, false, QChar(), "  1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.fill).toStdString(), c.esperado.toStdString())
            << c.texto.toStdString();
}

TEST(BoletoRotinas, AplicarMascara)
{
    const struct { const char* mascara; const char* texto; const char* esperado; } casos[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"00000-000;0; ", "01310100", "01310-100"},
        {"#####\\-##;0; ", "01310100", "01310-100"},
        {"!000\\.000\\.000\\-00;0; ", "345678901", "  3.456.789-01"},
    };
    for (const auto& c : casos) EXPECT_EQ(AplicarMascara(c.mascara, c.texto).toStdString(), c.esperado) << c.mascara;
}

TEST(BoletoRotinas, RetirarZerosEsquerda)
{
    const struct { const char* texto; const char* esperado; } casos[] = {
        {"000123", "123"}, {"00-5", "-5"}, {"0A10", "10"}, {"0000", ""}, {"", ""}, {"-0", "-0"}, {"0", ""},
        {"105", "105"},
    };
    for (const auto& c : casos) EXPECT_EQ(RetirarZerosEsquerda(c.texto).toStdString(), c.esperado) << c.texto;
}

TEST(BoletoValor, ExactFourDecimalsAndRoundedCents)
{
    const struct { const char* texto; int64_t bruto; int64_t centavos; const char* impresso; } casos[] = {
        {"1234,5", 12345000, 123450, "1234,50"}, {"0,005", 50, 1, "0,01"},      {"0,0049", 49, 0, "0,00"},
        {"-0,005", -50, -1, "-0,01"},           {"99999999,99", 999999999900, 9999999999, "99999999,99"},
        {"0.1", 1000, 10, "0,10"},              {"7", 70000, 700, "7,00"},
    };
    for (const auto& c : casos) {
        const bkValor v = bkValor::Ler(c.texto);
        EXPECT_EQ(v.Bruto(), c.bruto) << c.texto;
        EXPECT_EQ(v.EmCentavos(), c.centavos) << c.texto;
        EXPECT_EQ(v.Texto().toStdString(), c.impresso) << c.texto;
    }
    EXPECT_EQ(bkValor::Ler("0,1") + bkValor::Ler("0,2"), bkValor::Ler("0,3"));
    for (const char* ruim : {"", "1,23456", "abc", "1,2,3", "1 000", ","}) EXPECT_THROW(bkValor::Ler(ruim), Exception) << ruim;
}
