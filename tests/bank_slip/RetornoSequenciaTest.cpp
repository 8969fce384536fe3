// Return files with records lost, doubled or moved, each made by one edit of a
// real sample: refused whole, naming the first line that breaks the order or
// the counts the file carries; the samples as they are still read whole.
#include "RetornoAmostraSupport.h"

#include <gtest/gtest.h>

using namespace retorno_teste;

namespace {
// 0 header, 1..52 details numbered 000002..000053, 53 trailer (000054; its count fields hold zeros)
const char* const kItau = "itau-341-cnab400-return-1.ret";
// 0 header, 1 lot header, 2..19 nine T/U pairs numbered 00001..00018 in the lot,
// 20 lot trailer (20 records), 21 file trailer (1 lot, 22 records)
const char* const kCaixa = "caixa-104-cnab240-return.ret";
// header (service zeroed: "02RETORNO0000000000"), one detail, trailer, numbered 000001..000003
const char* const kCaixa400 = "caixa-104-cnab400-return-nonstandard-header.ret";

// The refusal of a CNAB240 detail whose number in the lot is not the one its place asks.
QString ForaDoLote(int linha, const char* achado, const char* esperado)
{
    return QString("linha %1: o número do registro no lote (posições 9 a 13) é \"%2\" e devia ser %3: há registros "
                   "perdidos, repetidos ou fora de ordem")
        .arg(linha)
        .arg(achado, esperado);
}

Edicao Repetir(int linha, int vezes = 1)
{
    return [=](Amostra& a) {
        const QList<QByteArray> copia = a.linhas.mid(linha, vezes);
        for (int i = vezes - 1; i >= 0; --i) a.linhas.insert(linha + vezes, copia[i]);
    };
}

Edicao Permutar(int x, int y)
{
    return [=](Amostra& a) { a.linhas.swapItemsAt(x, y); };
}

// The first n lines kept, closed by the given trailer.
Edicao CortarEFechar(int n, const QByteArray& trailer)
{
    return [=](Amostra& a) {
        const QByteArray fim = trailer.isEmpty() ? a.linhas.last() : trailer;
        a.linhas = a.linhas.mid(0, n);
        a.linhas << fim;
    };
}

// Bank 104's CNAB400 sample with its header's service "01COBRANCA": a return its reader takes.
Edicao Caixa400(const Edicao& depois = {})
{
    return [=](Amostra& a) {
        a.linhas[0].replace(9, 10, "01COBRANCA");
        if (depois) depois(a);
    };
}

// Line ends of another kind from the sample's (the reader sees each doubled one as a blank line).
Edicao FimDeLinha(const char* fim, const Edicao& depois = {})
{
    return [=](Amostra& a) {
        a.fim = fim;
        if (depois) depois(a);
    };
}

// A line appended after the trailer.
Edicao Acrescentar(const QByteArray& linha)
{
    return [=](Amostra& a) { a.linhas << linha; };
}

// The refusal of a CNAB400 record between the header and the trailer whose type is none the layout has there.
QString TipoFora(int linha, const char* tipo, const char* tipos)
{
    return QString("linha %1: registro do tipo \"%2\" (posição 1) entre o header e o trailer do arquivo: o layout "
                   "deste banco só tem ali registros do tipo %3")
        .arg(linha)
        .arg(tipo, tipos);
}

// The refusal of a CNAB400 record whose number is not the one its place asks.
QString ForaDeOrdem(int linha, const char* achado, const char* esperado)
{
    return QString("linha %1: o número sequencial do registro (posições 395 a 400) é \"%2\" e devia ser %3: há "
                   "registros perdidos, repetidos ou fora de ordem")
        .arg(linha)
        .arg(achado, esperado);
}
}

TEST(BoletoRetornoSequencia, Cnab400RecordsLostDoubledOrMoved)
{
    const auto msg = ForaDeOrdem;
    ConferirCasos({
        {"sem edição", kItau, [](Amostra&) {}, "ok:52"},
        {"um detalhe repetido", kItau, Repetir(10), msg(12, "000011", "000012")},
        {"o primeiro detalhe repetido", kItau, Repetir(1), msg(3, "000002", "000003")},
        {"o último detalhe repetido", kItau, Repetir(52), msg(54, "000053", "000054")},
        {"dez detalhes a menos", kItau, Remover({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}), msg(21, "000031", "000021")},
        {"o último detalhe a menos", kItau, Remover({52}), msg(53, "000054", "000053")},
        {"cortado e fechado pelo trailer", kItau, CortarEFechar(20, {}), msg(21, "000054", "000021")},
        {"cortado e fechado por um trailer nu", kItau, CortarEFechar(20, "9" + QByteArray(399, ' ')),
         msg(21, "      ", "000021")},
        {"dois detalhes trocados", kItau, Permutar(5, 6), msg(6, "000007", "000006")},
        {"número sequencial quebrado", kItau, Trocar(30, 395, "000099"), msg(31, "000099", "000031")},
        {"número sequencial em branco", kItau, Trocar(30, 395, "      "), msg(31, "      ", "000031")},
        {"cabeçalho sem o número 000001", kItau, Trocar(0, 395, "000000"), msg(1, "000000", "000001")},
        {"trailer no lugar do último detalhe", kItau, Trocar(52, 1, "9"),
         "linha 53: registro trailer (tipo 9) antes do fim do arquivo"},
        // bank 104's CNAB400 reader keeps the same order
        {"banco 104 sem edição", kCaixa400, Caixa400(), "ok:1"},
        {"banco 104 com o detalhe repetido", kCaixa400, Caixa400(Repetir(1)), msg(3, "000002", "000003")},
        {"banco 104 com o detalhe fora de ordem", kCaixa400, Caixa400(Trocar(1, 395, "000005")), msg(2, "000005", "000002")},
    });
}

TEST(BoletoRetornoSequencia, Cnab240RecordsLostDoubledOrMoved)
{
    ConferirCasos({
        {"sem edição", kCaixa, [](Amostra&) {}, "ok:9"},
        {"um par T/U a menos", kCaixa, Remover({4, 5}), ForaDoLote(5, "00005", "00003")},
        {"o último par T/U a menos", kCaixa, Remover({18, 19}),
         "linha 19: o trailer do lote conta 000020 registros (posições 18 a 23) e o lote tem 000018"},
        {"um par T/U repetido", kCaixa, Repetir(4, 2), ForaDoLote(7, "00003", "00005")},
        {"um segmento U a menos", kCaixa, Remover({3}),
         "linha 4: o segmento T da linha 3 não é seguido do segmento U do seu título"},
        {"o último segmento U a menos", kCaixa, Remover({19}),
         "linha 20: o segmento T da linha 19 não é seguido do segmento U do seu título"},
        {"um segmento T a menos", kCaixa, Remover({4}), "linha 5: segmento U sem o segmento T do seu título"},
        {"dois segmentos U trocados entre títulos", kCaixa, Permutar(3, 5), ForaDoLote(4, "00004", "00002")},
        {"dois títulos trocados", kCaixa, [](Amostra& a) { a.linhas.move(6, 4); a.linhas.move(7, 5); }, ForaDoLote(5, "00005", "00003")},
        {"detalhe de outro banco", kCaixa, Trocar(8, 1, "341"),
         "linha 9: o código do banco (posições 1 a 3) é \"341\" e o do header do arquivo é \"104\""},
        {"trailer do lote de outro banco", kCaixa, Trocar(20, 1, "237"),
         "linha 21: o código do banco (posições 1 a 3) é \"237\" e o do header do arquivo é \"104\""},
        {"detalhe de outro tipo no lote", kCaixa, Trocar(6, 8, "4"),
         "linha 7: registro do tipo \"4\" (posição 8) dentro de um lote"},
        {"trailer do lote com um registro a mais", kCaixa, Trocar(20, 18, "000021"),
         "linha 21: o trailer do lote conta 000021 registros (posições 18 a 23) e o lote tem 000020"},
        {"trailer do lote sem a contagem", kCaixa, Trocar(20, 18, "000000"),
         "linha 21: o trailer do lote conta 000000 registros (posições 18 a 23) e o lote tem 000020"},
        {"trailer do arquivo com dois lotes", kCaixa, Trocar(21, 18, "000002"),
         "linha 22: o trailer do arquivo conta 000002 lotes (posições 18 a 23) e o arquivo tem 000001"},
        {"trailer do arquivo com um registro a menos", kCaixa, Trocar(21, 24, "000021"),
         "linha 22: o trailer do arquivo conta 000021 registros (posições 24 a 29) e o arquivo tem 000022"},
        // what the reader skips stays skipped: a blank line between a T and its U
        {"linha em branco entre T e U", kCaixa, [](Amostra& a) { a.linhas.insert(3, QByteArray()); }, "ok:9"},
    });
}

TEST(BoletoRetornoSequencia, Cnab400RecordOfAnotherType)
{
    // bank 341's layout has an optional credit-split record (type 4) after a title's detail
    const Edicao rateio = [](Amostra& a) {
        a.linhas.insert(53, QByteArray(a.linhas[52]).replace(0, 1, "4").replace(394, 6, "000054"));
        a.linhas[54].replace(394, 6, "000055");
    };
    ConferirCasos({
        {"detalhe com o tipo 2", kItau, Trocar(10, 1, "2"), TipoFora(11, "2", "1, 4")},
        {"detalhe com o tipo 0", kItau, Trocar(10, 1, "0"), TipoFora(11, "0", "1, 4")},
        {"detalhe com o tipo em branco", kItau, Trocar(40, 1, " "), TipoFora(41, " ", "1, 4")},
        {"o primeiro detalhe com o tipo 7", kItau, Trocar(1, 1, "7"), TipoFora(2, "7", "1, 4")},
        {"registro de rateio depois do último detalhe", kItau, rateio, "ok:52"},
        // bank 104's CNAB400 layout has details only
        {"banco 104 com o detalhe do tipo 2", kCaixa400, Caixa400(Trocar(1, 1, "2")), TipoFora(2, "2", "1")},
        {"banco 104 com o detalhe do tipo 4", kCaixa400, Caixa400(Trocar(1, 1, "4")), TipoFora(2, "4", "1")},
    });
}

// Blank lines after the trailer, or line ends doubled so that every record is
// followed by a blank line: the file is complete and read whole.
TEST(BoletoRetornoSequencia, BlankLinesAfterTheTrailer)
{
    const char* const kItau2 = "itau-341-cnab400-return-2.ret";  // CR LF, 4 titles
    ConferirCasos({
        {"CNAB400 com uma linha em branco no fim", kItau, Acrescentar({}), "ok:52"},
        {"CNAB400 com linhas de espaços no fim", kItau2,
         [](Amostra& a) { a.linhas << QByteArray(400, ' ') << QByteArray(3, ' '); }, "ok:4"},
        {"CNAB400 com CR CR LF", kItau, FimDeLinha("\r\r\n"), "ok:52"},
        {"CNAB400 com LF CR", kItau2, FimDeLinha("\n\r"), "ok:4"},
        {"CNAB400 do banco 104 com uma linha em branco no fim", kCaixa400, Caixa400(Acrescentar({})), "ok:1"},
        {"CNAB400 do banco 104 com CR CR LF", kCaixa400, Caixa400(FimDeLinha("\r\r\n")), "ok:1"},
        {"CNAB240 com uma linha em branco no fim", kCaixa, Acrescentar({}), "ok:9"},
        {"CNAB240 com CR CR LF", kCaixa, FimDeLinha("\r\r\n"), "ok:9"},
        {"CNAB240 com LF CR", kCaixa, FimDeLinha("\n\r"), "ok:9"},
        // what follows the blank lines is still looked at
        {"CNAB400 com um detalhe depois do trailer e da linha em branco", kItau,
         [](Amostra& a) { a.linhas << QByteArray() << a.linhas[52]; }, "incompleto"},
        {"CNAB240 com CR CR LF e um par T/U a menos", kCaixa, FimDeLinha("\r\r\n", Remover({4, 5})),
         ForaDoLote(9, "00005", "00003")},
        {"CNAB400 com LF CR e um detalhe repetido", kItau, FimDeLinha("\n\r", Repetir(10)),
         ForaDeOrdem(23, "000011", "000012")},
    });
}
