// The 28 bank classes: names, nosso-número digits, free fields, bar codes,
// digitable lines and printed fields. The expected values were worked out
// apart from the kit; each bar code is also checked by an independent
// computation of its general digit, and each line by its field digits.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <functional>
#include <gtest/gtest.h>

using boleto_teste::Titulo;

namespace {
// One row of the bank table: ajuste changes the common test slip before anything is computed, and
// the four strings after it are what that slip must then give. The last three overlap, so a change
// to a bank's free field has to be carried through campoLivre, codigo and linha together, general
// digit and field digits included.
struct CasoBanco {
    const char* banco;
    std::function<void(TbkTitulo&)> ajuste;
    // Text rather than a number or a single character, because bank 021 has two digits here, "97".
    const char* digito;
    const char* campoLivre;
    // 44 digits: bank (3), currency 9, general digit, due-date factor (4), value in cents (10) and
    // free field (25). For 001 these are 001, 9, 4, 1016, 0000123456 and
    // 0000000000000000123456709.
    const char* codigo;
    // The first three fields hold bank and currency with free-field digits 1 to 5, then digits 6
    // to 15, then 16 to 25, each closed by a modulo-10 digit; general digit, factor and value
    // follow. For 001 the first field is 001900000: 9x1 + 1x2 = 11, and 9 more reach 20, so its
    // digit is 9.
    const char* linha;
};

// Stands in for banks that take the common slip as it is. The test calls ajuste on each row
// without a check, and calling an empty std::function would throw.
void Nada(TbkTitulo&) {}

const CasoBanco kBancos[] = {
    {"001", Nada, "9", "0000000000000000123456709", "00194101600001234560000000000000000123456709",
     "00190.00009 00000.000000 01234.567095 4 10160000123456"},
    {"004", Nada, "9", "1234765432131234567909000", "00499101600001234561234765432131234567909000",
     "00491.23474 65432.131236 45679.090006 9 10160000123456"},
    {"021", Nada, "97", "0123456700076543213402146", "02197101600001234560123456700076543213402146",
     "02190.12341 56700.076542 32134.021461 7 10160000123456"},
    {"033", Nada, "9", "9246813500000123456790009", "03391101600001234569246813500000123456790009",
     "03399.24680 13500.000123 34567.900096 1 10160000123456"},
    {"094", Nada, "5", "0000024681350001234567093", "09493101600001234560000024681350001234567093",
     "09490.00004 24681.350005 12345.670934 3 10160000123456"},
    {"104", [](TbkTitulo& t) { t.Cedente().CodigoCedente = "246813"; }, "9", "2468139000000000012345671",
     "10495101600001234562468139000000000012345671", "10492.46810 39000.000008 00123.456717 5 10160000123456"},
    {"212", Nada, "1", "1234009135792400012345671", "21291101600001234561234009135792400012345671",
     "21291.23408 09135.792407 00123.456717 1 10160000123456"},
    {"224", Nada, "1", "1234009135792400012345671", "22494101600001234561234009135792400012345671",
     "22491.23403 09135.792407 00123.456717 4 10160000123456"},
    {"237", Nada, "7", "1234090000123456776543210", "23793101600001234561234090000123456776543210",
     "23791.23405 90000.123456 67765.432108 3 10160000123456"},
    {"246", Nada, "1", "1234009135792400012345671", "24695101600001234561234009135792400012345671",
     "24691.23406 09135.792407 00123.456717 5 10160000123456"},
    {"275", Nada, "9", "1234765432130000001234567", "27592101600001234561234765432130000001234567",
     "27591.23470 65432.130006 00012.345674 2 10160000123456"},
    {"329", Nada, "7", "1234090000123456776543210", "32999101600001234561234090000123456776543210",
     "32991.23400 90000.123456 67765.432108 9 10160000123456"},
    // the worked example of the bank's own layout: agency 57, account 12345, carteira 109
    {"341",
     [](TbkTitulo& t) {
         // The expected free field shows where each value lands: carteira 109, nosso número
         // 12345678 and its digit 0, the agency padded to 0057, account 12345 followed by 7, then
         // 000. That makes 3+8+1+4+5+1+3 = 25 digits.
         t.Cedente().ContaBancaria.CodigoAgencia = "57";
         t.Cedente().ContaBancaria.NumeroConta = "12345";
         t.Carteira = "109";
         t.NossoNumero = "12345678";
     },
     "0", "1091234567800057123457000", "34191101600001234561091234567800057123457000",
     "34191.09123 34567.800056 71234.570001 1 10160000123456"},
    {"347", [](TbkTitulo& t) { t.NossoNumero = "123456"; }, "5", "1234246813500000000123456",
     "34792101600001234561234246813500000000123456", "34791.23428 46813.500009 00001.234566 2 10160000123456"},
    {"356", Nada, "9", "1234765432190000001234567", "35694101600001234561234765432190000001234567",
     "35691.23478 65432.190000 00012.345674 4 10160000123456"},
    {"399", [](TbkTitulo& t) { t.Cedente().ContaBancaria.NumeroConta = "54321"; }, "4",
     "0001234567412345432103001", "39992101600001234560001234567412345432103001",
     "39990.00122 34567.412340 54321.030014 2 10160000123456"},
    {"409", Nada, "9", "0425031012345000123456792", "40994101600001234560425031012345000123456792",
     "40990.42501 31012.345000 01234.567921 4 10160000123456"},
    {"422", Nada, "9", "7012340765432190123456792", "42296101600001234567012340765432190123456792",
     "42297.01232 40765.432196 01234.567921 6 10160000123456"},
    {"453", [](TbkTitulo& t) { t.Cedente().ContaBancaria.CodigoAgencia = "234"; }, "8",
     "0234123456789412345678000", "45391101600001234560234123456789412345678000",
     "45390.23418 23456.789413 23456.780008 1 10160000123456"},
    {"457", Nada, "7", "1234090000123456776543210", "45791101600001234561234090000123456776543210",
     "45791.23409 90000.123456 67765.432108 1 10160000123456"},
    {"479", Nada, "9", "0024681350000000123456798", "47993101600001234560024681350000000123456798",
     "47990.02466 81350.000006 01234.567988 3 10160000123456"},
    {"604", Nada, "1", "1234009135792400012345671", "60495101600001234561234009135792400012345671",
     "60491.23406 09135.792407 00123.456717 5 10160000123456"},
    {"643", Nada, "1", "1234009135792400012345671", "64396101600001234561234009135792400012345671",
     "64391.23404 09135.792407 00123.456717 6 10160000123456"},
    {"653", Nada, "4", "3000001234567112233440000", "65391101600001234563000001234567112233440000",
     "65393.00001 01234.567111 22334.400003 1 10160000123456"},
    {"707", Nada, "1", "1234009135792400012345671", "70796101600001234561234009135792400012345671",
     "70791.23407 09135.792407 00123.456717 6 10160000123456"},
    {"745", Nada, "9", "3009001357924000012345679", "74598101600001234563009001357924000012345679",
     "74593.00906 01357.924008 00123.456790 8 10160000123456"},
    {"748",
     [](TbkTitulo& t) {
         // In the free field 1124012345212340712345105 the nosso número takes digits 3 to 10 and
         // its check digit 2 comes next; agency 1234 follows, and the cedente code 12345 stands
         // after 07.
         t.Carteira = "1";
         t.NossoNumero = "24012345";
         t.Cedente().CodigoCedente = "12345";
     },
     "2", "1124012345212340712345105", "74897101600001234561124012345212340712345105",
     "74891.12404 12345.212349 07123.451051 7 10160000123456"},
    {"756",
     [](TbkTitulo& t) {
         // The free field splits into carteira 1, agency 1234, 01, the cedente code 123456 with a
         // 9 behind it, the nosso número 1234567 with its digit 1, and 001.
         t.Carteira = "1";
         t.Cedente().CodigoCedente = "123456";
     },
     "1", "1123401123456912345671001", "75697101600001234561123401123456912345671001",
     "75691.12340 01123.456913 23456.710013 7 10160000123456"},
};

// Goes from the slip's bank code to the class name and on to the registered class, so the free
// field is asked of the bank itself and not cut out of the finished bar code. The bank must be
// registered: ProcurarClasse gives null for a name it does not know.
QString CampoLivre(const TbkTitulo& t)
{
    const TbkClasseBanco* c = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(bkRegistro::CodigoBancoBoleto(t)));
    return c->GetCampoLivreCodigoBarra(t);
}

// Turns a refusal into its text so that the whole message can be compared. A call that does not
// throw yields "sem erro", which then shows up in the failed comparison; exceptions of a type
// unrelated to Exception pass through to the test.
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

TEST(BoletoBancos, EveryBankYieldsItsDigitFreeFieldBarCodeAndLine)
{
    for (const CasoBanco& c : kBancos) {
        SCOPED_TRACE(c.banco);
        auto t = Titulo(c.banco);
        // The adjustment has to come before the first computed value, as the digit, free field,
        // bar code and line below must all describe the same slip.
        c.ajuste(*t);
        EXPECT_EQ(t->DigitoNossoNumero().toStdString(), c.digito);
        EXPECT_EQ(CampoLivre(*t).toStdString(), c.campoLivre);
        const TbkCobCodBar cb = t->CodigoBarra();
        EXPECT_EQ(cb.Codigo.toStdString(), c.codigo);
        // A fatal check, because the next line reads the fifth character. It leaves the whole
        // test, so the banks after a failing one are not tried.
        ASSERT_EQ(cb.Codigo.size(), 44);
        EXPECT_EQ(cb.Codigo[4], QChar(boleto_teste::DigitoGeral(cb.Codigo)));
        EXPECT_EQ(cb.LinhaDigitavel().toStdString(), c.linha);
        EXPECT_TRUE(boleto_teste::LinhaConfere(cb.Codigo, cb.LinhaDigitavel()));
        // The width follows from Interleaved 2 of 5 with one-pixel narrow and three-pixel wide
        // elements: each digit takes 3x1 + 2x3 = 9 pixels, 44 digits take 396, and the start (4)
        // and stop (5) patterns bring it to 405, with no white margin.
        EXPECT_EQ(cb.Imagem().width(), 405);
    }
}

TEST(BoletoBancos, RegisteredInTheModuleOrder)
{
    bkIniciarKit();
    const QStringList ordem = {"707", "237", "001", "004", "275", "356", "033", "341", "453", "422",
                               "399", "479", "409", "347", "653", "745", "748", "756", "104", "246",
                               "212", "643", "224", "021", "604", "329", "457", "094"};
    QStringList esperado;
    for (const QString& b : ordem) esperado << "TbkBanco" + b;
    // Compares just the first 28 entries, in order, so classes registered after the banks do not
    // disturb the test.
    EXPECT_EQ(bkRegistro::ClassesRegistradas().mid(0, 28), esperado);
    // A short code is padded to three digits before it becomes part of the class name.
    EXPECT_EQ(bkRegistro::NomeClasseBanco("1"), "TbkBanco001");
    // 229 appears in the form tests as a correspondent bank, but it has no class of its own; the
    // lookup answers null instead of throwing.
    EXPECT_EQ(bkRegistro::ProcurarClasse("TbkBanco229"), nullptr);
}

TEST(BoletoBancos, NamesAndFileSupport)
{
    bkIniciarKit();
    // R: remittance refused, P: return refused, P2: return refused naming the remittance,
    // F: nothing done, -: the bank's own files
    const struct { const char* banco; const char* nome; char remessa; const char* retorno; } casos[] = {
        {"001", "Banco do Brasil SA", 'R', "P"},  {"004", "BANCO DO NORDESTE", 'R', "P"},
        {"021", "BANESTES", 'R', "P"},            {"033", "Santander", 'R', "P"},
        {"094", "Banco FINAXIS", 'F', "F"},       {"104", "Caixa Econ. Federal", '-', "-"},
        {"212", " Banco Original S/A", 'R', "P"}, {"224", "BANCO FIBRA", 'F', "F"},
        {"237", "BRADESCO S.A.", 'F', "F"},       {"246", "ABC do Brasil", 'R', "P"},
        {"275", "Banco Real S.A.", 'R', "P"},     {"329", "QI SCD", 'F', "F"},
        {"341", "Banco Itaú S.A.", '-', "-"},     {"347", "SUDAMERIS", 'R', "P2"},
        {"356", "Banco Real ABN AMRO", 'R', "P"}, {"399", "HSBC", 'R', "P"},
        {"409", "UNIBANCO", 'R', "P"},            {"422", "Banco Safra", 'R', "P"},
        {"453", "BANCO RURAL", 'R', "P"},         {"457", "UY3", 'F', "F"},
        {"479", "Bank Boston", 'R', "P"},         {"604", "BANCO INDUSTRIAL DO BRASIL", 'R', "P2"},
        {"643", "Banco Pine S/A", 'R', "P"},      {"653", "Banco Indusval S. A. - Voiter", '-', "-"},
        {"707", "DAYCOVAL", 'F', "F"},            {"745", "CITIBANK", 'R', "P"},
        {"748", "SICREDI", 'F', "F"},             {"756", "SICOOB", 'F', "F"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(QString("TbkBanco") + c.banco);
        ASSERT_NE(classe, nullptr);
        // The four operations are checked for being set before any is called, since calling an
        // unset one would end the test without saying which bank lacks it.
        ASSERT_TRUE(classe->GetNomeBanco && classe->CalcularDigitoNossoNumero && classe->GetCampoLivreCodigoBarra
                    && classe->FormatarBoleto);
        EXPECT_EQ(classe->GetNomeBanco().toStdString(), c.nome);
        const QString nome = QString::fromUtf8(c.nome);
        TbkCobranca cobranca;
        QStringList linhas{"intacta"};
        // The name goes into the message exactly as the class gives it. For 212, whose name starts
        // with a space, the text therefore has two spaces after the hyphen.
        const QString refere = QString("para o banco %1 - %2").arg(c.banco, nome);
        // Rows marked '-' (104, 341 and 653) match no branch here or below, so their file
        // operations are not called; their names and set operations are still checked.
        if (c.remessa == 'R') {
            EXPECT_EQ(Mensagem([&] { classe->GerarRemessa(cobranca, linhas); }),
                      "Geração de arquivo remessa não está disponível " + refere);
        } else if (c.remessa == 'F') {
            EXPECT_FALSE(classe->GerarRemessa(cobranca, linhas));
        }
        const QString retorno = QString(c.retorno);
        if (retorno == "P") {
            EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cobranca, linhas); }),
                      "Processamento de arquivo retorno não está disponível " + refere);
        } else if (retorno == "P2") {
            EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cobranca, linhas); }),
                      "Processamento de arquivo remessa não está disponível " + refere);
        } else if (retorno == "F") {
            EXPECT_FALSE(classe->LerRetorno(cobranca, linhas));
        }
        // The marker line put in before the calls must survive alone: neither a refusal nor a
        // false result may clear the list or add to it, and no slip may have entered the
        // collection.
        EXPECT_EQ(linhas, QStringList{"intacta"});
        EXPECT_EQ(cobranca.Titulos().Count(), 0);
    }
}
