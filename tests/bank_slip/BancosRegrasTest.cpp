// Bank rules beyond the common title: variants of the free field, the printed
// fields, and the values a bank refuses.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <functional>
#include <gtest/gtest.h>

using boleto_teste::Titulo;

namespace {
// The lookup goes from title to bank code to class name to class, and its result is dereferenced
// directly, so a title passed here must belong to a bank whose class can be found by name.
const TbkClasseBanco& Classe(const TbkTitulo& t)
{
    return *bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(bkRegistro::CodigoBancoBoleto(t)));
}

// Asks the bank class for the free field alone, so a failing row points to the 25 digits the bank
// composes and not to the front of the bar code.
QString CampoLivre(const TbkTitulo& t) { return Classe(t).GetCampoLivreCodigoBarra(t); }

// The five values a bank class fills in for the printed slip. The defaults ending in "?" are
// markers: a field that still holds one afterwards was left untouched by the bank, which differs
// from a field set to empty. For 399 without registration the expected "ag?", "nn?", "cart?", "",
// "uso?" says that only the espécie was written.
struct Impresso {
    QString agencia = "ag?", nossoNumero = "nn?", carteira = "cart?", especie = "esp?", uso = "uso?";
    bool operator==(const Impresso&) const = default;
};

// Lets GoogleTest print both sides of a failed comparison as readable text; the brackets and bars
// keep empty fields and outer spaces visible.
std::ostream& operator<<(std::ostream& os, const Impresso& i)
{
    return os << '[' << i.agencia.toStdString() << " | " << i.nossoNumero.toStdString() << " | "
              << i.carteira.toStdString() << " | " << i.especie.toStdString() << " | " << i.uso.toStdString() << ']';
}

// The arguments go out by reference in the order in which Impresso declares its fields, and the
// expected rows of PrintedFields rely on that same order.
Impresso Formatar(const TbkTitulo& t)
{
    Impresso i;
    Classe(t).FormatarBoleto(t, i.agencia, i.nossoNumero, i.carteira, i.especie, i.uso);
    return i;
}

// Turns a refusal into a comparable string: the message of an Exception, or "sem erro" when the
// call returns. An exception of another type passes through and fails the test in GoogleTest.
QString Mensagem(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "sem erro";
}
}

// Each row changes a ready-made title just enough to reach one variant, then compares all 25
// digits. The first row reads 00001234567 (nosso número), 1234 (agência), 02468135 (account) and
// 09 (carteira); the convênio 135792 does not appear in it.
TEST(BoletoBancos, FreeFieldVariants)
{
    const struct { const char* caso; const char* banco; std::function<void(TbkTitulo&)> ajuste; const char* livre; } casos[] = {
        {"001 convênio de 6", "001", [](TbkTitulo& t) { t.Cedente().CodigoConvenio = "135792"; },
         "0000123456712340246813509"},
        {"033 nosso número de 8", "033", [](TbkTitulo& t) { t.NossoNumero = "12345678"; }, "9246813500001234567890009"},
        {"104 cedente de 7", "104", [](TbkTitulo& t) { t.Cedente().Cedente7posicoes = true; },
         "2468135000000000012345672"},
        {"237 correspondente 229", "237", [](TbkTitulo& t) { t.Cedente().ContaBancaria.BancoCorrespondente = "229"; },
         "1234090000123456724681350"},
        {"237 correspondente 707", "237", [](TbkTitulo& t) { t.Cedente().ContaBancaria.BancoCorrespondente = "707"; },
         "1234090000123456724681350"},
        {"237 correspondente 422", "237",
         [](TbkTitulo& t) {
             // With 422 the nosso número becomes 24 (year), 01234567 and the digit 9, and the
             // field carries 7654321 where the 229 and 707 rows carry the cedente code 2468135.
             t.Cedente().ContaBancaria.BancoCorrespondente = "422";
             // The last hour of the year must still count as 2024.
             t.DataDocumento = QDateTime(QDate(2024, 12, 31), QTime(23, 0));
         },
         "1234092401234567976543210"},
        {"237 correspondente 422, data de processamento", "237",
         [](TbkTitulo& t) {
             t.Cedente().ContaBancaria.BancoCorrespondente = "422";
             // Without a document date the year comes from the processing date, so this row
             // expects the same digits as the one before.
             t.DataDocumento = QDateTime();
             t.DataProcessamento = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
         },
         "1234092401234567976543210"},
        {"399 sem registro", "399",
         [](TbkTitulo& t) {
             t.CobrancaRegistrada = 0;
             // Only the first ten digits show up in the field, padded to 0001234567890; the final
             // 123 leaves no trace. The Julian date 0655 follows, then a closing 2.
             t.NossoNumero = "1234567890123";
             t.DataJuliana = "0655";
         },
         "2468135000123456789006552"},
        {"399 correspondente 637, dígito de 1", "399",
         [](TbkTitulo& t) {
             t.Cedente().ContaBancaria.BancoCorrespondente = "637";
             // Account and digit share seven positions: six digits here plus the title's digit 3
             // give 6543213.
             t.Cedente().ContaBancaria.NumeroConta = "654321";
         },
         "0001234567412346543213001"},
        {"399 correspondente 637, dígito de 2", "399",
         [](TbkTitulo& t) {
             t.Cedente().ContaBancaria.BancoCorrespondente = "637";
             t.Cedente().ContaBancaria.NumeroConta = "54321";
             // Five account digits plus a two-digit check fill the same seven positions, giving
             // 5432112.
             t.Cedente().ContaBancaria.DigitoConta = "12";
         },
         "0001234567412345432112001"},
        // the key 00000004000123456784021: its first digit 0 leaves the remainder 1, so it becomes 1
        {"021 chave ASBACE", "021",
         [](TbkTitulo& t) {
             // The key's weighted sum modulo 11, with first digit 0, is 221, remainder 1. Raising
             // that digit to 1 makes the sum 223, remainder 3, so the second digit is 11 - 3 = 8
             // and the field ends in 18.
             t.NossoNumero = "4";
             t.Cedente().ContaBancaria.NumeroConta = "1234567";
             t.Cedente().ContaBancaria.DigitoConta = "8";
         },
         "0000000400012345678402118"},
        {"756 parcela 1", "756", [](TbkTitulo& t) { t.Carteira = "1"; t.Cedente().CodigoCedente = "123456"; },
         "1123401123456912345671001"},
        {"756 parcela 001", "756",
         [](TbkTitulo& t) { t.Carteira = "1"; t.Cedente().CodigoCedente = "123456"; t.Parcela = "001"; },
         "1123401123456912345671001"},
        {"756 parcela 12", "756",
         [](TbkTitulo& t) { t.Carteira = "1"; t.Cedente().CodigoCedente = "123456"; t.Parcela = "12"; },
         "1123401123456912345671012"},
        {"756 código com zeros", "756",
         [](TbkTitulo& t) { t.Carteira = "1"; t.Cedente().CodigoCedente = "000123456"; },
         "1123401123456912345671001"},
    };
    for (const auto& c : casos) {
        // A fresh title per row keeps one row's changes out of the next.
        auto t = Titulo(c.banco);
        c.ajuste(*t);
        // The inner check compares the digits; the outer one turns an Exception into a named
        // failure, so the remaining rows still run.
        EXPECT_EQ(Mensagem([&] { EXPECT_EQ(CampoLivre(*t).toStdString(), c.livre) << c.caso; }), "sem erro") << c.caso;
    }
}

// The title's own year, never the clock's: the same slip gives the same bar
// code in any year.
TEST(BoletoBancos, Bank237Through422TakesTheYearOfTheTitle)
{
    auto t = Titulo("237");
    t->Cedente().ContaBancaria.BancoCorrespondente = "422";
    t->DataDocumento = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    const QString codigo = t->CodigoBarra().Codigo;
    // The free field starts at index 19 of the bar code; four digits of agência and two of
    // carteira put the year at index 25.
    EXPECT_EQ(codigo.mid(25, 2), "24");
    EXPECT_EQ(t->DigitoNossoNumero(), "7");
    EXPECT_EQ(Formatar(*t).nossoNumero, "09/24012345679-7");
    auto copia = Titulo("237");
    // The copy must carry the date over as well, or its bar code would differ from the original's.
    copia->Assign(*t);
    EXPECT_EQ(copia->CodigoBarra().Codigo, codigo);
    // One day later the year digits change to 25, which shows that the code is worked out again
    // from the current date.
    t->DataDocumento = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(25, 2), "25");
    t->DataDocumento = QDateTime();
    // Both dates have to be empty to reach the refusal, since the processing date stands in for a
    // missing document date.
    t->DataProcessamento = QDateTime();
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "Informe a data do documento do título: o nosso número do banco 237 com o correspondente 422 leva o ano "
              "do título");
}

TEST(BoletoBancos, Bank453DigitIsTheComplementOfItsWeightedSum)
{
    const struct { const char* nossoNumero; const char* digito; } casos[] = {
        {"0", "0"},  // weighted sum 0
        {"1", "7"},  // the last weight is 3
        {"10", "3"}, // the one before is 7
    };
    for (const auto& c : casos) {
        auto t = Titulo("453");
        TbkContaBancaria& conta = t->Cedente().ContaBancaria;
        // Zeros in these fields add nothing to the weighted sum, so only the nosso número decides
        // the digit: 1 x 3 gives 10 - 3 = 7, and 10 gives 10 - 7 = 3. A sum of 0 must give 0, not
        // 10.
        conta.CodigoAgencia = conta.TipoContrato = conta.NumeroContrato = conta.DigitoContrato = "0";
        t->NossoNumero = c.nossoNumero;
        EXPECT_EQ(t->DigitoNossoNumero().toStdString(), c.digito) << c.nossoNumero;
    }
}

TEST(BoletoBancos, PrintedFields)
{
    // Expected values are agência, nosso número, carteira, espécie and uso. Banks treat the same
    // input differently: 341 trims " x " to "x", while 237 prints " a " unchanged, and under its
    // regra padrão turns "cip" into "0000CIP" but leaves an empty uso untouched.
    const struct { const char* caso; const char* banco; std::function<void(TbkTitulo&)> ajuste; Impresso esperado; } casos[] = {
        {"341", "341",
         [](TbkTitulo& t) {
             t.Cedente().CodigoCedente = "12345";
             t.Cedente().ContaBancaria.NumeroConta = "12345";
             t.Cedente().ContaBancaria.UsoBanco = " x ";
         },
         {"1234/12345-9", "009/01234567-8", "009", "DM", "x"}},
        {"001 sem dígito", "001", [](TbkTitulo&) {}, {"1234-5/02468135-9", "00000000001234567", "09", "DM", ""}},
        {"001 com dígito", "001", [](TbkTitulo& t) { t.Cedente().ContaBancaria.ImprimirDigitoBoleto = 1; },
         {"1234-5/02468135-9", "00000000001234567-9", "09", "DM", ""}},
        {"756 sem dígito", "756", [](TbkTitulo& t) { t.Cedente().CodigoCedente = "0123456"; },
         {"1234/1234569", "1234567", "9", "DM", ""}},
        {"756 com dígito", "756",
         [](TbkTitulo& t) { t.Cedente().CodigoCedente = "123456"; t.Cedente().ContaBancaria.ImprimirDigitoBoleto = 1; },
         {"1234/1234569", "1234567-1", "9", "DM", ""}},
        {"104 espécie", "104",
         [](TbkTitulo& t) { t.Cedente().CodigoCedente = "246813"; t.EspecieDocumento = edDuplicataServicoIndicacao; },
         {"1234/246813-9", "00000000001234567-9", "09", "DSI", ""}},
        {"104 espécie sem sigla", "104",
         [](TbkTitulo& t) { t.Cedente().CodigoCedente = "246813"; t.EspecieDocumento = edWarrant; },
         {"1234/246813-9", "00000000001234567-9", "09", "", ""}},
        {"237 regra padrão", "237",
         [](TbkTitulo& t) { t.Cedente().ContaBancaria.NossoNumeroRegraPadrao = 1; t.Cedente().ContaBancaria.UsoBanco = "cip"; },
         {"1234-5/2468135-9", "009/1234/1234567-7", "009", "DM", "0000CIP"}},
        {"237 regra padrão sem uso", "237", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NossoNumeroRegraPadrao = 1; },
         {"1234-5/2468135-9", "009/1234/1234567-7", "009", "DM", "uso?"}},
        {"237 outros", "237", [](TbkTitulo& t) { t.Cedente().ContaBancaria.UsoBanco = " a "; },
         {"1234-5/2468135-9", "09/00001234567-7", "09", "DM", " a "}},
        {"237 correspondente 422 sem uso", "237",
         [](TbkTitulo& t) { t.Cedente().ContaBancaria.BancoCorrespondente = "422"; t.DataDocumento = QDateTime(QDate(2024, 5, 1), QTime()); },
         {"1234-5/2468135-9", "09/24012345679-7", "09", "DM", "CIP130"}},
        {"347", "347", [](TbkTitulo& t) { t.NossoNumero = "123456"; t.EspecieDocumento = edNotaSeguro; },
         {"1234.2468135.0", "0000000123456", "09", "03", ""}},
        {"356", "356", [](TbkTitulo&) {}, {"1234/7654321-9", "1234567", "09", "DM", ""}},
        {"399 sem registro", "399", [](TbkTitulo& t) { t.CobrancaRegistrada = 0; },
         {"ag?", "nn?", "cart?", "", "uso?"}},
        {"399 registrada", "399", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "54321"; },
         {"1234/54321-03", "0001234567-4", "cart?", "", ""}},
        {"409", "409", [](TbkTitulo& t) { t.Cedente().CodigoCedente = "468135"; }, {"1234-5/468135-9", "1/00012345679/2", "09 ", "DM", ""}},
        {"745 outra espécie", "745", [](TbkTitulo&) {}, {"1234/001357924", "0001234567-9", "cart?", "esp?", ""}},
        {"745 DMI", "745", [](TbkTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
         {"1234/001357924", "0001234567-9", "cart?", "DMI", ""}},
        {"748", "748", [](TbkTitulo& t) { t.NossoNumero = "24012345"; t.Cedente().CodigoCedente = "12345"; },
         {"1234.07.12345", "24/012345-2", "009", "DM", "uso?"}},
        {"643 sem traço", "643", [](TbkTitulo&) {}, {"1234/2468135", "1234/009/00012345671", "009", "DM", ""}},
        {"479 como guardados", "479", [](TbkTitulo&) {}, {"1234/2468135", "       1234567-9", "09 ", "DM", ""}},
    };
    for (const auto& c : casos) {
        auto t = Titulo(c.banco);
        c.ajuste(*t);
        EXPECT_EQ(Formatar(*t), c.esperado) << c.caso;
    }
}

TEST(BoletoBancos, Bank229IsServedBy237)
{
    auto t = Titulo("229");
    const QString codigo = t->CodigoBarra().Codigo;
    // Reads as bank 237, currency 9, check digit 3, due factor 1016, amount 0000123456 (1234.56)
    // and the free field. That field ends in 76543210, unlike a 237 title with BancoCorrespondente
    // 229, which ends in 24681350.
    EXPECT_EQ(codigo, "23793101600001234561234090000123456776543210");
    EXPECT_EQ(t->DigitoNossoNumero(), "7");
}

// A value cut to its width would become another title's or account's number.
TEST(BoletoBancos, IdentificationValuesLongerThanTheirWidthAreRefused)
{
    // A null erro marks a row that must pass: leading zeros do not count, so "012345" fits 5
    // positions and "000012345678" fits 8. For 021 the width applies to account and digit
    // together: eleven digits plus 3 make twelve, one too many.
    const struct { const char* banco; std::function<void(TbkTitulo&)> ajuste; const char* erro; } casos[] = {
        {"341", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "12345"; t.NossoNumero = "123456789"; },
         "Nosso número \"123456789\" não cabe em 8 posições no banco 341 - Banco Itaú S.A."},
        {"341", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "012345"; t.NossoNumero = "000012345678"; },
         nullptr},
        {"341", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "123456"; },
         "Conta \"123456\" não cabe em 5 posições no banco 341 - Banco Itaú S.A."},
        {"453", [](TbkTitulo&) {}, "Agência \"1234\" não cabe em 3 posições no banco 453 - BANCO RURAL"},
        {"001", [](TbkTitulo& t) { t.Carteira = "123"; },
         "Carteira \"123\" não cabe em 2 posições no banco 001 - Banco do Brasil SA"},
        {"756", [](TbkTitulo& t) { t.Carteira = "1"; },
         "Código do cedente \"2468135\" não cabe em 6 posições no banco 756 - SICOOB"},
        {"745", [](TbkTitulo& t) { t.Cedente().CodigoConvenio = "1234567890"; },
         "Convênio \"1234567890\" não cabe em 9 posições no banco 745 - CITIBANK"},
        {"021", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "12345678901"; },
         "Conta com dígito \"123456789013\" não cabe em 11 posições no banco 021 - BANESTES"},
        {"453", [](TbkTitulo& t) {
             // A three-digit agência is needed first, because the default 1234 is itself refused,
             // as an earlier row shows, and would hide the contract error.
             t.Cedente().ContaBancaria.CodigoAgencia = "234";
             t.Cedente().ContaBancaria.NumeroContrato = "12345678";
         },
         "Número do contrato \"12345678\" não cabe em 7 posições no banco 453 - BANCO RURAL"},
        {"653", [](TbkTitulo& t) { t.Cedente().CodigoEmpresaBanco = "123456789"; },
         "Código da empresa no banco \"123456789\" não cabe em 8 posições no banco 653 - Banco Indusval S. A. - Voiter"},
    };
    for (const auto& c : casos) {
        auto t = Titulo(c.banco);
        c.ajuste(*t);
        // The whole message is compared, so the field name, the value as typed, the width and the
        // bank's name are all part of what is checked.
        EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }).toStdString(), c.erro ? c.erro : "sem erro") << c.banco;
    }
}
