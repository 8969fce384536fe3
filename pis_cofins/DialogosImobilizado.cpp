#include "DialogosImobilizado.h"

#include "CamposOperacao.h"
#include "ui/DBRadioGroup.h"
#include "DetalheCreditos.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_VORTA.h"
#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>

#define NT(x) QT_TRANSLATE_NOOP("TDialogoDetalhe", x)

using RegrasDetalhe::Foco;

namespace {
QStringList Constantes(const QString& valores, const char* colunas, const char* ordem)
{
    return {QStringLiteral("SELECT * FROM (VALUES %1) t(%2) ORDER BY %3").arg(valores, QLatin1String(colunas), QLatin1String(ordem))};
}
QStringList SqlCodigos(const char* tabela, const char* chave, const char* marca, const QString& filtro)
{
    return {QStringLiteral("SELECT %1 %2, %2 || ' - ' || descricao codigo_descricao, descricao FROM vorta_fis.%3 WHERE %4 ORDER BY %2")
                .arg(QLatin1String(marca), QLatin1String(chave), QLatin1String(tabela), filtro)};
}
const QString kGrupos = QStringLiteral(
    "(1, '1 - Edificações e benfeitorias  em imóveis próprios'), (2, '2 - Edificações e benfeitorias em imóveis de terceiros'), "
    "(3, '3 - Instalações'), (4, '4 - Máquinas'), (5, '5 - Equipamentos'), (6, '6 - Veículos'), (99, '99 - Outros Bens')");
const QString kUtilizacao = QStringLiteral(
    "(1, '1 - Produção de bens destinados a venda'), (2, '2 - Prestação de Serviços'), (3, '3 - Locação de Terceiros'), "
    "(9, '9 - Outros')");
bool Editando(const Query* q) { return q && (q->State() == DataSetState::Edit || q->State() == DataSetState::Insert); }

// The group list's description goes into GRUPO_BEM when a group is chosen.
void GrupoAoEscolher(TDialogoDetalhe* d, TDBLookupComboBox* combo, Query* lista)
{
    ConnectGuarded(combo, &QComboBox::activated, d, [d, combo, lista](int) {
        Guarded([&] {
            if (!Editando(d->MainTable) || !lista->Active() || !lista->Locate(QStringLiteral("CODIGO"), combo->KeyValue())) return;
            d->MainTable->FieldByName(QStringLiteral("GRUPO_BEM")).SetValue(lista->FieldByName(QStringLiteral("DESCRICAO")).Value());
        });
    });
}

// The chosen origin's caption goes into DESC_ORIGEM.
void OrigemAoEscolher(TDialogoDetalhe* d, TDBRadioGroup* rg)
{
    rg->OnClick = [d, rg] {
        Guarded([&] {
            if (Editando(d->MainTable) && rg->ItemIndex() >= 0)
                d->MainTable->FieldByName(QStringLiteral("DESC_ORIGEM")).SetValue(rg->Item(rg->ItemIndex())->text());
        });
    };
}
}  // namespace

// ---------------------------------------------------------------- acquisitions

TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao",
                      NT("Detalhes Aquisição Imobilizado - Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Campos_ = new TCamposOperacao(*this);
    Q_Tipo_Credito = Lista("Q_Tipo_Credito", SqlCodigos("tipo_credito_pis_cofins", "codigo_credito", "/*PRG# 8866*/", "true"));
    Q_Base_Credito = Lista("Q_Base_Credito", SqlCodigos("base_credito_pis_cofins", "codigo_base_credito", "", "codigo_base_credito = 10"));
    Q_Grupo = Lista("Q_Grupo", Constantes(kGrupos, "codigo, descricao", "codigo"));
    Q_Utilizacao = Lista("Q_Utilizacao", Constantes(kUtilizacao, "codigo, descricao", "codigo"));
    Q_Numero_Parcelas = Lista("Q_Numero_Parcelas",
                              Constantes(QStringLiteral("(1, '1 - Integral', 0), (2, '2 - 12 Meses', 12), (3, '3 - 24 Meses', 24), "
                                                        "(4, '4 - 48 Meses', 48), (5, '5 - 6 Meses (Embalagens Bebidas Frias)', 6), "
                                                        "(9, '9 - Outra periodicidade', 0)"),
                                         "codigo, descricao, quantidade", "codigo"));
    DBLTipoCredito = Combo("DBLTipoCredito", Q_Tipo_Credito, "CODIGO_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Tipo de Crédito"), DBLTipoCredito);
    DBLBaseCredito = Combo("DBLBaseCredito", Q_Base_Credito, "CODIGO_BASE_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Base de Crédito"), DBLBaseCredito);
    NovaColuna();  // the long credit choices above, across the dialog; the asset below them
    DBLGrupo = Combo("DBLGrupo", Q_Grupo, "CODIGO", "DESCRICAO");
    GrupoAoEscolher(this, DBLGrupo, Q_Grupo);
    Linha(NT("Grupo"), DBLGrupo);
    RGOrigem = Radio("RGOrigem", NT("Origem"), 2, {{NT("Mercado Interno"), QStringLiteral("0")}, {NT("Mercado Externo"), QStringLiteral("1")}});
    OrigemAoEscolher(this, RGOrigem);
    DBEDescricaoBem = new TDBEdit(p, QStringLiteral("DBEDescricaoBem"));
    Linha(NT("Descrição do Bem"), DBEDescricaoBem);
    DBLUtilizacao = Combo("DBLUtilizacao", Q_Utilizacao, "CODIGO", "DESCRICAO");
    Linha(NT("Utilização"), DBLUtilizacao);
    DBEDataAquisicao = new TDBDateEdit(p, QStringLiteral("DBEDataAquisicao"));
    Linha(NT("Aquisição"), DBEDataAquisicao);
    DBEValorAquisicao = new TDBNumEdit(p, QStringLiteral("DBEValorAquisicao"), 2);
    Linha(NT("Valor Aquisição"), DBEValorAquisicao);
    DBEDeducao = new TDBNumEdit(p, QStringLiteral("DBEDeducao"), 2);
    Linha(NT("Dedução"), DBEDeducao);
    DBEValorBase = new TDBNumEdit(p, QStringLiteral("DBEValorBase"), 2);
    DBEValorBase->setReadOnly(true);
    DBEValorBase->setFocusPolicy(Qt::NoFocus);
    Linha(NT("Valor Base"), DBEValorBase);
    DBLNumeroParcelas = Combo("DBLNumeroParcelas", Q_Numero_Parcelas, "CODIGO", "DESCRICAO");
    Linha(NT("Número Parcelas"), DBLNumeroParcelas);
    DBQuantidade = new TDBEdit(p, QStringLiteral("DBQuantidade"));
    lblQuantidade = new QLabel(p);
    Texto(NT("Quantidade"), [this](const QString& t) { lblQuantidade->setText(t); });
    Campos()->addRow(lblQuantidade, DBQuantidade);
    DBEValorParcela = new TDBNumEdit(p, QStringLiteral("DBEValorParcela"), 2);
    DBEValorParcela->setReadOnly(true);
    DBEValorParcela->setFocusPolicy(Qt::NoFocus);
    Linha(NT("Valor Parcela"), DBEValorParcela);
    NovaColuna();  // the situation, rates, company, account and process beside the asset
    Campos_->CriaCst({"DBECST", "b_cst", "DESCRICAO_CST", QStringLiteral("S"), false, 3, true, true,
                      NT("ATENÇÃO: Apenas é permitido informar Situação Tributária de Operação igual a Entrada ou Outros. Por favor verifique!"),
                      true, true});
    Campos_->CriaAliquotas();
    Campos_->CriaEmpresa();
    Campos_->CriaConta();
    Campos_->CriaObjetoCusto();
    Campos_->CriaProcesso(false);
    DBEValorAquisicao->Handlers.OnExit = [this](QWidget* w) { ValorExit(w); };
    DBEDeducao->Handlers.OnExit = [this](QWidget* w) { ValorExit(w); };
    DBQuantidade->Handlers.OnExit = [this](QWidget*) { DBQuantidadeExit(); };
    ConnectGuarded(DBLNumeroParcelas, &QComboBox::activated, this, [this] { NumeroParcelasEscolhido(); });
    ConnectGuarded(DBLNumeroParcelas, &QComboBox::currentIndexChanged, this, [this] { MostraQuantidade(); });
    MarcaFoco(Foco::Data, DBEDataAquisicao);
    MarcaFoco(Foco::Quantidade, DBQuantidade);
    MarcaFoco(Foco::Valor, DBEValorAquisicao);
    MarcaFoco(Foco::Deducao, DBEDeducao);
    FirstTabField = Campos_->dlcEmpresa;
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::Vincula()
{
    Query* q = form_->TabSheet3->Q_Aquisicao;
    Campos_->Vincula(q);
    const std::pair<QWidget*, const char*> ligacoes[] = {
        {DBLTipoCredito, "CODIGO_TIPO_CREDITO"}, {DBLBaseCredito, "CODIGO_BASE_CREDITO"}, {DBLGrupo, "IDENTIFICACAO_BEM"},
        {DBLUtilizacao, "INDICADOR_UTILIZACAO"}, {DBLNumeroParcelas, "NUMERO_PARCELAS"}};
    for (const auto& [w, c] : ligacoes) static_cast<TDBLookupComboBox*>(w)->SetDataSource(q, QString::fromLatin1(c));
    RGOrigem->SetDataSource(q, QStringLiteral("ORIGEM"));
    DBEDescricaoBem->SetDataSource(q, QStringLiteral("DESCRICAO_BEM"));
    DBEDataAquisicao->SetDataSource(q, QStringLiteral("DATA_OPERACAO"));
    DBEValorAquisicao->SetDataSource(q, QStringLiteral("VALOR_OPERACAO"));
    DBEDeducao->SetDataSource(q, QStringLiteral("VALOR_ENCARGO_DEDUZIR"));
    DBEValorBase->SetDataSource(q, QStringLiteral("BASE_CALCULO_CREDITO"));
    DBQuantidade->SetDataSource(q, QStringLiteral("QUANTIDADE_PARCELAS"));
    DBEValorParcela->SetDataSource(q, QStringLiteral("VALOR_PARCELAS"));
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    Campos_->Mostra(MainTable && MainTable->State() == DataSetState::Edit, false);
    MostraQuantidade();
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::MostraQuantidade()
{
    const bool outra = MainTable && MainTable->Active() && MainTable->FieldByName(QStringLiteral("NUMERO_PARCELAS")).AsInteger() == 9;
    lblQuantidade->setVisible(outra);
    DBQuantidade->setVisible(outra);
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::ValorExit(QWidget* editor)
{
    if (!Editando(MainTable)) return;
    if (!RegrasDetalhe::calcularBaseCredito(*MainTable)) {
        editor->setFocus(Qt::OtherFocusReason);
        Abort();
    }
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::NumeroParcelasEscolhido()
{
    MostraQuantidade();
    if (!Editando(MainTable) || !Q_Numero_Parcelas->Locate(QStringLiteral("CODIGO"), DBLNumeroParcelas->KeyValue())) return;
    RegrasDetalhe::EscolheParcelamento(*MainTable, Q_Numero_Parcelas->FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                                       Q_Numero_Parcelas->FieldByName(QStringLiteral("QUANTIDADE")).AsInteger());
}

void TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao::DBQuantidadeExit()
{
    if (Editando(MainTable)) RegrasDetalhe::QuantidadeDigitada(*MainTable);
}

// ---------------------------------------------------------------- depreciation

TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao::TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao",
                      NT("Detalhes Depreciação Imobilizado - Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    pnlPrincipal = p;
    Campos_ = new TCamposOperacao(*this);
    Q_Tipo_Credito = Lista("Q_Tipo_Credito", SqlCodigos("tipo_credito_pis_cofins", "codigo_credito", "/*PRG# 8865*/", "true"));
    Q_Base_Credito = Lista("Q_Base_Credito",
                           SqlCodigos("base_credito_pis_cofins", "codigo_base_credito", "", "codigo_base_credito IN (9, 11)"));
    // this dialog's lists carry the codes as text
    Q_Grupo = Lista("Q_Grupo", Constantes(QString(kGrupos).replace(QStringLiteral("3 - Inst"), QStringLiteral("3 -  Inst")),
                                          "codigo, descricao", "codigo::text"));
    Q_Utilizacao = Lista("Q_Utilizacao", Constantes(QString(kUtilizacao).replace(QStringLiteral("3 - Loc"), QStringLiteral("3 -  Loc")),
                                                    "codigo, descricao", "codigo"));
    DBLTipoCredito = Combo("DBLTipoCredito", Q_Tipo_Credito, "CODIGO_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Tipo Crédito"), DBLTipoCredito);
    DBLBaseCredito = Combo("DBLBaseCredito", Q_Base_Credito, "CODIGO_BASE_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Base Crédito"), DBLBaseCredito);
    NovaColuna();  // the long credit choices above, across the dialog; the asset below them
    DBLGrupo = Combo("DBLGrupo", Q_Grupo, "CODIGO", "DESCRICAO");
    GrupoAoEscolher(this, DBLGrupo, Q_Grupo);
    Linha(NT("Grupo"), DBLGrupo);
    cxDBRadioGroup1 = Radio("cxDBRadioGroup1", NT("Origem"), 2,
                            {{NT("Mercado Interno"), QStringLiteral("0")}, {NT("Mercado Externo"), QStringLiteral("1")}});
    OrigemAoEscolher(this, cxDBRadioGroup1);
    DBLUtilizacao = Combo("DBLUtilizacao", Q_Utilizacao, "CODIGO", "DESCRICAO");
    Linha(NT("Utilização"), DBLUtilizacao);
    DBEDescricaoBem = new TDBEdit(p, QStringLiteral("DBEDescricaoBem"));
    Linha(NT("Descrição do Bem"), DBEDescricaoBem);
    DBEdit2 = new TDBNumEdit(p, QStringLiteral("DBEdit2"), 2);
    Linha(NT("Valor Depreciação"), DBEdit2);
    DBEdit3 = new TDBNumEdit(p, QStringLiteral("DBEdit3"), 2);
    Linha(NT("Dedução"), DBEdit3);
    DBEValorBase = new TDBNumEdit(p, QStringLiteral("DBEValorBase"), 2);
    DBEValorBase->setReadOnly(true);
    DBEValorBase->setFocusPolicy(Qt::NoFocus);
    Linha(NT("Valor Base"), DBEValorBase);
    NovaColuna();  // the situation, rates, company, account and process beside the asset
    Campos_->CriaCst({"DBCst", "b_CST", "DESCRICAO_CST", QStringLiteral("S"), true, 3, false, false,
                      NT("Só é permitido informar uma Situação Tributária de Operação igual a Entrada ou Outros! Por Favor Verifique!"),
                      true, false});
    Campos_->CriaAliquotas();
    Campos_->CriaEmpresa();
    Campos_->CriaConta();
    Campos_->CriaObjetoCusto();
    Campos_->CriaProcesso(false);
    DBEdit2->Handlers.OnExit = [this](QWidget* w) { ValorExit(w); };
    DBEdit3->Handlers.OnExit = [this](QWidget* w) { ValorExit(w); };
    MarcaFoco(Foco::Valor, DBEdit2);
    MarcaFoco(Foco::Deducao, DBEdit3);
    FirstTabField = Campos_->dlcEmpresa;
}

void TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao::Vincula()
{
    Query* q = form_->TabSheet3->Q_Depreciacao;
    Campos_->Vincula(q);
    DBLTipoCredito->SetDataSource(q, QStringLiteral("CODIGO_TIPO_CREDITO"));
    DBLBaseCredito->SetDataSource(q, QStringLiteral("CODIGO_BASE_CREDITO"));
    DBLGrupo->SetDataSource(q, QStringLiteral("IDENTIFICACAO_BEM"));
    DBLUtilizacao->SetDataSource(q, QStringLiteral("INDICADOR_UTILIZACAO"));
    cxDBRadioGroup1->SetDataSource(q, QStringLiteral("ORIGEM"));
    DBEDescricaoBem->SetDataSource(q, QStringLiteral("DESCRICAO_BEM"));
    DBEdit2->SetDataSource(q, QStringLiteral("VALOR_OPERACAO"));
    DBEdit3->SetDataSource(q, QStringLiteral("VALOR_ENCARGO_DEDUZIR"));
    DBEValorBase->SetDataSource(q, QStringLiteral("VALOR_BASE"));
}

void TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    const bool alterando = MainTable && MainTable->State() == DataSetState::Edit;
    Campos_->Mostra(alterando, true);
    // rows of the depreciation process are shown, never changed here
    HabilitaControles(pnlPrincipal,
                      MainTable && MainTable->FieldByName(QStringLiteral("ORIGEM_LANCAMENTO")).AsString() != QLatin1String("A"));
    DBEValorBase->setReadOnly(true);  // a computed value, never typed
}

void TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao::ValorExit(QWidget* editor)
{
    if (!Editando(MainTable)) return;
    Query& q = *MainTable;
    const ExactDecimal base = q.FieldByName(QStringLiteral("VALOR_OPERACAO")).AsDecimal() -
                              q.FieldByName(QStringLiteral("VALOR_ENCARGO_DEDUZIR")).AsDecimal();
    if (base.Sign() < 0) {
        MessageDlg(QCoreApplication::translate("TDialogoDetalhe",
                                               NT("ATENÇÃO: O valor da dedução não pode ser maior que o valor da Depreciação!")),
                   TipoMensagem::Erro, mbOK, this);
        editor->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    q.FieldByName(QStringLiteral("VALOR_BASE")).SetValue(QVariant::fromValue(base));
}
