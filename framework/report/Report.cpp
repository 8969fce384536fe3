#include "Report.h"

#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
double U(double mm) { return mm * kUnidadesPorMm; }

QFont FontFor(const Element& e)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(e.fontSize * 25.4 / 72.0 * kUnidadesPorMm))));
    f.setBold(e.bold);
    // no ligatures: "fi" stays two letters that a PDF reader finds and copies as typed
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Money and other amounts are summed as integers of millionths, never in binary floating point.
struct SomaExata {
    long long micros = 0;
    bool algum = false;
    void Add(const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) return;
        QString t = Formats::VariantToStr(v).replace(QLatin1Char(','), QLatin1Char('.'));
        bool neg = t.startsWith(QLatin1Char('-'));
        if (neg) t.remove(0, 1);
        if (t.contains(QLatin1Char('E'), Qt::CaseInsensitive)) t = QString::number(t.toDouble(), 'f', 6);
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        const QString inteira = dot < 0 ? t : t.left(dot);
        QString frac = dot < 0 ? QString() : t.mid(dot + 1);
        const bool arredonda = frac.size() > 6 && frac[6] >= QLatin1Char('5');
        frac = frac.left(6).leftJustified(6, QLatin1Char('0'));
        long long m = inteira.toLongLong() * 1000000 + frac.toLongLong() + (arredonda ? 1 : 0);
        micros += neg ? -m : m;
        algum = true;
    }
    QVariant Valor() const { return algum ? QVariant(static_cast<double>(micros) / 1e6) : QVariant(0.0); }
};
}

Element& Band::Add(Element e)
{
    elements.push_back(std::move(e));
    return elements.back();
}

Element* Band::Find(const QString& n)
{
    for (auto& e : elements)
        if (e.name == n) return &e;
    return nullptr;
}

double Band::RightEdge() const
{
    double r = 0;
    for (const auto& e : elements) r = std::max(r, e.left + e.width);
    return r;
}

Report::Report() = default;
Report::~Report() = default;

Band& Report::AddBand(BandKind kind, double height, const QString& name)
{
    auto b = std::make_unique<Band>();
    b->kind = kind;
    b->height = height;
    b->name = name;
    bands_.push_back(std::move(b));
    return *bands_.back();
}

Band* Report::FindBand(const QString& name)
{
    for (auto& b : bands_)
        if (b->name == name) return b.get();
    return nullptr;
}

Band* Report::FindBand(BandKind kind)
{
    for (auto& b : bands_)
        if (b->kind == kind) return b.get();
    return nullptr;
}

Element* Report::FindElement(const QString& name)
{
    for (auto& b : bands_)
        if (Element* e = b->Find(name)) return e;
    return nullptr;
}

QVariant Report::Value(const QString& field) const
{
    if (!dataSet || row_ < 0) return {};
    const Field* f = dataSet->FindField(field);
    return f ? dataSet->DisplayValue(row_, f->Index()) : QVariant();
}

QString FormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull()) return {};
    if (value.metaType() == QMetaType::fromType<ExactDecimal>())
        return format.isEmpty() ? Formats::VariantToStr(value) : FormatDecimal(format, value.value<ExactDecimal>());
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong:
        return format.isEmpty() ? Formats::VariantToStr(value) : FormatFloat(format, value.toDouble());
    case QMetaType::QDateTime: case QMetaType::QDate: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty()) return dt.toString(format);
        return dt.time() == QTime(0, 0) ? dt.date().toString(Formats::ShortDateFormat) : Formats::DateTimeToStr(dt);
    }
    default:
        return Formats::VariantToStr(value);
    }
}

void DrawPage(QPainter& painter, const Pages& pages, int index, double deviceUnitsPerMm)
{
    if (index < 0 || index >= pages.Count()) return;
    const QPicture& picture = pages.pictures[static_cast<size_t>(index)];
    // replaying a picture on a device of another resolution scales it by the
    // ratio of the two; the pages are laid out in millimetres, so undo that
    const QPaintDevice* device = painter.device();
    const double ratioX = device ? double(picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double ratioY = device ? double(picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    // A picture records the pen, brush and font only where they change from a
    // new painter's, so a page's first black texts carry no pen of their own; a
    // painter on a widget starts with the widget's colours (the preview's dark
    // background gives a light pen): replay from a new painter's state.
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.scale(deviceUnitsPerMm / kUnidadesPorMm * ratioX, deviceUnitsPerMm / kUnidadesPorMm * ratioY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

// ------------------------------------------------------------ layout

class Paginator {
public:
    Paginator(Report& root, QDateTime at) : root_(root), at_(std::move(at)) {}
    Pages Run();

private:
    struct Memo {
        const Element* e = nullptr;
        QStringList lines;
        double lineMm = 0;
        double Height() const { return lines.size() * lineMm; }
    };

    void NewPage();
    void EndPage();
    void Body(Report& r);
    void PrintBands(Report& r, BandKind kind);
    void PrintBand(Report& r, Band& b);
    void DrawElements(Report& r, const Band& b, double y);  // all but the memos
    void DrawText(const Element& e, double x, double y, const QString& text);
    QString TextOf(Report& r, const Element& e);
    Memo Layout(Report& r, const Element& e);
    double FreshPageSpace();
    double BandsHeight(const Report& r, BandKind kind) const;
    // The bands that head every new page: the column headers of the reports
    // being printed (a sub-report's once it has started) and the open groups'
    // headers that print again.
    void ForEachPageHeading(const std::function<void(Report&, Band&)>& f);
    QVariant Sum(Report& r, const QString& field, int from, int to);

    Report& root_;
    QDateTime at_;
    Pages out_;
    QPicture pic_;
    QPainter painter_;
    double y_ = 0, limit_ = 0, bodyTop_ = 0;
    int pageNo_ = 0;
    std::vector<Report*> stack_;
    std::vector<const Report*> headed_;  // sub-reports whose column header has printed
    struct OpenGroup {
        Report* report;
        Band* header;
    };
    std::vector<OpenGroup> openGroups_;  // outermost first
    int sumFrom_ = 0;  // first row of the group whose footer prints
};

Pages Paginate(Report& report, const QDateTime& printedAt)
{
    if (report.BeforePrint) report.BeforePrint(report);
    return Paginator(report, printedAt).Run();
}

Pages Paginator::Run()
{
    out_.page = root_.page;
    out_.title = root_.title;
    stack_.push_back(&root_);
    NewPage();
    Body(root_);
    EndPage();
    return std::move(out_);
}

double Paginator::BandsHeight(const Report& r, BandKind kind) const
{
    double h = 0;
    for (const auto& b : r.Bands())
        if (b->kind == kind && b->visible) h += b->height;
    return h;
}

void Paginator::ForEachPageHeading(const std::function<void(Report&, Band&)>& f)
{
    for (Report* r : stack_) {
        if (r != &root_ && std::find(headed_.begin(), headed_.end(), r) == headed_.end()) continue;
        for (auto& b : r->bands_)
            if (b->kind == BandKind::ColumnHeader) f(*r, *b);
    }
    for (const OpenGroup& g : openGroups_)
        if (g.header->reprintOnNewPage) f(*g.report, *g.header);
}

double Paginator::FreshPageSpace()
{
    double used = root_.page.margemSuperior + BandsHeight(root_, BandKind::PageHeader);
    ForEachPageHeading([&](Report&, Band& b) {
        if (b.visible) used += b.height;
    });
    return (root_.page.Altura() - root_.page.margemInferior - BandsHeight(root_, BandKind::PageFooter)) - used;
}

void Paginator::NewPage()
{
    ++pageNo_;
    bodyTop_ = 1e9;  // the repeated headers never break the page
    pic_ = QPicture();
    painter_.begin(&pic_);
    painter_.setRenderHint(QPainter::Antialiasing);
    y_ = root_.page.margemSuperior;
    limit_ = root_.page.Altura() - root_.page.margemInferior;  // the header may use the whole page
    PrintBands(root_, BandKind::PageHeader);
    limit_ -= BandsHeight(root_, BandKind::PageFooter);
    ForEachPageHeading([this](Report& r, Band& b) { PrintBand(r, b); });
    bodyTop_ = y_;
}

void Paginator::EndPage()
{
    y_ = root_.page.Altura() - root_.page.margemInferior - BandsHeight(root_, BandKind::PageFooter);
    limit_ = root_.page.Altura();
    PrintBands(root_, BandKind::PageFooter);
    painter_.end();
    out_.pictures.push_back(pic_);
}

void Paginator::PrintBands(Report& r, BandKind kind)
{
    for (auto& b : r.bands_)
        if (b->kind == kind) PrintBand(r, *b);
}

void Paginator::Body(Report& r)
{
    PrintBands(r, BandKind::Title);
    if (&r != &root_) {
        PrintBands(r, BandKind::ColumnHeader);  // the root's came with the page
        headed_.push_back(&r);
    }
    std::vector<Band*> headers;
    for (auto& b : r.bands_)
        if (b->kind == BandKind::GroupHeader) headers.push_back(b.get());
    auto footer = [&](const QString& field) -> Band* {
        for (auto& b : r.bands_)
            if (b->kind == BandKind::GroupFooter && b->groupField.compare(field, Qt::CaseInsensitive) == 0) return b.get();
        return nullptr;
    };
    std::vector<int> starts(headers.size(), 0);
    const size_t groupsBefore = openGroups_.size();
    const int n = r.dataSet ? r.dataSet->DisplayRowCount() : 1;
    const int savedRow = r.row_;
    auto closeGroups = [&](size_t from, int lastRow) {
        r.row_ = lastRow;
        for (size_t i = headers.size(); i-- > from;) {
            if (Band* f = footer(headers[i]->groupField)) {
                sumFrom_ = starts[i];
                PrintBand(r, *f);
            }
            if (!openGroups_.empty() && openGroups_.back().header == headers[i]) openGroups_.pop_back();
        }
    };
    for (int row = 0; row < n; ++row) {
        size_t changed = headers.size();
        for (size_t i = 0; i < headers.size(); ++i) {
            r.row_ = row - 1;
            const QVariant before = row == 0 ? QVariant() : r.Value(headers[i]->groupField);
            r.row_ = row;
            if (row == 0 || before != r.Value(headers[i]->groupField)) {
                changed = i;
                break;
            }
        }
        if (row > 0) closeGroups(changed, row - 1);
        r.row_ = r.dataSet ? row : -1;
        for (size_t i = changed; i < headers.size(); ++i) {
            starts[i] = row;
            PrintBand(r, *headers[i]);
            openGroups_.push_back({&r, headers[i]});
        }
        for (auto& b : r.bands_) {
            if (b->kind != BandKind::Detail) continue;
            PrintBand(r, *b);
            if (!b->visible) continue;
            for (Report* sub : b->subReports) {
                stack_.push_back(sub);
                Body(*sub);
                stack_.pop_back();
            }
        }
    }
    if (n > 0 && r.dataSet) closeGroups(0, n - 1);
    sumFrom_ = 0;
    r.row_ = n > 0 && r.dataSet ? n - 1 : -1;
    PrintBands(r, BandKind::Summary);
    r.row_ = savedRow;
    openGroups_.resize(groupsBefore);  // a report without rows never closes its groups
    if (&r != &root_) headed_.pop_back();
}

QVariant Paginator::Sum(Report& r, const QString& field, int from, int to)
{
    SomaExata soma;
    const Field* f = r.dataSet ? r.dataSet->FindField(field) : nullptr;
    if (f)
        for (int i = from; i <= to; ++i) soma.Add(r.dataSet->DisplayValue(i, f->Index()));
    return soma.Valor();
}

QString Paginator::TextOf(Report& r, const Element& e)
{
    switch (e.kind) {
    case ElementKind::Label: return e.text;
    case ElementKind::DataText: case ElementKind::Memo:
        if (e.sum) return FormatValue(Sum(r, e.field, sumFrom_, r.row_), e.format);
        return FormatValue(r.Value(e.field), e.format);
    case ElementKind::SysDateTime: return at_.toString(e.format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : e.format);
    case ElementKind::PageNumber: return QString::number(pageNo_);
    default: return {};
    }
}

Paginator::Memo Paginator::Layout(Report& r, const Element& e)
{
    Memo m;
    m.e = &e;
    const QFont font = FontFor(e);
    const QFontMetricsF fm(font);
    m.lineMm = fm.lineSpacing() / kUnidadesPorMm;
    const QString text = TextOf(r, e);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // a word wider than the memo breaks too
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(U(e.width));
            m.lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) m.lines << QString();
    }
    return m;
}

void Paginator::DrawText(const Element& e, double x, double y, const QString& text)
{
    painter_.setFont(FontFor(e));
    painter_.setPen(e.color);
    Qt::Alignment a = e.alignment;
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
    painter_.drawText(QRectF(U(x + e.left), U(y + e.top), U(e.width), U(e.height)), static_cast<int>(a), text);
}

void Paginator::DrawElements(Report& r, const Band& b, double y)
{
    const double x = root_.page.margemEsquerda;
    if (b.color.isValid()) painter_.fillRect(QRectF(U(x), U(y), U(root_.page.LarguraUtil()), U(b.height)), b.color);
    for (const Element& e : b.elements) {
        if (!e.visible || e.kind == ElementKind::Memo) continue;
        const QRectF rect(U(x + e.left), U(y + e.top), U(e.width), U(e.height));
        switch (e.kind) {
        case ElementKind::Line:
            painter_.setPen(QPen(e.color, U(e.penWidth)));
            painter_.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ElementKind::Rectangle:
            painter_.setPen(QPen(e.color, U(e.penWidth)));
            painter_.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush());
            painter_.drawRect(rect);
            painter_.setBrush(QBrush());
            break;
        case ElementKind::Image:
            if (!e.image.isNull()) painter_.drawImage(rect, e.image);
            break;
        default:
            DrawText(e, x, y, TextOf(r, e));
        }
    }
}

void Paginator::PrintBand(Report& r, Band& b)
{
    if (b.BeforePrint) b.BeforePrint(b);
    if (!b.visible) return;
    for (Element& e : b.elements)
        if (e.BeforePrint) e.BeforePrint(e);
    // a memo grows with its text; the tallest one sets the band's height
    Memo memo;
    double height = b.height;
    for (const Element& e : b.elements) {
        if (e.kind != ElementKind::Memo || !e.visible) continue;
        Memo m = Layout(r, e);
        height = std::max(height, e.top + m.Height());
        if (!memo.e || m.Height() > memo.Height()) memo = std::move(m);
    }
    const bool pageBand = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter;
    if (!pageBand && y_ + height > limit_ + 1e-9 && y_ > bodyTop_ + 1e-9) {
        const bool carriesOver = memo.e && height > FreshPageSpace() + 1e-9;
        if (!carriesOver || y_ + std::max(b.height, memo.e->top + memo.lineMm) > limit_ + 1e-9) {
            EndPage();
            NewPage();
        }
    }
    if (!memo.e || y_ + height <= limit_ + 1e-9 || pageBand) {
        DrawElements(r, b, y_);
        for (const Element& e : b.elements) {
            if (e.kind != ElementKind::Memo || !e.visible) continue;
            const Memo m = &e == memo.e ? memo : Layout(r, e);
            for (int i = 0; i < m.lines.size(); ++i) {
                Element line = e;
                line.top = e.top + i * m.lineMm;
                line.height = m.lineMm;
                DrawText(line, root_.page.margemEsquerda, y_, m.lines[i]);
            }
        }
        y_ += height;
        return;
    }
    // a memo taller than a page carries its lines over the page breaks
    DrawElements(r, b, y_);
    const double start = y_;
    const int startPage = pageNo_;
    double lineY = y_ + memo.e->top;
    for (const QString& text : memo.lines) {
        if (lineY + memo.lineMm > limit_ + 1e-9) {
            EndPage();
            NewPage();
            lineY = y_;
        }
        Element line = *memo.e;
        line.top = 0;
        line.height = memo.lineMm;
        DrawText(line, root_.page.margemEsquerda, lineY, text);
        lineY += memo.lineMm;
    }
    y_ = pageNo_ == startPage ? std::max(lineY, start + b.height) : lineY;
}

}
