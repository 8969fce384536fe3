#pragma once
// Helpers of the form tests: run code while a modal form is open, catch the
// errors that reach the module's exception handler.
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Runs f as soon as the next modal loop runs; if the form is still open after
// f, it is hidden (without the close question) and the test fails.
inline void WhileOpen(QDialog* form, std::function<void()> f, bool mustClose = true)
{
    QTimer::singleShot(0, form, [form, f, mustClose] {
        QApplication::setActiveWindow(form);
        f();
        if (form->isVisible()) {
            if (mustClose) ADD_FAILURE() << "the form is still open";
            form->hide();
        }
    });
}

// Watches for modal windows while it lives: each one that opens is noted and
// hidden at once, so code that must show nothing fails the test instead of
// hanging it when it does show something.
class VigiaModais {
public:
    VigiaModais()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                abertos.push_back(w->objectName().toStdString());
                w->hide();
            }
        });
        timer_.start(5);
    }
    std::vector<std::string> abertos;

private:
    QTimer timer_;
};

// Makes the form the active window and gives a control the focus.
inline void Focus(QWidget* w)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// Errors that reach the module's handler (the error screen), by text; the
// screen is up for a moment, as a real one is.
class CaughtErrors {
public:
    CaughtErrors()
    {
        SetExceptionHandler([this](const std::exception& e) {
            texts.push_back(e.what());
            JanelaModalSimulada tela;
        });
    }
    ~CaughtErrors() { SetExceptionHandler(nullptr); }
    std::vector<std::string> texts;
};

// The rights the suite's package reports for this program (1 = withheld).
inline void SetRights(PGconn* conn, int noInsert, int noUpdate, int noDelete)
{
    testdb::Exec(conn, QString("DELETE FROM vorta.direito_usuario; INSERT INTO vorta.direito_usuario VALUES "
                               "(session_user, 'Tarvelo', %1, %2, %3)").arg(noInsert).arg(noUpdate).arg(noDelete));
}
