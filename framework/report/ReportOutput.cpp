#include "ReportOutput.h"

#include "ArquivoDestino.h"
#include "core/Exception.h"
#include "core/SystemError.h"
#include "ui/DialogoArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace report {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("Relatorio", text); }

QPageLayout LayoutOf(const PageSetup& p)
{
    return QPageLayout(QPageSize(QSizeF(p.larguraMm, p.alturaMm), QPageSize::Millimeter),
                       p.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// A name for the PDF a report prints to when no printer is installed: the
// report's title in the user's home folder (the dialog lets the user change it).
QString DefaultPdfPath(const Pages& pages)
{
    QString name;
    for (QChar c : pages.title.simplified())
        if (!QStringLiteral("/\\:*?\"<>|").contains(c)) name += c;
    if (name.isEmpty()) name = QStringLiteral("relatorio");
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

std::unique_ptr<QPrinter> DialogPrinter(QWidget* parent, const Pages& pages)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(pages.title);
    // without an installed printer the dialog still offers its PDF file
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(DefaultPdfPath(pages));
    }
    printer->setPageLayout(LayoutOf(pages.page));
    printer->setFromTo(1, pages.Count());
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

QString DialogSaveFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix)
{
    TDialogoArquivo dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the callers ask their own question
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().first();
    // a name typed without an extension takes the chosen type's
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(dialog.selectedNameFilter());
    if (QFileInfo(path).suffix().isEmpty() && m.hasMatch()) path += m.captured(1).toLower();
    return path;
}

Platform& Current()
{
    static Platform p{DialogPrinter, DialogSaveFile,
                      [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }};
    return p;
}

// Draws the pages on a device already set to their page size; false when the painter could not start.
bool Draw(const Pages& pages, QPagedPaintDevice& device, int from, int to)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    for (int i = from; i <= to; ++i) {
        if (i > from && !device.newPage()) return false;
        DrawPage(painter, pages, i, unitsPerMm);
    }
    return painter.end();
}
}

Platform& GetPlatform() { return Current(); }

Platform SetPlatform(Platform platform)
{
    Platform old = Current();
    Current() = std::move(platform);
    return old;
}

void PrintPages(const Pages& pages, QPrinter& printer)
{
    int from = 0, to = pages.Count() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(0, printer.fromPage() - 1);
        to = std::min(to, printer.toPage() - 1);
    }
    // the print dialog's file output: written whole, then renamed into place
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        WritePdf(pages, printer.outputFileName(), from, to);
        return;
    }
    printer.setPageLayout(LayoutOf(pages.page));
    printer.setFullPage(true);
    if (!Draw(pages, printer, from, to) || printer.printerState() == QPrinter::Error)
        throw Exception(Tr("Não foi possível imprimir o relatório na impressora %1.").arg(printer.printerName()));
}

bool Print(const Pages& pages, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = GetPlatform().ChoosePrinter(parent, pages);
    if (!printer) return false;
    PrintPages(pages, *printer);
    return true;
}

void WritePdf(const Pages& pages, const QString& path) { WritePdf(pages, path, 0, pages.Count() - 1); }

void WritePdf(const Pages& pages, const QString& path, int from, int to)
{
    ArquivoDestino destino(path);
    {
        QFile file(destino.Temporario());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EInOutError(Tr("Não foi possível gravar o arquivo %1: %2").arg(path, FileErrorText(file)));
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(pages.title);
        writer.setCreator(QStringLiteral("VORTA - Sistemas Corporativos"));
        writer.setPageLayout(LayoutOf(pages.page));
        const bool ok = Draw(pages, writer, from, to);
        const bool flushed = file.flush();
        file.close();
        if (!ok || !flushed || file.error() != QFileDevice::NoError)
            throw EInOutError(Tr("Não foi possível gravar o arquivo %1: %2").arg(path, FileErrorText(file)));
    }
    destino.Conclui();
}

}
