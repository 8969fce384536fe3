#pragma once
// A banded report drawn with QPainter. A report holds its page setup and its
// bands (page header and footer, title, column header, group header and footer
// by a field, detail per row of its dataset, summary); a detail band may stack
// sub-reports below its own elements; a sub-report's column header repeats at
// the top of every page it goes on to. Paginate lays every page out once into
// a QPicture; the preview, the printer and the PDF writer replay those pages.
// Positions and sizes are millimetres; rows are read without moving the
// dataset's current row.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPicture>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class Query;

namespace report {

// The pictures record in twentieths of a millimetre; fonts get pixel sizes in
// that unit, so a page replays alike on any device and at any zoom.
constexpr double kUnidadesPorMm = 20.0;

struct PageSetup {
    double larguraMm = 210, alturaMm = 297;  // A4 as it stands in portrait
    bool paisagem = false;
    double margemEsquerda = 10, margemSuperior = 10, margemDireita = 10, margemInferior = 10;

    double Largura() const { return paisagem ? alturaMm : larguraMm; }
    double Altura() const { return paisagem ? larguraMm : alturaMm; }
    double LarguraUtil() const { return Largura() - margemEsquerda - margemDireita; }
};

enum class ElementKind { Label, DataText, Memo, Line, Rectangle, Image, SysDateTime, PageNumber };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    double left = 0, top = 0, width = 0, height = 4.5;  // in the band
    QString text;    // a label's caption
    QString field;   // data text and memo
    QString format;  // numbers "#,0.00;-#,0.00", dates "dd/MM/yyyy hh:mm"
    Qt::Alignment alignment = Qt::AlignLeft;
    double fontSize = 8;
    bool bold = false;
    QColor color = Qt::black;
    QColor fill;              // a rectangle's fill; invalid: none
    double penWidth = 0.2;    // lines and rectangles
    QImage image;
    bool visible = true;
    // A data text in a group footer or summary: the sum of the field over the
    // group's or the report's rows, added exactly.
    bool sum = false;
    // Runs before each print of the element (may change text, colour, visibility).
    std::function<void(Element&)> BeforePrint;
};

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Report;

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 5;
    QColor color;              // background; invalid: none
    bool visible = true;
    QString groupField;        // group bands: a new group starts where the field's value changes
    // A group header printed again at the top of each page its group goes on to
    // (a table's column heads stay over the rows they name).
    bool reprintOnNewPage = false;
    std::vector<Element> elements;
    std::vector<Report*> subReports;  // detail: printed below the band, one after the other
    std::function<void(Band&)> BeforePrint;

    Element& Add(Element e);
    Element* Find(const QString& name);
    // The right edge of the rightmost element (0 for an empty band).
    double RightEdge() const;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    QString title;
    // The rows of the detail band; none: the detail band prints once.
    Query* dataSet = nullptr;
    // Runs once before the pages are laid out.
    std::function<void(Report&)> BeforePrint;

    Band& AddBand(BandKind kind, double height, const QString& name = QString());
    Band* FindBand(const QString& name);
    Band* FindBand(BandKind kind);
    Element* FindElement(const QString& name);
    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }

    // The value of a field in the row being printed (null outside a row).
    QVariant Value(const QString& field) const;
    int CurrentRow() const { return row_; }

private:
    friend class Paginator;
    std::vector<std::unique_ptr<Band>> bands_;
    int row_ = -1;
};

// The laid-out pages of one report.
struct Pages {
    PageSetup page;
    QString title;
    std::vector<QPicture> pictures;
    int Count() const { return static_cast<int>(pictures.size()); }
};

// Lays the report out; printedAt is the time the system-data elements show.
Pages Paginate(Report& report, const QDateTime& printedAt = QDateTime::currentDateTime());

// Text of a value by its field type and a display format (the framework's
// number and date formatting); a null gives the empty text.
QString FormatValue(const QVariant& value, const QString& format);

// Replays pages on a painter already begun on a device of the page size.
void DrawPage(QPainter& painter, const Pages& pages, int index, double deviceUnitsPerMm);

}
