// Windows on a laptop's screen (1366x768): a form as large as its controls
// ask for, never smaller than it was made and never past the screen; a long
// data label that never widens its form; tool-bar buttons as wide as their
// captions.
#include "ScriptedMessages.h"
#include "TelaNotebook.h"

#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/FormBase.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A form whose controls ask for a size, and whose show step may ask for more.
class Formulario : public TFormBase {
public:
    explicit Formulario(QSize controles)
    {
        auto* l = new QVBoxLayout(ClientArea());
        controles_ = new QWidget(ClientArea());
        controles_->setMinimumSize(controles);
        l->addWidget(controles_);
    }
    QSize AoMostrar;  // what the show step makes the controls ask for (none when empty)

protected:
    void FormShow() override
    {
        if (!AoMostrar.isEmpty()) controles_->setMinimumSize(AoMostrar);
    }

private:
    QWidget* controles_;
};

// The room the laptop's desktop leaves windows (its task bar apart).
QRect Tela() { return tela::Area(QApplication::primaryScreen()); }
// The room it leaves the inside of a shown window (its frame or title bar apart).
QSize Dentro(const QWidget& janela) { return Tela().size() - (tela::Ocupa(&janela).size() - janela.size()); }
}  // namespace

TEST(WindowFit, AFormIsAsLargeAsItsControlsAskWithinTheScreen)
{
    const struct {
        const char* caso;
        QSize feita;      // the size the form was made with (empty: none)
        QSize controles;  // what its controls ask for
        QSize minimo, maximo;  // empty: the screen's room
    } casos[] = {
        {"no size of its own: what the controls ask", {}, {400, 200}, {400, 200}, {460, 280}},
        {"made larger than its controls: kept", {900, 600}, {400, 200}, {900, 600}, {900, 600}},
        {"made smaller than its controls: grows", {500, 300}, {800, 500}, {800, 500}, {860, 580}},
        {"controls past the screen: the screen, scrolling", {900, 600}, {2000, 1200}, {}, {}},
    };
    for (const auto& c : casos) {
        Formulario f(c.controles);
        if (!c.feita.isEmpty()) f.resize(c.feita);
        f.show();
        QApplication::processEvents();
        const QSize minimo = c.minimo.isEmpty() ? Dentro(f) : c.minimo;
        const QSize maximo = c.maximo.isEmpty() ? Dentro(f) : c.maximo;
        EXPECT_GE(f.width(), minimo.width()) << c.caso;
        EXPECT_GE(f.height(), minimo.height()) << c.caso;
        EXPECT_LE(f.width(), maximo.width()) << c.caso;
        EXPECT_LE(f.height(), maximo.height()) << c.caso;
        EXPECT_TRUE(Tela().contains(tela::Ocupa(&f))) << c.caso;
        EXPECT_TRUE(tela::Problemas(&f).isEmpty()) << c.caso << ": " << tela::Problemas(&f).join(", ").toStdString();
    }
}

TEST(WindowFit, WhatTheShowStepFillsInGetsRoomUpToTheScreen)
{
    for (const QSize pedido : {QSize(1000, 650), QSize(3000, 650)}) {
        Formulario f(QSize(300, 200));
        f.resize(400, 300);
        f.AoMostrar = pedido;
        f.show();
        QApplication::processEvents();
        EXPECT_GE(f.width(), std::min(pedido.width(), Dentro(f).width())) << pedido.width();
        EXPECT_LE(f.width(), std::min(pedido.width() + 40, Dentro(f).width())) << pedido.width();
        EXPECT_GE(f.height(), 650);
        EXPECT_TRUE(Tela().contains(tela::Ocupa(&f))) << pedido.width();
        f.hide();
    }
}

TEST(WindowFit, ALongDataLabelNeverWidensItsFormAndShowsWholeInItsTip)
{
    Formulario f(QSize(300, 100));
    auto* rotulo = new TDBText(f.ClientArea(), "lblDescricao");
    f.ClientArea()->layout()->addWidget(rotulo);
    const QString longo = QString("Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada ").repeated(4);
    f.resize(500, 200);
    f.show();
    QApplication::processEvents();
    const int largura = f.width();
    // as a lookup fills it while the user works in the form
    rotulo->setText(longo);
    rotulo->setToolTip(longo);
    QApplication::processEvents();
    EXPECT_EQ(f.width(), largura);
    EXPECT_LT(rotulo->minimumSizeHint().width(), 200);
    EXPECT_LE(f.ClientArea()->minimumSizeHint().width(), largura);
    auto* rolagem = f.findChild<QScrollArea*>("ClientScroll");
    ASSERT_TRUE(rolagem);
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << "nothing scrolls out of sight";
    EXPECT_EQ(rotulo->text(), longo) << "the value itself stays whole";
}

TEST(WindowFit, ToolBarButtonsAreAsWideAsTheirCaptions)
{
    const struct {
        const char* texto;
        int largura;
    } casos[] = {{"&Sair", 65}, {"Imprimir Apuração", 65}, {"Selecionar &Tudo", 100}};
    for (const auto& c : casos) {
        QToolBar barra;
        TSpeedButton* b = AddToolButton(&barra, "B_Teste", false, c.largura);
        b->setText(QString::fromUtf8(c.texto));  // as the form's texts are set after the bar is built
        barra.move(tela::Area(QApplication::primaryScreen()).topLeft() + QPoint(0, tela::kBarraTitulo));  // under its title bar
        barra.show();
        QApplication::processEvents();
        const QString semAtalho = QString::fromUtf8(c.texto).remove('&');
        EXPECT_GE(b->width(), c.largura) << c.texto;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(semAtalho) + 4) << c.texto;
        EXPECT_EQ(b->height(), 26) << c.texto;
        EXPECT_TRUE(tela::Problemas(&barra).isEmpty()) << c.texto;
    }
}
