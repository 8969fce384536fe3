#pragma once
// The shared lookup dialog: the caller passes the SQL of the candidate rows;
// the user narrows them by one column, an operator and a typed value (always a
// bound parameter), and Open returns one column of the chosen row.
#include "ui/CondicaoPesquisa.h"
#include "ui/PesquisaBase.h"

#include <QStringList>
#include <QVariant>

class Query;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class TDBGrid;
class TMenuItem;
class TSpeedButton;
struct TColumn;

// pgSingle: the list alone; pgWordSearch: the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based; Null when the user cancels.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());
    // The operator and value part of the condition; the value (trimmed) is bound, never written into the SQL.
    QString Predicado(const QString& operador, const QString& valor);

    QLineEdit* Word_Search;
    QComboBox* ComboBox1;  // the column
    QComboBox* ComboBox2;  // the operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    TSpeedButton* B_Localiza;
    QMenu* PopupMenu2;      // popup of the word box
    TMenuItem* Localizar1;  // searches as Enter in the word box does
    // The button that runs the search (B_Localiza here, B_Pesquisa in the earlier dialog).
    QAbstractButton* BotaoPesquisa;


protected:
    // The earlier dialog differs in a few points (see TF_PesquisaGlobal2).
    struct Variante {
        QStringList operadores;
        bool escondeRowid = true;
        bool escolheUnico = true;
    };
    TF_PesquisaGlobal5(QWidget* parent, Variante variante);

    void FormShow() override;
    void RetranslateUi() override;
    virtual void B_LocalizaClick();
    void Pesquisa() override;
    // Enter in the search panel and Localizar1: search, then the focus goes to
    // the grid unless the search stopped on the first of several rows.
    void PesquisaDoPainel() override;
    void DBGrid1TitleClick(const TColumn& Column);
    // A search that found exactly one row chooses it.
    virtual void EscolheUnico();
    CasoPesquisa Caso() const;
    QVariant Abre(const QStringList& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // Opens the wrapped SQL and sets the panel up for the style; the caller shows the dialog.
    void Prepara(const QStringList& sql, int DefaultField, int DefaultOperator, pgStyle Style);
    // The wrapped SQL of Open: the statement, the marker lines and the first order.
    static QStringList Envolve(const QString& SQL, const QString& OrderField);

private:
    void Constroi();
    void QueryAfterOpen();

    Variante variante_;
    bool wordSearch_ = false;
    bool paradaNaPrimeira_ = false;
};

// The module's shared instance (from load to LibExit).
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
