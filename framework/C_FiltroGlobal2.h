#pragma once
// The filter of a list form: the user writes criteria rows (connector, column,
// operator, one or two values); on OK they become the condition lines of the
// list's query, between its marker lines, with every value a bound parameter
// and only column names of the query's own field list written into the SQL.
// The query changes only when the condition runs on the server.
#include "ui/FormBase.h"

#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class Query;
class UpdateSql;
class TDBGrid;
class TSpeedButton;
class QToolButton;

class TF_FiltroGlobal2 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Shows the criteria; on OK filters MTable and reopens it. OK tells the outcome.
    void Filtro(Query* MTable);
    bool OK = false;

    // The criteria set (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2), held in the cache only.
    Query* Q_Criterio;
    UpdateSql* Upd_Criterio;
    Query* QryTeste;
    TDBGrid* DBCtrlGrid1;
    QToolButton* B_Insere;  // the navigator: insert and delete
    QToolButton* B_Exclui;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    QVariantList ParametersValues;
    QString CampoDefault;
    // The query's field names the column drop-down offers.
    QStringList Campos;

    // The operators in the order of the drop-down.
    static const QStringList& Operadores();
    // The statement of an empty criteria set (also the list form's saved set).
    static QStringList SqlCriterios();

    // The current row's operator changed: the values it takes no longer stay.
    void DBComboBox2Change();
    // Whether the row's VALOR1 (valor 1) or VALOR2 (valor 2) takes a value under its operator.
    bool ValorEditavel(int linha, int valor) const;

protected:
    void RetranslateUi() override;

private:
    struct Condicao {
        QStringList linhas;
        std::vector<std::pair<QString, QVariant>> parametros;
    };
    enum class Resultado { Ok, CriterioInvalido, DataInvalida };

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    Resultado MontaCondicao(const Query& MTable, Condicao& c);
    Resultado Valor(const Query& MTable, const QString& campo, const QString& texto, bool padrao, QVariant& valor) const;
    QString NovoParametro(const Query& MTable, Condicao& c, const QVariant& valor);
    bool TestaCriterio(Query& Query, const Condicao& c);
    void AplicaParametros(Query& q, const QStringList& proprios, const Condicao& c) const;

    QStringList proprios_;    // MTable's parameter names when the dialog opened, in order
    QStringList reservados_;  // the parameters of the query without its condition
};
