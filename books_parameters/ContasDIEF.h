#pragma once
// What the DIEF expense and stock dialogs share: the dialog edits one code row
// of the editor's dataset, and keeps that code's ledger accounts in a list of
// its own whose rows are written at once.
#include "C_DetailGrid5.h"

class QGroupBox;
class QLabel;
class QToolButton;
class TDBEdit;
class TDBText;
class UpdateSql;

class TContasDIEF : public TF_DetailGrid5 {
    Q_OBJECT
public:
    struct Tabelas {
        const char* contas;       // the account table
        const char* chaveConta;   // its key
        const char* sequencia;    // its key's sequence
        const char* chaveCodigo;  // the code row's key
        const char* coluna;       // the code column of the code row
        const char* descricao;    // the code's description column
    };
    // Codigos: the editor's code-row dataset the code controls show.
    TContasDIEF(QWidget* parent, Query* Codigos, Tabelas tabelas);

    Query* Q_Conta_Contabil;
    UpdateSql* UPD_Conta_Contabil;
    QLabel* LblCodigo;
    TDBEdit* dbeCodigo;
    QToolButton* b_Codigo;
    TDBText* dbtCodigo;
    QGroupBox* GrupoContas;
    TDBGrid* GradeContas;
    QToolButton* B_AdicionaConta;
    QToolButton* B_RemoveConta_;

    // Opens the account list of the current code row of Codigos (without showing the dialog).
    void AbreContas(Query* Codigos);

protected:
    void FormShow() override;
    // Adds the account with this internal key: insert, post, write at once, reread.
    void InsereConta(const QVariant& conta);
    // Deletes the current account at once; refused (another user changed or
    // deleted it meanwhile), the list is read again.
    void ExcluiConta();
    // The code row being inserted or changed is stored first and put back in edit.
    virtual void GravaCodigoAntesDaConta() = 0;
    // The search statement of the accounts the company may still add.
    QString SqlContasLivres(const char* grupo, const char* tipos, const char* colunaCodigo) const;
    Query* Codigos() const;

private:
    Tabelas tabelas_;
};
