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

// The column-title sort: replaces the ORDER BY marker line and everything after
// it with the marker and "ORDER BY" the quoted field (and the direction, when
// given), adding the WHERE marker when the SQL has none, and reopens. A query
// without the ORDER BY marker cannot be sorted this way: a second ORDER BY
// would break it, so the sort is refused with an error instead.
void OrdenaPorColuna(Query& query, QString fieldName, const QString& direction = QString());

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
