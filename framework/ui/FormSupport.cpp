#include "FormSupport.h"

#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

TSpeedButton::TSpeedButton(const QString& name, QWidget* parent, int width, int height) : QToolButton(parent)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    // the tool bar's width for a button, wider when its caption needs it
    setMinimumWidth(width);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QAction* TSpeedButton::ToolBarAction() const
{
    if (auto* bar = qobject_cast<QToolBar*>(parentWidget()))
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == this) return a;
    return nullptr;
}

void TSpeedButton::SetVisible(bool visible)
{
    if (QAction* a = ToolBarAction()) a->setVisible(visible);
    else setVisible(visible);
}

bool TSpeedButton::Visible() const
{
    const QAction* a = ToolBarAction();
    return a ? a->isVisible() : !isHidden();
}

TMenuItem::TMenuItem(const QString& name, QWidget* form, QMenu* menu, const QKeySequence& shortcut) : QAction(form)
{
    setObjectName(name);
    if (!shortcut.isEmpty()) {
        setShortcut(shortcut);
        setShortcutContext(Qt::WindowShortcut);
        form->addAction(this);
    }
    if (menu) menu->addAction(this);
}

void TMenuItem::ClicksButton(QAbstractButton* button)
{
    ConnectGuarded(this, &QAction::triggered, button, [button] {
        auto* speed = qobject_cast<TSpeedButton*>(button);
        if (button->isEnabled() && (speed ? speed->Visible() : !button->isHidden())) button->click();
    });
}

TSpeedButton* AddToolButton(QToolBar* bar, const QString& name, bool separatorBefore, int width)
{
    if (separatorBefore) bar->addSeparator();
    auto* b = new TSpeedButton(name, bar, width);
    bar->addWidget(b);
    return b;
}

Direitos LeDireitos()
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT coalesce(vorta.pkg_vorta__get_no_insert(), 0) NO_INSERT, "
                                       "coalesce(vorta.pkg_vorta__get_no_update(), 0) NO_UPDATE, "
                                       "coalesce(vorta.pkg_vorta__get_no_delete(), 0) NO_DELETE")};
    q.Open();
    Direitos d;
    d.NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1;
    d.NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1;
    d.NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1;
    return d;
}

QString NomeColunaSql(const QString& fieldName)
{
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void OrdenaPorColuna(Query& query, const QString& fieldName, MarcadorWhereQuando quando, const QString& direction)
{
    WaitCursor wait;
    // only a column of the query's own result goes into its SQL text
    const Field* coluna = query.FindField(fieldName);
    if (!coluna)
        throw Exception(QCoreApplication::translate("FormSupport", "Esta lista não pode ser ordenada pela coluna \"%1\": "
                                                                    "a coluna não faz parte da consulta.")
                            .arg(fieldName));
    QStringList sql = query.SQL;
    int marker = -1;
    for (int i = static_cast<int>(sql.size()) - 1; i > 0; --i)
        if (sql[i].contains(QLatin1String(kMarcadorOrderBy))) { marker = i; break; }
    if (marker >= 0) sql.erase(sql.begin() + marker, sql.end());
    const bool addWhere = quando == MarcadorWhereQuando::SemMarcadorOrderBy
                              ? marker < 0
                              : !sql.join(QLatin1Char('\n')).contains(QLatin1String(kMarcadorWhere));
    if (addWhere) sql << QLatin1String(kMarcadorWhere);
    sql << QLatin1String(kMarcadorOrderBy);
    QString order = QStringLiteral("ORDER BY ") + NomeColunaSql(coluna->FieldName());
    if (!direction.isEmpty()) order += QLatin1Char(' ') + direction;
    sql << order;
    // a reopen that fails keeps the new order lines: the next sort replaces them
    query.Close();
    query.SQL = sql;
    query.Open();
}

bool MoveOnEnter(QWidget* form, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form) return false;
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    for (QWidget* w = focus; w && w != form; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<TDBGrid*>(w)) {
            grid->CommitEdit();
            grid->NextColumn();
            return true;
        }
    }
    // the next control in tab order that can take the focus
    for (QWidget* next = focus->nextInFocusChain(); next && next != focus; next = next->nextInFocusChain()) {
        if (next->window() == form && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
            && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

WaitCursor::WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}
