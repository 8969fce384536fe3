#pragma once
// The suite's base listing report: the page header with the title and the
// company logo, the page footer with the issue date and time and the page
// number; A4 portrait, margins of 10 mm, printed also when empty.
#include "report/Report.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>

// Design sizes of the listing are screen pixels (96 per inch): 1 unit = 25,4 / 96 mm.
constexpr double kMmPorUnidade = 25.4 / 96.0;

class TF_Relatorio_Default5 {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default5)
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    report::Report QuickRep;
    report::Band* QRBand2;  // page header
    report::Band* QRBand4;  // page footer

    void SetTitulo(const QString& titulo);
    // Where the logo comes from (the current company's, by default).
    std::function<QImage()> FonteLogotipo;
    int LogotipoTag = 0;  // 1 once the logo was fetched for this report

    // Turns the page to landscape: the footer's date and page number move 328 units right.
    void Paisagem();

protected:
    report::Element& Elemento(const char* name);

private:
    void CarregaLogotipo();
};
