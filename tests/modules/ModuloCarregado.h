#pragma once
// A module as the host loads it (dlopen into the running application, then its
// exports), and a user's walk through the modal windows it opens. The module
// keeps its own copy of the framework, so the test reaches its windows only as
// a user would: by their names, their controls and the keys.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTableView>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

struct ModuloCarregado {
    using DBSyncFn = void (*)(void*, void*, void*);
    using EntryFn = void (*)(void*, unsigned char);
    using LibExitFn = void (*)();

    ModuloCarregado(const char* path, const char* entrada)
    {
        lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        dbsync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        entry = reinterpret_cast<EntryFn>(dlsym(lib, entrada));
        libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    }
    void* lib = nullptr;
    DBSyncFn dbsync = nullptr;
    EntryFn entry = nullptr;
    LibExitFn libExit = nullptr;
};

// A module loaded once for a test program, as a host loads it once (a copy
// loaded again after dlclose would meet the types the first copy registered
// with Qt), attached to the connection `conn`; its LibExit and dlclose run
// when it is destroyed.
struct ModuloDoPrograma : ModuloCarregado {
    ModuloDoPrograma(const char* path, const char* entrada, void* conn) : ModuloCarregado(path, entrada)
    {
        if (Pronto()) dbsync(nullptr, conn, nullptr);
    }
    ~ModuloDoPrograma()
    {
        if (libExit) libExit();
        if (lib) dlclose(lib);
    }
    bool Pronto() const { return lib && dbsync && entry && libExit; }
};

inline QList<QWidget*> TopLevels(const QString& name)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) out << w;
    return out;
}

// Clicks the named button of a window (hidden pages included, as their tab would show it).
inline bool Clica(QWidget* janela, const char* botao)
{
    auto* b = janela ? janela->findChild<QAbstractButton*>(QString::fromLatin1(botao)) : nullptr;
    if (!b) return false;
    b->click();
    return true;
}

// The user's walk: each step waits for the modal window it names and runs
// inside that window's own event loop (a step that opens another window waits
// there, as the user's click does). A message box no step names is answered
// "Não" (or its only button) and noted; any other window no step names is
// closed and noted. Past the deadline every modal window is closed, so a walk
// that went astray fails instead of hanging.
class Roteiro {
public:
    explicit Roteiro(int segundos = 20) : prazo_(segundos * 1000)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Verifica(); });
        timer_.start(20);
    }
    void Em(const QString& janela, std::function<void(QWidget*)> passo) { passos_.push_back({janela, std::move(passo)}); }
    bool Concluido() const { return passos_.empty(); }
    QString Pendente() const { return passos_.empty() ? QString() : passos_.front().first; }
    QStringList mensagens;  // the message boxes answered on the way
    QStringList inesperadas;  // other windows closed on the way

private:
    void Verifica()
    {
        // a shared dialog opens again as the same window once it was hidden
        vistas_.removeIf([](const QPointer<QWidget>& v) { return !v || !v->isVisible(); });
        QWidget* w = QApplication::activeModalWidget();
        if (w && prazo_.hasExpired()) {
            // hidden, not closed: a closing window could ask again
            inesperadas << QStringLiteral("prazo esgotado em ") + w->objectName();
            w->hide();
            return;
        }
        if (!w || vistas_.contains(w)) return;
        vistas_ << w;
        QPointer<QWidget> janela(w);
        if (!passos_.empty() && passos_.front().first == w->objectName()) {
            auto passo = std::move(passos_.front().second);
            passos_.pop_front();
            // queued: the step's own modal windows open inside this window's loop
            QTimer::singleShot(0, w, [janela, passo] {
                QApplication::setActiveWindow(janela);
                passo(janela);
            });
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            mensagens << box->text();
            QMetaObject::invokeMethod(box, [box] {
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::NoRole) return b->click();
                if (box->buttons().size() == 1) return box->buttons().front()->click();
                box->reject();
            }, Qt::QueuedConnection);
            return;
        }
        inesperadas << w->objectName();
        QMetaObject::invokeMethod(w, [janela] { if (janela) janela->close(); }, Qt::QueuedConnection);
    }

    std::deque<std::pair<QString, std::function<void(QWidget*)>>> passos_;
    QList<QPointer<QWidget>> vistas_;
    QDeadlineTimer prazo_;
    QTimer timer_;
};

// The walk went its whole way, through no window it did not name.
inline void ConfereCaminho(const Roteiro& roteiro)
{
    EXPECT_TRUE(roteiro.Concluido()) << "no window " << roteiro.Pendente().toStdString();
    EXPECT_TRUE(roteiro.inesperadas.isEmpty()) << roteiro.inesperadas.join(" | ").toStdString();
}

// Makes the list's first row that shows the text in a column the current one.
inline bool EscolheLinha(QWidget* lista, const QString& texto)
{
    auto* view = lista ? lista->findChild<QTableView*>() : nullptr;
    if (!view || !view->model()) return false;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        const QModelIndexList achados = view->model()->match(view->model()->index(0, c), Qt::DisplayRole, texto, 1, Qt::MatchContains);
        if (achados.isEmpty()) continue;
        view->setCurrentIndex(achados.front());
        return true;
    }
    return false;
}
