#pragma once
// Column widths of the grids: each column as wide as its caption, its footer
// and the text of its first rows (a long text stops at a limit, so that one
// column never hides the others); room the grid has beyond that goes first to
// the columns the limit cut and then to the widest text column. Where the
// columns pass the grid's width but would fit with the text columns narrowed
// (down to their captions), those give the room, the widest first: a panel's
// few columns fit it, numbers whole. Otherwise the grid scrolls, and nothing
// is cut.
#include <QList>

class QAbstractItemView;
class QHeaderView;

namespace LarguraColunas {
// The limit of a column's text width while the others need the room.
inline constexpr int kTextoMaximo = 320;
// The rows a column of numbers or dates is measured over.
inline constexpr int kLinhasMedidas = 2000;

struct Coluna {
    int natural = 0;     // caption, footer and content up to the limit (and any width the form asked for)
    int inteira = 0;     // the content without the limit
    bool texto = false;  // text (not a number, date or check box): may take the room left
    int estreita = 0;    // a text column may narrow to this where room lacks (0: it keeps its natural width)
};

// What a visible column of a view asks for: the header's caption, the view's
// first rows, an extra minimum (a footer, a width the form asked for); a text
// column may narrow to its caption and `piso` (its footer).
Coluna Mede(const QAbstractItemView& view, const QHeaderView& header, int coluna, bool texto, int minimo = 0, int piso = 0);

// The widths of the columns in a grid of the given width.
QList<int> Distribui(const QList<Coluna>& colunas, int disponivel);
}  // namespace LarguraColunas
