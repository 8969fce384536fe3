#pragma once
// The edit dialog: edits one row of a query that the caller owns (cached
// updates with an update object). The caller hands the query to NovoRegistro,
// AlteraRegistro or ExcluiRegistro; Grava posts and applies the row inside one
// database transaction. Without the update right the row shows read-only.
#include "ui/FormBase.h"

#include <QPointer>
#include <functional>
#include <vector>

class Query;
class QMenu;
class TSpeedButton;
class TMenuItem;
class TDBGrid;
struct TColumn;

class TF_DetailGrid5 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    // Entry operations; the query stays the caller's. Each returns with the
    // query in browse state.
    void NovoRegistro(Query* MTable);
    void AlteraRegistro(Query* MTable);
    // Deletes the current row inside a transaction. With Pergunta the user's
    // answer to the question replaces Retorno; only Yes (mrYes) deletes.
    void ExcluiRegistro(Query* MTable, bool Pergunta = true, int Retorno = 0);
    void ConsultaRegistro(Query* MTable);

    // Working operations.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Finishes the focused editor: its text goes into its field and its leave
    // handler runs exactly once, before a save.
    void ExecutaOnExit();
    // Posts the pending row of every editable grid of the dialog (their own
    // queries, not MainTable): a save writes what was typed in them first, or
    // stops with the refusal of the row's check.
    void PostaGrades();

    // Sorts a grid's query by the column (bind it to the grid's title click).
    void CliqueTitulo(TDBGrid* grid, const TColumn& Column);

    QPointer<Query> MainTable;
    // Called inside the transaction after the updates were applied: 0 after a save, 1 after a delete.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;  // kept for derived dialogs; the dialog never calls it
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;

    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;  // for the grids of derived dialogs
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* Sair1;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    static void OnCommitPadrao(int) {}
    static void OnCancelPadrao() {}

protected:
    void FormShow() override;
    void FormActivate() override;
    bool FormClose() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void RetranslateUi() override;
    void showEvent(QShowEvent* event) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // Reads the user's rights into NO_Insert, NO_Update and NO_Delete.
    void LeDireitosUsuario();

private:
    struct SavedObject {
        QPointer<QObject> object;
        bool grid = false;  // a grid keeps its read-only flag, anything else its enabled state
        bool state = false;
    };
    void SaveAndLock(QObject* object, bool grid);
    void RestauraControles();
    void TravaControles();
    void AplicaDireitoInclusao();
    void MostraEntrada(const std::function<void()>& prepara);
    // The queries of the editable grids with a row being typed (MainTable aside).
    std::vector<Query*> ConsultasPendentesDasGrades() const;

    std::vector<SavedObject> SavedObjects;
    bool SaveObjectsNow = false;
};
