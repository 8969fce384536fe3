#pragma once
// The credit-use dialog: the credits of one tax with a balance and the part
// of each deducted in the period (rules in UtilizacaoCredito). The opener
// binds Q_Resultado's parameters and opens it; nothing is written until the
// save, and closing without saving writes nothing.
#include "C_DetailGrid5.h"

class QPushButton;
class TDBGrid;
class TF_ApuracaoPISCOFINSDetalhe;

class TF_ApuracaoPISCOFINSDetalheResultadoApuracao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoPISCOFINSDetalheResultadoApuracao(TF_ApuracaoPISCOFINSDetalhe* parent);

    Query* Q_Resultado;
    TDBGrid* cxGrid1;
    QPushButton *b_SelecionarTodosEtqOV, *b_DesmarcarTodosEtqOv, *b_InverterSelecaoEtqOV;

    void Q_ResultadoAfterOpen();
    void cxGrid1DBTableView1UtilizarPropertiesEditValueChanged();
    void cxGrid1DBTableView1CreditoUtilizadoPropertiesEditValueChanged();
    void marcaDesmarcaInverte(const QString& acao);

protected:
    void B_GravaClick() override;
    void RetranslateUi() override;

private:
    // Follows the grid's edits: which of the two editable columns changed on the current row.
    void Observa();
    // Takes the current row's two editable values as seen.
    void Fotografa();
    TF_ApuracaoPISCOFINSDetalhe* form_;
    int linhaVista_ = 0;
    QVariant usarVisto_, valorVisto_;
    bool ocupado_ = false;
};
