#include "LarguraColunas.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace LarguraColunas {
namespace {
// The widest value of a column of numbers or dates over the rows the view
// holds, not only those in sight: a value further down shows whole too.
int LarguraDosValores(const QAbstractItemView& view, int coluna)
{
    const QAbstractItemModel* m = view.model();
    if (!m) return 0;
    const int margem = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    int maior = 0;
    const int linhas = std::min(m->rowCount(), kLinhasMedidas);
    for (int r = 0; r < linhas; ++r) {
        const QModelIndex i = m->index(r, coluna);
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.isEmpty()) continue;
        const QVariant fonte = i.data(Qt::FontRole);
        const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : view.font());
        maior = std::max(maior, fm.horizontalAdvance(texto) + margem);
    }
    return maior;
}
}  // namespace

Coluna Mede(const QAbstractItemView& view, const QHeaderView& header, int coluna, bool texto, int minimo, int piso)
{
    Coluna c;
    c.texto = texto;
    c.inteira = std::max(0, view.sizeHintForColumn(coluna));  // public in the base class
    if (!texto) c.inteira = std::max(c.inteira, LarguraDosValores(view, coluna));
    c.natural = std::max({header.sectionSizeHint(coluna), std::min(c.inteira, kTextoMaximo), minimo});
    c.inteira = std::max(c.inteira, c.natural);
    if (texto) c.estreita = std::min(c.natural, std::max(header.sectionSizeHint(coluna), piso));
    return c;
}

namespace {
// The text columns give `falta` pixels, the one with the most to give first,
// when together they can; otherwise the widths stay (the grid scrolls).
void Estreita(const QList<Coluna>& colunas, QList<int>& larguras, int falta)
{
    int podem = 0;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].texto && colunas[i].estreita > 0) podem += larguras[i] - colunas[i].estreita;
    if (podem < falta) return;
    while (falta > 0) {
        qsizetype alvo = -1;
        int maior = 0;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            if (colunas[i].texto && colunas[i].estreita > 0 && larguras[i] - colunas[i].estreita > maior) {
                maior = larguras[i] - colunas[i].estreita;
                alvo = i;
            }
        const int tira = std::min(falta, maior);
        larguras[alvo] -= tira;
        falta -= tira;
    }
}
}  // namespace

QList<int> Distribui(const QList<Coluna>& colunas, int disponivel)
{
    QList<int> larguras;
    int soma = 0;
    for (const Coluna& c : colunas) {
        larguras << c.natural;
        soma += c.natural;
    }
    int sobra = disponivel - soma;
    if (sobra < 0 && !colunas.isEmpty()) Estreita(colunas, larguras, -sobra);
    if (sobra <= 0 || colunas.isEmpty()) return larguras;
    // the columns the limit cut get their whole text first
    for (int i = 0; i < colunas.size() && sobra > 0; ++i) {
        const int falta = std::min(sobra, colunas[i].inteira - colunas[i].natural);
        larguras[i] += falta;
        sobra -= falta;
    }
    if (sobra <= 0) return larguras;
    // then the widest text column takes the rest (the last column when none is text)
    qsizetype alvo = colunas.size() - 1;
    for (qsizetype i = 0, maior = -1; i < colunas.size(); ++i)
        if (colunas[i].texto && larguras[i] > maior) {
            maior = larguras[i];
            alvo = i;
        }
    larguras[alvo] += sobra;
    return larguras;
}
}  // namespace LarguraColunas
