// Return files damaged by one edit of a real sample: each is refused with a
// message naming what is wrong, and nothing of it reaches the collection.
#include "RetornoAmostraSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace retorno_teste;

namespace {

// "JOÃO" written as UTF-8 over four characters of a line, from position pos (from 1).
Edicao Utf8(int linha, int pos)
{
    return [=](Amostra& a) { a.linhas[linha].replace(pos - 1, 4, QString("JOÃO").toUtf8()); };
}

Edicao Cortar(int linha, int tamanho)
{
    return [=](Amostra& a) { a.linhas[linha].truncate(tamanho); };
}

// A valid header followed by 10 MB without a line end.
void SemFimDeLinha(Amostra& a)
{
    a.linhas = {a.linhas[0] + a.fim + QByteArray(10 * 1024 * 1024, '0')};
    a.fim = "";
}

const char* const kCaixa = "caixa-104-cnab240-return.ret";  // 0 header, 1 lot, 2..19 T/U, 20 and 21 trailers
const char* const kItau = "itau-341-cnab400-return-2.ret";  // 0 header, 1..4 details, 5 trailer

}

TEST(BoletoRetornoRecusado, HostileVariantsOfTheSamples)
{
    ConferirCasos({
        {"CNAB240 sem edição", kCaixa, [](Amostra&) {}, "ok:9"},
        {"CNAB240 segmento T de 120", kCaixa, Cortar(18, 120), "linha 19: o registro tem 120 caracteres e o layout CNAB240 pede 240"},
        {"CNAB240 segmento U de 241", kCaixa, [](Amostra& a) { a.linhas[19] += ' '; },
         "linha 20: o registro tem 241 caracteres e o layout CNAB240 pede 240"},
        {"CNAB240 segmento T de 239", kCaixa, Cortar(18, 239), "linha 19: o registro tem 239 caracteres e o layout CNAB240 pede 240"},
        {"CNAB240 trailer de lote de 241", kCaixa, [](Amostra& a) { a.linhas[20] += ' '; },
         "linha 21: o registro tem 241 caracteres"},
        {"CNAB240 sem os dois trailers", kCaixa, Remover({20, 21}), "é um arquivo de retorno incompleto"},
        {"CNAB240 sem o trailer do arquivo", kCaixa, Remover({21}), "é um arquivo de retorno incompleto"},
        {"CNAB240 sem o trailer do lote", kCaixa, Remover({20}), "é um arquivo de retorno incompleto"},
        {"CNAB240 em UTF-8", kCaixa, Utf8(18, 149), "linha 19: o registro tem 241 caracteres e o layout CNAB240 pede 240"},
        // a bad field in the last title: the titles before it are not kept either
        {"CNAB240 data impossível no último U", kCaixa, [](Amostra& a) { a.linhas[19].replace(145, 8, "32012014"); },
         "linha 20: posições 146 a 153 (\"32012014\") não são uma data válida"},
        {"CNAB240 sem fim de linha", kCaixa, SemFimDeLinha,
         "linha 2: o registro tem 10485760 caracteres e os layouts CNAB240 e CNAB400 pedem 240 ou 400"},
        {"CNAB400 sem edição", kItau, [](Amostra&) {}, "ok:4"},
        {"CNAB400 detalhe de 200", kItau, Cortar(4, 200), "linha 5: o registro tem 200 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 detalhe de 401", kItau, [](Amostra& a) { a.linhas[4] += ' '; },
         "linha 5: o registro tem 401 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 detalhe de 399", kItau, Cortar(4, 399), "linha 5: o registro tem 399 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 cabeçalho de 399", kItau, Cortar(0, 399), "linha 1: o registro tem 399 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 trailer de 401", kItau, [](Amostra& a) { a.linhas[5] += ' '; },
         "linha 6: o registro tem 401 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 sem trailer", kItau, Remover({5}), "é um arquivo de retorno incompleto"},
        {"CNAB400 em UTF-8", kItau, Utf8(4, 325), "linha 5: o registro tem 401 caracteres e o layout CNAB400 pede 400"},
        {"CNAB400 valor com letra no último detalhe", kItau, [](Amostra& a) { a.linhas[4].replace(152, 13, "00000000X0000"); },
         "linha 5: posições 153 a 165"},
        {"CNAB400 sem fim de linha", kItau, SemFimDeLinha,
         "linha 2: o registro tem 10485760 caracteres e os layouts CNAB240 e CNAB400 pedem 240 ou 400"},
        // what the reader skips stays skipped: a blank line between the records
        {"CNAB400 com linha em branco", kItau, [](Amostra& a) { a.linhas.insert(3, QByteArray()); }, "ok:4"},
    });
}

// Bank 104's CNAB400 reader keeps the record length too.
TEST(BoletoRetornoRecusado, Bank104Cnab400LineOfAnotherLength)
{
    bkIniciarKit();
    QTemporaryDir dir;
    QByteArray cabecalho = "02RETORNO01COBRANCA" + QByteArray(57, ' ') + "104";
    cabecalho += QByteArray(400 - cabecalho.size(), ' ');
    const QByteArray detalhe = "1" + QByteArray(398, '0');
    const QByteArray trailer = "9" + QByteArray(393, ' ') + "000003";
    TbkCobranca cobranca;
    cobranca.NomeArquivo = dir.filePath("caixa400.ret");
    {
        QFile f(cobranca.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabecalho + "\r\n" + detalhe + "\r\n" + trailer + "\r\n");
    }
    try {
        cobranca.LerRetorno();
        ADD_FAILURE() << "linha de 399 aceita";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Arquivo " + cobranca.NomeArquivo
                                   + ", linha 2: o registro tem 399 caracteres e o layout CNAB400 pede 400");
    }
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.Titulos().Count(), 0);
}
