#pragma once
// Replaces the message boxes during a test: records every message and answers
// from a script (mrOk when the script is empty).
#include "ui/Mensagens.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

// A modal box on the screen for its lifetime, as far as the windows behind
// it can tell: it takes the activation (the focused control of the window
// behind loses the focus, as with a real box) and gives it back when it goes.
class JanelaModalSimulada {
public:
    JanelaModalSimulada() : anterior_(QApplication::activeWindow())
    {
        caixa_.setWindowFlags(Qt::Dialog);
        caixa_.setWindowModality(Qt::ApplicationModal);
        // no platform window: its own activation would arrive later, after the box has gone
        caixa_.setAttribute(Qt::WA_DontShowOnScreen);
        caixa_.show();
        QApplication::setActiveWindow(&caixa_);
    }
    ~JanelaModalSimulada()
    {
        caixa_.hide();
        if (anterior_) QApplication::setActiveWindow(anterior_);
    }

private:
    QPointer<QWidget> anterior_;
    QWidget caixa_;
};

class ScriptedMessages : public MessageService {
public:
    struct Shown {
        QString text;
        TipoMensagem tipo;
        int botoes;
        QString titulo;  // the caption asked for; empty: the kind's
    };
    ScriptedMessages() { previous_ = SetMessageService(this); }
    ~ScriptedMessages() override { SetMessageService(previous_); }

    void Answer(int result) { answers_.push_back(result); }
    int Show(const QString& text, TipoMensagem tipo, int botoes, QWidget*, const QString& titulo) override
    {
        shown.push_back({text, tipo, botoes, titulo});
        JanelaModalSimulada caixa;
        if (OnShow) OnShow();
        if (answers_.empty()) return (botoes & mbOK) ? mrOk : (botoes & mbYes) ? mrYes : mrNone;
        const int r = answers_.front();
        answers_.pop_front();
        return r;
    }
    std::vector<Shown> shown;
    // The texts shown, in order.
    QStringList Texts() const
    {
        QStringList out;
        for (const Shown& m : shown) out << m.text;
        return out;
    }
    // Runs while a box is up, as the user acting on the screen behind it.
    std::function<void()> OnShow;

private:
    std::deque<int> answers_;
    MessageService* previous_ = nullptr;
};
