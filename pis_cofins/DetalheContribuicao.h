#pragma once
// The "Contribuição" page of the period detail form: the output notes, the
// other contributions, the contribution and base adjustments, and the summary
// (contribution per CST, revenue at zero rate, gross revenue for the split of
// common credits).
#include <QList>
#include <QWidget>

class QPushButton;
class QTabWidget;
class Query;
class TDBGrid;
class TF_ApuracaoPISCOFINSDetalhe;
class TPaginaNotas;

class TPaginaContribuicao : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaContribuicao(TF_ApuracaoPISCOFINSDetalhe& form);

    Query* Q_ReceitaBruta;
    Query* Q_NotasSaida;
    Query* Q_ResumoApuracaoContribuicao;
    Query* Q_OutrasReceitasAuferidas;
    Query* Q_OutrasContribuicoes;
    Query* Q_PC_Ajuste_Contribuicao;
    Query* Q_PC_Ajuste_Contribuicao_BC;

    QTabWidget* PageControl2;
    TPaginaNotas* tsNotasSaida;
    QWidget *tsOutrasContribuicoes, *tsAjustesContribuicao, *tsAjustesBC, *tsResumoContribuicao;
    TDBGrid* cxGrid1;  // output notes
    QPushButton *b_MarcarSaida, *b_DesmarcarSaida, *b_InverterSaida, *b_ExportarSaida;
    TDBGrid* grdApuracaoContribuicao;
    TDBGrid* grdOutrasReceitasAuferidas;
    TDBGrid* grdReceitaBruta;
    QWidget* pnlApuracaoContribuicao;
    QWidget* pnlOutrasReceitasAuferidas;
    QWidget* pnlReceitaBruta;
    TDBGrid* grdOutrasContribuicoes;
    TDBGrid* grdAjustesContribuicao;
    TDBGrid* grdAjustesBC;
    QPushButton *b_addOutrasContribuicoes, *b_modOutrasContribuicoes, *b_excluiOutrasContribuicoes;
    QPushButton *b_add_ajustes, *b_modifica_ajustes, *b_exclui_ajustes;
    QPushButton *b_add_ajustes_bc, *b_modifica_ajustes_bc, *b_exclui_ajustes_bc;

    // Opens the notes and the summary for the period (not again for the same start date).
    void carregarContribuicao();
    void atualizarResumoContribuicao();
    void atualizarAjustesBC();
    // The gross-revenue split follows "Deduzir Devolução Vendas".
    void TabSheet2Show();
    void MarcaNotasSaida(const QString& acao);
    void MarcaNotaSaida(int valor);

    // The gross revenue of the period, read again.
    void AbreReceitaBruta();
    // MI, NT, EX, MI_CP, NT_CP, EX_CP of the gross revenue (zeros before it is read).
    QList<double> Percentuais() const;
    // Reopens the detail tables of the page for the period id.
    void AbreDetalhes(int id);
    // The review marks of the notes follow the period's lock and the user's
    // rights (the detail tables' buttons are TEdicaoDetalhe's).
    void HabilitaEdicao(bool aberto);
    void RetranslateUi();

private:
    void CriaQueries();
    void CriaResumo();
    void Q_ReceitaBrutaBeforeOpen();
    void Q_PC_Ajuste_ContribuicaoBeforeOpen();

    TF_ApuracaoPISCOFINSDetalhe& form_;
};
