#pragma once
// The entry dialogs of the period's detail tables, created by the period
// detail form. Each edits the current row of one of the detail form's queries
// through data-aware controls (the row's checks live in RegrasDetalhe).
#include "C_DetailGrid5.h"
#include "DialogoResultadoApuracao.h"
#include "RegrasDetalhe.h"

#include <QVariant>

#include <functional>
#include <map>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
class TF_ApuracaoPISCOFINSDetalhe;

// What the entry dialogs share: their captions (retranslated), the focus a
// refused save asks for, the binding to the detail form's query and the small
// list queries of their lookup combos.
class TDialogoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TDialogoDetalhe(QWidget* parent, const char* nome, const char* titulo);

    // Binds the controls to the detail form's query (once per form).
    void Liga(TF_ApuracaoPISCOFINSDetalhe& form);
    TF_ApuracaoPISCOFINSDetalhe* Form() const { return form_; }
    // The control a refused save puts the focus on.
    void Foca(RegrasDetalhe::Foco f);
    QWidget* ControleDe(RegrasDetalhe::Foco f) const;

    // Builders the dialogs and their shared fields use.
    QFormLayout* Campos() const { return campos_; }
    // The rows built from now on go into a new column, to the right of the
    // columns before it, under the rows built before the first (a dialog of
    // many rows stays within a laptop's screen height).
    void NovaColuna();
    // A caption translated now and again on a language switch.
    void Texto(const char* texto, std::function<void(const QString&)> aplica);
    void Linha(const char* rotulo, QWidget* controle);
    void Linha(const char* rotulo, QLayout* controles);
    TDBRadioGroup* Radio(const char* nome, const char* titulo, int colunas,
                         std::initializer_list<std::pair<const char*, QVariant>> itens);
    // A list query of a lookup combo (reopened by ReabreListas).
    Query* Lista(const char* nome, const QStringList& sql);
    TDBLookupComboBox* Combo(const char* nome, Query* lista, const char* chave, const char* mostra);
    // Reopens the list queries and reloads their combos.
    void ReabreListas();
    // Copies a column of the combo's chosen list row into a column of the row (closing up).
    void CopiaAoEscolher(TDBLookupComboBox* combo, const char* colunaLista, const char* colunaLinha);
    // A looked-up description in navy bold, in a room of a fixed size.
    TDBText* Descricao(const char* nome);
    // Controls side by side in one row of the form (an edit, its search
    // button, its description or its "%").
    static QHBoxLayout* Juntos(std::initializer_list<QWidget*> controles);
    // The "..." button beside an edit that opens its search (F3 clicks it).
    static QPushButton* BotaoPesquisa(const char* nome, QWidget* parent);
    // A rate edit in percent: a value past 100 (or below 0) is refused as it
    // is typed, naming the field, as it can be no rate (a value meant for another field).
    static void Percentual(TDBNumEdit* edit);
    void MarcaFoco(RegrasDetalhe::Foco f, QWidget* w) { focos_[f] = w; }
    Query* Row() const;
    // Runs a search through the detail form (SQL, result column, initial column, initial operator).
    QVariant Pesquisa(const QString& sql, int resultado, int campo, int operador);

protected:
    virtual void Vincula() = 0;
    void RetranslateUi() override;

    TF_ApuracaoPISCOFINSDetalhe* form_ = nullptr;

private:
    QVBoxLayout* corpo_;
    QHBoxLayout* colunas_ = nullptr;
    QFormLayout* campos_;
    const char* titulo_;
    std::vector<std::pair<const char*, std::function<void(const QString&)>>> textos_;
    std::map<RegrasDetalhe::Foco, QWidget*> focos_;
    std::vector<std::pair<Query*, std::vector<TDBLookupComboBox*>>> listas_;
};

// Contribution adjustments.
class TF_ApuracaoPisCofinsDetalheContribuicao : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPisCofinsDetalheContribuicao(QWidget* parent = nullptr);
    TDBLookupComboBox* DBLookupComboBox1;  // tax
    TDBNumEdit* DBEdit_Aliquota;
    TDBRadioGroup* RG_TipoAjuste;
    TDBLookupComboBox* DBLookupComboBox2;  // adjustment code
    TDBEdit* DBEdit_Documento;
    TDBEdit* DBEdit_Descricao;
    TDBDateEdit* cxDBDateEdit1;
    TDBNumEdit* DBEdit_Valor;
    Query* Q_TipoImposto;
    Query* Q_Ajuste;

protected:
    void Vincula() override;
    void FormShow() override;
};

// Adjustments of the base of calculation.
class TF_ApuracaoPisCofinsDetalheBC : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPisCofinsDetalheBC(QWidget* parent = nullptr);
    TDBLookupComboBox* DBLookupComboBox1;  // tax
    TDBLookupComboBox* DBL_Contribuicao;
    TDBEdit* DBEdit_CST;
    TDBNumEdit* Edit_Aliquota;
    TDBRadioGroup* RG_TipoAjuste;
    TDBLookupComboBox* DBLookupComboBox2;  // adjustment code
    TDBEdit* DBEdit_Documento;
    TDBEdit* DBEdit_Descricao;
    TDBDateEdit* cxDBDateEdit1;
    TDBEdit* edContaContabil;
    QPushButton* b_ContaContabil;
    TDBText* lblDescContaContabil;
    TDBNumEdit* DBEdit_Valor;
    Query *Q_TipoImposto, *Q_Ajuste, *Q_Contribuicao;

    void b_ContaContabilClick();
    void edContaContabilExit();

protected:
    void Vincula() override;
    void FormShow() override;
};

// Credit adjustments.
class TF_ApuracaoPisCofinsDetalheCreditos : public TDialogoDetalhe {
    Q_OBJECT
public:
    explicit TF_ApuracaoPisCofinsDetalheCreditos(QWidget* parent = nullptr);
    TDBLookupComboBox* DBLookupComboBox1;  // tax
    TDBNumEdit* DBEdit_Aliquota;
    TDBRadioGroup* RG_OrigemCredito;
    TDBLookupComboBox* DBL_TipoReceita;
    TDBLookupComboBox* DBL_TipoCredito;
    TDBRadioGroup* RG_TipoAjuste;
    TDBLookupComboBox* DBLookupComboBox2;  // adjustment code
    TDBEdit* DBEdit_Documento;
    TDBEdit* DBEdit_Descricao;
    TDBDateEdit* cxDBDateEdit1;
    TDBNumEdit* DBEdit_Valor;
    TDBEdit* edContaContabil;
    QPushButton* b_ContaContabil;
    TDBText* lblDescContaContabil;
    Query *Q_TipoImposto, *Q_TipoReceita, *Q_TipoCredito, *Q_Ajuste;

    void b_ContaContabilClick();
    void edContaContabilExit();

protected:
    void Vincula() override;
    void FormShow() override;
};


// The base-of-calculation dialog lives with the module (it outlives the detail form).
extern TF_ApuracaoPisCofinsDetalheBC* F_ApuracaoPisCofinsDetalheBC;
