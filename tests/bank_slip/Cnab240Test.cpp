// Bank 104's CNAB240 remittance and return, and its layout dispatch.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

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

QList<QByteArray> Gerar(TbkCobranca& cobranca, const QTemporaryDir& dir)
{
    cobranca.NomeArquivo = dir.filePath("caixa.rem");
    cobranca.LayoutArquivo = laCNAB240;
    if (!cobranca.GerarRemessa()) return {};
    QFile f(cobranca.NomeArquivo);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> linhas = f.readAll().split('\n');
    linhas.removeLast();
    for (QByteArray& l : linhas) l.chop(1);  // the CR
    return linhas;
}

std::unique_ptr<TbkTitulo> TituloCaixa()
{
    auto t = Titulo("104");
    TbkCedente& c = t->Cedente();
    c.Nome = "Comércio São João";
    c.TipoInscricao = tiOutro;
    c.NumeroCPFCGC = "12345678000195";
    c.CodigoCedente = "246813";
    c.ContaBancaria.NumeroConta = "7654321";
    t->NossoNumero = "1234567";
    t->SeuNumero = "NF123";
    t->EspecieDocumento = edDuplicataMercantil;
    t->DataProtesto = QDateTime(QDate(2025, 3, 15), QTime(0, 0));
    t->Sacado().TipoInscricao = tiOutro;
    t->Sacado().Nome = "Fulano de Tal";
    return t;
}

QByteArray Amostra(const char* nome)
{
    QFile f(kAmostras + "/" + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

TEST(BoletoCnab240, OneTitleRemittanceFieldByField)
{
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.DataArquivo = QDateTime(QDate(2025, 3, 1), QTime(14, 30, 5));
    cobranca.NumeroArquivo = 7;
    cobranca.TipoMovimento = tmRemessaTeste;
    cobranca.Titulos().Add(*TituloCaixa());
    const QList<QByteArray> l = Gerar(cobranca, dir);
    ASSERT_EQ(l.size(), 6);
    for (const QByteArray& linha : l) EXPECT_EQ(linha.size(), 240);
    // check digit of the account: Modulo11Base of agency(5) + account(12) = 01234 000007654321
    const struct { int linha; int pos; const char* texto; } campos[] = {
        {0, 1, "10400000         3"}, {0, 19, "12345678000195"}, {0, 33, "0000000000246813"},
        {0, 53, "0123450000076543213"}, {0, 73, "COMERCIO SAO JOAO             CAIXA ECONOMICA FEDERAL"},
        {0, 143, "101032025143005000007030"}, {0, 192, "REMESSA-TESTE       "},
        {1, 1, "10400011R0100020 3012345678000195"}, {1, 184, "0000000701032025"},
        {2, 1, "1040001300001P 01"}, {2, 18, "0123450000076543213"}, {2, 47, "00001234567"}, {2, 58, "11122"},
        {2, 63, "000000NF123"}, {2, 78, "10032025000000000123456"}, {2, 101, "00000 02N01032025"},
        {2, 118, "4" "00000000" "000000000000000"}, {2, 142, "0" "00000000"},
        {2, 196, "NF123                    "}, {2, 221, "105" "2000" "09"},
        {3, 1, "1040001300002Q 019"}, {3, 34, "FULANO DE TAL"},
        {4, 1, "10400015         000004"}, {5, 1, "10499999         000001000006"},
    };
    for (const auto& c : campos) {
        const QByteArray esperado(c.texto);
        EXPECT_EQ(l[c.linha].mid(c.pos - 1, esperado.size()).toStdString(), c.texto) << c.linha << ":" << c.pos;
    }
    // the account check digit, worked apart: 0123400000 07654321 weighted 2..9 from the right
    const QString contaDv = Modulo11Base("01234000007654321", 9, false);
    EXPECT_EQ(l[0].mid(71, 1).toStdString(), contaDv.toStdString());
}

TEST(BoletoCnab240, InterestProtestAndRefusals)
{
    QTemporaryDir dir;
    {
        TbkCobranca c;
        auto t = TituloCaixa();
        t->ValorMoraJuros = bkValor::Ler("1,5");
        t->DataProtesto = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
        t->DataBaixa = QDateTime(QDate(2025, 4, 9), QTime(0, 0));
        c.Titulos().Add(*t);
        const QList<QByteArray> l = Gerar(c, dir);
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(l[2].mid(117, 24), "1" "00000000" "000000000000150");
        EXPECT_EQ(l[2].mid(220, 7), "300" "1030");
        EXPECT_EQ(l[0].mid(191, 20), QByteArray(20, ' '));
    }
    const struct { const char* caso; std::function<void(TbkTitulo&)> ajuste; const char* erro; } casos[] = {
        {"protesto de 120 dias", [](TbkTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(120); },
         "Prazo de protesto de 120 dias não cabe no arquivo remessa (no máximo 99 dias) - Nosso número: 1234567"},
        {"baixa de 1000 dias", [](TbkTitulo& t) { t.DataBaixa = t.DataVencimento.addDays(1000); },
         "Prazo de baixa de 1000 dias não cabe no arquivo remessa (no máximo 999 dias) - Nosso número: 1234567"},
        {"ocorrência", [](TbkTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         "Ocorrência inválida em remessa - Nosso número: 1234567 / Seu número: NF123"},
    };
    for (const auto& c : casos) {
        TbkCobranca cobranca;
        auto t = TituloCaixa();
        c.ajuste(*t);
        cobranca.Titulos().Add(*t);
        EXPECT_EQ(Mensagem([&] { Gerar(cobranca, dir); }).toStdString(), c.erro) << c.caso;
    }
    // the first title picks the bank; a later title of another bank is refused
    TbkCobranca mista;
    mista.Titulos().Add(*TituloCaixa());
    auto t341 = TituloCaixa();
    t341->Cedente().ContaBancaria.Banco.SetCodigo("341");
    mista.Titulos().Add(*t341);
    EXPECT_EQ(Mensagem([&] { Gerar(mista, dir); }), "O título (Nosso Número: 1234567) não pertence ao banco 104 (Caixa Econ. Federal)");
    TbkCobranca outro;
    outro.Titulos().Add(*TituloCaixa());
    outro.NomeArquivo = dir.filePath("x.rem");
    outro.LayoutArquivo = laOutro;
    EXPECT_FALSE(outro.GerarRemessa());
    EXPECT_FALSE(QFile::exists(outro.NomeArquivo));
}

TEST(BoletoCnab240, CaixaReturnGivesItsNineTitles)
{
    bkIniciarKit();
    TbkCobranca c;
    c.NomeArquivo = kAmostras + "/caixa-104-cnab240-return.ret";
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    ASSERT_EQ(c.Titulos().Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c.Titulos().Items(i).TipoOcorrencia, toRetornoLiquidado) << i;
    EXPECT_EQ(c.DataArquivo.date(), QDate(2014, 1, 6));
    EXPECT_EQ(c.NumeroArquivo, 1622);
    const TbkTitulo& p = c.Titulos().Items(0);
    EXPECT_EQ(p.NossoNumero, "0011136997");
    EXPECT_EQ(p.DataVencimento.date(), QDate(2014, 1, 2));
    EXPECT_EQ(p.ValorDocumento, bkValor::Ler("80"));
    EXPECT_EQ(p.ValorDespesaCobranca, bkValor::Ler("1,25"));
    EXPECT_EQ(p.MotivoRejeicaoComando, "020101    ");
    EXPECT_EQ(p.DataCredito.date(), QDate(2014, 1, 7));
    EXPECT_EQ(p.Cedente().ContaBancaria.Banco.Codigo(), "104");
}

TEST(BoletoCnab240, SegmentsOutOfPlace)
{
    bkIniciarKit();
    QTemporaryDir dir;
    const QList<QByteArray> caixa = Amostra("caixa-104-cnab240-return.ret").split('\n');
    ASSERT_GE(caixa.size(), 22);
    // lines: 0 header, 1 lot header, 2..19 T/U pairs, 20 and 21 trailers; the
    // details are numbered anew in their order and the trailers count what is
    // there, so that only the segments are out of place
    const auto arquivo = [&](std::initializer_list<QByteArray> linhas) {
        const auto num = [](int n, int tamanho) { return QByteArray::number(n).rightJustified(tamanho, '0'); };
        QByteArray dados;
        int detalhes = 0;
        for (QByteArray l : linhas) {
            if (l.size() >= 29 && l[7] == '3') l.replace(8, 5, num(++detalhes, 5));
            if (l.size() >= 29 && l[7] == '5') l.replace(17, 6, num(detalhes + 2, 6));
            if (l.size() >= 29 && l[7] == '9') l.replace(23, 6, num(detalhes + 4, 6));
            dados += l + "\n";
        }
        return dados;
    };
    const auto& a = caixa;
    QByteArray segmentoR = caixa[3];
    segmentoR[13] = 'R';
    const struct { const char* caso; QByteArray dados; const char* esperado; } casos[] = {
        {"T sem U", arquivo({a[0], a[1], a[2], a[20], a[21]}),
         "linha 4: o segmento T da linha 3 não é seguido do segmento U do seu título"},
        {"T e U", arquivo({a[0], a[1], a[2], a[3], a[20], a[21]}), "ok:1"},
        {"T e U e depois T sem U", arquivo({a[0], a[1], a[2], a[3], a[4], a[20], a[21]}),
         "linha 6: o segmento T da linha 5 não é seguido do segmento U do seu título"},
        {"U sem T", arquivo({a[0], a[1], a[2], a[3], a[5], a[20], a[21]}), "linha 5: segmento U sem o segmento T"},
        // a header without its trailing blanks is no 240-character record
        {"cabeçalho aparado", arquivo({a[0].trimmed(), a[1], a[2], a[3], a[20], a[21]}), "Tamanho de registro inválido: 228"},
        {"segmento R", arquivo({a[0], a[1], a[2], a[3], segmentoR, a[4], a[5], a[20], a[21]}), "ok:2"},
    };
    for (const auto& c : casos) {
        const QString caminho = dir.filePath("r.ret");
        {
            QFile f(caminho);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(c.dados);
        }
        TbkCobranca cobranca;
        cobranca.NomeArquivo = caminho;
        QString r;
        try {
            r = cobranca.LerRetorno() ? QString("ok:%1").arg(cobranca.Titulos().Count()) : "falso";
        } catch (const Exception& e) {
            r = e.Message();
        }
        EXPECT_NE(r.indexOf(QString::fromUtf8(c.esperado)), -1) << c.caso << ": " << r.toStdString();
    }
}

TEST(BoletoCnab240, MutatedReturnsNeverCrash)
{
    bkIniciarKit();
    QTemporaryDir dir;
    QRandomGenerator gerador(104240);
    for (const char* nome : {"caixa-104-cnab240-return.ret", "santander-033-cnab240-return.ret"}) {
        const QByteArray original = Amostra(nome);
        ASSERT_FALSE(original.isEmpty());
        for (int rodada = 0; rodada < 60; ++rodada) {
            QList<QByteArray> linhas = original.split('\n');
            const int alvo = 1 + int(gerador.bounded(int(linhas.size()) - 1));
            switch (rodada % 4) {
            case 0: linhas[alvo] = linhas[alvo].left(int(gerador.bounded(int(linhas[alvo].size()) + 1))); break;
            case 1: linhas.insert(alvo, linhas[alvo]); break;
            case 2: linhas.removeAt(alvo); break;
            default:
                for (int k = 0; k < 20 && !linhas[alvo].isEmpty(); ++k)
                    linhas[alvo][int(gerador.bounded(int(linhas[alvo].size())))] = char(gerador.bounded(256));
            }
            TbkCobranca cobranca;
            cobranca.NomeArquivo = dir.filePath("m.ret");
            QFile f(cobranca.NomeArquivo);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(linhas.join('\n'));
            f.close();
            try {
                cobranca.LerRetorno();
            } catch (const Exception&) {
            }
        }
    }
    SUCCEED();
}

TEST(BoletoCnab400Caixa, RemittanceAndItsReturn)
{
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("caixa400.rem");
    cobranca.LayoutArquivo = laCNAB400;
    cobranca.NumeroArquivo = 7;
    cobranca.DataArquivo = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    auto t = TituloCaixa();
    t->Instrucoes = QStringList{"Nao receber", "apos vencimento"};
    cobranca.Titulos().Add(*t);
    ASSERT_TRUE(cobranca.GerarRemessa());
    QFile f(cobranca.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> l = f.readAll().split('\n');
    l.removeLast();
    for (QByteArray& x : l) x.chop(1);
    ASSERT_EQ(l.size(), 3);
    for (const QByteArray& x : l) EXPECT_EQ(x.size(), 400);
    const struct { int linha; int pos; const char* texto; } campos[] = {
        {0, 1, "01REMESSA01COBRANCA       123400007654321"}, {0, 77, "104C ECON FEDERAL 010325"},
        {0, 390, "00007000001"},
        {1, 1, "10312345678000195123400007654321"}, {1, 34, "  00NF123"}, {1, 63, "0001234567"},
        {1, 77, "NAO RECEBER  APOS VENCIMENTO  0901NF123     100325"}, {1, 140, "1040000009N010325"},
        {1, 394, "1000002"}, {2, 1, "9 "}, {2, 395, "000003"},
    };
    for (const auto& c : campos) {
        const QByteArray esperado(c.texto);
        EXPECT_EQ(l[c.linha].mid(c.pos - 1, esperado.size()).toStdString(), c.texto) << c.linha << ":" << c.pos;
    }
    EXPECT_EQ(l[1].mid(72, 1).toStdString(), t->DigitoNossoNumero().toStdString());

    // a title marked for another instruction would reach the bank as a new registration
    TbkCobranca baixa;
    baixa.NomeArquivo = dir.filePath("baixa.rem");
    baixa.LayoutArquivo = laCNAB400;
    t->TipoOcorrencia = toRemessaBaixar;
    baixa.Titulos().Add(*t);
    EXPECT_EQ(Mensagem([&] { baixa.GerarRemessa(); }), "Ocorrência inválida em remessa - Nosso número: 1234567 / Seu número: NF123");
    EXPECT_FALSE(QFile::exists(baixa.NomeArquivo));

    // the return: header, one detail built from the remittance's positions, trailer
    QByteArray cabecalho = "02RETORNO01COBRANCA" + QByteArray(27, ' ') + "COMERCIO SAO JOAO" + QByteArray(13, ' ') + "104"
        + QByteArray(15, ' ') + "060114";
    cabecalho += QByteArray(389 - cabecalho.size(), ' ') + "01622" + "000001";
    QByteArray detalhe = QByteArray("1") + "02" + "12345678000195" + "1234" + "00007654321" + "3";
    detalhe += QByteArray(62 - detalhe.size(), ' ') + "0012345678";
    detalhe += QByteArray(79 - detalhe.size(), ' ') + "021";
    detalhe += QByteArray(152 - detalhe.size(), ' ') + "0000000008000";
    detalhe += QByteArray(175 - detalhe.size(), ' ') + "0000000000125";
    detalhe += QByteArray(293 - detalhe.size(), ' ') + "070114";
    detalhe += QByteArray(394 - detalhe.size(), ' ') + "000002";
    const QString caminho = dir.filePath("caixa400.ret");
    {
        QFile r(caminho);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(cabecalho + "\r\n" + detalhe + "\r\n9" + QByteArray(393, ' ') + "000003\r\n");
    }
    TbkCobranca retorno;
    retorno.NomeArquivo = caminho;
    ASSERT_TRUE(retorno.LerRetorno());
    EXPECT_EQ(retorno.LayoutArquivo, laCNAB400);
    EXPECT_EQ(retorno.NumeroArquivo, 1622);
    EXPECT_EQ(retorno.DataArquivo.date(), QDate(2014, 1, 6));
    ASSERT_EQ(retorno.Titulos().Count(), 1);
    const TbkTitulo& lido = retorno.Titulos().Items(0);
    EXPECT_EQ(lido.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(lido.MotivoRejeicaoComando, "021");
    EXPECT_EQ(lido.NossoNumero, "0012345678");
    EXPECT_EQ(lido.ValorDocumento, bkValor::Ler("80"));
    EXPECT_EQ(lido.ValorDespesaCobranca, bkValor::Ler("1,25"));
    EXPECT_EQ(lido.DataCredito.date(), QDate(2014, 1, 7));
    EXPECT_EQ(lido.Cedente().Nome, "COMERCIO SAO JOAO");
    EXPECT_EQ(lido.Cedente().ContaBancaria.NumeroConta, "00007654321");

    TbkCobranca padrao;
    padrao.NomeArquivo = kAmostras + "/caixa-104-cnab400-return-nonstandard-header.ret";
    EXPECT_EQ(Mensagem([&] { padrao.LerRetorno(); }),
              padrao.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
}
