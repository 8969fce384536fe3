#pragma once
// A test program linking this runs its windows on a laptop's screen: the
// offscreen platform with one 1366x768 screen. Problemas lists what a user at
// that screen would find cut, out of reach or misspelt in a window as it stands.
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QDialog;
class QScreen;
class QString;
class QTabWidget;
class QWidget;

namespace tela {
inline constexpr QSize kTamanho(1366, 768);
// The laptop's desktop, which the offscreen platform does not draw: a task
// bar along the foot of the screen and a title bar over each window.
inline constexpr int kBarraTarefas = 40;
inline constexpr int kBarraTitulo = 30;

// The room the desktop leaves windows on the screen.
QRect Area(const QScreen* tela);
// What a window takes on the desktop: its frame (its inside under a title bar
// where the platform draws none).
QRect Ocupa(const QWidget* janela);

// In the window's shown controls: the window larger than the screen or off
// it; a scroll area scrolling where the window could still grow on the
// screen; in a grid whose columns do not pass its width, a caption cut, or a
// shown cell cut while the grid has room left; a grid's footer outside its
// frame, taller than two lines or with a total cut; a push or tool button
// with its caption cut, a combo box with a choice cut, a data label with its
// value cut; a caption with a misspelling once met, a window title
// with spaces left over; in a data grid, an amount without its two decimals
// (cells and sum footer) or a code with decimals it does not have, told by
// the column's name. Each problem names the control.
QStringList Problemas(QWidget* janela);

// Fails the test with the window's problems, saying where the user was.
// With VORTA_TELAS set to a folder, a picture of the window goes there.
void Confere(QWidget* janela, const QString& onde);
// Shows each page of the tab set in turn (and of the tab sets on it) and
// checks the window at each.
void ConfereAbas(QWidget* janela, QTabWidget* abas, const QString& onde);
// Clicks the button (when enabled, as a user could) and checks the dialog it
// opens, then runs `dentro` in it; an edit dialog is left without saving.
void ConfereDialogo(QAbstractButton* botao, const QString& onde, const std::function<void(QDialog&)>& dentro = {});

// Runs `acao` on the next modal window as soon as it is up, then closes it
// (rejects it) if it is still open; fails the test when none opened or when
// it refuses to close (then it is hidden).
void NoProximoModal(std::function<void(QDialog&)> acao);
}  // namespace tela
