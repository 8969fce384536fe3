#pragma once
// Pieces the pages of the period detail form share: their statements, the
// grid of a detail table with its buttons and popup menu, number formats.
#include <QDate>

#include <cstddef>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class Field;
class QLabel;
class QPushButton;
class QWidget;
class Query;
class TDBGrid;

namespace detalhe {

// A statement of the pages, kept as a resource file (sql/NOME.sql), as lines.
QStringList Sql(const QString& nome);
// A query named after its component, with its statement when one is named.
Query* NovaQuery(QObject* owner, const QString& nome, const QString& recurso = QString());
// The date of a date-time field; a null date when the field is null.
QDate Data(const Field& f);
// The display format of the named fields that the query has.
void Formata(Query& q, const QString& formato, std::initializer_list<const char*> campos);
QPushButton* Botao(const QString& nome, const QString& dica, QWidget* parent);
// A read-only grid on a query.
TDBGrid* Grade(QWidget* parent, const QString& nome, Query* q);

// The grid of a detail table with its three buttons (add, modify, delete) and
// its popup menu; a double click modifies.
struct Tabela {
    TDBGrid* grid;
    QPushButton *add, *mod, *del;
};
Tabela CriaTabela(QWidget* page, Query* q, const QString& grade, const QStringList& nomes, QWidget* form);

// A grid column as data: field, caption (marked for translation in the
// table's context) and width (0: the grid's own).
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura = 0;
    bool soma = false;  // summed in the footer ("#,0.00")
};
// Adds the columns, captions translated in the context.
void DefineColunas(TDBGrid* g, const char* contexto, const ColunaGrade* colunas, size_t n);
// Applies the captions again in the current language.
void TraduzColunas(TDBGrid* g, const char* contexto, const ColunaGrade* colunas, size_t n);
template <size_t N>
void DefineColunas(TDBGrid* g, const char* contexto, const ColunaGrade (&c)[N]) { DefineColunas(g, contexto, c, N); }
template <size_t N>
void TraduzColunas(TDBGrid* g, const char* contexto, const ColunaGrade (&c)[N]) { TraduzColunas(g, contexto, c, N); }

// Calls a guarded handler on a left click of an enabled label (hand cursor).
void AoClicar(QLabel* label, std::function<void()> handler);

}  // namespace detalhe
