#pragma once
// The plain form every screen of the module derives from: a dialog with the
// white tool-bar panel at the top and a client area below it, the handlers the
// derived forms override (show, activate, close, key press), every handler run
// guarded, every way of closing (Esc, the close box, a leave button) passing
// through FormClose, and the texts retranslated when the language changes.
#include <QDialog>
#include <QMargins>

class QFrame;
class QKeyEvent;
class QScrollArea;
class QToolBar;
class QVBoxLayout;

class TFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* parent = nullptr);
    ~TFormBase() override;

    QFrame* Panel_ToolBar;
    QToolBar* ToolBar1;
    // Where the derived form puts its controls (give it a layout).
    QWidget* ClientArea() const { return client_; }

    // Closes with a result, unless FormClose keeps the form open.
    void done(int result) override;
    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    virtual void FormShow() {}
    virtual void FormActivate() {}
    // False keeps the form open; an error also keeps it open and goes to the error screen.
    virtual bool FormClose() { return true; }
    // Sees every key first (the form's key preview); true swallows the key.
    virtual bool FormKeyPress(QKeyEvent* event) { return false; }
    virtual void RetranslateUi() {}

    // While set, showing the form does not run FormShow (the edit dialog's read-only mode).
    bool ShowHandlerDetached = false;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Escape that an open list (a combo's drop-down, a menu) or a grid's cell
    // being edited takes for itself: it closes that, never the form.
    bool EscapeDoControle(const QKeyEvent* event) const;
    // The screen's room for windows (less a task bar where it reports none).
    QRect AreaTela() const;
    // The window's frame around its inside (a title bar where not known yet).
    QMargins Moldura() const;
    // The room the screen leaves the window's inside.
    QSize Tela() const;
    // As large as the controls ask for (unsized: just that; sized: never
    // smaller than it is), within the screen and wholly on it.
    void CabeNaTela(bool semTamanho);

    QScrollArea* scroll_;
    QWidget* client_;
};
