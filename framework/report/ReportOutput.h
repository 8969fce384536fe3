#pragma once
// Where laid-out pages go: a printer, a PDF file; and the platform services the
// report screens call (choose a printer, choose a file, open a file in the
// user's program), which tests replace.
#include "Report.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace report {

struct Platform {
    // The printer to print on, chosen in the platform's print dialog; nullptr
    // when the user cancels. Without an installed printer the dialog offers
    // its PDF file output.
    std::function<std::unique_ptr<QPrinter>(QWidget* parent, const Pages& pages)> ChoosePrinter;
    // A path from a save dialog; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter, const QString& defaultSuffix)> ChooseSaveFile;
    // Opens a file in the user's program for its type; false when none could.
    std::function<bool(const QString& path)> OpenFile;
};

// The services in use (the platform's own until a test replaces them).
Platform& GetPlatform();
// Replaces the services; returns the previous ones.
Platform SetPlatform(Platform platform);

// Prints every page (or the printer's page range) on the printer; a printer
// set to PDF file output writes the file as WritePdf does. Raises when the
// printer cannot print.
void PrintPages(const Pages& pages, QPrinter& printer);
// Asks for a printer and prints; false when the user cancelled.
bool Print(const Pages& pages, QWidget* parent);
// Writes the pages to a PDF file through a temporary file in the same folder.
void WritePdf(const Pages& pages, const QString& path);
// The same, pages from..to only (counted from 0).
void WritePdf(const Pages& pages, const QString& path, int from, int to);

}
