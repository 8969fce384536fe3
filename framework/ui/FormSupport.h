#pragma once
// Pieces shared by the base forms: tool-bar buttons and menu items with their
// component names, the rights of the user, the column-title sort on the SQL
// marker lines, Enter moving to the next control, and the wait cursor.
#include <QAction>
#include <QString>
#include <QToolButton>

class Query;
class QKeyEvent;
class QMenu;
class QToolBar;
class QWidget;

// The marker lines that filters, searches and sorts edit around.
inline constexpr const char* kMarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";

// A tool-bar button (the read-only mode and the translations find them by name).
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& name, QWidget* parent, int width = 65, int height = 26);
    // Shown or hidden (on a tool bar through its action, which the tool bar obeys).
    void SetVisible(bool visible);
    bool Visible() const;

private:
    QAction* ToolBarAction() const;
};

// A menu item; with a shortcut it also works while its menu is closed.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    TMenuItem(const QString& name, QWidget* form, QMenu* menu, const QKeySequence& shortcut = {});
    // Clicks its button (a disabled or hidden button ignores the click).
    void ClicksButton(QAbstractButton* button);
};

// Adds a button to a tool bar (optionally after a separator).
TSpeedButton* AddToolButton(QToolBar* bar, const QString& name, bool separatorBefore = false, int width = 65);

// The user's withheld rights in this program, read from the suite's package.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
Direitos LeDireitos();

// A column name written into SQL text: double-quoted, inner quotes doubled.
QString NomeColunaSql(const QString& fieldName);

// When the column-title sort adds the WHERE marker line: the browse form's
// handlers look for it in the whole SQL, the edit dialog's and the consult
// form's add it whenever the ORDER BY marker was missing.
enum class MarcadorWhereQuando { AusenteNaSql, SemMarcadorOrderBy };

// The column-title sort: deletes the last ORDER BY marker line (not the first
// line) and everything after it, adds the WHERE marker when `quando` says so,
// then the ORDER BY marker and "ORDER BY" the quoted column (and the
// direction, when given), and reopens. A query without marker lines gets all
// three at its end. The column must be one of the query's own result columns
// and is written as the server named it; any other name is refused with the
// SQL left as it was.
void OrdenaPorColuna(Query& query, const QString& fieldName, MarcadorWhereQuando quando,
                     const QString& direction = QString());

// Enter moves to the next control of the form (next column in a data grid,
// line break in a memo). True when the key was used.
bool MoveOnEnter(QWidget* form, QKeyEvent* event);

// The SQL-wait cursor for a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
