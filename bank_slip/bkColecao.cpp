// The collection's remittance and return files: dispatch to the bank class,
// recognition of a return file's layout, and the files themselves.
#include "bkClasses.h"
#include "bkCobranca.h"
#include "bkRotinas.h"
#include "core/SystemError.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
// Written whole or not at all: a temporary file in the same folder, renamed
// over the target only once every line is written.
void GravarRemessa(const QString& caminho, const QStringList& linhas)
{
    QStringEncoder cp1252("windows-1252");
    QByteArray dados;
    for (const QString& l : linhas) dados += cp1252.encode(l) + "\r\n";
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size() || !arquivo.commit())
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo remessa %1: %2").arg(caminho, FileErrorText(arquivo)));
}

// The lines of a text file: a byte-order mark selects the encoding, else the
// ANSI code page; CR LF, LF or CR end a line.
QStringList LerLinhas(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, FileErrorText(arquivo)));
    const QByteArray dados = arquivo.readAll();
    QString texto;
    if (const auto bom = QStringConverter::encodingForData(dados)) {
        QStringDecoder decodificador(*bom);
        texto = decodificador.decode(dados);
        if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    } else {
        texto = QStringDecoder("windows-1252").decode(dados);
    }
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u'\r' && texto[i] != u'\n') continue;
        linhas << texto.mid(inicio, i - inicio);
        if (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) linhas << texto.mid(inicio);
    return linhas;
}

// A file too short to hold titles is no return (the caller answers false),
// unless a line longer than any record shows it is a return whose line ends
// were lost: that is refused, not taken for an empty return.
void RecusarLinhaLonga(const QString& caminho, const QStringList& linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() > 400)
            throw Exception(QStringLiteral("Arquivo %1, linha %2: o registro tem %3 caracteres e os layouts CNAB240 e "
                                           "CNAB400 pedem 240 ou 400")
                                .arg(caminho)
                                .arg(i + 1)
                                .arg(linhas[i].size()));
}
}

bool TbkCobranca::GerarRemessa()
{
    if (titulos_.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    const QString codigo = FormatarCampo(titulos_.Items(0).Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0');
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(codigo));
    if (!classe)
        throw Exception(
            QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível").arg(codigo));
    if (!classe->GerarRemessa)
        throw Exception(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    QStringList linhas;
    const bool gerou = classe->GerarRemessa(*this, linhas);
    if (gerou) GravarRemessa(NomeArquivo, linhas);
    return gerou;
}

bool TbkCobranca::LerRetorno()
{
    titulos_.Clear();
    if (!QFile::exists(NomeArquivo))
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const QStringList linhas = LerLinhas(NomeArquivo);
    if (linhas.size() <= 2) {
        RecusarLinhaLonga(NomeArquivo, linhas);
        return false;
    }
    // Returns often come trimmed of trailing blanks: a shorter header is
    // recognised with its blanks given back (400 with the CNAB400 return mark,
    // else 240); the bank's reader gets the lines as read and judges their length.
    QString cabecalho = linhas[0];
    if (cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")) && cabecalho.size() < 400)
        cabecalho = cabecalho.leftJustified(400, u' ');
    else if (cabecalho.size() < 240)
        cabecalho = cabecalho.leftJustified(240, u' ');
    QString codigo;
    if (cabecalho.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (cabecalho[142] != u'2')
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = cabecalho.left(3);
    } else if (cabecalho.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = cabecalho.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Exception(NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(QStringLiteral("TbkBanco") + codigo);
    if (!classe)
        throw Exception(
            QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível").arg(codigo));
    if (!classe->LerRetorno)
        throw Exception(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    return classe->LerRetorno(*this, linhas);
}
