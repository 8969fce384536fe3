#pragma once
// The "Parâmetros" page of the period detail form: the company's regime and
// methods (read-only), the accountant and the office, the EFD layout, the
// composition of the gross revenue, the presumed-credit methods and the
// revenue codes.
#include <QWidget>

class QGroupBox;
class QPushButton;
class Query;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TF_ApuracaoPISCOFINSDetalhe;

class TPaginaParametros : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaParametros(TF_ApuracaoPISCOFINSDetalhe& form);

    Query* Q_CodigoReceitaPis;
    Query* Q_CodigoReceitaCofins;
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

    // Binds the editors to the period row.
    void Liga(Query* periodo);
    void AbreCodigosReceita();
    // The office search: the chosen supplier becomes the period's office.
    void b_entidadeClick();
    // The office's name; an office that is not an active legal entity is refused.
    void dbeEscritorioContadorExit();
    // The office's name beside its code, silently (empty when it is no active legal entity); true when found.
    bool MostraNomeEscritorio();
    void HabilitaEdicao(bool altera, bool aberto);

private:
    void CriaControles();

    TF_ApuracaoPISCOFINSDetalhe& form_;
};
