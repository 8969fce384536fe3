#pragma once
// The fields that the entry dialogs of the other operations and of the fixed
// assets share: company, ledger account with its cost object, tax situation
// (CST) with the two rates, business partner and referenced process. Each
// dialog creates the pieces it has, in its own order, and names its columns.
#include <QObject>
#include <QString>

class QPushButton;
class Query;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
class TDialogoDetalhe;

class TCamposOperacao : public QObject {
    Q_OBJECT
public:
    // How a dialog's CST field behaves.
    struct VarianteCst {
        const char* edit;          // the edit's name
        const char* botao;         // its search button
        const char* descricao;     // the description column of the row
        QString excluida;          // the operation the search leaves out ("S" or "E")
        bool ordenada;             // the search ordered by code
        int operador;              // initial operator of the search
        bool gravaCofins;          // the search writes CST_COFINS too
        bool saidaSempre;          // the exit runs also with an empty code / without a choice
        const char* recusa;        // message of a refused situation
        bool focaRecusa;           // the refusal focuses the edit
        bool naoAchadoZera;        // an unknown code sets the rates to 0 and disables them
    };
    // How the partner field behaves: other credits (code, name) or other contributions (id, full search).
    enum class Entidade { PorCodigo, PorId };

    explicit TCamposOperacao(TDialogoDetalhe& dialogo);

    void CriaEmpresa();
    void CriaConta();
    void CriaObjetoCusto();
    void CriaCst(const VarianteCst& v);
    void CriaAliquotas();
    void CriaEntidade(Entidade e);
    void CriaProcesso(bool maiusculas);
    // Binds the controls to the row's query.
    void Vincula(Query* q);

    // The shared part of the dialogs' show step: the company list for the
    // period's company (reopened), then, while changing a row, the CST exit,
    // the origin "Nenhum" when empty, the process-origin click and the account exit.
    void Mostra(bool alterando, bool cstSempre);

    // Handlers.
    void b_ContaContabilClick();
    void edContaContabilExit();
    void b_ObjetoCustoClick();
    void edObjetoCustoExit();
    void b_cstClick();
    void cstExit();
    void b_entidadeClick();
    void entidadeExit();
    void dbrgOrigemProcessoClick();

    TDBLookupComboBox* dlcEmpresa = nullptr;
    Query* Q_Empresa = nullptr;
    TDBEdit* edContaContabil = nullptr;
    QPushButton* b_ContaContabil = nullptr;
    TDBText* lblContaContabil = nullptr;
    TDBEdit* edObjetoCusto = nullptr;
    QPushButton* b_ObjetoCusto = nullptr;
    TDBText* lblObjetoCusto = nullptr;
    TDBEdit* edCst = nullptr;
    QPushButton* b_cst = nullptr;
    TDBText* lblCst = nullptr;
    TDBNumEdit* edAliquotaPis = nullptr;
    TDBNumEdit* edAliquotaCofins = nullptr;
    TDBEdit* edEntidade = nullptr;
    QPushButton* b_entidade = nullptr;
    TDBText* lblEntidade = nullptr;
    TDBRadioGroup* dbrgOrigemProcesso = nullptr;
    TDBEdit* DBENumeroProcesso = nullptr;

private:
    Query& Row() const;
    int EmpresaPeriodo() const;
    void HabilitaObjeto(bool habilita);
    void HabilitaAliquotas(bool habilita);
    void Escreve(const char* coluna, const QVariant& valor);

    TDialogoDetalhe& dialogo_;
    VarianteCst cst_{};
    Entidade entidade_ = Entidade::PorCodigo;
};
