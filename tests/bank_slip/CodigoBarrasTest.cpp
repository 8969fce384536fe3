// The bar code's factor and value fields, its refusals, the digitable line and
// the Interleaved 2 of 5 pattern and image.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <gtest/gtest.h>

using boleto_teste::Titulo;

namespace {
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

TEST(BoletoCodigoBarras, FactorAndValueFields)
{
    const struct { QDateTime vencimento; const char* valor; const char* fator; const char* campoValor; } casos[] = {
        {QDateTime(QDate(2025, 2, 22), QTime(0, 0)), "1234,56", "1000", "0000123456"},
        {QDateTime(QDate(2025, 2, 21), QTime(0, 0)), "1234,56", "9999", "0000123456"},
        {QDateTime(QDate(2049, 10, 14), QTime(0, 0)), "1234,56", "1000", "0000123456"},
        {QDateTime(), "1234,56", "0000", "0000123456"},  // no due date
        {QDateTime(QDate(1997, 10, 8), QTime(0, 0)), "0", "0001", "0000000000"},
        {QDateTime(QDate(2025, 3, 10), QTime(0, 0)), "1234,5", "1016", "0000123450"},
        {QDateTime(QDate(2025, 3, 10), QTime(0, 0)), "0,01", "1016", "0000000001"},
        {QDateTime(QDate(2025, 3, 10), QTime(0, 0)), "0,0100", "1016", "0000000001"},
        {QDateTime(QDate(2025, 3, 10), QTime(0, 0)), "99999999,99", "1016", "9999999999"},
    };
    for (const auto& c : casos) {
        auto t = Titulo("341");
        t->Cedente().ContaBancaria.NumeroConta = "12345";
        t->DataVencimento = c.vencimento;
        t->ValorDocumento = bkValor::Ler(c.valor);
        const QString codigo = t->CodigoBarra().Codigo;
        EXPECT_EQ(codigo.mid(5, 4).toStdString(), c.fator) << c.valor;
        EXPECT_EQ(codigo.mid(9, 10).toStdString(), c.campoValor) << c.valor;
        EXPECT_EQ(codigo[4], QChar(boleto_teste::DigitoGeral(codigo))) << c.valor;
    }
}

TEST(BoletoCodigoBarras, ValuesAndDatesThatDoNotFitAreRefused)
{
    const struct { const char* caso; std::function<void(TbkTitulo&)> ajuste; const char* erro; } casos[] = {
        {"cem milhões", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("100000000"); },
         "Valor do documento 100000000,00 não cabe no código de barras (de 0,00 a 99999999,99)"},
        {"negativo", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("-0,01"); },
         "Valor do documento -0,01 não cabe no código de barras (de 0,00 a 99999999,99)"},
        // a fraction of a cent would round to a slip whose amount the payer fills in, or to another amount
        {"fração de centavo", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("0,0049"); },
         "Valor do documento 0,0049 não cabe no código de barras (de 0,00 a 99999999,99)"},
        {"meio centavo", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("0,005"); },
         "Valor do documento 0,0050 não cabe no código de barras (de 0,00 a 99999999,99)"},
        {"centavos e fração", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("1234,5601"); },
         "Valor do documento 1234,5601 não cabe no código de barras (de 0,00 a 99999999,99)"},
        {"fração negativa", [](TbkTitulo& t) { t.ValorDocumento = bkValor::Ler("-0,0001"); },
         "Valor do documento -0,0001 não cabe no código de barras (de 0,00 a 99999999,99)"},
        {"antes de 1997", [](TbkTitulo& t) { t.DataVencimento = QDateTime(QDate(1997, 10, 6), QTime(0, 0)); },
         "Vencimento 06/10/1997 anterior a 07/10/1997 não cabe no código de barras"},
        {"letra no dígito da conta", [](TbkTitulo& t) { t.Cedente().ContaBancaria.DigitoConta = "X"; },
         "O campo livre do código de barras do banco 004 deve ter 25 dígitos: \"12347654321X1234567909000\". "
         "Confira agência, conta, carteira e nosso número do título"},
    };
    for (const auto& c : casos) {
        auto t = Titulo("004");
        c.ajuste(*t);
        EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }).toStdString(), c.erro) << c.caso;
    }
    // 399 through correspondent 637 with a three-character account digit
    auto t = Titulo("399");
    t->Cedente().ContaBancaria.BancoCorrespondente = "637";
    t->Cedente().ContaBancaria.NumeroConta = "54321";
    t->Cedente().ContaBancaria.DigitoConta = "123";
    EXPECT_NE(Mensagem([&] { t->CodigoBarra(); }).indexOf("deve ter 25 dígitos"), -1);
}

TEST(BoletoCodigoBarras, AsbaceKeyFollowsTheBarCodeOfBank021)
{
    auto t = Titulo("021");
    t->ChaveASBACE = "antiga";
    const QString codigo = t->CodigoBarra().Codigo;
    EXPECT_EQ(t->ChaveASBACE, codigo.mid(19, 25));
    t->Cedente().ContaBancaria.Banco.SetCodigo("004");
    t->CodigoBarra();
    EXPECT_TRUE(t->ChaveASBACE.isEmpty());
}

TEST(BoletoCodigoBarras, GeneralDigitOfRemainderZeroOrOneIsOne)
{
    // Nosso números of bank 004 whose bodies leave the remainders 0 and 1.
    bool resto0 = false, resto1 = false;
    for (int n = 1; n < 400 && !(resto0 && resto1); ++n) {
        auto t = Titulo("004");
        t->NossoNumero = QString::number(n);
        const QString codigo = t->CodigoBarra().Codigo;
        EXPECT_EQ(codigo[4], QChar(boleto_teste::DigitoGeral(codigo))) << codigo.toStdString();
        const int r = boleto_teste::RestoGeral(codigo);
        if (r <= 1) {
            EXPECT_EQ(codigo[4], u'1') << codigo.toStdString();
            (r == 0 ? resto0 : resto1) = true;
        }
    }
    EXPECT_TRUE(resto0 && resto1);
}

TEST(BoletoCodigoBarras, DigitableLineLayout)
{
    TbkCobCodBar cb;
    cb.Codigo = "34191101600001234561091234567800057123457000";
    const QString linha = cb.LinhaDigitavel();
    ASSERT_EQ(linha.size(), 54);
    for (int p : {6, 18, 31}) EXPECT_EQ(linha[p - 1], u'.') << p;
    for (int p : {12, 25, 38, 40}) EXPECT_EQ(linha[p - 1], u' ') << p;
    EXPECT_TRUE(boleto_teste::LinhaConfere(cb.Codigo, linha));
    cb.Codigo = "3419";
    EXPECT_EQ(cb.LinhaDigitavel(), "34199. 0. 0.  ");  // shorter groups, nothing fails
}

TEST(BoletoCodigoBarras, BarPattern)
{
    TbkCobCodBar cb;
    const struct { const char* codigo; const char* padrao; } casos[] = {
        {"", "0000100"},
        // 1 (10001) as bars, 2 (01001) as spaces
        {"12", "0000" "1001000011" "100"},
        // an odd count gets a leading 0: 0 (00110) bars, 5 (10100) spaces
        {"5", "0000" "0100111000" "100"},
        {"12a", "Erro"},
    };
    for (const auto& c : casos) {
        cb.Codigo = c.codigo;
        EXPECT_EQ(cb.GerarPadraoBarras().toStdString(), c.padrao) << c.codigo;
    }
    cb.Codigo = QString(43, u'7');
    EXPECT_EQ(cb.GerarPadraoBarras().mid(4, 10), "0000101101");  // 0 then 7 interleaved
}

TEST(BoletoCodigoBarras, ImageGeometry)
{
    TbkCobCodBar cb;
    cb.Codigo = "";
    QImage vazia = cb.Imagem();
    EXPECT_EQ(vazia.width(), 9);
    EXPECT_EQ(vazia.height(), 50);
    cb.Codigo = "34191101600001234561091234567800057123457000";
    const QImage img = cb.Imagem();
    ASSERT_EQ(img.width(), 405);
    ASSERT_EQ(img.height(), 50);
    // Read the widths back from the pixels: runs of one colour, bar first.
    QString elementos;
    int x = 0;
    bool preto = true;
    while (x < img.width()) {
        int run = 0;
        while (x < img.width() && (qGray(img.pixel(x, 25)) < 128) == preto) ++x, ++run;
        EXPECT_TRUE(run == 1 || run == 3) << x;
        elementos += QString::number(run);
        preto = !preto;
    }
    EXPECT_EQ(img.pixel(0, 0), img.pixel(0, 49));
    // start (four narrow elements: bar, space, bar, space) and stop (wide bar, narrow space, narrow bar)
    EXPECT_TRUE(elementos.startsWith("1111")) << elementos.toStdString();
    EXPECT_TRUE(elementos.endsWith("311")) << elementos.toStdString();
    EXPECT_EQ(elementos.size(), 227);
    cb.Codigo = "12x";
    EXPECT_EQ(cb.Imagem().width(), 0);
}
