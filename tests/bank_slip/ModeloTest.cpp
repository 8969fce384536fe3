// The slip's data model: bank reference, address, copies and the list of slips.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <gtest/gtest.h>

TEST(BoletoModelo, BankCodeIsNormalisedToThreeDigits)
{
    const struct { const char* entrada; const char* codigo; const char* digito; } casos[] = {
        {"1", "001", "9"}, {"01", "001", "9"}, {"001", "001", "9"}, {"", "", ""}, {"0", "", ""}, {"000", "", ""},
        {"1234", "234", "8"}, {"237", "237", "2"}, {"341", "341", "7"}, {"104", "104", "0"}, {"33", "033", "7"},
        {"748", "748", "0"},
    };
    for (const auto& c : casos) {
        TbkBanco b;
        b.SetCodigo(c.entrada);
        EXPECT_EQ(b.Codigo().toStdString(), c.codigo) << c.entrada;
        EXPECT_EQ(b.Digito().toStdString(), c.digito) << c.entrada;
    }
}

TEST(BoletoModelo, BankNameComesFromItsClass)
{
    bkIniciarKit();
    TbkBanco b;
    b.SetCodigo("341");
    EXPECT_EQ(b.Nome(), "Banco Itaú S.A.");
    b.SetCodigo("212");
    EXPECT_EQ(b.Nome(), " Banco Original S/A");
    b.SetCodigo("");
    try {
        b.Nome();
        FAIL() << "sem classe";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O banco 000 não está disponível");
    }
}

TEST(BoletoModelo, MissingClassAndMissingOperationAreToldApart)
{
    bkIniciarKit();
    bkRegistro::RegistrarClasse(TbkClasseBanco{"TbkBanco998"});
    TbkClasseBanco soNome{"TbkBanco999"};
    soNome.GetNomeBanco = [] { return QStringLiteral("Banco de Teste"); };
    bkRegistro::RegistrarClasse(soNome);
    const struct { const char* banco; const char* nome; const char* digito; const char* codigo; } casos[] = {
        {"997", "O banco 997 não está disponível", "Os boletos para o banco 997 não estão disponíveis",
         "Os boletos para o banco 997 não estão disponíveis"},
        {"998", "O nome do banco 998 não está disponível",
         "O cálculo do dígito do nosso número para o banco 998 não está disponível",
         "A geração de código de barras para títulos do banco 998 não está disponível"},
    };
    for (const auto& c : casos) {
        auto t = boleto_teste::Titulo(c.banco);
        const auto mensagem = [](auto&& chamada) {
            try {
                chamada();
            } catch (const Exception& e) {
                return e.Message();
            }
            return QStringLiteral("sem erro");
        };
        EXPECT_EQ(mensagem([&] { t->Cedente().ContaBancaria.Banco.Nome(); }), c.nome);
        EXPECT_EQ(mensagem([&] { t->DigitoNossoNumero(); }), c.digito);
        t->ChaveASBACE = "antes";
        EXPECT_EQ(mensagem([&] { t->CodigoBarra(); }), c.codigo);
        EXPECT_EQ(t->ChaveASBACE, "antes");
    }
    auto t = boleto_teste::Titulo("999");
    EXPECT_EQ(t->Cedente().ContaBancaria.Banco.Nome(), "Banco de Teste");
    bkRegistro::RemoverClasse("TbkBanco998");
    bkRegistro::RemoverClasse("TbkBanco999");
    EXPECT_EQ(bkRegistro::ProcurarClasse("TbkBanco999"), nullptr);
}

TEST(BoletoModelo, AddressStateAndPostalCode)
{
    TbkEndereco e;
    e.SetEstado("SP");
    EXPECT_EQ(e.Estado(), "SP");
    EXPECT_THROW(e.SetEstado("SPA"), Exception);
    EXPECT_EQ(e.Estado(), "SP");
    const struct { const char* entrada; const char* cep; } casos[] = {
        {"01310-100", "01310100"}, {"01310100", "01310100"}, {" 01.310-100 ", "01310100"}, {"", ""}, {"123", "123"},
    };
    for (const auto& c : casos) {
        e.SetCEP(c.entrada);
        EXPECT_EQ(e.CEP().toStdString(), c.cep) << c.entrada;
    }
    EXPECT_THROW(e.SetCEP("013101001"), Exception);
    EXPECT_EQ(e.CEP(), "123");
}

TEST(BoletoModelo, NewSlipDefaults)
{
    TbkTitulo t;
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_FALSE(DataDefinida(t.DataVencimento));
    EXPECT_EQ(t.ValorDocumento, bkValor());
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaFisica);
    EXPECT_TRUE(t.Cedente().ContaBancaria.Banco.Codigo().isEmpty());
    EXPECT_FALSE(t.Cedente().Cedente7posicoes);
    EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
    EXPECT_EQ(edWarrant, 30);
    EXPECT_EQ(toRetornoRegistroConfirmado, 14);
}

// A collection's copy of a slip keeps every field that changes its bar code or
// printed slip.
TEST(BoletoModelo, AddStoresAFullCopy)
{
    auto t = boleto_teste::Titulo("237");
    TbkContaBancaria& conta = t->Cedente().ContaBancaria;
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.CIP = "130";
    conta.BancoCorrespondente = "320";
    conta.CodigoAgenciaCorrespondente = "45";
    conta.BoletoResponsabilidade = "S";
    t->Cedente().CodigoEmpresaBanco = "998877";
    t->Cedente().IdentificacaoEmpresa = "EMP";
    t->DataJuliana = "0655";
    t->Instrucoes = QStringList{"Não receber após o vencimento"};
    t->Sacado().Nome = "Fulano";
    t->SacadoAvalista().Endereco.SetCEP("01310100");
    t->Name = "original";

    TbkCobranca cobranca;
    const int i = cobranca.Titulos().Add(*t);
    EXPECT_EQ(i, 0);
    t->NossoNumero = "9";  // the collection holds its own copy
    const TbkTitulo& copia = cobranca.Titulos().Items(0);
    const TbkContaBancaria& c = copia.Cedente().ContaBancaria;
    EXPECT_EQ(c.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(c.NossoNumeroRegraPadrao, 1);
    EXPECT_EQ(c.CIP, "130");
    EXPECT_EQ(c.BancoCorrespondente, "320");
    EXPECT_EQ(c.CodigoAgenciaCorrespondente, "45");
    EXPECT_EQ(c.BoletoResponsabilidade, "S");
    EXPECT_EQ(c.Banco.Codigo(), "237");
    EXPECT_EQ(copia.Cedente().CodigoEmpresaBanco, "998877");
    EXPECT_EQ(copia.Cedente().IdentificacaoEmpresa, "EMP");
    EXPECT_EQ(copia.DataJuliana, "0655");
    EXPECT_EQ(copia.NossoNumero, "1234567");
    EXPECT_EQ(copia.Instrucoes, QStringList{"Não receber após o vencimento"});
    EXPECT_EQ(copia.Sacado().Nome, "Fulano");
    EXPECT_EQ(copia.SacadoAvalista().Endereco.CEP(), "01310100");
    EXPECT_EQ(copia.ValorDocumento, bkValor::Ler("1234,56"));
    EXPECT_TRUE(copia.Name.isEmpty());
    // through correspondent 320: carteira 09, correspondent agency 45, nosso número on nine digits
    EXPECT_EQ(copia.DigitoNossoNumero(), "2");
}

TEST(BoletoModelo, ListOwnsItsSlips)
{
    TbkTituloList lista;
    auto a = std::make_unique<TbkTitulo>();
    TbkTitulo* pa = a.get();
    lista.Insert(0, std::move(a));
    auto b = std::make_unique<TbkTitulo>();
    TbkTitulo* pb = b.get();
    lista.Insert(0, std::move(b));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.IndexOf(pa), 1);
    EXPECT_EQ(lista.IndexOf(pb), 0);
    TbkTitulo fora;
    EXPECT_EQ(lista.Remove(&fora), -1);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Remove(pb), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(&lista.Items(0), pa);
    lista.SetItems(0, std::make_unique<TbkTitulo>());
    EXPECT_EQ(lista.IndexOf(pa), -1);
    EXPECT_EQ(lista.FindInstanceOf<TbkTitulo>(true), 0);
    EXPECT_EQ(lista.FindInstanceOf<TbkTitulo>(false, 1), -1);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(BoletoModelo, ReplacingAPartyHandsItToTheSlip)
{
    TbkTitulo t;
    auto sacado = std::make_unique<TbkPessoa>();
    sacado->Nome = "Outro";
    t.SetSacado(std::move(sacado));
    EXPECT_EQ(t.Sacado().Nome, "Outro");
}

TEST(BoletoModelo, ModuloHsbcAddsThreeNumbers)
{
    EXPECT_EQ(TbkTitulo::ModuloHsbc("1,5", "2", "0,25"), "3,75");
    EXPECT_THROW(TbkTitulo::ModuloHsbc("1,5", "x", "0"), EConvertError);
}
