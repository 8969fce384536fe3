#include "U_Preview.h"

#include "report/ReportOutput.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kEspacoMorto = 30;  // around the page
const char* const kZooms[] = {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"),
                              QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"),
                              QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"),
                              "10%", "25%", "50%", "75%", "100%", "150%"};
}

class TF_Preview::PageView : public QWidget {
public:
    explicit PageView(TF_Preview* owner) : QWidget(nullptr), owner_(owner) { setBackgroundRole(QPalette::Shadow); setAutoFillBackground(true); }
    void paintEvent(QPaintEvent*) override
    {
        const report::Pages& p = owner_->pages_;
        if (p.Count() == 0) return;
        QPainter painter(this);
        const QRectF paper(kEspacoMorto, kEspacoMorto, p.page.Largura() * owner_->zoom_, p.page.Altura() * owner_->zoom_);
        painter.fillRect(paper, palette().color(QPalette::Base));
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        report::DrawPage(painter, p, owner_->page_, owner_->zoom_);
    }

private:
    TF_Preview* owner_;
};

TF_Preview::TF_Preview(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1000, 700);
    B_Sair = AddToolButton(ToolBar1, QStringLiteral("B_Sair"), false, 87);
    B_Imprime = AddToolButton(ToolBar1, QStringLiteral("B_Imprime"), false, 87);
    ToolBar1->addSeparator();
    SpeedButton3 = AddToolButton(ToolBar1, QStringLiteral("SpeedButton3"), false, 30);
    SpeedButton4 = AddToolButton(ToolBar1, QStringLiteral("SpeedButton4"), false, 30);
    SpeedButton5 = AddToolButton(ToolBar1, QStringLiteral("SpeedButton5"), false, 30);
    SpeedButton6 = AddToolButton(ToolBar1, QStringLiteral("SpeedButton6"), false, 30);
    SpeedButton3->setText(QStringLiteral("|<"));
    SpeedButton4->setText(QStringLiteral("<"));
    SpeedButton5->setText(QStringLiteral(">"));
    SpeedButton6->setText(QStringLiteral(">|"));
    LabelPaginacao = new QLabel(ToolBar1);
    ToolBar1->addWidget(LabelPaginacao);
    NumEdit1 = new QSpinBox(ToolBar1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setGroupSeparatorShown(true);
    NumEdit1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    NumEdit1->setKeyboardTracking(false);
    NumEdit1->setRange(1, 999999);  // any page number may be typed; going there clamps it
    NumEdit1->setMinimumWidth(70);
    NumEdit1->installEventFilter(this);
    ToolBar1->addWidget(NumEdit1);
    ToolBar1->addSeparator();
    LabelZoom = new QLabel(ToolBar1);
    ToolBar1->addWidget(LabelZoom);
    AdrockComboBox1 = new QComboBox(ToolBar1);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    for (size_t i = 0; i < std::size(kZooms); ++i) AdrockComboBox1->addItem(QString());
    ToolBar1->addWidget(AdrockComboBox1);

    view_ = new PageView(this);
    ppViewer1 = new QScrollArea(ClientArea());
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setBackgroundRole(QPalette::Shadow);
    ppViewer1->setWidget(view_);
    ppViewer1->setAlignment(Qt::AlignHCenter);
    L_Status = new QLabel(ClientArea());
    L_Status->setObjectName(QStringLiteral("L_Status"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    Imprime1 = new TMenuItem(QStringLiteral("Imprime1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = new TMenuItem(QStringLiteral("Irparapgina1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = new TMenuItem(QStringLiteral("Zoom1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = new TMenuItem(QStringLiteral("Sair1"), this, PopupMenu1, QKeySequence(Qt::Key_Escape));
    Imprime1->ClicksButton(B_Imprime);
    Sair1->ClicksButton(B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    ConnectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { close(); });
    ConnectGuarded(B_Imprime, &QAbstractButton::clicked, this, [this] { B_ImprimeClick(); });
    ConnectGuarded(SpeedButton3, &QAbstractButton::clicked, this, [this] { GoToPage(0); });
    ConnectGuarded(SpeedButton4, &QAbstractButton::clicked, this, [this] { GoToPage(page_ - 1); });
    ConnectGuarded(SpeedButton5, &QAbstractButton::clicked, this, [this] { GoToPage(page_ + 1); });
    ConnectGuarded(SpeedButton6, &QAbstractButton::clicked, this, [this] { GoToPage(pages_.Count() - 1); });
    ConnectGuarded(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    ConnectGuarded(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(); });
    ConnectGuarded(AdrockComboBox1, &QComboBox::activated, this, [this] { AdrockComboBox1Change(); });
    ConnectGuarded(NumEdit1, &QSpinBox::editingFinished, this, [this] { NumEdit1Exit(); });
    RetranslateUi();
}

TF_Preview::~TF_Preview()
{
    // The page box, losing the focus while the window goes, still reports its
    // editing finished: by then nothing of this form may run.
    NumEdit1->disconnect(this);
}

void TF_Preview::RetranslateUi()
{
    setWindowTitle(pages_.title.isEmpty() ? tr("Visualização") : pages_.title);
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    LabelPaginacao->setText(tr("Paginação"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    LabelZoom->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    for (int i = 0; i < AdrockComboBox1->count(); ++i) AdrockComboBox1->setItemText(i, tr(kZooms[i]));
    Imprime1->setText(tr("Imprime"));
    Irparapgina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
    PageChanged();
}

void TF_Preview::Prepare(report::Pages pages)
{
    pages_ = std::move(pages);
    page_ = 0;
    RetranslateUi();
}

void TF_Preview::Execute(report::Report& Report) { Execute(report::Paginate(Report)); }

void TF_Preview::Execute(report::Pages pages)
{
    Prepare(std::move(pages));
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::FormShow()
{
    // the pages were laid out once, before the window showed
    Executed = true;
    AdrockComboBox1->setCurrentIndex(0);
    ApplyZoom();
    GoToPage(page_);
}

void TF_Preview::resizeEvent(QResizeEvent* event)
{
    TFormBase::resizeEvent(event);
    if (AdrockComboBox1->currentIndex() <= 1) ApplyZoom();
}

void TF_Preview::ApplyZoom()
{
    const double pxPorMm = logicalDpiX() / 25.4;
    const double largura = pages_.page.Largura(), altura = pages_.page.Altura();
    const QSize area = ppViewer1->viewport()->size() - QSize(2 * kEspacoMorto, 2 * kEspacoMorto);
    const double ajusteLargura = std::max(1, area.width()) / largura;
    switch (AdrockComboBox1->currentIndex()) {
    case 0: zoom_ = ajusteLargura; break;
    case 1: zoom_ = std::min(ajusteLargura, std::max(1, area.height()) / altura); break;
    case 2: zoom_ = pxPorMm; break;
    default: zoom_ = pxPorMm * AdrockComboBox1->currentText().chopped(1).toDouble() / 100.0;
    }
    view_->resize(static_cast<int>(largura * zoom_) + 2 * kEspacoMorto, static_cast<int>(altura * zoom_) + 2 * kEspacoMorto);
    view_->update();
}

void TF_Preview::AdrockComboBox1Change()
{
    ApplyZoom();
    NumEdit1->setFocus();
}

void TF_Preview::GoToPage(int page)
{
    page_ = std::clamp(page, 0, std::max(0, pages_.Count() - 1));
    PageChanged();
    view_->update();
}

void TF_Preview::PageChanged()
{
    // ppViewer1PageChange and ppViewer1StatusChange
    const QSignalBlocker block(NumEdit1);
    NumEdit1->setValue(page_ + 1);
    L_Status->setText(tr("Página %1 de %2").arg(page_ + 1).arg(std::max(1, pages_.Count())));
}

void TF_Preview::NumEdit1Exit()
{
    NumEdit1->interpretText();  // a typed number outside 1..n is clamped to it
    GoToPage(NumEdit1->value() - 1);
}

void TF_Preview::B_ImprimeClick() { report::Print(pages_, this); }

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        bool used = false;
        Guarded([&] { used = NumEdit1KeyDown(static_cast<QKeyEvent*>(event)); });
        return used;
    }
    return TFormBase::eventFilter(watched, event);
}

bool TF_Preview::NumEdit1KeyDown(QKeyEvent* key)
{
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const bool soCtrl = key->modifiers() == Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Return: case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        if (v->value() > v->minimum()) v->setValue(v->value() - 10 * v->singleStep());
        else if (page_ > 0) { GoToPage(page_ - 1); v->setValue(v->maximum()); }
        return true;
    case Qt::Key_PageDown:
        if (v->value() < v->maximum()) v->setValue(v->value() + 10 * v->singleStep());
        else if (page_ + 1 < pages_.Count()) { GoToPage(page_ + 1); v->setValue(v->minimum()); }
        return true;
    case Qt::Key_End:
        if (soCtrl) GoToPage(pages_.Count() - 1);
        else v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        if (soCtrl) GoToPage(0);
        else v->setValue(v->minimum());
        return true;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    default: return false;
    }
}
