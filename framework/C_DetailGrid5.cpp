#include "C_DetailGrid5.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>

namespace {
// Buttons that belong to a composite control (a tab bar's arrows, an edit's
// clear button) are that control's business, not the form's.
bool IsInnerButton(const QWidget* button, const QWidget* form)
{
    for (const QWidget* w = button->parentWidget(); w && w != form; w = w->parentWidget())
        if (qobject_cast<const QTabBar*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
            || qobject_cast<const QScrollBar*>(w) || qobject_cast<const TDBGrid*>(w))
            return true;
    return false;
}
}

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setSizeGripEnabled(false);
    OnCommit = &TF_DetailGrid5::OnCommitPadrao;
    OnCancel = &TF_DetailGrid5::OnCancelPadrao;

    ToolBar1->addSeparator();
    B_Novo = AddToolButton(ToolBar1, QStringLiteral("B_Novo"));
    B_Grava = AddToolButton(ToolBar1, QStringLiteral("B_Grava"));
    B_Sair = AddToolButton(ToolBar1, QStringLiteral("B_Sair"), true);
    ConnectGuarded(B_Novo, &QAbstractButton::clicked, this, [this] { B_NovoClick(); });
    ConnectGuarded(B_Grava, &QAbstractButton::clicked, this, [this] { B_GravaClick(); });
    ConnectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = new TMenuItem(QStringLiteral("Novo1"), this, PopupMenu1, QKeySequence(Qt::Key_Insert));
    Grava1 = new TMenuItem(QStringLiteral("Grava1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = new TMenuItem(QStringLiteral("Sair1"), this, PopupMenu1, QKeySequence(Qt::Key_Escape));
    Novo1->ClicksButton(B_Novo);
    Grava1->ClicksButton(B_Grava);
    Sair1->ClicksButton(B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = new TMenuItem(QStringLiteral("Adiciona1"), this, PopupMenu2);
    Modifica1 = new TMenuItem(QStringLiteral("Modifica1"), this, PopupMenu2);
    Exclui1 = new TMenuItem(QStringLiteral("Exclui1"), this, PopupMenu2);
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {static_cast<QAction*>(Adiciona1), static_cast<QAction*>(Modifica1), static_cast<QAction*>(Exclui1)})
        a->setShortcutContext(Qt::WidgetShortcut);  // shown in the menu; the grids that use the menu bind them
    RetranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::RetranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

// ---------------------------------------------------------------- rights and saved states

void TF_DetailGrid5::LeDireitosUsuario()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::SaveAndLock(QObject* object, bool grid)
{
    SavedObject s;
    s.object = object;
    s.grid = grid;
    if (grid) {
        auto* g = static_cast<TDBGrid*>(object);
        s.state = g->ReadOnly();
        g->SetReadOnly(true);
    } else if (auto* w = qobject_cast<QWidget*>(object)) {
        s.state = w->isEnabled();
        w->setEnabled(false);
    } else if (auto* a = qobject_cast<QAction*>(object)) {
        s.state = a->isEnabled();
        a->setEnabled(false);
    }
    SavedObjects.push_back(s);
}

void TF_DetailGrid5::RestauraControles()
{
    // the latest save first: a control saved twice gets its first state back
    for (auto it = SavedObjects.rbegin(); it != SavedObjects.rend(); ++it) {
        QObject* o = it->object;
        if (!o) continue;
        if (it->grid) static_cast<TDBGrid*>(o)->SetReadOnly(it->state);
        else if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(it->state);
        else if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(it->state);
    }
    SavedObjects.clear();
    ShowHandlerDetached = false;
}

void TF_DetailGrid5::AplicaDireitoInclusao()
{
    // without the insert right "save and new" is no way to a new row either
    if (!NO_Insert) return;
    SaveAndLock(B_Novo, false);
    SaveAndLock(Novo1, false);
}

void TF_DetailGrid5::TravaControles()
{
    raise();
    activateWindow();
    ShowHandlerDetached = true;
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* grid = qobject_cast<TDBGrid*>(w)) {
            SaveAndLock(grid, true);
        } else if (qobject_cast<QAbstractButton*>(w) && w != B_Sair && !IsInnerButton(w, this)) {
            SaveAndLock(w, false);
        }
    }
    const auto actions = findChildren<QAction*>();
    for (QAction* a : actions) {
        if (a == Sair1) continue;
        if (qobject_cast<TMenuItem*>(a) || qobject_cast<QMenu*>(a->parent())) SaveAndLock(a, false);
    }
    SaveObjectsNow = false;
}

// ---------------------------------------------------------------- entry operations

void TF_DetailGrid5::MostraEntrada(const std::function<void()>& prepara)
{
    // until a save commits, the caller's grids show the rows as stored, not
    // the row being typed here
    const QPointer<Query> tabela = MainTable;
    if (tabela) tabela->MostraSoGravado(true);
    // the caller's query always comes back in browse state
    auto finaliza = [this, tabela] {
        if (MainTable && (MainTable->State() == DataSetState::Edit || MainTable->State() == DataSetState::Insert))
            MainTable->Cancel();
        if (tabela) tabela->MostraSoGravado(false);
    };
    try {
        prepara();
        exec();
    } catch (...) {
        finaliza();
        throw;
    }
    finaliza();
}

void TF_DetailGrid5::NovoRegistro(Query* MTable)
{
    MainTable = MTable;
    LeDireitosUsuario();
    RestauraControles();
    SaveObjectsNow = false;
    if (NO_Insert) {
        MessageDlg(tr("Usuário sem permissão para incluir registros."), TipoMensagem::Aviso, mbOK, this);
        Abort();
    }
    MostraEntrada([this] { Novo(); });
}

void TF_DetailGrid5::AlteraRegistro(Query* MTable)
{
    MainTable = MTable;
    LeDireitosUsuario();
    RestauraControles();
    AplicaDireitoInclusao();
    SaveObjectsNow = NO_Update;
    MostraEntrada([this] { Altera(); });
}

void TF_DetailGrid5::ConsultaRegistro(Query* MTable)
{
    MainTable = MTable;
    QObject* controls[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool states[4];
    for (int i = 0; i < 4; ++i) {
        auto* w = qobject_cast<QWidget*>(controls[i]);
        auto* a = qobject_cast<QAction*>(controls[i]);
        states[i] = w ? w->isEnabled() : a->isEnabled();
        w ? w->setEnabled(false) : a->setEnabled(false);
    }
    auto restore = [&] {
        for (int i = 0; i < 4; ++i) {
            if (auto* w = qobject_cast<QWidget*>(controls[i])) w->setEnabled(states[i]);
            else static_cast<QAction*>(controls[i])->setEnabled(states[i]);
        }
    };
    try {
        MostraEntrada([] {});
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TF_DetailGrid5::ExcluiRegistro(Query* MTable, bool Pergunta, int Retorno)
{
    LeDireitosUsuario();
    if (NO_Delete) {
        MessageDlg(tr("Usuário sem permissão para excluir registros."), TipoMensagem::Aviso, mbOK, this);
        Abort();
    }
    if (Pergunta) Retorno = MessageDlg(tr("Deseja excluir registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, this);
    if (Retorno != mrYes) return;
    MainTable = MTable;
    try {
        Transacao t(MainTable->GetDatabase());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(1);
        t.Commit();
    } catch (...) {
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

// ---------------------------------------------------------------- working operations

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava()
{
    // the grids' rows are written on their own, before the row's transaction
    PostaGrades();
    try {
        Transacao t(MainTable->GetDatabase());
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(0);
        t.Commit();
    } catch (...) {
        // the row goes back into edit with the user's input, for another try
        if (MainTable->State() == DataSetState::Browse && !MainTable->IsEmpty()) Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this) focused = focusWidget();
    if (!focused) return;
    auto* edit = qobject_cast<TDBEdit*>(focused);
    std::function<void(QWidget*)> onExit;
    if (edit) std::swap(onExit, edit->Handlers.OnExit);
    auto reattach = [&] {
        if (edit) edit->Handlers.OnExit = onExit;
        if (focused->isVisible() && focused->isEnabled() && isVisible()) focused->setFocus(Qt::OtherFocusReason);
    };
    try {
        FinalizaEdicao(focused);
        focused->clearFocus();
        if (onExit) onExit(edit);
    } catch (...) {
        reattach();
        throw;
    }
    reattach();
}

std::vector<Query*> TF_DetailGrid5::ConsultasPendentesDasGrades() const
{
    std::vector<Query*> consultas;
    const auto grades = findChildren<TDBGrid*>();
    for (TDBGrid* g : grades) {
        Query* q = g->DataSet();
        if (g->ReadOnly() || !q || q == MainTable || !q->Active()) continue;
        if (q->State() != DataSetState::Edit && q->State() != DataSetState::Insert) continue;
        if (std::find(consultas.begin(), consultas.end(), q) == consultas.end()) consultas.push_back(q);
    }
    return consultas;
}

void TF_DetailGrid5::PostaGrades()
{
    const auto grades = findChildren<TDBGrid*>();
    for (TDBGrid* g : grades)
        if (!g->ReadOnly()) g->CommitEdit();  // a cell still open is typed text too
    for (Query* q : ConsultasPendentesDasGrades()) q->Post();
}

void TF_DetailGrid5::CliqueTitulo(TDBGrid* grid, const TColumn& Column)
{
    if (grid && grid->DataSet()) OrdenaPorColuna(*grid->DataSet(), Column.FieldName, MarcadorWhereQuando::SemMarcadorOrderBy);
}

// ---------------------------------------------------------------- handlers

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled()) FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow) TravaControles();
}

bool TF_DetailGrid5::FormClose()
{
    if (!MainTable) return true;
    const bool inserting = MainTable->State() == DataSetState::Insert;
    // a new row whose save failed is back in edit, but it is still the user's unsaved new row
    const bool newRow = inserting || MainTable->RecordUpdateStatus() == UpdateStatus::Inserted;
    // read-only mode asks nothing; a new row typed by a user without the update right is still asked for
    if (NO_Update && !newRow) return true;
    // Text its field refuses does not keep the user in: it is typing not
    // saved, and the question below decides about it (Yes tries the save,
    // which tells the refusal once; No drops it).
    bool textoRecusado = false;
    try {
        if (MainTable->State() == DataSetState::Edit || inserting) ExecutaOnExit();
        MainTable->UpdateRecord();  // text typed in a control that had lost the focus
    } catch (const ERecusa&) {
        textoRecusado = true;
    } catch (const EAbort&) {
        textoRecusado = true;  // the leave handler told the user already
    }
    // the user's changes: what the new-record and show steps set is not one
    const bool linhaAlterada = textoRecusado
                               || (MainTable->CachedUpdates
                                   && (MainTable->UpdatesPending() || (RegistroAlterado(MainTable) && MainTable->AlteradoDesdePreparo())));
    const auto grades = ConsultasPendentesDasGrades();
    const bool gradeAlterada = std::any_of(grades.begin(), grades.end(), [](const Query* q) { return q->AlteradoDesdePreparo(); });
    auto descartaGrades = [&grades] {
        for (Query* q : grades) q->Cancel();
    };
    if (!linhaAlterada && !gradeAlterada) {
        descartaGrades();  // a grid row added and left untouched just goes
        return true;
    }
    switch (MessageDlg(tr("Dados alterados. Deseja gravar o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo | mbCancel, this)) {
    case mrYes:
        Grava();
        return true;
    case mrNo:
        descartaGrades();
        Cancela();
        return true;
    default:
        return false;
    }
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TFormBase::showEvent(event);
    // the row as the new-record and show steps left it: the user's changes are counted from here
    if (!event->spontaneous() && MainTable) MainTable->MarcaPreparado();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* event) { return MoveOnEnter(this, event); }

void TF_DetailGrid5::B_NovoClick()
{
    if (NO_Insert) return;
    ExecutaOnExit();
    Grava();
    Novo();
    if (!ShowHandlerDetached) FormShow();
    MainTable->MarcaPreparado();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    accept();
}

void TF_DetailGrid5::B_SairClick() { reject(); }
