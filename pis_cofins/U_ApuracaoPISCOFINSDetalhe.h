#pragma once
// The detail of one assessment period: its header and, in tabs, its
// parameters, contribution, credits, closing and probable inconsistencies
// (each tab a class of its own, TabSheet1 to TabSheet5). The editors are bound
// to the period row of the period list.
#include "C_DetailGrid5.h"

#include <QDateTime>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TDBDateEdit;
class TDBEdit;
class TEdicaoDetalhe;
class TPaginaContribuicao;
class TPaginaCreditos;
class TPaginaFechamento;
class TPaginaInconsistencias;
class TPaginaParametros;
class TF_Preview;
class TRelatorioApuracao;
class TSpeedButton;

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
    // The period row is in edit or insert state.
    bool Editando() const;
    // FormShow is running: page changes it makes load nothing.
    bool Mostrando() const { return mostrando_; }

    // Header.
    TDBEdit* DBEdit1;            // period id
    TDBEdit* DBEdit2;            // description
    TDBDateEdit* cxDBDateEdit1;  // start
    TDBDateEdit* cxDBDateEdit2;  // end (disabled)
    QGroupBox* GroupBox_CNPJConsolidada;
    QLabel* Lbl_CNPJConsolidada;
    QPlainTextEdit* Memo_CNPJConsolidada;

    QTabWidget* PageControl1;
    TPaginaParametros* TabSheet1;
    TPaginaContribuicao* TabSheet2;
    TPaginaCreditos* TabSheet3;
    TPaginaFechamento* TabSheet4;
    TPaginaInconsistencias* TabSheet5;

    // The entry dialogs of the detail tables.
    TF_ApuracaoPisCofinsDetalheContribuicao* F_ApuracaoPisCofinsDetalheContribuicao = nullptr;
    TF_ApuracaoPisCofinsDetalheCreditos* F_ApuracaoPisCofinsDetalheCreditos = nullptr;
    TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes* F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes = nullptr;
    TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes* F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes = nullptr;
    TF_ApuracaoPISCOFINSDetalheResultadoApuracao* F_ApuracaoPISCOFINSDetalheResultadoApuracao = nullptr;
    TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao* F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao = nullptr;
    TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao* F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao = nullptr;

    // The editing protocol of the seven detail tables.
    TEdicaoDetalhe* Edicao = nullptr;
    // Saves the period row (its pending changes) and puts it back into edit.
    void SalvaPeriodo();
    // The searches of the entry dialogs (SQL, result column, initial column,
    // initial operator): the chosen value, invalid when nothing was chosen.
    // PesquisaLookup replaces the shared search dialog (tests).
    QVariant Pesquisa(const QString& sql, int resultado, int campo, int operador);
    std::function<QVariant(const QString& sql, int resultado, int campo, int operador)> PesquisaLookup;

    // The date rules of the start date, then the pages reloaded for it.
    void cxDBDateEdit1Exit();
    // Handlers of the parameters that change other pages.
    void rdgIncidenciaTributariaClick();
    void cxDBRadioGroup5Click();
    void cbxUtilizarMetodosClick();
    void configurarMetodoCalcPresumido();
    void mostrarDadosCalcPresumido(bool mostrar);
    // Rights and the period's lock on every page.
    void habilitarEdicaoPeriodo();
    void carregarCnpjConsolidado();
    // Closes the pages' queries of a period (a new period is coming).
    void FechaPaginas();

    // The start date the pages were last loaded for.
    QDateTime dataInicial;
    // The description a new period gets from its month, as the suite's
    // periods read ("Apuração Janeiro/2026").
    static QString DescricaoDoPeriodo(const QDate& inicio);

    // Chooses the EFD file's path, given the proposed name (empty when cancelled).
    // Empty: a save dialog starting in the user's home folder.
    std::function<QString(const QString& proposto)> EscolheArquivoEFD;
    // The assessment report, its preview while it shows, and the grid exports
    // (DetalheImpressao.cpp).
    TSpeedButton* B_ImprimirApuracao;
    std::unique_ptr<TRelatorioApuracao> Relatorio;
    TF_Preview* F_Preview = nullptr;
    void B_ImprimirApuracaoClick();
    void btnExportaExcelClick();         // output notes
    void B_ExportaNotaEntradaClick();    // input notes
    void btnExportarExcelClick();        // probable inconsistencies
    void btnVisualizarDocInconsistenciasClick();
    // The older sheet format takes fewer rows than a period can have: true
    // when a file of that extension cannot hold linhas rows.
    static bool ExcedeLimiteXls(const QString& arquivo, long long linhas);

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
    void LigaImpressao();
    void PageControl1Change();
    bool alteracaoDataBloqueada();
    // Reopens the detail tables of every page for the period.
    void AbreDetalhes();
    bool RateioProporcional() const;
    // A new period's boxes from its start: the description (unless the user
    // wrote another) and the EFD layout the file will use.
    void PreencheNovoPeriodo(const QDate& inicio);

    Query* periodo_ = nullptr;
    Query* empresa_ = nullptr;
    bool mostrando_ = false;
    QString descricaoProposta_;  // the description last filled in from the month
    TF_ApuracaoPisCofinsDetalheBC* dialogoBC_ = nullptr;
};

extern TF_ApuracaoPISCOFINSDetalhe* F_ApuracaoPISCOFINSDetalhe;
