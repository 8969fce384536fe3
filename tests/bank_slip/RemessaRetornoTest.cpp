// The collection's remittance and return files: the CNAB400 files of banks 341
// and 653, the dispatch by bank and layout, and real return files written by
// others.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using boleto_teste::Titulo;

namespace {
const QString kAmostras = QStringLiteral(VORTA_CNAB_SAMPLES);

QString Mensagem(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "sem erro";
}

// The file as the bank reads it: Windows-1252 bytes, lines ended by CR LF.
QList<QByteArray> LinhasGravadas(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray dados = f.readAll();
    EXPECT_TRUE(dados.endsWith("\r\n"));
    QList<QByteArray> linhas = dados.split('\n');
    linhas.removeLast();
    for (QByteArray& l : linhas) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return linhas;
}

std::unique_ptr<TbkTitulo> TituloRemessa(const QString& banco)
{
    auto t = Titulo(banco);
    TbkCedente& c = t->Cedente();
    c.ContaBancaria.NumeroConta = "12345";
    c.Nome = "Comércio São João Ltda";
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.CodigoEmpresaBanco = "11223344";
    t->NossoNumero = "12345678";
    t->Carteira = "109";
    t->SeuNumero = "NF 123/1";
    t->NumeroDocumento = "123";
    t->ValorDocumento = bkValor::Ler("1234,5");
    t->ValorMoraJuros = bkValor::Ler("0,41");
    t->EspecieDocumento = edDuplicataMercantil;
    t->AceiteDocumento = adSim;
    TbkPessoa& s = t->Sacado();
    s.Nome = "Cia. Açúcar";
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = "12345678909";
    s.Endereco.Rua = "Rua das Flores";
    s.Endereco.Numero = "10";
    s.Endereco.Complemento = "ap 2";
    s.Endereco.Bairro = "Centro";
    s.Endereco.SetCEP("01310-100");
    s.Endereco.Cidade = "São Paulo";
    s.Endereco.SetEstado("SP");
    return t;
}
}

TEST(BoletoRemessa, Cnab400OfBank341FieldByField)
{
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("remessa.rem");
    cobranca.DataArquivo = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    cobranca.TipoMovimento = tmRetornoTeste;
    cobranca.Titulos().Add(*TituloRemessa("341"));
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    const QList<QByteArray> linhas = LinhasGravadas(cobranca.NomeArquivo);
    ASSERT_EQ(linhas.size(), 3);
    for (const QByteArray& l : linhas) EXPECT_EQ(l.size(), 400);
    // line, first position, text expected there (positions from 1)
    const struct { int linha; int pos; const char* texto; } campos[] = {
        {0, 1, "01REMESSA01COBRANCA       "}, {0, 27, "1234"}, {0, 31, "00"}, {0, 33, "12345"}, {0, 38, "3"},
        {0, 39, "        "}, {0, 47, "COMERCIO SAO JOAO LTDA        "}, {0, 77, "341"}, {0, 80, "BANCO ITAU S.A."},
        {0, 95, "010325"}, {0, 395, "000001"},
        {1, 1, "102"}, {1, 4, "12345678000195"}, {1, 18, "1234"}, {1, 22, "00"}, {1, 24, "12345"}, {1, 29, "3"},
        {1, 38, "NF 123/1                 "}, {1, 63, "12345678"}, {1, 71, "0000000000000"}, {1, 84, "109"},
        {1, 108, "I01"}, {1, 111, "123       "}, {1, 121, "100325"}, {1, 127, "0000000123450"}, {1, 140, "341"},
        {1, 143, "00000"}, {1, 148, "01A"}, {1, 151, "010325"}, {1, 161, "0000000000041"}, {1, 174, "000000"},
        {1, 180, "0000000000000"}, {1, 219, "01"}, {1, 221, "00012345678909"},
        {1, 235, "CIA. ACUCAR                   "}, {1, 275, "RUA DAS FLORES 10 AP 2"}, {1, 315, "CENTRO      "},
        {1, 327, "01310100"}, {1, 335, "SAO PAULO      "}, {1, 350, "SP"}, {1, 395, "000002"},
        {2, 1, "9 "}, {2, 395, "000003"},
    };
    for (const auto& c : campos) {
        const QByteArray esperado(c.texto);
        EXPECT_EQ(linhas[c.linha].mid(c.pos - 1, esperado.size()).toStdString(), c.texto) << c.linha << ":" << c.pos;
    }
}

TEST(BoletoRemessa, Cnab400OfBank653NamesItsBank)
{
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("r.rem");
    cobranca.Titulos().Add(*TituloRemessa("653"));
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QList<QByteArray> linhas = LinhasGravadas(cobranca.NomeArquivo);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(76, 18), "653BANCO INDUSVAL ");
    EXPECT_EQ(linhas[0].mid(94, 6), "000000");  // no file date
}

TEST(BoletoRemessa, RefusalsLeaveTheEarlierFileIntact)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("remessa.rem");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const struct { const char* caso; std::function<void(TbkCobranca&)> monta; const char* erro; } casos[] = {
        {"vazia", [](TbkCobranca&) {}, "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"},
        {"outro banco",
         [](TbkCobranca& c) {
             c.Titulos().Add(*TituloRemessa("341"));
             c.Titulos().Add(*TituloRemessa("001"));
         },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"ocorrência",
         [](TbkCobranca& c) {
             auto t = TituloRemessa("341");
             t->TipoOcorrencia = toRemessaDebitarEmConta;
             c.Titulos().Add(*t);
         },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF 123/1"},
        {"valor negativo",
         [](TbkCobranca& c) {
             auto t = TituloRemessa("341");
             t->ValorDesconto = bkValor::Ler("-1");
             c.Titulos().Add(*t);
         },
         "Valor do desconto -1,00 não cabe no arquivo remessa"},
        {"nosso número longo",
         [](TbkCobranca& c) {
             auto t = TituloRemessa("341");
             t->NossoNumero = "123456789";
             c.Titulos().Add(*t);
         },
         "Nosso número \"123456789\" não cabe em 8 posições no banco 341 - Banco Itaú S.A."},
        {"sem classe", [](TbkCobranca& c) { c.Titulos().Add(*TituloRemessa("999")); },
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        {"sem remessa", [](TbkCobranca& c) { c.Titulos().Add(*TituloRemessa("001")); },
         "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
    };
    for (const auto& c : casos) {
        TbkCobranca cobranca;
        cobranca.NomeArquivo = caminho;
        c.monta(cobranca);
        EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }).toStdString(), c.erro) << c.caso;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "anterior") << c.caso;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"remessa.rem"});
}

TEST(BoletoRemessa, BankWithoutFilesWritesNothing)
{
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("r.rem");
    cobranca.TipoMovimento = tmRemessaTeste;
    cobranca.Titulos().Add(*Titulo("094"));
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
}

TEST(BoletoRemessa, UnwritableTargetRaises)
{
    TbkCobranca cobranca;
    cobranca.NomeArquivo = "/nonexistent-folder/r.rem";
    cobranca.Titulos().Add(*TituloRemessa("341"));
    EXPECT_THROW(cobranca.GerarRemessa(), EInOutError);
}

TEST(BoletoRetorno, ItauReturnsGiveTheirTitles)
{
    bkIniciarKit();
    TbkCobranca c1;
    c1.NomeArquivo = kAmostras + "/itau-341-cnab400-return-1.ret";
    ASSERT_TRUE(c1.LerRetorno());
    EXPECT_EQ(c1.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c1.TipoMovimento, tmRetorno);
    ASSERT_EQ(c1.Titulos().Count(), 52);
    int liquidados = 0, baixados = 0;
    for (int i = 0; i < 52; ++i) {
        liquidados += c1.Titulos().Items(i).TipoOcorrencia == toRetornoLiquidado;
        baixados += c1.Titulos().Items(i).TipoOcorrencia == toRetornoBaixado;
    }
    EXPECT_EQ(liquidados, 51);
    EXPECT_EQ(baixados, 1);
    EXPECT_EQ(c1.DataArquivo.date(), QDate(2013, 5, 20));
    EXPECT_EQ(c1.NumeroArquivo, 25);
    const TbkTitulo& p = c1.Titulos().Items(0);
    EXPECT_EQ(p.Cedente().Nome, "PLUTO ALTO ELENTAS LTDA ME");
    EXPECT_EQ(p.Cedente().ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(p.NossoNumero, "00000011");
    EXPECT_EQ(p.Carteira, "109");
    EXPECT_EQ(p.ValorDocumento, bkValor::Ler("40"));
    EXPECT_EQ(p.ValorDespesaCobranca, bkValor::Ler("2,10"));
    EXPECT_EQ(p.DataCredito.date(), QDate(2013, 5, 21));
    EXPECT_EQ(p.EspecieDocumento, edOutros);
    EXPECT_EQ(p.Sacado().TipoInscricao, tiOutro);

    TbkCobranca c2;
    c2.NomeArquivo = kAmostras + "/itau-341-cnab400-return-2.ret";
    ASSERT_TRUE(c2.LerRetorno());
    ASSERT_EQ(c2.Titulos().Count(), 4);
    EXPECT_EQ(c2.DataArquivo.date(), QDate(2013, 8, 22));
    EXPECT_EQ(c2.NumeroArquivo, 112);
    EXPECT_EQ(c2.Titulos().Items(0).TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(c2.Titulos().Items(0).NossoNumero, "00231327");
    EXPECT_EQ(c2.Titulos().Items(0).ValorDocumento, bkValor::Ler("389,75"));
    EXPECT_EQ(c2.Titulos().Items(1).TipoOcorrencia, toRetornoOutrasOcorrencias);
}

TEST(BoletoRetorno, FilesTheKitRefusesOrDoesNotRead)
{
    bkIniciarKit();
    const struct { const char* arquivo; const char* erro; TLayoutArquivo layout; } casos[] = {
        {"itau-341-cnab400-remittance-1.rem", " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"caixa-104-cnab400-return-nonstandard-header.ret",
         " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"caixa-104-cnab240-remittance.rem", " não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"santander-033-cnab240-return.ret",
         "Processamento de arquivo retorno não está disponível para o banco 033 - Santander", laCNAB240},
    };
    for (const auto& c : casos) {
        TbkCobranca cobranca;
        cobranca.NomeArquivo = kAmostras + "/" + c.arquivo;
        cobranca.Titulos().Add(*Titulo("341"));
        const QString erro = QString::fromUtf8(c.erro);
        EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }), erro.startsWith(u' ') ? cobranca.NomeArquivo + erro : erro)
            << c.arquivo;
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout) << c.arquivo;
        EXPECT_EQ(cobranca.Titulos().Count(), 0) << c.arquivo;
    }
    TbkCobranca bradesco;
    bradesco.NomeArquivo = kAmostras + "/bradesco-237-cnab400-return.ret";
    EXPECT_FALSE(bradesco.LerRetorno());
    EXPECT_EQ(bradesco.LayoutArquivo, laCNAB400);
    EXPECT_EQ(bradesco.Titulos().Count(), 0);
    TbkCobranca ausente;
    ausente.NomeArquivo = "/nonexistent/x.ret";
    EXPECT_EQ(Mensagem([&] { ausente.LerRetorno(); }), "O arquivo /nonexistent/x.ret não foi localizado");
}

namespace {
QByteArray Amostra(const char* nome)
{
    QFile f(kAmostras + "/" + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Grava(const QTemporaryDir& dir, const QByteArray& dados)
{
    const QString caminho = dir.filePath("retorno.ret");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(dados);
    return caminho;
}
}

TEST(BoletoRetorno, ShortAndOddFiles)
{
    bkIniciarKit();
    QTemporaryDir dir;
    const QList<QByteArray> itau = Amostra("itau-341-cnab400-return-2.ret").split('\n');
    // the trailer numbered as the third record of a file that keeps one detail
    const QByteArray terceiro = QByteArray(itau[5]).replace(394, 6, "000003");
    const struct { const char* caso; QByteArray dados; const char* erro; TLayoutArquivo layout; } casos[] = {
        {"duas linhas", itau[0] + "\n" + itau[1] + "\n", "falso", laCNAB240},
        {"cabeçalho de 401", itau[0].left(400) + " \n" + itau[1] + "\n" + itau[5], "CNAB240 ou CNAB400", laOutro},
        {"sem trailer", itau[0] + "\n" + itau[1] + "\n" + itau[2] + "\n", "incompleto", laCNAB400},
        {"banco 653", itau[0].left(76) + "653" + itau[0].mid(79) + "\n" + itau[1] + "\n" + terceiro, "ok:1", laCNAB400},
        {"banco sem classe", itau[0].left(76) + "999" + itau[0].mid(79) + "\n" + itau[1] + "\n" + itau[5],
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível", laCNAB400},
        {"valor com letra", itau[0] + "\n" + itau[1].left(152) + "00000000X0000" + itau[1].mid(165) + "\n" + itau[5],
         "linha 2: posições 153 a 165", laCNAB400},
        {"detalhe aparado", itau[0] + "\n" + itau[1].left(120) + "\n" + itau[5],
         "linha 2: o registro tem 120 caracteres e o layout CNAB400 pede 400", laCNAB400},
    };
    for (const auto& c : casos) {
        TbkCobranca cobranca;
        cobranca.LayoutArquivo = laCNAB240;
        cobranca.NomeArquivo = Grava(dir, c.dados);
        QString resultado;
        try {
            resultado = cobranca.LerRetorno() ? QString("ok:%1").arg(cobranca.Titulos().Count()) : QString("falso");
        } catch (const Exception& e) {
            resultado = e.Message();
        }
        EXPECT_NE(resultado.indexOf(QString::fromUtf8(c.erro)), -1) << c.caso << ": " << resultado.toStdString();
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout) << c.caso;
    }
}

// Lines cut, doubled or removed and random bytes: the readers raise or read,
// never crash or hang.
TEST(BoletoRetorno, MutatedReturnsNeverCrash)
{
    bkIniciarKit();
    QTemporaryDir dir;
    QRandomGenerator gerador(20250310);
    const QByteArray originais[] = {Amostra("itau-341-cnab400-return-1.ret"), Amostra("itau-341-cnab400-return-2.ret")};
    for (const QByteArray& original : originais) {
        ASSERT_FALSE(original.isEmpty());
        for (int rodada = 0; rodada < 60; ++rodada) {
            QList<QByteArray> linhas = original.split('\n');
            const int alvo = 1 + int(gerador.bounded(linhas.size() - 1));
            switch (rodada % 4) {
            case 0: linhas[alvo] = linhas[alvo].left(int(gerador.bounded(linhas[alvo].size() + 1))); break;
            case 1: linhas.insert(alvo, linhas[alvo]); break;
            case 2: linhas.removeAt(alvo); break;
            default:
                for (int k = 0; k < 20 && !linhas[alvo].isEmpty(); ++k)
                    linhas[alvo][int(gerador.bounded(int(linhas[alvo].size())))] = char(gerador.bounded(256));
            }
            TbkCobranca cobranca;
            cobranca.NomeArquivo = Grava(dir, linhas.join('\n'));
            try {
                cobranca.LerRetorno();
            } catch (const Exception&) {
            }
        }
    }
    SUCCEED();
}
