// The collection's text report.
#include "BoletoTestSupport.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

TEST(BoletoRelatorio, EmptyCollectionGivesTheHeadOnly)
{
    TbkCobranca c;
    c.NomeArquivo = "ret.ret";
    c.NumeroArquivo = 12;
    const QStringList r = c.Relatorio();
    const QStringList esperado = {QString(80, u'='),
                                  "",
                                  "Nome do arquivo  : ret.ret",
                                  "Número do arquivo: 12",
                                  "Data do arquivo  : 30/12/1899",
                                  "Layout do arquivo: CNAB400",
                                  "Tipo de movimento: Retorno",
                                  "",
                                  QString(80, u'=')};
    EXPECT_EQ(r, esperado);
}

TEST(BoletoRelatorio, OneSlip)
{
    auto t = boleto_teste::Titulo("341");
    t->Cedente().ContaBancaria.NumeroConta = "12345";
    t->Cedente().ContaBancaria.ImprimirDigitoBoleto = 1;
    t->Cedente().Nome = "Beneficiário";
    t->Cedente().TipoInscricao = tiPessoaJuridica;
    t->Cedente().NumeroCPFCGC = "12345678000195";
    t->NossoNumero = "12345678";
    t->Carteira = "109";
    t->TipoOcorrencia = toRetornoLiquidadoParcialmente;
    t->ValorDocumento = bkValor::Ler("1234,56");
    t->ValorDespesaCobranca = bkValor::Ler("2,10");
    t->ValorDesconto = bkValor::Ler("-1");
    t->ValorMoraJuros = bkValor::Ler("0,5");
    t->DataCredito = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
    t->Sacado().Nome = "Fulano";
    t->Sacado().TipoInscricao = tiOutro;
    t->Sacado().NumeroCPFCGC = "X-1";
    t->Sacado().Endereco.Rua = "Rua A";
    t->Sacado().Endereco.SetCEP("01310100");
    t->Instrucoes = QStringList{"Linha 1"};
    TbkCobranca c;
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessaTeste;
    c.DataArquivo = QDateTime(QDate(2025, 3, 1), QTime(8, 5, 0));
    c.Titulos().Add(*t);
    const QStringList r = c.Relatorio();
    ASSERT_GT(r.size(), 9);
    EXPECT_EQ(r[4], "Data do arquivo  : 01/03/2025 08:05:00");
    EXPECT_EQ(r[5], "Layout do arquivo: CNAB240");
    EXPECT_EQ(r[6], "Tipo de movimento: Remessa - Teste");
    const QStringList corpo = r.mid(9);
    const QStringList esperado = {
        "",
        "Tipo ocorrência  : Outra ocorrência não identificada",
        "Nosso número     : 12345678-4",
        "Carteira         : 109",
        "Data documento   : 01/03/2025",
        "Data vencimento  : 10/03/2025",
        "Data crédito     : 11/03/2025",
        "Valor documento  : 1.234,56",
        "Despesa cobrança : 2,10",
        "Valor mora/juros : 0,50",
        // 1234,56 - 2,10 - (-1,00) + 0,50
        "Valor do crédito : 1.233,96",
        "CEDENTE",
        " Nome / CNPJ     : Beneficiário / 12.345.678/0001-95",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 12345-3",
        " Código cedente  : 2468135-9",
        "SACADO",
        " Nome / Inscrição: Fulano / X-1",
        " Endereço        : Rua A   -  -  -  - 01310-100",
        "<INSTRUÇÕES>     :",
        "Linha 1\r\n",
        "",
        QString(80, u'-'),
    };
    EXPECT_EQ(corpo, esperado);
}

TEST(BoletoRelatorio, DiscountWithItsDateAndAPayerWithoutBank)
{
    auto t = boleto_teste::Titulo("341");
    t->Cedente().ContaBancaria.NumeroConta = "12345";
    t->ValorDesconto = bkValor::Ler("3");
    t->DataDesconto = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    TbkCobranca c;
    c.Titulos().Add(*t);
    const QStringList r = c.Relatorio();
    EXPECT_TRUE(r.contains("Desconto até     : 05/03/2025"));
    EXPECT_TRUE(r.contains("Vr. desconto/dia : 3,00"));
    EXPECT_FALSE(r.filter("Valor desconto").size());
    const int sacado = int(r.indexOf("SACADO"));
    ASSERT_GT(sacado, 0);
    EXPECT_TRUE(r[sacado + 1].startsWith(" Nome / CPF      : "));
    EXPECT_FALSE(r[sacado + 2].startsWith(" Banco"));

    t->Cedente().ContaBancaria.Banco.SetCodigo("999");
    TbkCobranca semClasse;
    semClasse.Titulos().Add(*t);
    EXPECT_THROW(semClasse.Relatorio(), Exception);
}
