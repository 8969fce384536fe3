#pragma once
// The "Fechamento" page of the period detail form: the EFD file, the run,
// closing and reopening, the result of the assessment with its "Detalhes"
// labels, and the warning of inconsistent documents.
#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;
class TDBEdit;
class TDBRadioGroup;
class TF_ApuracaoPISCOFINSDetalhe;

class TPaginaFechamento : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaFechamento(TF_ApuracaoPISCOFINSDetalhe& form);

    Query* Q_Resumo;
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
    QGroupBox* grpResultado;  // "Resultado da Apuração": Q_Resumo in a table of PIS and COFINS values
    TDBEdit *dbeUsuarioFechamento, *dbeDataFechamento, *dbeUsuarioGeracaoEfd, *dbeDataGeracaoEfd;

    void Liga(Query* periodo);
    void b_ApurarClick();
    void b_fechamentoClick();
    void SpeedButton2Click();
    void b_GerarArquivoClick();
    void radioTipoEscrituracaoClick();
    bool possuiInconsistencias(const QString& filtro);
    bool possuiNotasContingencia();
    void mostrarAvisoInconsistencias();
    // Opens the closing summary (not again for the same period and start date).
    void carregarFechamento();
    // Opens the closing summary for the period row as it stands.
    void AbreResumo();
    // A "Detalhes" label: the credit use of one tax (3 PIS, 4 COFINS) of this
    // period (tipoPeriodo 1) or of earlier ones (0).
    void lblDetalhesClick(int codigoTipoImposto, int tipoPeriodo);
    // The labels act for the non-cumulative regime (habilita), and only on an
    // open period that has been assessed.
    void habilitarLabelDetalhes(bool habilita);
    // The labels again, after the period was run, closed or reopened.
    void AtualizaLabelDetalhes();
    // The closing button's caption, an empty path and no warning, as a shown form starts.
    void MostraEstado();
    void RetranslateUi();

private:
    QList<QLabel*> titulosResultado_;
    bool naoCumulativo_ = true;  // the captions of the result rows, in table order
    void CriaControles();
    void CriaResultado(QGroupBox* grupo);
    void LigaAcoes();
    // The run itself, once the user has confirmed it.
    void Apura();

    TF_ApuracaoPISCOFINSDetalhe& form_;
};
