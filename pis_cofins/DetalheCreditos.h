#pragma once
// The "Créditos" page of the period detail form: the input notes, the fixed
// assets (acquisitions and depreciation), other credits, credit adjustments,
// the presumed-credit methods and the credit summary per credit type and base.
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTabWidget;
class Query;
class TDBEdit;
class TDBGrid;
class TF_ApuracaoPISCOFINSDetalhe;
class TGradeAgrupada;
class TPaginaNotas;

class TPaginaCreditos : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaCreditos(TF_ApuracaoPISCOFINSDetalhe& form);

    Query* Q_NotasEntrada;
    Query* Q_Creditos_base_credito;
    Query* Q_OutrosCreditos;
    Query* Q_PC_Ajuste_Creditos;
    Query* Q_Aquisicao;
    Query* Q_Depreciacao;
    Query* qryCalculoPresumido;

    QTabWidget* PageControl3;
    TPaginaNotas* tsNotasEntrada;
    QWidget *tsImobilizado, *tsOutrosCreditos, *tsAjustesCredito, *tsCalculoPresumido, *tsResumoCredito;
    TDBGrid* grdNotasEntrada;
    QPushButton *b_MarcarEntrada, *b_DesmarcarEntrada, *b_InverterEntrada, *b_ExportarEntrada;
    TDBEdit *dbePresumidoSaidaBruta, *dbePresumidoSaidaDevolucao, *dbePresumidoSaidaLiquido;
    TDBEdit *dbePresumidoEntradaBruta, *dbePresumidoEntradaDevolucao, *dbePresumidoEntradaLiquido;
    QGroupBox* pnlAquisicao;  // the grids captioned "Aquisições" and "Depreciações"
    QGroupBox* pnlDepreciacao;
    TDBGrid* grdAquisicao;
    TDBGrid* grdDepreciacao;
    TDBGrid* grdOutrosCreditos;
    TDBGrid* grdAjustesCreditos;
    TDBGrid* grdCalculoPresumido;
    TGradeAgrupada* grdCreditosBaseCredito;  // grouped by credit type
    QPushButton *b_AdicionaOutrasOperacoes, *b_ModOutrasOperacoes, *b_ExcOutrasOperacoes;
    QPushButton *b_add_ajustes_creditos, *b_mod_ajustes_creditos, *b_exclui_ajustes_creditos;
    QPushButton *b_addAquisicao, *b_modAquisicao, *b_excAquisicao;
    QPushButton *b_addDepreciacao, *b_modDepreciacao, *b_excDepreciacao;

    // Opens the input notes and the credit summary (not again for the same period and start date).
    void carregarCreditos();
    void atualizarCreditosBaseCredito();
    void PageControl3Change();
    void MarcaNotasEntrada(const QString& acao);
    void MarcaNotaEntrada(int valor);
    // Reopens the detail tables of the page for the period id.
    void AbreDetalhes(int id);
    // The presumed-credit methods after a run.
    void AbreCalculoPresumido(int id);
    // After a run: the open credit queries again, with the percentages the run used.
    void RecarregaAposApuracao(int id);
    void MostraMetodosPresumido(bool mostrar);
    // The review marks of the notes follow the period's lock and the user's
    // rights (the detail tables' buttons are TEdicaoDetalhe's).
    void HabilitaEdicao(bool aberto);
    void RetranslateUi();

private:
    void CriaQueries();
    void CriaImobilizado();
    void CriaCalculoPresumido();
    void CriaResumo();
    void AbreComPercentuais(Query* q, int id);
    // What the credit summary reads follows the period row: no credit in the
    // cumulative regime, the credits the run stored once the period is run.
    void LigaSituacaoResumo();

    TF_ApuracaoPISCOFINSDetalhe& form_;
};
