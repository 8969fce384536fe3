#pragma once
// The lookup dialog that can return several rows: the caller fills
// parametrosPesquisa and calls Open, which returns the chosen rows' key
// values. It searches as the shared lookup dialog does, and adds a mark column
// with select-all, select-none and invert, and a filter on an "active" column.
// One instance lives from load until the module is unloaded.
#include "C_PesquisaGlobal5.h"

#include <QColor>
#include <QStringList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QFrame;
class UpdateSql;

struct TParametrosPesquisa {
    QString Sql;
    // Without multiple selection, the 1-based field returned; with it, the
    // 1-based field counted after the mark column SEL.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;     // 1-based position of the column searched first
    QVariant DefaultOperator = 3;  // 1-based position in the operator list ("Contendo")
    QString nomeCampoAtivo;        // the 0/1 "active" column, or empty
    pgStyle Style = pgWordSearch;  // kept; Open always shows the search panel
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // The chosen rows' values (the caller owns the list); nothing when the user
    // cancels. An error (the caller's SQL failing, more columns than the grid
    // holds) resets the parameters and goes on to the caller.
    std::unique_ptr<QStringList> Open();

    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;
    TDBGrid* cxGrid1;  // the search grid: mark, nine data columns, the hidden active flag

    // Sets every row's mark: "marca", "desmarca" or "inverte".
    void MarcaTodos(const QString& acao);
    // Whether the filter on the active column shows (for the current Open).
    bool FiltroAtivo() const { return filtroAtivo_; }

    void done(int result) override;

protected:
    void FormShow() override;
    void RetranslateUi() override;
    void B_LocalizaClick() override;
    void EscolheUnico() override;

private:
    void LimpaParametros();
    QStringList ConsultaBase() const;
    void MontaConsulta();
    void LigaColunas();
    void cxGrid1DBTableView1DblClick();
    QString CampoAtivo() const;
    QColor CorDaLinha(int linha) const;

    UpdateSql* UPD_Query;
    bool filtroAtivo_ = false;
    bool mostrando_ = false;
};

// The module's instance (from load until the module is unloaded).
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
