#pragma once
// The detail of one assessment period: its parameters and, in tabs, its
// revenues and contribution, credits, closing and probable inconsistencies.
// The editors are bound to the period row of the period list.
#include "C_DetailGrid5.h"

#include <QDateTime>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TGradeAgrupada;
class UpdateSql;

class TF_ApuracaoPisCofinsDetalheContribuicao;
class TF_ApuracaoPisCofinsDetalheCreditos;
class TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes;
class TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes;
class TF_ApuracaoPISCOFINSDetalheResultadoApuracao;
class TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao;
class TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao;
class TF_ApuracaoPisCofinsDetalheBC;

class TF_ApuracaoPISCOFINSDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalhe(QWidget* parent = nullptr);
    ~TF_ApuracaoPISCOFINSDetalhe() override;

    // The period row and the company of the period list (they stay the list's).
    void Liga(Query* periodo, Query* empresa);
    Query* Periodo() const { return periodo_; }
    Query* Empresa() const { return empresa_; }

    // Queries of the pages.
    Query* Q_ReceitaBruta;
    Query* Q_NotasSaida;
    UpdateSql* Upd_NotasSaida;
    Query* Q_ResumoApuracaoContribuicao;
    Query* Q_OutrasReceitasAuferidas;
    Query* Q_OutrasContribuicoes;
    Query* Q_PC_Ajuste_Contribuicao;
    Query* Q_PC_Ajuste_Contribuicao_BC;
    Query* Q_NotasEntrada;
    UpdateSql* Upd_NotasEntrada;
    Query* Q_Creditos_base_credito;
    Query* Q_OutrosCreditos;
    Query* Q_PC_Ajuste_Creditos;
    Query* Q_Aquisicao;
    Query* Q_Depreciacao;
    Query* qryCalculoPresumido;
    Query* Q_Resumo;
    Query* qryInconsistencias;
    Query* Q_CodigoReceitaPis;
    Query* Q_CodigoReceitaCofins;

    // Header.
    TDBEdit* DBEdit1;          // period id
    TDBEdit* DBEdit2;          // description
    TDBDateEdit* cxDBDateEdit1;  // start
    TDBDateEdit* cxDBDateEdit2;  // end (disabled)
    QGroupBox* GroupBox_CNPJConsolidada;
    QLabel* Lbl_CNPJConsolidada;
    QPlainTextEdit* Memo_CNPJConsolidada;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    QTabWidget* PageControl2;  // contribution sub-pages
    QWidget *tsNotasSaida, *tsOutrasContribuicoes, *tsAjustesContribuicao, *tsAjustesBC, *tsResumoContribuicao;
    QTabWidget* PageControl3;  // credit sub-pages
    QWidget *tsNotasEntrada, *tsImobilizado, *tsOutrosCreditos, *tsAjustesCredito, *tsCalculoPresumido, *tsResumoCredito;

    // Parameters.
    TDBRadioGroup* rdgNaturezaPessoaJuridica;
    TDBRadioGroup* rdgAtividadePreponderante;
    TDBRadioGroup* rdgIncidenciaTributaria;
    TDBRadioGroup* cxDBRadioGroup5;  // appropriation method
    TDBRadioGroup* rdgTipoContribuicao;
    TDBEdit* dbeNomeContador;
    TDBEdit* dbeCpfContador;
    TDBEdit* dbeCrcContador;
    TDBEdit* dbeEscritorioContador;
    QPushButton* b_entidade;
    TDBEdit* dbeRazaoSocialEscritorio;
    TDBEdit* dbeVersaoEfd;
    QGroupBox* grpComposicaoReceita;
    TDBCheckBox* cbxDeduzirDevolucao;
    QGroupBox* grpMetodoPresumido;
    TDBCheckBox* cbxUtilizarMetodos;
    TDBNumEdit* dbeAliquotas[6];  // PIS A, COFINS A, PIS B, COFINS B, PIS C, COFINS C
    TDBLookupComboBox* cbxCodigoReceitaPis;
    TDBLookupComboBox* cbxCodigoReceitaCofins;

    // Contribution pages.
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

    // Credit pages.
    TDBGrid* grdNotasEntrada;
    QPushButton *b_MarcarEntrada, *b_DesmarcarEntrada, *b_InverterEntrada, *b_ExportarEntrada;
    TDBEdit *dbePresumidoSaidaBruta, *dbePresumidoSaidaDevolucao, *dbePresumidoSaidaLiquido;
    TDBEdit *dbePresumidoEntradaBruta, *dbePresumidoEntradaDevolucao, *dbePresumidoEntradaLiquido;
    QWidget* pnlAquisicao;
    TDBGrid* grdAquisicao;
    TDBGrid* grdDepreciacao;
    TDBGrid* grdOutrosCreditos;
    TDBGrid* grdAjustesCreditos;
    TDBGrid* grdCalculoPresumido;
    TGradeAgrupada* grdCreditosBaseCredito;  // grouped by credit type

    // Detail-table buttons (add, modify, delete), in the order of the tables:
    // other contributions, contribution adjustments, base adjustments, other
    // credits, credit adjustments, acquisitions, depreciation.
    QPushButton *b_addOutrasContribuicoes, *b_modOutrasContribuicoes, *b_excluiOutrasContribuicoes;
    QPushButton *b_add_ajustes, *b_modifica_ajustes, *b_exclui_ajustes;
    QPushButton *b_add_ajustes_bc, *b_modifica_ajustes_bc, *b_exclui_ajustes_bc;
    QPushButton *b_AdicionaOutrasOperacoes, *b_ModOutrasOperacoes, *b_ExcOutrasOperacoes;
    QPushButton *b_add_ajustes_creditos, *b_mod_ajustes_creditos, *b_exclui_ajustes_creditos;
    QPushButton *b_addAquisicao, *b_modAquisicao, *b_excAquisicao;
    QPushButton *b_addDepreciacao, *b_modDepreciacao, *b_excDepreciacao;

    // Closing page.
    TDBRadioGroup* radioTipoEscrituracao;
    QLabel* lblNumeroRecibo;
    TDBEdit* dbeNumeroRecibo;
    QLineEdit* edtCaminhoEFD;
    QPushButton* SpeedButton2;
    QPushButton* b_Apurar;
    QPushButton* b_fechamento;
    QPushButton* b_GerarArquivo;
    QLabel *lblDetalhesCreditoAtualPis, *lblDetalhesCreditoAnteriorPis, *lblDetalhesCreditoAtualCofins,
        *lblDetalhesCreditoAnteriorCofins;
    QWidget* pnlPeriodoInconsistencia;
    QPushButton* btnVisualizarDocInconsistencias;
    TDBGrid* grdInconsistencias;
    QGroupBox* grpResultado;  // "Resultado da Apuração": Q_Resumo in a table of PIS and COFINS values
    TDBEdit *dbeUsuarioFechamento, *dbeDataFechamento, *dbeUsuarioGeracaoEfd, *dbeDataGeracaoEfd;

    // The entry dialogs of the detail tables.
    TF_ApuracaoPisCofinsDetalheContribuicao* F_ApuracaoPisCofinsDetalheContribuicao = nullptr;
    TF_ApuracaoPisCofinsDetalheCreditos* F_ApuracaoPisCofinsDetalheCreditos = nullptr;
    TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes* F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes = nullptr;
    TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes* F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes = nullptr;
    TF_ApuracaoPISCOFINSDetalheResultadoApuracao* F_ApuracaoPISCOFINSDetalheResultadoApuracao = nullptr;
    TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao* F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao = nullptr;
    TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao* F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao = nullptr;

    // Handlers of this form.
    void cxDBDateEdit1Exit();  // the date rules
    void radioTipoEscrituracaoClick();
    void rdgIncidenciaTributariaClick();
    void cxDBRadioGroup5Click();
    void cbxUtilizarMetodosClick();
    void b_entidadeClick();
    void dbeEscritorioContadorExit();
    void configurarMetodoCalcPresumido();
    void mostrarDadosCalcPresumido(bool mostrar);
    void habilitarEdicaoPeriodo();
    void carregarCnpjConsolidado();
    bool alteracaoDataBloqueada();

    // The contribution page.
    void carregarContribuicao();
    void atualizarResumoContribuicao();
    void TabSheet2Show();
    // Review marks of the output notes: "marca", "desmarca" or "inverte" on every row in view order.
    void MarcaNotasSaida(const QString& acao);
    // The current output-note row's mark (the grid's check box).
    void MarcaNotaSaida(int valor);

    // The closing page: the run, closing and reopening, the file.
    void b_ApurarClick();
    void b_fechamentoClick();
    void SpeedButton2Click();
    void b_GerarArquivoClick();
    bool possuiInconsistencias(const QString& filtro);
    bool possuiNotasContingencia();
    void mostrarAvisoInconsistencias();
    void carregarFechamento();
    // Chooses the EFD file's path, given the proposed name (empty when cancelled).
    // Empty: a save dialog starting in the user's home folder.
    std::function<QString(const QString& proposto)> EscolheArquivoEFD;

    // The credit pages.
    void carregarCreditos();
    void atualizarCreditosBaseCredito();
    void PageControl3Change();
    // Review marks of the input notes, as those of the output notes.
    void MarcaNotasEntrada(const QString& acao);
    void MarcaNotaEntrada(int valor);
    // A "Detalhes" label of the closing page: the credit use of one tax
    // (3 PIS, 4 COFINS) of this period (tipoPeriodo 1) or of earlier ones (0).
    void lblDetalhesClick(int codigoTipoImposto, int tipoPeriodo);
    // The probable inconsistencies of the period; the hidden tab shows an image when there are some.
    void buscaInconsistencias();

    // The start date the pages were last loaded for.
    QDateTime dataInicial;

    // The office search: given the search SQL, returns the chosen id (invalid
    // when nothing was chosen). Empty: the suite's shared search dialog.
    std::function<QVariant(const QStringList& sql)> PesquisaEscritorio;

protected:
    void FormShow() override;
    void B_NovoClick() override;
    void resizeEvent(QResizeEvent* event) override;
    void RetranslateUi() override;

private:
    void CriaCabecalho(QWidget* parent);
    void CriaParametros(QWidget* page);
    void CriaContribuicao(QWidget* page);
    void CriaCreditos(QWidget* page);
    void CriaFechamento(QWidget* page);
    void CriaInconsistencias(QWidget* page);
    void CriaResultado(QGroupBox* grupo);
    void LigaFechamento();
    void AbreResumo();
    void CriaQueries();
    void PageControl1Change();
    void Q_ReceitaBrutaBeforeOpen();
    void Q_PC_Ajuste_ContribuicaoBeforeOpen();
    void Q_PC_Ajuste_ContribuicaoAfterScroll();
    void Q_NotasSaidaAfterPost();
    void Q_NotasEntradaAfterPost();
    void AbreReceitaBruta();
    void AbreDetalhes();
    void AbreComPercentuais(Query* q, int id);
    void habilitarLabelDetalhes(bool habilita);
    QList<double> Percentuais() const;  // MI, NT, EX, MI_CP, NT_CP, EX_CP of the gross revenue
    bool Editando() const;
    bool RateioProporcional() const;

    Query* periodo_ = nullptr;
    Query* empresa_ = nullptr;
    bool mostrando_ = false;
    TF_ApuracaoPisCofinsDetalheBC* dialogoBC_ = nullptr;
};

extern TF_ApuracaoPISCOFINSDetalhe* F_ApuracaoPISCOFINSDetalhe;
