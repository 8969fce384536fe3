// CNAB240 returns of more than one lot, built from the real sample: read whole
// when the lots follow one another, each of the first one's kind, with every
// record carrying its lot's number; refused naming the line otherwise.
#include "RetornoAmostraSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace retorno_teste;

namespace {
// 0 header, 1 lot header, 2..19 nine T/U pairs, 20 lot trailer, 21 file trailer
const char* const kCaixa = "caixa-104-cnab240-return.ret";

QByteArray Num(int n, int tamanho) { return QByteArray::number(n).rightJustified(tamanho, '0'); }

// A lot of the sample's lot header, the given T/U lines and the lot trailer,
// with lot number lote and the details numbered anew.
QList<QByteArray> Lote(const Amostra& a, int lote, int de, int ate)
{
    QList<QByteArray> linhas{a.linhas[1]};
    for (int i = de; i <= ate; ++i) linhas << QByteArray(a.linhas[i]).replace(8, 5, Num(i - de + 1, 5));
    linhas << QByteArray(a.linhas[20]).replace(17, 6, Num(ate - de + 3, 6));
    for (QByteArray& l : linhas) l.replace(3, 4, Num(lote, 4));
    return linhas;
}

// The sample's nine titles in two lots: 0 header, 1 lot 0001 header, 2..9 four
// T/U pairs, 10 its trailer, 11 lot 0002 header, 12..21 five T/U pairs, 22 its
// trailer, 23 file trailer (2 lots, 24 records).
Edicao DoisLotes(const Edicao& depois = {})
{
    return [=](Amostra& a) {
        QList<QByteArray> linhas{a.linhas[0]};
        linhas << Lote(a, 1, 2, 9) << Lote(a, 2, 10, 19);
        linhas << QByteArray(a.linhas[21]).replace(17, 12, Num(2, 6) + Num(int(linhas.size()) + 1, 6));
        a.linhas = linhas;
        if (depois) depois(a);
    };
}

// The record at linha (from 0) carrying lot numero.
QString LoteErrado(int linha, const char* achado, const char* lote)
{
    return QString("linha %1: o registro traz o lote \"%2\" (posições 4 a 7) e está no lote %3").arg(linha + 1).arg(achado, lote);
}
}

// The two-lot file gives the sample's nine titles, in the sample's order.
TEST(BoletoRetornoLotes, TwoLotsReadWhole)
{
    bkIniciarKit();
    Amostra a = Registros(kCaixa);
    ASSERT_EQ(a.linhas.size(), 22);
    QStringList esperados;
    for (int i = 2; i <= 19; i += 2) esperados << QString::fromLatin1(a.linhas[i].mid(46, 10));
    DoisLotes()(a);
    ASSERT_EQ(a.linhas.size(), 24);
    QTemporaryDir dir;
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("dois-lotes.ret");
    {
        QFile f(cobranca.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Juntar(a));
    }
    ASSERT_TRUE(cobranca.LerRetorno());
    QStringList lidos;
    for (int i = 0; i < cobranca.Titulos().Count(); ++i) lidos << cobranca.Titulos().Items(i).NossoNumero;
    EXPECT_EQ(lidos, esperados);
}

TEST(BoletoRetornoLotes, LotsOutOfOrderOrOfAnotherKind)
{
    // the sample's lot repeated as a remittance lot 0002: the damage that once read as 18 titles
    const Edicao remessa = [](Amostra& a) {
        QList<QByteArray> lote = a.linhas.mid(1, 20);
        for (QByteArray& l : lote) l.replace(3, 4, "0002");
        lote[0].replace(8, 3, "R01");
        for (int i = 0; i < lote.size(); ++i) a.linhas.insert(21 + i, lote[i]);
        a.linhas[41].replace(17, 12, "000002000042");
    };
    ConferirCasos({
        {"dois lotes", kCaixa, DoisLotes(), "ok:9"},
        {"segundo lote de remessa", kCaixa, remessa,
         "linha 22: o header do lote traz \"R01\" nas posições 9 a 11 e o primeiro lote do arquivo traz \"T01\""},
        {"segundo lote com o número 0003", kCaixa, DoisLotes([](Amostra& a) {
             for (int i = 11; i <= 22; ++i) a.linhas[i].replace(3, 4, "0003");
         }),
         "linha 12: o header do lote traz o lote \"0003\" (posições 4 a 7) e devia trazer 0002: há lotes perdidos, "
         "repetidos ou fora de ordem"},
        {"segundo lote com o número do primeiro", kCaixa, DoisLotes([](Amostra& a) {
             for (int i = 11; i <= 22; ++i) a.linhas[i].replace(3, 4, "0001");
         }),
         "linha 12: o header do lote traz o lote \"0001\" (posições 4 a 7) e devia trazer 0002"},
        {"primeiro lote com o número 0000", kCaixa, Trocar(1, 4, "0000"),
         "linha 2: o header do lote traz o lote \"0000\" (posições 4 a 7) e devia trazer 0001"},
        {"segundo lote com o serviço 02", kCaixa, DoisLotes(Trocar(11, 10, "02")),
         "linha 12: o header do lote traz \"T02\" nas posições 9 a 11"},
        {"detalhe do segundo lote com o número do primeiro", kCaixa, DoisLotes(Trocar(15, 4, "0001")),
         LoteErrado(15, "0001", "0002")},
        {"detalhe do primeiro lote com o número do segundo", kCaixa, DoisLotes(Trocar(3, 4, "0002")),
         LoteErrado(3, "0002", "0001")},
        {"trailer do segundo lote com o número do primeiro", kCaixa, DoisLotes(Trocar(22, 4, "0001")),
         LoteErrado(22, "0001", "0002")},
        {"um detalhe com outro lote", kCaixa, Trocar(7, 4, "0002"), LoteErrado(7, "0002", "0001")},
        {"trailer do lote com outro lote", kCaixa, Trocar(20, 4, "0000"), LoteErrado(20, "0000", "0001")},
        {"header do arquivo com o lote 0001", kCaixa, Trocar(0, 4, "0001"),
         "linha 1: o header do arquivo traz o lote \"0001\" (posições 4 a 7) e devia trazer 0000"},
        {"trailer do arquivo com o lote 0001", kCaixa, Trocar(21, 4, "0001"),
         "linha 22: o trailer do arquivo traz o lote \"0001\" (posições 4 a 7) e devia trazer 9999"},
        {"trailer do arquivo de dois lotes com o lote 0002", kCaixa, DoisLotes(Trocar(23, 4, "0002")),
         "linha 24: o trailer do arquivo traz o lote \"0002\" (posições 4 a 7) e devia trazer 9999"},
    });
}
