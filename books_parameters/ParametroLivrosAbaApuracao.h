#pragma once
// Tab "Apuração ICMS e IPI" of the parameters editor: the FEEF, Fundersul and
// DIFAL groups, the DIEF tab and the heads of the two reversals.
#include "RegrasParametroLivros.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class Query;
class TAbaDIEF;
class TEstornos;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBText;
class TF_ParametroLivrosDetalhe;

class TAbaApuracaoICMS : public QWidget {
    Q_OBJECT
public:
    explicit TAbaApuracaoICMS(TF_ParametroLivrosDetalhe* editor);

    QTabWidget* PageControl2;
    QWidget* TbS_Geral;
    TAbaDIEF* TbS_DIEF;
    QWidget* TbS_Estornos;
    QTabWidget* PgC_Estorno;
    QWidget* TbS_EstornoConsumoProprio;
    QWidget* TbS_EstornoCredito;
    TEstornos* Estornos;  // the reversal tables below the heads

    // FEEF
    QGroupBox* gpbCalculaFEEF;
    TDBCheckBox* ckbCalculaFEEF;
    TDBNumEdit* dbeAliquotaFEEF;
    TDBDateEdit* dtpDataInicial;
    TDBEdit* edtHistoricoICMS;
    QToolButton* b_HistoricoICMS;
    TDBText* DescricaoHistoricoICMS;
    TDBLookupComboBox* cb_codigo_obrigacaoFEEF;
    TDBEdit* dbeCodigoReceitaFEEF;
    // Fundersul and DIFAL
    QGroupBox* gpbFundersul;
    TDBLookupComboBox* cb_codigo_obrigacaoFundersul;
    TDBEdit* dbeCodigoReceitaFUNDERSUL;
    QGroupBox* gpbDIFAL;
    TDBLookupComboBox* cb_codigo_obrigacaoDIFAL;
    TDBEdit* dbeCodigoReceitaDIFAL;
    // reversal heads
    TDBCheckBox* CkB_GeraEstornoConsumoProprio;
    TDBEdit* Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO;
    TDBEdit* Edt_ID_HISTORICO_CONSUMO_PROPRIO;
    QToolButton* B_Historico;
    TDBText* HISTORICO_ICMS;
    TDBCheckBox* CkB_GeraEstSaidasBeneficiadas;
    TDBEdit* Edt_COD_AJUSTE_SAIDAS_BENEFICIADAS;
    TDBEdit* Edt_ID_HIST_SAIDAS_BENEFICIADAS;
    QToolButton* SpB_HistoricoSaidasBeneficiadas;
    TDBText* HISTORICO_ICMS_SAIDAS;

    // The rules that switch the editors with their check boxes.
    void ckbCalculaFEEFClick();
    void CkB_GeraEstornoConsumoProprioClick();
    void CkB_GeraEstSaidasBeneficiadasClick();
    // History lookups and leave rules.
    void b_HistoricoICMSClick();
    void edtHistoricoICMSExit();
    void B_HistoricoClick();
    void SpB_HistoricoSaidasBeneficiadasClick();
    void Edt_ID_HISTORICO_CONSUMO_PROPRIOExit();
    void Edt_ID_HIST_SAIDAS_BENEFICIADASExit();

    void MostraGeral();
    void MostraEstornoConsumoProprio();
    void MostraCampo(RegrasParametroLivros::CampoParametro campo);
    void RetranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* CriaGeral();
    QWidget* CriaEstorno(QWidget* aba, TDBCheckBox*& marca, const char* marcaNome, const char* flag, TDBEdit*& ajuste,
                         const char* ajusteNome, const char* ajusteColuna, TDBEdit*& historico, const char* historicoNome,
                         const char* historicoColuna, QToolButton*& botao, const char* botaoNome, TDBText*& descricao,
                         const char* descricaoColuna);
    void RegraEstorno(TDBCheckBox* marca, TDBEdit* ajuste, TDBEdit* historico, QToolButton* botao);
    void SaiHistoricoEstorno(TDBEdit* edit, const char* coluna, const char* descricao);
    void PesquisaHistoricoEstorno(TDBEdit* edit, const char* coluna, const char* descricao);

    TF_ParametroLivrosDetalhe* editor_;
    Query* parametro_;
    QList<QLabel*> rotulos_;
};
