#include "DetalheParametros.h"

#include "C_PesquisaGlobal5.h"
#include "DetalheApoio.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "ui/DBRadioGroup.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using namespace detalhe;

TPaginaParametros::TPaginaParametros(TF_ApuracaoPISCOFINSDetalhe& form) : form_(form)
{
    Q_CodigoReceitaPis = NovaQuery(this, QStringLiteral("Q_CodigoReceitaPis"), QStringLiteral("Q_CodigoReceita"));
    Q_CodigoReceitaPis->BeforeOpen = [](Query& q) { q.ParamByName(QStringLiteral("codigo_tipo_imposto")).SetAsInteger(3); };
    Q_CodigoReceitaCofins = NovaQuery(this, QStringLiteral("Q_CodigoReceitaCofins"), QStringLiteral("Q_CodigoReceita"));
    Q_CodigoReceitaCofins->BeforeOpen = [](Query& q) { q.ParamByName(QStringLiteral("codigo_tipo_imposto")).SetAsInteger(4); };
    CriaControles();
}

void TPaginaParametros::CriaControles()
{
    // The page scrolls where the window is lower than its groups (a 1366x768
    // screen), so the revenue codes at its foot stay within reach.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbParametros"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    auto* conteudo = new QWidget(rolagem);
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addWidget(rolagem);
    // two columns of groups, each as tall as its own groups (not row by row
    // as tall as the taller of a pair), choices side by side where short, so
    // the page fits a laptop's screen without scrolling
    auto* colunas = new QHBoxLayout(conteudo);
    auto* esquerda = new QVBoxLayout();
    auto* direita = new QVBoxLayout();
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    rdgNaturezaPessoaJuridica = new TDBRadioGroup(tr("Natureza Pessoa Jurídica"), this, QStringLiteral("rdgNaturezaPessoaJuridica"));
    rdgNaturezaPessoaJuridica->AddItem(tr("Sociedade Empresarial Geral"), 0);
    rdgNaturezaPessoaJuridica->AddItem(tr("Sociedade Cooperativa"), 1);
    rdgNaturezaPessoaJuridica->AddItem(tr("Entidade Sujeita ao PIS/PASEP exclusivamente com base na Folha de Salários"), 2);
    rdgAtividadePreponderante = new TDBRadioGroup(tr("Atividade Predominante"), this, QStringLiteral("rdgAtividadePreponderante"), 2);
    rdgAtividadePreponderante->AddItem(tr("Industrial ou Equiparado Industrial"), 0);
    rdgAtividadePreponderante->AddItem(tr("Prestador de Serviços"), 1);
    rdgAtividadePreponderante->AddItem(tr("Atividade de Comércio"), 2);
    rdgAtividadePreponderante->AddItem(tr("Atividade Financeira"), 3);
    rdgAtividadePreponderante->AddItem(tr("Atividade Imobiliária"), 4);
    rdgIncidenciaTributaria = new TDBRadioGroup(tr("Incidência Tributária"), this, QStringLiteral("rdgIncidenciaTributaria"), 2);
    rdgIncidenciaTributaria->AddItem(tr("Regime Não Cumulativo"), 1);
    rdgIncidenciaTributaria->AddItem(tr("Regime Cumulativo"), 2);
    cxDBRadioGroup5 = new TDBRadioGroup(tr("Método Apropriação Créditos"), this, QStringLiteral("cxDBRadioGroup5"), 2);
    cxDBRadioGroup5->AddItem(tr("Apropriação Direta"), 1);
    cxDBRadioGroup5->AddItem(tr("Rateio Proporcional a Receita Bruta"), 2);
    rdgTipoContribuicao = new TDBRadioGroup(tr("Tipo de Contribuição"), this, QStringLiteral("rdgTipoContribuicao"), 2);
    rdgTipoContribuicao->AddItem(tr("Contribuição Exclusivamente a Alíquota Básica"), 1);
    rdgTipoContribuicao->AddItem(tr("Contribuição a Alíquotas Específicas"), 2);
    // the regime and the methods come from the company and its latest period
    for (TDBRadioGroup* g : {rdgNaturezaPessoaJuridica, rdgAtividadePreponderante, rdgIncidenciaTributaria, cxDBRadioGroup5,
                             rdgTipoContribuicao})
        g->setEnabled(false);
    esquerda->addWidget(rdgNaturezaPessoaJuridica);
    esquerda->addWidget(rdgAtividadePreponderante);
    esquerda->addWidget(rdgIncidenciaTributaria);
    esquerda->addWidget(cxDBRadioGroup5);
    esquerda->addWidget(rdgTipoContribuicao);

    auto* responsavel = new QGroupBox(tr("Responsável"), this);
    auto* r = new QFormLayout(responsavel);
    dbeNomeContador = new TDBEdit(responsavel, QStringLiteral("dbeNomeContador"));
    dbeCpfContador = new TDBEdit(responsavel, QStringLiteral("dbeCpfContador"));
    dbeCrcContador = new TDBEdit(responsavel, QStringLiteral("dbeCrcContador"));
    r->addRow(tr("Contador"), dbeNomeContador);
    r->addRow(tr("CPF"), dbeCpfContador);
    r->addRow(tr("CRC"), dbeCrcContador);
    auto* escritorio = new QHBoxLayout();
    dbeEscritorioContador = new TDBEdit(responsavel, QStringLiteral("dbeEscritorioContador"));
    dbeEscritorioContador->setMaximumWidth(90);
    b_entidade = Botao(QStringLiteral("b_entidade"), tr("Pesquisa"), responsavel);
    b_entidade->setText(QStringLiteral("..."));
    dbeEscritorioContador->SearchButton = b_entidade;
    dbeEscritorioContador->Handlers.OnExit = [this](QWidget*) { dbeEscritorioContadorExit(); };
    dbeRazaoSocialEscritorio = new TDBEdit(responsavel, QStringLiteral("dbeRazaoSocialEscritorio"));
    dbeRazaoSocialEscritorio->setReadOnly(true);
    dbeRazaoSocialEscritorio->setFocusPolicy(Qt::NoFocus);
    escritorio->addWidget(dbeEscritorioContador);
    escritorio->addWidget(b_entidade);
    escritorio->addWidget(dbeRazaoSocialEscritorio, 1);
    r->addRow(tr("Escritório Contabilidade"), escritorio);
    ConnectGuarded(b_entidade, &QAbstractButton::clicked, this, [this] { b_entidadeClick(); });
    direita->addWidget(responsavel);

    auto* efd = new QGroupBox(tr(" EFD "), this);
    auto* e = new QFormLayout(efd);
    dbeVersaoEfd = new TDBEdit(efd, QStringLiteral("dbeVersaoEfd"));
    dbeVersaoEfd->setReadOnly(true);
    dbeVersaoEfd->setFocusPolicy(Qt::NoFocus);
    e->addRow(tr("Versão"), dbeVersaoEfd);
    auto* efdReceita = new QHBoxLayout();  // two small groups side by side
    efdReceita->addWidget(efd);
    direita->addLayout(efdReceita);

    grpComposicaoReceita = new QGroupBox(tr(" Composição Receita Bruta Para Fins de Rateio "), this);
    grpComposicaoReceita->setObjectName(QStringLiteral("grpComposicaoReceita"));
    auto* c = new QVBoxLayout(grpComposicaoReceita);
    cbxDeduzirDevolucao = new TDBCheckBox(tr("Deduzir Devolução Vendas"), grpComposicaoReceita, QStringLiteral("cbxDeduzirDevolucao"));
    c->addWidget(cbxDeduzirDevolucao);
    efdReceita->addWidget(grpComposicaoReceita, 1);

    grpMetodoPresumido = new QGroupBox(tr("Método de Cálculo de Ajuste - Presumido"), this);
    grpMetodoPresumido->setObjectName(QStringLiteral("grpMetodoPresumido"));
    auto* m = new QGridLayout(grpMetodoPresumido);
    cbxUtilizarMetodos = new TDBCheckBox(tr("Utilizar Método de Ajuste para Crédito Presumido"), grpMetodoPresumido,
                                         QStringLiteral("cbxUtilizarMetodos"));
    ConnectGuarded(cbxUtilizarMetodos, &QCheckBox::clicked, this, [this] { form_.cbxUtilizarMetodosClick(); });
    m->addWidget(cbxUtilizarMetodos, 0, 0, 1, 3);
    const char* const metodos[] = {"Método A", "Método B", "Método C"};
    for (int i = 0; i < 3; ++i) {
        auto* grupo = new QGroupBox(tr(metodos[i]), grpMetodoPresumido);
        auto* f = new QFormLayout(grupo);
        for (int j = 0; j < 2; ++j) {
            auto* ed = new TDBNumEdit(grupo, QStringLiteral("dbeAliquota%1%2").arg(j ? "Cofins" : "Pis").arg(QChar('A' + i)), 4);
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::NoFocus);
            dbeAliquotas[i * 2 + j] = ed;
            f->addRow(j ? tr("Alíquota COFINS") : tr("Alíquota PIS"), ed);
        }
        m->addWidget(grupo, 1, i);
    }
    direita->addWidget(grpMetodoPresumido);

    auto* receita = new QGroupBox(tr("Código de Receita PIS/COFINS"), this);
    auto* rc = new QFormLayout(receita);
    cbxCodigoReceitaPis = new TDBLookupComboBox(receita, QStringLiteral("cbxCodigoReceitaPis"));
    cbxCodigoReceitaCofins = new TDBLookupComboBox(receita, QStringLiteral("cbxCodigoReceitaCofins"));
    cbxCodigoReceitaPis->SetListSource(Q_CodigoReceitaPis, QStringLiteral("ID_CODIGO_RECEITA_PIS_COFINS"), QStringLiteral("COD_RECEITA"));
    cbxCodigoReceitaCofins->SetListSource(Q_CodigoReceitaCofins, QStringLiteral("ID_CODIGO_RECEITA_PIS_COFINS"),
                                          QStringLiteral("COD_RECEITA"));
    rc->addRow(tr("PIS"), cbxCodigoReceitaPis);
    rc->addRow(tr("COFINS"), cbxCodigoReceitaCofins);
    direita->addWidget(receita);
    esquerda->addStretch(1);
    direita->addStretch(1);
    rolagem->setWidget(conteudo);

    rdgIncidenciaTributaria->OnClick = [this] { form_.rdgIncidenciaTributariaClick(); };
    cxDBRadioGroup5->OnClick = [this] { form_.cxDBRadioGroup5Click(); };
}

void TPaginaParametros::Liga(Query* periodo)
{
    rdgNaturezaPessoaJuridica->SetDataSource(periodo, QStringLiteral("NATUREZA_PESSOA_JURIDICA"));
    rdgAtividadePreponderante->SetDataSource(periodo, QStringLiteral("ATIVIDADE_PREPONDERANTE"));
    rdgIncidenciaTributaria->SetDataSource(periodo, QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"));
    cxDBRadioGroup5->SetDataSource(periodo, QStringLiteral("METODO_APROPRIACAO_CREDITOS"));
    rdgTipoContribuicao->SetDataSource(periodo, QStringLiteral("TIPO_CONTRIBUICAO"));
    dbeNomeContador->SetDataSource(periodo, QStringLiteral("NOME_CONTADOR"));
    dbeCpfContador->SetDataSource(periodo, QStringLiteral("CPF_CONTADOR"));
    dbeCrcContador->SetDataSource(periodo, QStringLiteral("CRC_CONTADOR"));
    dbeEscritorioContador->SetDataSource(periodo, QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    dbeRazaoSocialEscritorio->SetDataSource(periodo, QStringLiteral("RAZAO_SOCIAL"));
    dbeVersaoEfd->SetDataSource(periodo, QStringLiteral("VERSAO_EFD"));
    cbxDeduzirDevolucao->SetDataSource(periodo, QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS"));
    cbxUtilizarMetodos->SetDataSource(periodo, QStringLiteral("UTILIZA_METODO_AJUS_PRESUMIDO"));
    const char* const taxas[] = {"METODO_AJUS_ALIQUOTA_PIS_A", "METODO_AJUS_ALIQUOTA_COFINS_A", "METODO_AJUS_ALIQUOTA_PIS_B",
                                 "METODO_AJUS_ALIQUOTA_COFINS_B", "METODO_AJUS_ALIQUOTA_PIS_C", "METODO_AJUS_ALIQUOTA_COFINS_C"};
    for (int i = 0; i < 6; ++i) dbeAliquotas[i]->SetDataSource(periodo, QString::fromLatin1(taxas[i]));
    cbxCodigoReceitaPis->SetDataSource(periodo, QStringLiteral("ID_CODIGO_RECEITA_PIS"));
    cbxCodigoReceitaCofins->SetDataSource(periodo, QStringLiteral("ID_CODIGO_RECEITA_COFINS"));
}

void TPaginaParametros::AbreCodigosReceita()
{
    for (Query* q : {Q_CodigoReceitaPis, Q_CodigoReceitaCofins}) {
        q->Close();
        q->Open();
    }
    cbxCodigoReceitaPis->ReloadList();
    cbxCodigoReceitaCofins->ReloadList();
}

void TPaginaParametros::HabilitaEdicao(bool altera, bool aberto)
{
    for (QWidget* w : {static_cast<QWidget*>(cbxUtilizarMetodos), static_cast<QWidget*>(b_entidade),
                       static_cast<QWidget*>(cbxCodigoReceitaPis), static_cast<QWidget*>(cbxCodigoReceitaCofins)})
        w->setEnabled(altera);
    for (TDBEdit* e : {dbeNomeContador, dbeCpfContador, dbeCrcContador, dbeEscritorioContador}) e->setReadOnly(!altera);
    const QString cor = aberto ? QString() : QStringLiteral("background-color: palette(button);");
    for (QWidget* w : {static_cast<QWidget*>(cbxCodigoReceitaPis), static_cast<QWidget*>(cbxCodigoReceitaCofins),
                       static_cast<QWidget*>(dbeNomeContador), static_cast<QWidget*>(dbeCpfContador),
                       static_cast<QWidget*>(dbeCrcContador), static_cast<QWidget*>(dbeEscritorioContador)})
        w->setStyleSheet(cor);
    for (TDBNumEdit* e : dbeAliquotas) e->setStyleSheet(cor);
}

// ---------------------------------------------------------------- accounting office

void TPaginaParametros::b_entidadeClick()
{
    dbeEscritorioContador->setFocus(Qt::OtherFocusReason);
    const QStringList sql{QStringLiteral("SELECT /*PRG# 8794*/ f.razao_social \"Razão Social\","),
                          QStringLiteral("       f.codigo_fornecedor \"Código\","),
                          QStringLiteral("       f.id_entidade \"Entidade\","),
                          QStringLiteral("       f.nome_fantasia \"Fantasia\""),
                          QStringLiteral("  FROM vorta_mat.fornecedor f"),
                          QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = f.id_entidade"),
                          QStringLiteral(" WHERE f.situacao = 'A'"),
                          QStringLiteral("   AND e.tipo_entidade = 'J'")};
    QVariant escolhido;
    if (form_.PesquisaEscritorio) {
        escolhido = form_.PesquisaEscritorio(sql);
    } else {
        std::unique_ptr<TF_PesquisaGlobal5> propria;
        TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
        if (!pesquisa) {
            propria = std::make_unique<TF_PesquisaGlobal5>(&form_);
            pesquisa = propria.get();
        }
        escolhido = pesquisa->Open(sql.join(QLatin1Char('\n')), 3, 1, 3, pgWordSearch);
    }
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (form_.Periodo()->State() == DataSetState::Browse) form_.Periodo()->Edit();
    form_.Periodo()->FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).SetValue(escolhido);
    dbeEscritorioContadorExit();
}

void TPaginaParametros::dbeEscritorioContadorExit()
{
    if (!form_.Editando()) return;
    if (MostraNomeEscritorio() || form_.Periodo()->FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).IsNull()) return;
    MessageDlg(tr("ATENÇÃO! Escritório informado não está cadastrado ou não é Pessoa Jurídica.\r\n"
                  "Permitido apenas informar Pessoa Jurídica no campo \"Escritório Contabilidade\"!"),
               TipoMensagem::Informacao, mbOK, &form_);
}

bool TPaginaParametros::MostraNomeEscritorio()
{
    Query& p = *form_.Periodo();
    if (!form_.Editando()) return false;
    const Field& escritorio = p.FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    Field& nome = p.FieldByName(QStringLiteral("RAZAO_SOCIAL"));
    const QVariant achado =
        escritorio.IsNull() ? QVariant()
                            : BuscaValorCampo(QStringLiteral("VORTA_MAT.FORNECEDOR F, VORTA_VEN.ENTIDADE E"), QStringLiteral("F.RAZAO_SOCIAL"),
                                              QStringLiteral("F.ID_ENTIDADE"),
                                              QStringLiteral(" F.SITUACAO = 'A' AND F.ID_ENTIDADE = E.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'J'"),
                                              escritorio.AsInteger());
    if (achado.isValid() && !achado.isNull()) {
        nome.SetValue(achado);
        return true;
    }
    nome.Clear();
    return false;
}
