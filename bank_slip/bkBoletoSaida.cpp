// Where a title's slip goes: the preview, the printer, a PDF file in the
// temporary folder, images. Every output replays the one page the painter drew.
#include "U_Preview.h"
#include "bkBoleto.h"
#include "bkCobranca.h"
#include "core/Exception.h"
#include "report/ReportOutput.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The printer a slip goes to without asking: the default one, else the first installed.
void ImprimirPaginas(const report::Pages& pages)
{
    QPrinterInfo impressora = QPrinterInfo::defaultPrinter();
    if (impressora.isNull()) {
        const QList<QPrinterInfo> instaladas = QPrinterInfo::availablePrinters();
        if (instaladas.isEmpty())
            throw Exception(QStringLiteral("Nenhuma impressora está disponível. Instale uma impressora para "
                                           "imprimir o boleto."));
        impressora = instaladas.first();
    }
    QPrinter printer(impressora, QPrinter::HighResolution);
    printer.setDocName(pages.title);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    report::PrintPages(pages, printer);
}

void Visualizar(report::Pages pages, QWidget* parent)
{
    TF_Preview preview(parent);
    preview.Execute(std::move(pages));
}

// A file name's part without the characters a file name cannot hold, so the
// file always lies in the temporary folder itself.
QString ParteNome(const QString& texto)
{
    QString parte;
    for (QChar c : texto)
        if (c.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(c)) parte += c;
    return parte;
}

QString SoDigitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

}

void TbkTitulo::Visualizar(QWidget* parent)
{
    ::Visualizar(bkBoleto::Paginar(bkBoleto::Preencher(*this, bkBoleto::EscolherFormulario(*this))), parent);
}

void TbkTitulo::Imprimir()
{
    ImprimirPaginas(bkBoleto::Paginar(bkBoleto::Preencher(*this, bkBoleto::EscolherFormulario(*this))));
}

QString TbkTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    // Written straight to the file, the page does not depend on any printer: the
    // origin chose the PDF printer of the former report engine and has no effect here.
    Q_UNUSED(OrigemGeracao);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString nome = QStringLiteral("Tit") + ParteNome(NossoNumero) + ParteNome(NumeroDocumento)
        + SoDigitos(agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) + QStringLiteral(".pdf");
    // Qt answers an empty path for a temporary folder that does not exist: the
    // file would land in the working folder
    const QString pasta = QDir::tempPath();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        throw EInOutError(QStringLiteral("A pasta temporária do sistema (%1) não existe; o PDF do boleto não foi gerado.")
                              .arg(qEnvironmentVariable("TMPDIR")));
    const QString caminho = QDir(pasta).filePath(nome);

    const bkBoleto::FormularioBoleto formulario = bkBoleto::Preencher(*this, bkBoleto::EscolherFormulario(*this));
    MensagemInstrucao.clear();
    for (const bkBoleto::SecaoBoleto& s : formulario.Secoes)
        if (s.tipo == bkBoleto::Secao::ReciboPagador) MensagemInstrucao << s.Instrucoes;
    const report::Pages pages = bkBoleto::Paginar(formulario);
    report::WritePdf(pages, caminho);
    if (Operacao.startsWith(u'I')) ImprimirPaginas(pages);
    else if (Operacao.startsWith(u'V')) ::Visualizar(pages, nullptr);
    return caminho;
}

QImage TbkTitulo::ImagemBoleto()
{
    const bkBoleto::FormularioBoleto formulario = bkBoleto::Preencher(*this, bkBoleto::Formulario::Geral);
    return bkBoleto::Renderizar(bkBoleto::Paginar(formulario), 0)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage TbkTitulo::ImagemFichaCompensacao()
{
    const bkBoleto::FormularioBoleto formulario = bkBoleto::Preencher(*this, bkBoleto::Formulario::Geral);
    // the rows of the page from where the compensation slip begins, on its page,
    // whichever sections precede it; the whole width, pixel for pixel as in
    // ImagemBoleto: stretched, the bars would no longer be whole pixels, and the
    // page's margin is the bar code's quiet zone
    const bkBoleto::SecaoBoleto& ficha = *bkBoleto::SecaoImpressa(formulario, bkBoleto::Secao::FichaCompensacao);
    return bkBoleto::Renderizar(bkBoleto::Paginar(formulario), ficha.pagina)
        .copy(0, ficha.topo, bkBoleto::kLarguraPagina, bkBoleto::kAlturaPagina - ficha.topo)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}
