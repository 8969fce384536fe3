#include "LarguraColunas.h"

#include <QAbstractItemView>
#include <QHeaderView>

#include <algorithm>

namespace LarguraColunas {
Coluna Mede(const QAbstractItemView& view, const QHeaderView& header, int coluna, bool texto, int minimo)
{
    Coluna c;
    c.texto = texto;
    c.inteira = std::max(0, view.sizeHintForColumn(coluna));  // public in the base class
    c.natural = std::max({header.sectionSizeHint(coluna), std::min(c.inteira, kTextoMaximo), minimo});
    c.inteira = std::max(c.inteira, c.natural);
    return c;
}

QList<int> Distribui(const QList<Coluna>& colunas, int disponivel)
{
    QList<int> larguras;
    int soma = 0;
    for (const Coluna& c : colunas) {
        larguras << c.natural;
        soma += c.natural;
    }
    int sobra = disponivel - soma;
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
