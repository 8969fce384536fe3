#include "U_ApuracaoPisCofinsDialogos.h"

#include "ui/DBRadioGroup.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TF_ApuracaoPisCofinsDetalheBC* F_ApuracaoPisCofinsDetalheBC = nullptr;

namespace {
constexpr const char* kContexto = "TDialogoDetalhe";
// A looked-up description's room: lines of about this many average letters.
constexpr int kLinhasDescricao = 3;
constexpr int kLetrasPorLinha = 44;
QString Tr(const char* texto) { return QCoreApplication::translate(kContexto, texto); }
}

TDialogoDetalhe::TDialogoDetalhe(QWidget* parent, const char* nome, const char* titulo)
    : TF_DetailGrid5(parent), titulo_(titulo)
{
    setObjectName(QString::fromLatin1(nome));
    // the form's client area scrolls when the fields pass the screen's height
    auto* l = new QVBoxLayout(ClientArea());
    auto* corpo = new QWidget(ClientArea());
    corpo_ = new QVBoxLayout(corpo);
    corpo_->setContentsMargins(0, 0, 0, 0);
    campos_ = new QFormLayout();
    corpo_->addLayout(campos_);
    l->addWidget(corpo);
    resize(640, 520);
    TDialogoDetalhe::RetranslateUi();
}

void TDialogoDetalhe::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(Tr(titulo_));
    for (const auto& [texto, aplica] : textos_) aplica(Tr(texto));
}

void TDialogoDetalhe::NovaColuna()
{
    if (!colunas_) {
        colunas_ = new QHBoxLayout();
        corpo_->addLayout(colunas_);
        corpo_->addStretch(1);  // room to spare goes below the columns
    } else {
        colunas_->addSpacing(12);
    }
    campos_ = new QFormLayout();
    colunas_->addLayout(campos_);
}

void TDialogoDetalhe::Texto(const char* texto, std::function<void(const QString&)> aplica)
{
    aplica(Tr(texto));
    textos_.emplace_back(texto, std::move(aplica));
}

void TDialogoDetalhe::Linha(const char* rotulo, QWidget* controle)
{
    auto* l = new QLabel(campos_->parentWidget());
    Texto(rotulo, [l](const QString& t) { l->setText(t); });
    l->setBuddy(controle);
    campos_->addRow(l, controle);
}

void TDialogoDetalhe::Linha(const char* rotulo, QLayout* controles)
{
    auto* l = new QLabel(campos_->parentWidget());
    Texto(rotulo, [l](const QString& t) { l->setText(t); });
    campos_->addRow(l, controles);
}

TDBRadioGroup* TDialogoDetalhe::Radio(const char* nome, const char* titulo, int colunas,
                                      std::initializer_list<std::pair<const char*, QVariant>> itens)
{
    auto* r = new TDBRadioGroup(QString(), campos_->parentWidget(), QString::fromLatin1(nome), colunas);
    Texto(titulo, [r](const QString& t) { r->setTitle(t); });
    for (const auto& [texto, valor] : itens) {
        r->AddItem(Tr(texto), valor);
        QRadioButton* b = r->Item(r->Count() - 1);
        Texto(texto, [b](const QString& t) { b->setText(t); });
    }
    campos_->addRow(r);
    return r;
}

Query* TDialogoDetalhe::Lista(const char* nome, const QStringList& sql)
{
    auto* q = new Query(this);
    q->setObjectName(QString::fromLatin1(nome));
    q->SQL = sql;
    listas_.push_back({q, {}});
    return q;
}

TDBLookupComboBox* TDialogoDetalhe::Combo(const char* nome, Query* lista, const char* chave, const char* mostra)
{
    auto* c = new TDBLookupComboBox(campos_->parentWidget(), QString::fromLatin1(nome));
    c->SetListSource(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
    for (auto& [q, combos] : listas_)
        if (q == lista) combos.push_back(c);
    return c;
}

void TDialogoDetalhe::ReabreListas()
{
    for (auto& [q, combos] : listas_) {
        q->Close();
        q->Open();
        for (TDBLookupComboBox* c : combos) c->ReloadList();
    }
}

void TDialogoDetalhe::CopiaAoEscolher(TDBLookupComboBox* combo, const char* colunaLista, const char* colunaLinha)
{
    ConnectGuarded(combo, &QComboBox::activated, this, [this, combo, colunaLista, colunaLinha](int) {
        Guarded([&] {
            Query* linha = Row();
            if (!linha || (linha->State() != DataSetState::Edit && linha->State() != DataSetState::Insert)) return;
            for (auto& [q, combos] : listas_) {
                if (std::find(combos.begin(), combos.end(), combo) == combos.end() || !q->Active()) continue;
                const QVariant chave = combo->KeyValue();
                QVariant valor;
                for (q->First(); !q->Eof(); q->Next())
                    if (q->Fields(0).Value() == chave) valor = q->FieldByName(QString::fromLatin1(colunaLista)).Value();
                if (Field* f = linha->FindField(QString::fromLatin1(colunaLinha))) f->SetValue(valor);
            }
        });
    });
}

TDBText* TDialogoDetalhe::Descricao(const char* nome)
{
    auto* t = new TDBText(campos_->parentWidget(), QString::fromLatin1(nome));
    t->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    // The room of the longest description (a tax situation's, 126
    // characters: three lines) is the label's from the start, and its text
    // never asks for more or less: one looked up while the user types never
    // moves, pushes down or widens another field of the dialog.
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    t->ensurePolished();
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QString(kLetrasPorLinha, QLatin1Char('n'))));
    t->setFixedHeight(kLinhasDescricao * t->fontMetrics().lineSpacing() + 2 * t->margin() + 2);
    return t;
}

QPushButton* TDialogoDetalhe::BotaoPesquisa(const char* nome, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    // as wide as its dots: the room goes to the edit beside it
    b->setFixedWidth(std::max(32, b->fontMetrics().horizontalAdvance(b->text()) + 20));
    return b;
}

QHBoxLayout* TDialogoDetalhe::Juntos(std::initializer_list<QWidget*> controles)
{
    auto* h = new QHBoxLayout();
    for (QWidget* w : controles) h->addWidget(w);
    // a description at the end takes the rest of the row; other rows keep to the left
    QWidget* ultimo = *(controles.end() - 1);
    if (!qobject_cast<TDBText*>(ultimo)) {
        h->addStretch();
        return h;
    }
    h->setStretchFactor(ultimo, 1);
    for (QWidget* w : controles) {
        // the edit and its button at the top of the description's room, beside the row's caption
        h->setAlignment(w, Qt::AlignTop);
        // a code of ten digits shows whole beside a long description
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 12);
    }
    return h;
}

void TDialogoDetalhe::Percentual(TDBNumEdit* edit)
{
    edit->LeTexto = [edit](const QString& texto) -> QVariant {
        if (texto.trimmed().isEmpty()) return {};
        const QString rotulo = RotuloDoControle(edit);
        const ExactDecimal v = Formats::LeNumeroDigitado(texto, rotulo);
        Formats::ConfereNumeroNaColuna(v, 0, -1, 0, 100, texto, rotulo);
        return QVariant::fromValue(v);
    };
}

Query* TDialogoDetalhe::Row() const { return MainTable; }

void TDialogoDetalhe::Liga(TF_ApuracaoPISCOFINSDetalhe& form)
{
    if (form_ == &form) return;
    form_ = &form;
    Vincula();
}

void TDialogoDetalhe::Foca(RegrasDetalhe::Foco f)
{
    QWidget* w = ControleDe(f);
    if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

QWidget* TDialogoDetalhe::ControleDe(RegrasDetalhe::Foco f) const
{
    const auto it = focos_.find(f);
    return it == focos_.end() ? nullptr : it->second;
}

QVariant TDialogoDetalhe::Pesquisa(const QString& sql, int resultado, int campo, int operador)
{
    return form_->Pesquisa(sql, resultado, campo, operador);
}
