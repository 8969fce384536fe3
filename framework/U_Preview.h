#pragma once
// The report preview: one laid-out report shown page by page at a chosen zoom,
// with paging buttons, a page box driven from the keyboard, print and close.
#include "report/Report.h"
#include "ui/FormBase.h"

class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class TMenuItem;
class TSpeedButton;

class TF_Preview : public TFormBase {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Lays the report out once and shows it modally; returns when the window closes.
    void Execute(report::Report& Report);
    // Shows pages laid out before.
    void Execute(report::Pages pages);

    // Lays the pages out for showing, without the modal loop (Execute calls it).
    void Prepare(report::Pages pages);
    int CurrentPage() const { return page_; }  // from 0
    // The pages shown (laid out once).
    const report::Pages& Paginas() const { return pages_; }
    int PageCount() const { return pages_.Count(); }
    double Zoom() const { return zoom_; }       // pixels per millimetre of paper
    bool Executed = false;

    QScrollArea* ppViewer1;
    QLabel* L_Status;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    QLabel* LabelPaginacao;
    QSpinBox* NumEdit1;
    QLabel* LabelZoom;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* Irparapgina1;
    TMenuItem* Zoom1;
    TMenuItem* Sair1;

    void GoToPage(int page);  // from 0, clamped

protected:
    void FormShow() override;
    void RetranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AdrockComboBox1Change();
    void NumEdit1Exit();
    bool NumEdit1KeyDown(QKeyEvent* key);
    void B_ImprimeClick();
    void ApplyZoom();
    void PageChanged();

    class PageView;
    PageView* view_;
    report::Pages pages_;
    int page_ = 0;
    double zoom_ = 1;
};
