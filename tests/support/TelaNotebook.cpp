#include "TelaNotebook.h"

#include "C_DetailGrid5.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// Before the program's application starts: its one screen is the laptop's
// (unless the tests were sent to a real display on purpose).
const bool kTelaNotebook = [] {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TELA_NOTEBOOK_JSON);
    return true;
}();

QString Nome(const QWidget* w)
{
    QStringList partes;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) partes.prepend(p->objectName());
        if (p->isWindow()) break;
    }
    return partes.join(QLatin1Char('/'));
}

int Largura(const QFont& fonte, const QString& texto) { return QFontMetrics(fonte).horizontalAdvance(texto); }

void Janela(QWidget* janela, QStringList& p)
{
    const QRect area = tela::Area(janela->screen());
    const QRect ocupa = tela::Ocupa(janela);
    // a maximized window: the desktop fits it to its room
    if (!janela->isMaximized() && !area.contains(ocupa))
        p << QStringLiteral("%1: a janela (%2x%3 em %4,%5) passa da tela (%6x%7)")
                 .arg(Nome(janela)).arg(ocupa.width()).arg(ocupa.height()).arg(ocupa.x()).arg(ocupa.y())
                 .arg(area.width()).arg(area.height());
    for (QScrollArea* a : janela->findChildren<QScrollArea*>()) {
        if (!a->isVisible()) continue;
        if (a->horizontalScrollBar()->maximum() > 0 && ocupa.width() < area.width())
            p << QStringLiteral("%1: rola na horizontal com a janela (%2) mais estreita que a tela").arg(Nome(a)).arg(ocupa.width());
        if (a->verticalScrollBar()->maximum() > 0 && ocupa.height() < area.height())
            p << QStringLiteral("%1: rola na vertical com a janela (%2) mais baixa que a tela").arg(Nome(a)).arg(ocupa.height());
    }
}

// A caption or total of a header's section, whole in its section.
void Secoes(const QHeaderView& h, const QString& onde, QStringList& p)
{
    const int margem = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int i = 0; i < h.count(); ++i) {
        if (h.isSectionHidden(i)) continue;
        const QString texto = h.model()->headerData(i, h.orientation()).toString();
        const int precisa = Largura(h.font(), texto) + 2 * margem;
        if (!texto.isEmpty() && precisa > h.sectionSize(i))
            p << QStringLiteral("%1: \"%2\" cortado (%3 de %4)").arg(onde, texto).arg(h.sectionSize(i)).arg(precisa);
    }
}

// The cells of the rows in view, whole in their columns.
void Celulas(const QAbstractItemView& v, const QHeaderView& h, const QString& onde, QStringList& p)
{
    const int margem = v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
    const auto* arvore = qobject_cast<const QTreeView*>(&v);
    const int x = h.sectionViewportPosition(h.logicalIndexAt(0)) + 1;
    for (int y = 1; y < v.viewport()->height();) {
        const QModelIndex linha = v.indexAt(QPoint(std::max(1, x), y));
        if (!linha.isValid()) break;
        y = v.visualRect(linha).bottom() + 2;
        if (arvore && arvore->isFirstColumnSpanned(linha.row(), linha.parent())) continue;
        for (int c = 0; c < h.count(); ++c) {
            if (h.isSectionHidden(c)) continue;
            const QModelIndex celula = linha.siblingAtColumn(c);
            const QString texto = celula.data(Qt::DisplayRole).toString();
            if (texto.isEmpty()) continue;
            const QVariant fonte = celula.data(Qt::FontRole);
            const int precisa = Largura(fonte.isValid() ? fonte.value<QFont>() : v.font(), texto) + 2 * margem;
            const int tem = v.visualRect(celula).width();
            if (precisa > tem)
                p << QStringLiteral("%1: \"%2\" cortado na coluna \"%3\" (%4 de %5)")
                         .arg(onde, texto, h.model()->headerData(c, Qt::Horizontal).toString()).arg(tem).arg(precisa);
        }
    }
}

// The texts of a column, every row of the model (a tree's rows under their
// groups too), as many as a user may scroll to.
void TextosDaColuna(const QAbstractItemModel& m, const QModelIndex& pai, int coluna, QStringList& textos)
{
    for (int r = 0; r < m.rowCount(pai) && textos.size() < 5000; ++r) {
        const QModelIndex i = m.index(r, coluna, pai);
        textos << i.data(Qt::DisplayRole).toString();
        const QModelIndex primeira = m.index(r, 0, pai);
        if (m.hasChildren(primeira)) TextosDaColuna(m, primeira, coluna, textos);
    }
}

const QRegularExpression& ValorDecimal()
{
    static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d+$|^-?\\d+,\\d+$"));
    return valor;
}

// What a column needs to show each of its values whole, and whether they are amounts.
struct Necessidade {
    int largura = 0;
    bool valores = false;    // a column of decimal amounts
    bool descritiva = false; // a column of words, which may show cut where room lacks
    QString maior;           // its widest value
};
Necessidade Necessita(const QAbstractItemView& v, const QHeaderView& h, int coluna)
{
    Necessidade n;
    const int margem = v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
    QStringList textos;
    TextosDaColuna(*v.model(), QModelIndex(), coluna, textos);
    int decimais = 0, preenchidos = 0;
    for (const QString& t : textos) {
        if (t.isEmpty()) continue;
        ++preenchidos;
        if (ValorDecimal().match(t).hasMatch()) ++decimais;
        if (t.contains(QRegularExpression(QStringLiteral("[A-Za-zÀ-ú]{3}")))) n.descritiva = true;
        const int w = Largura(v.font(), t) + 2 * margem;
        if (w > n.largura) {
            n.largura = w;
            n.maior = t;
        }
    }
    n.valores = preenchidos > 0 && decimais == preenchidos;
    n.largura = std::max(n.largura, h.sectionSizeHint(coluna));
    return n;
}

// Every column of amounts as wide as its widest value, whether the grid
// scrolls sideways or not (a first column of a tree, indented, aside); and a
// grid whose columns fit its width, a description taking no more than the
// room left (its caption at least), never scrolls sideways.
void Valores(const QAbstractItemView& v, const QHeaderView& h, QStringList& p)
{
    if (!v.model()) return;
    const QString onde = Nome(&v);
    const auto* arvore = qobject_cast<const QTreeView*>(&v);
    int precisa = 0;
    for (int c = 0; c < h.count(); ++c) {
        if (h.isSectionHidden(c)) continue;
        const Necessidade n = Necessita(v, h, c);
        precisa += n.descritiva ? h.sectionSizeHint(c) : n.largura;
        if (n.valores && !(arvore && c == 0) && n.largura > h.sectionSize(c))
            p << QStringLiteral("%1: valor \"%2\" cortado na coluna \"%3\" (%4 de %5)")
                     .arg(onde, n.maior, h.model()->headerData(c, Qt::Horizontal).toString())
                     .arg(h.sectionSize(c)).arg(n.largura);
    }
    if (precisa <= v.viewport()->width() && h.length() > v.viewport()->width())
        p << QStringLiteral("%1: rola na horizontal (%2 de %3) com colunas que cabem em %4")
                 .arg(onde).arg(h.length()).arg(v.viewport()->width()).arg(precisa);
}

void Grade(const QAbstractItemView& v, const QHeaderView& h, QStringList& p)
{
    Valores(v, h, p);
    // Columns past the grid's width scroll, and then a long text may end cut.
    // Otherwise no caption is cut (columns squeezed to fit), and no cell while
    // room is left.
    const int sobra = v.viewport()->width() - h.length();
    if (sobra < 0) return;
    const QString onde = Nome(&v);
    Secoes(h, onde + QStringLiteral(" (título)"), p);
    if (sobra > 1) Celulas(v, h, onde, p);
}

// A data grid's footer: inside the grid's frame, one line high, its totals whole.
void Rodape(const QHeaderView& rodape, QStringList& p)
{
    const QString onde = Nome(&rodape);
    const QWidget* grade = rodape.parentWidget();
    if (!grade || !grade->rect().contains(rodape.geometry()))
        p << QStringLiteral("%1: fora do quadro da grade").arg(onde);
    const int linha = QFontMetrics(rodape.font()).height();
    if (rodape.height() > 2 * linha)
        p << QStringLiteral("%1: %2 de altura para uma linha de %3").arg(onde).arg(rodape.height()).arg(linha);
    Secoes(rodape, onde, p);
}

// The numbers of a data grid read as what they are, told by the column's
// name: an amount with its two decimals, whole or not, in its cells and its
// sum footer; a code with its digits and no decimals it does not have.
void Numeros(TDBGrid& g, QStringList& p)
{
    static const QRegularExpression dinheiro(
        QStringLiteral("^(VALOR|VL_|BASE_|RECEITA|TOTAL|CONTRIBUICAO|CREDITO_(DISPONIVEL|UTILIZADO)|UTILIZADO|SALDO|DESPESAS|"
                       "RATEIO(_CP)?$|DEBITO|DEDUCAO)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression codigo(
        QStringLiteral("^(C[OÓ]DIGO|CFOP|ID|SEQUENCIAL|N[UÚ]MERO|CST|CONTA|CATEGORIA|INDICADOR|NATUREZA)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression duasCasas(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+),\\d\\d$"));
    static const QRegularExpression semCasasAMais(QStringLiteral("^-?\\d+(,\\d*[1-9])?$"));
    const Query* q = g.DataSet();
    if (!q || !q->Active()) return;
    const QAbstractItemModel* m = g.View()->model();
    for (int c = 0; c < g.Columns().size(); ++c) {
        const TColumn& col = g.Columns()[c];
        const Field* f = q->FindField(col.FieldName);
        if (!col.Visible || col.CheckBox || !f || f->DataType() == FieldType::String || f->DataType() == FieldType::DateTime)
            continue;
        const bool eDinheiro = dinheiro.match(col.FieldName).hasMatch();
        if (!eDinheiro && !codigo.match(col.FieldName).hasMatch()) continue;
        const QRegularExpression& forma = eDinheiro ? duasCasas : semCasasAMais;
        QStringList textos;
        for (int r = 0; r < std::min(m->rowCount(), 500); ++r) textos << m->data(m->index(r, c)).toString();
        if (eDinheiro && col.Footer == TColumn::Rodape::Soma) textos << g.FooterText(c);
        for (const QString& t : textos)
            if (!t.isEmpty() && !forma.match(t).hasMatch()) {
                p << QStringLiteral("%1: \"%2\" na coluna \"%3\" (%4) não se lê como %5")
                         .arg(Nome(&g), t, col.Caption, col.FieldName, eDinheiro ? QStringLiteral("valor com duas casas")
                                                                                   : QStringLiteral("código"));
                break;
            }
    }
}

// A combo box wide enough for each of its choices: the one chosen reads whole.
void Combo(const QComboBox& c, QStringList& p)
{
    QStyleOptionComboBox o;
    o.initFrom(&c);
    o.editable = c.isEditable();
    o.frame = c.hasFrame();
    const int campo = c.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &c).width();
    for (int i = 0; i < c.count(); ++i) {
        const QString texto = c.itemText(i);
        const int precisa = Largura(c.font(), texto) + 2;  // the styles draw it a pixel in from each side
        if (precisa > campo) {
            p << QStringLiteral("%1: \"%2\" cortado (%3 de %4)").arg(Nome(&c), texto).arg(campo).arg(precisa);
            return;
        }
    }
}

// A field's value shown whole: over as many lines as it takes where it wraps,
// else in its width (a data label cuts a longer value).
void Rotulo(const QLabel& l, QStringList& p)
{
    const QString texto = l.text();
    if (texto.isEmpty()) return;
    const QRect r = l.contentsRect();
    if (l.wordWrap() ? l.heightForWidth(r.width()) > r.height() + 1
                     : qobject_cast<const TDBText*>(&l) && Largura(l.font(), texto) > r.width())
        p << QStringLiteral("%1: \"%2\" cortado (%3x%4)").arg(Nome(&l), texto).arg(r.width()).arg(r.height());
}

// Misspellings once met in the captions, each as a user would find it.
const QRegularExpression& Grafias()
{
    static const QRegularExpression erros(QString::fromUtf8(
        "Contribução|Cáculo|\\bCalculo\\b|\\bobrigatorio\\b|\\bPeriodo\\b|\\bCompotencia\\b|Júridica|"
        "Proporcional as |\\d\\d/\\d\\d/\\d{4} à \\d|\\w \\?|\\bgrid\\b|Desccri|\\bMunicipios?\\b|\\bIndice\\b|"
        "\\bparametros\\b|\\bRelatorio\\b|\\bAliq\\.|porExce|Por Favor, informe"));
    return erros;
}

// A caption with a known misspelling; a window title with spaces at its ends or doubled.
void Textos(QWidget* janela, QStringList& p)
{
    auto confere = [&p](const QWidget* w, const QString& texto) {
        const QRegularExpressionMatch m = Grafias().match(texto);
        if (m.hasMatch()) p << QStringLiteral("%1: \"%2\" em \"%3\"").arg(Nome(w), m.captured(), texto);
    };
    const QString titulo = janela->windowTitle();
    if (titulo != titulo.simplified()) p << QStringLiteral("%1: título \"%2\" com espaços sobrando").arg(Nome(janela), titulo);
    confere(janela, titulo);
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) confere(l, l->text());
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) confere(b, b->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w)) confere(g, g->title());
        else if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) confere(t, t->tabText(i));
        } else if (const auto* h = qobject_cast<const QHeaderView*>(w); h && h->model()) {
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i)) confere(h, h->model()->headerData(i, h->orientation()).toString());
        }
    }
}

void Botao(const QAbstractButton& b, QStringList& p)
{
    QString texto = b.text();
    texto.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (texto.isEmpty()) return;
    const int precisa = Largura(b.font(), texto) + 4;  // a little room each side; the styles' margins vary
    if (precisa > b.width()) p << QStringLiteral("%1: \"%2\" cortado (%3 de %4)").arg(Nome(&b), texto).arg(b.width()).arg(precisa);
}
}  // namespace

namespace tela {
QRect Area(const QScreen* tela)
{
    QRect area = tela->availableGeometry();
    if (area == tela->geometry()) area.setBottom(area.bottom() - kBarraTarefas);
    return area;
}

QRect Ocupa(const QWidget* janela)
{
    QRect ocupa = janela->frameGeometry();
    ocupa.setTop(std::min(ocupa.top(), janela->geometry().top() - kBarraTitulo));
    return ocupa;
}

QStringList Problemas(QWidget* janela)
{
    QApplication::processEvents();  // the layouts and the columns settled
    QStringList p;
    Janela(janela, p);
    for (const QTableView* t : janela->findChildren<QTableView*>())
        if (t->isVisible()) Grade(*t, *t->horizontalHeader(), p);
    for (const QTreeView* t : janela->findChildren<QTreeView*>())
        if (t->isVisible()) Grade(*t, *t->header(), p);
    for (const QHeaderView* h : janela->findChildren<QHeaderView*>(QStringLiteral("Footer")))
        if (h->isVisible()) Rodape(*h, p);
    for (TDBGrid* g : janela->findChildren<TDBGrid*>())
        if (g->isVisible()) Numeros(*g, p);
    for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->isVisible() && (qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b))) Botao(*b, p);
    for (const QComboBox* c : janela->findChildren<QComboBox*>())
        if (c->isVisible()) Combo(*c, p);
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->isVisible()) Rotulo(*l, p);
    Textos(janela, p);
    return p;
}

void Confere(QWidget* janela, const QString& onde)
{
    const QStringList p = Problemas(janela);
    // VORTA_TELAS names a folder: a picture of each window checked goes there, to look at
    static int vistas = 0;
    if (const QString pasta = qEnvironmentVariable("VORTA_TELAS"); !pasta.isEmpty()) {
        const QString nome = QString(onde).replace(QLatin1Char('/'), QLatin1Char('-'));
        janela->grab().save(QStringLiteral("%1/%2 %3.png").arg(pasta).arg(++vistas, 3, 10, QLatin1Char('0')).arg(nome));
    }
    EXPECT_TRUE(p.isEmpty()) << onde.toStdString() << ":\n  " << p.join(QStringLiteral("\n  ")).toStdString();
}

void ConfereAbas(QWidget* janela, QTabWidget* abas, const QString& onde)
{
    // the tab sets on a page: those whose nearest tab set above is this one
    auto deste = [abas](const QTabWidget* t) {
        QWidget* p = t->parentWidget();
        while (p && !qobject_cast<QTabWidget*>(p)) p = p->parentWidget();
        return p == abas;
    };
    for (int i = 0; i < abas->count(); ++i) {
        if (!abas->isTabVisible(i)) continue;
        abas->setCurrentIndex(i);
        const QString aqui = onde + QStringLiteral(" > ") + abas->tabText(i);
        Confere(janela, aqui);
        for (QTabWidget* dentro : abas->widget(i)->findChildren<QTabWidget*>())
            if (deste(dentro)) ConfereAbas(janela, dentro, aqui);
    }
}

void ConfereDialogo(QAbstractButton* botao, const QString& onde, const std::function<void(QDialog&)>& dentro)
{
    if (!botao->isEnabled()) return;
    bool abriu = false;
    NoProximoModal([&](QDialog& d) {
        abriu = true;
        Confere(&d, onde);
        if (dentro) dentro(d);
        if (auto* dialogo = qobject_cast<TF_DetailGrid5*>(&d)) {
            // the user leaves the field first, then drops the row
            if (QWidget* foco = d.focusWidget()) foco->clearFocus();
            dialogo->Cancela();
        }
    });
    botao->click();
    EXPECT_TRUE(abriu) << onde.toStdString();
}

void NoProximoModal(std::function<void(QDialog&)> acao)
{
    QWidget* antes = QApplication::activeModalWidget();
    QTimer::singleShot(0, [acao, antes] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == antes) {
            ADD_FAILURE() << "nenhuma janela modal abriu";
            return;
        }
        acao(*d);
        if (d->isVisible()) d->reject();
        if (d->isVisible()) {  // it refused to close: the test fails instead of hanging
            ADD_FAILURE() << d->objectName().toStdString() << " não fechou";
            d->hide();
        }
    });
}
}  // namespace tela
