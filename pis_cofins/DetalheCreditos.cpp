#include "DetalheCreditos.h"

#include "DetalheApoio.h"
#include "DetalheContribuicao.h"
#include "DetalheNotas.h"
#include "GradeAgrupada.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace detalhe;

namespace {
constexpr const char* kContexto = "TPaginaCreditos";

const ColunaGrade kCalculoPresumido[] = {
    {"METODO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Método")},
    {"PRESUMIDO_VENDA_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "Venda")},
    {"PRESUMIDO_BASE_PIS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS Base Cálc. MI")},
    {"PRESUMIDO_VALOR_PIS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS Tributação MI")},
    {"PRESUMIDO_BASE_PIS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS Base Cálc. EX")},
    {"PRESUMIDO_VALOR_PIS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS Tributação EX")},
    {"PRESUMIDO_BASE_COFINS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Base Cálc. MI")},
    {"PRESUMIDO_VALOR_COFINS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Tributação MI")},
    {"PRESUMIDO_BASE_COFINS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Base Cálc. EX")},
    {"PRESUMIDO_VALOR_COFINS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Tributação EX")}};

TPaginaNotas::Definicao NotasEntrada()
{
    return {"Entrada", "grdNotasEntrada", "Q_NotasEntrada", "Upd_NotasEntrada", kContexto,
            {{"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TPaginaCreditos", "Código Empresa")},
             {"MODELO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Modelo")},
             {"COD_SIT", QT_TRANSLATE_NOOP("TPaginaCreditos", "Situação")},
             {"BLOCO_EFD", QT_TRANSLATE_NOOP("TPaginaCreditos", "Bloco SPED")},
             {"ESPECIE", QT_TRANSLATE_NOOP("TPaginaCreditos", "Espécie")},
             {"SERIE", QT_TRANSLATE_NOOP("TPaginaCreditos", "Série")},
             {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Documento")},
             {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Data Emissão")},
             {"DATA_SAIDA_ENTRADA", QT_TRANSLATE_NOOP("TPaginaCreditos", "Data de Entrada")},
             {"CATEGORIA", QT_TRANSLATE_NOOP("TPaginaCreditos", "Categoria")},
             {"SITUACAO_NFE", QT_TRANSLATE_NOOP("TPaginaCreditos", "Situação NFe")},
             {"FORMA_EMISSAO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Forma Emissão")},
             {"CPF_CNPJ", QT_TRANSLATE_NOOP("TPaginaCreditos", "CNPJ")},
             {"RG_INSCRICAO", QT_TRANSLATE_NOOP("TPaginaCreditos", "IE")},
             {"RAZAO_SOCIAL", QT_TRANSLATE_NOOP("TPaginaCreditos", "Razão Social")},
             {"CODIGO_MUNICIPIO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Código Município")},
             {"UF", QT_TRANSLATE_NOOP("TPaginaCreditos", "UF")},
             {"TIPO_PESSOA", QT_TRANSLATE_NOOP("TPaginaCreditos", "Tipo Pessoa")},
             {"SIMPLES_NACIONAL1", QT_TRANSLATE_NOOP("TPaginaCreditos", "Simples Nac.")},
             {"NCM", QT_TRANSLATE_NOOP("TPaginaCreditos", "NCM")},
             {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Material")},
             {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Descrição")},
             {"QUANTIDADE", QT_TRANSLATE_NOOP("TPaginaCreditos", "Quantidade")},
             {"UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("TPaginaCreditos", "Unidade")},
             {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Unitário")},
             {"VALOR_DESCONTO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Desconto")},
             {"DESPESAS_ACESSORIAS", QT_TRANSLATE_NOOP("TPaginaCreditos", "Desp. Acessórias")},
             {"TOTAL_ITEM", QT_TRANSLATE_NOOP("TPaginaCreditos", "Valor Total")},
             {"CONTA_CONTABIL", QT_TRANSLATE_NOOP("TPaginaCreditos", "Conta Contábil")},
             {"VALOR_ICMS_DESTACADO_NFE", QT_TRANSLATE_NOOP("TPaginaCreditos", "ICMS Destacado Nota")},
             {"CFOP", QT_TRANSLATE_NOOP("TPaginaCreditos", "CFOP")},
             {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Tipo Crédito")},
             {"CODIGO_BASE_CREDITO", QT_TRANSLATE_NOOP("TPaginaCreditos", "Base Crédito")},
             {"CREDITO_PRESUMIDO_PIS_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "Presumido%")},
             {"CST_PIS", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP CST")},
             {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP Base Cálculo")},
             {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP Alíquota")},
             {"BASE_PIS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP MI")},
             {"BASE_PIS_NT", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP NT")},
             {"BASE_PIS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP EX")},
             {"BASE_CREDITO_PIS", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP Base Crédito")},
             {"VALOR_CREDITO_PIS", QT_TRANSLATE_NOOP("TPaginaCreditos", "PIS/PASEP Valor Crédito")},
             {"CST_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS CST")},
             {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Base Cálculo")},
             {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Alíquota")},
             {"BASE_COFINS_MI", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS MI")},
             {"BASE_COFINS_NT", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS NT")},
             {"BASE_COFINS_EX", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS EX")},
             {"BASE_CREDITO_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Base Crédito")},
             {"VALOR_CREDITO_COFINS", QT_TRANSLATE_NOOP("TPaginaCreditos", "COFINS Valor Crédito")}},
            true,
            [](Query& q) {
                Formata(q, QStringLiteral("#,0.000"), {"QUANTIDADE"});
                Formata(q, Formats::FormatoCodigo(), {"CFOP"});
                Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS"});
                Formata(q, QStringLiteral("#,0.00"),
                        {"VALOR_UNITARIO", "VALOR_DESCONTO", "TOTAL_ITEM", "BASE_CALCULO_PIS", "VALOR_PIS",
                         "BASE_CALCULO_COFINS", "VALOR_COFINS", "BASE_CALCULO_ICMS", "VALOR_ICMS", "ALIQUOTA_ICMS",
                         "VALOR_TOTAL", "BASE_PIS_MI", "BASE_PIS_NT", "BASE_PIS_EX", "BASE_CREDITO_PIS",
                         "VALOR_CREDITO_PIS", "BASE_COFINS_MI", "BASE_COFINS_NT", "BASE_COFINS_EX",
                         "BASE_CREDITO_COFINS", "VALOR_CREDITO_COFINS", "VALOR_ICMS_DESTACADO_NFE"});
            }};
}
}  // namespace

TPaginaNotas::Definicao DefinicaoNotasEntrada() { return NotasEntrada(); }

TPaginaCreditos::TPaginaCreditos(TF_ApuracaoPISCOFINSDetalhe& form) : form_(form)
{
    CriaQueries();
    auto* l = new QVBoxLayout(this);
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    l->addWidget(PageControl3);
    tsNotasEntrada = new TPaginaNotas(nullptr, NotasEntrada());
    tsNotasEntrada->setObjectName(QStringLiteral("tsNotasEntrada"));
    tsImobilizado = new QWidget();
    tsOutrosCreditos = new QWidget();
    tsAjustesCredito = new QWidget();
    tsCalculoPresumido = new QWidget();
    tsResumoCredito = new QWidget();
    for (QWidget* w : {static_cast<QWidget*>(tsNotasEntrada), tsImobilizado, tsOutrosCreditos, tsAjustesCredito,
                       tsCalculoPresumido, tsResumoCredito})
        PageControl3->addTab(w, QString());
    ConnectGuarded(PageControl3, &QTabWidget::currentChanged, this, [this] {
        if (!form_.Mostrando()) PageControl3Change();
    });

    Q_NotasEntrada = tsNotasEntrada->Notas();
    grdNotasEntrada = tsNotasEntrada->Grade();
    b_MarcarEntrada = tsNotasEntrada->Marcar();
    b_DesmarcarEntrada = tsNotasEntrada->Desmarcar();
    b_InverterEntrada = tsNotasEntrada->Inverter();
    b_ExportarEntrada = tsNotasEntrada->Exportar();

    CriaImobilizado();
    const Tabela oc = CriaTabela(tsOutrosCreditos, Q_OutrosCreditos, QStringLiteral("grdOutrosCreditos"),
                                 {QStringLiteral("b_AdicionaOutrasOperacoes"), QStringLiteral("b_ModOutrasOperacoes"),
                                  QStringLiteral("b_ExcOutrasOperacoes")},
                                 &form_);
    grdOutrosCreditos = oc.grid;
    b_AdicionaOutrasOperacoes = oc.add;
    b_ModOutrasOperacoes = oc.mod;
    b_ExcOutrasOperacoes = oc.del;
    const Tabela aj = CriaTabela(tsAjustesCredito, Q_PC_Ajuste_Creditos, QStringLiteral("grdAjustesCreditos"),
                                 {QStringLiteral("b_add_ajustes_creditos"), QStringLiteral("b_mod_ajustes_creditos"),
                                  QStringLiteral("b_exclui_ajustes_creditos")},
                                 &form_);
    grdAjustesCreditos = aj.grid;
    b_add_ajustes_creditos = aj.add;
    b_mod_ajustes_creditos = aj.mod;
    b_exclui_ajustes_creditos = aj.del;
    CriaCalculoPresumido();
    CriaResumo();
}

void TPaginaCreditos::CriaQueries()
{
    Q_Creditos_base_credito =
        NovaQuery(this, QStringLiteral("Q_Creditos_base_credito"), QStringLiteral("Q_Creditos_base_credito"));
    Q_Creditos_base_credito->AfterOpen = [this](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"VALOR_PIS_TR", "VALOR_PIS_NT", "VALOR_PIS_EX", "VALOR_PIS_TOTAL", "VALOR_COFINS_TR", "VALOR_COFINS_NT",
                 "VALOR_COFINS_EX", "VALOR_COFINS_TOTAL"});
        grdCreditosBaseCredito->Recarrega();  // with the formats just set
    };
    Q_OutrosCreditos = NovaQuery(this, QStringLiteral("Q_OutrosCreditos"), QStringLiteral("Q_OutrosCreditos"));
    Q_PC_Ajuste_Creditos = NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Creditos"), QStringLiteral("Q_PC_Ajuste_Creditos"));
    Q_Aquisicao = NovaQuery(this, QStringLiteral("Q_Aquisicao"), QStringLiteral("Q_Aquisicao"));
    Q_Depreciacao = NovaQuery(this, QStringLiteral("Q_Depreciacao"), QStringLiteral("Q_Depreciacao"));
    qryCalculoPresumido = NovaQuery(this, QStringLiteral("qryCalculoPresumido"), QStringLiteral("qryCalculoPresumido"));
    qryCalculoPresumido->AfterOpen = [](Query& q) {
        for (int i = 0; i < q.FieldCount(); ++i)
            if (q.Fields(i).FieldName().compare(QStringLiteral("METODO"), Qt::CaseInsensitive) != 0)
                q.Fields(i).DisplayFormat = QStringLiteral("#,0.00");
    };
}

void TPaginaCreditos::CriaImobilizado()
{
    auto* li = new QVBoxLayout(tsImobilizado);
    pnlAquisicao = new QGroupBox(tsImobilizado);
    pnlAquisicao->setObjectName(QStringLiteral("pnlAquisicao"));
    pnlDepreciacao = new QGroupBox(tsImobilizado);
    pnlDepreciacao->setObjectName(QStringLiteral("pnlDepreciacao"));
    const Tabela aq = CriaTabela(pnlAquisicao, Q_Aquisicao, QStringLiteral("grdAquisicao"),
                                 {QStringLiteral("b_addAquisicao"), QStringLiteral("b_modAquisicao"), QStringLiteral("b_excAquisicao")},
                                 &form_);
    grdAquisicao = aq.grid;
    b_addAquisicao = aq.add;
    b_modAquisicao = aq.mod;
    b_excAquisicao = aq.del;
    const Tabela dp = CriaTabela(pnlDepreciacao, Q_Depreciacao, QStringLiteral("grdDepreciacao"),
                                 {QStringLiteral("b_addDepreciacao"), QStringLiteral("b_modDepreciacao"),
                                  QStringLiteral("b_excDepreciacao")},
                                 &form_);
    grdDepreciacao = dp.grid;
    b_addDepreciacao = dp.add;
    b_modDepreciacao = dp.mod;
    b_excDepreciacao = dp.del;
    li->addWidget(pnlAquisicao);
    li->addWidget(pnlDepreciacao);
}

// Presumed-credit methods: the outbound and inbound totals and the three methods.
void TPaginaCreditos::CriaCalculoPresumido()
{
    auto* lp = new QVBoxLayout(tsCalculoPresumido);
    auto* totais = new QHBoxLayout();
    const struct {
        const char* titulo;
        TDBEdit** editores[3];
        const char* campos[3];
    } grupos[] = {{QT_TR_NOOP("Faturamento"),
                   {&dbePresumidoSaidaBruta, &dbePresumidoSaidaDevolucao, &dbePresumidoSaidaLiquido},
                   {"PRESUMIDO_SAIDA_BRUTA", "PRESUMIDO_SAIDA_DEVOLUCAO", "PRESUMIDO_SAIDA_LIQUIDO"}},
                  {QT_TR_NOOP("Entrada"),
                   {&dbePresumidoEntradaBruta, &dbePresumidoEntradaDevolucao, &dbePresumidoEntradaLiquido},
                   {"PRESUMIDO_ENTRADA_BRUTA", "PRESUMIDO_ENTRADA_DEVOLUCAO", "PRESUMIDO_ENTRADA_LIQUIDO"}}};
    const char* const rotulos[] = {QT_TR_NOOP("Bruto:"), QT_TR_NOOP("Devolução:"), QT_TR_NOOP("Líquido:")};
    for (const auto& g : grupos) {
        auto* caixa = new QGroupBox(tr(g.titulo), tsCalculoPresumido);
        auto* f = new QFormLayout(caixa);
        for (int i = 0; i < 3; ++i) {
            auto* ed = new TDBEdit(caixa, QStringLiteral("dbe") + QString::fromLatin1(g.campos[i]));
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::NoFocus);
            ed->SetDataSource(qryCalculoPresumido, QString::fromLatin1(g.campos[i]));
            *g.editores[i] = ed;
            f->addRow(tr(rotulos[i]), ed);
        }
        totais->addWidget(caixa);
    }
    totais->addStretch();
    lp->addLayout(totais);
    grdCalculoPresumido = Grade(tsCalculoPresumido, QStringLiteral("grdCalculoPresumido"), qryCalculoPresumido);
    DefineColunas(grdCalculoPresumido, kContexto, kCalculoPresumido);
    lp->addWidget(grdCalculoPresumido, 1);
}

// Summary of the credits per credit type and base.
void TPaginaCreditos::CriaResumo()
{
    auto* lc = new QVBoxLayout(tsResumoCredito);
    grdCreditosBaseCredito = new TGradeAgrupada(tsResumoCredito, QStringLiteral("grdCreditosBaseCredito"));
    grdCreditosBaseCredito->Configura(Q_Creditos_base_credito, QStringLiteral("DESCRICAO_TIPO_CREDITO"), tr("Tipo Crédito"),
                                      {{QStringLiteral("CODIGO_BASE_CREDITO"), tr("Código"), false},
                                       {QStringLiteral("DESCRICAO_BASE_CREDITO"), tr("Descrição"), false},
                                       {QStringLiteral("VALOR_PIS_TR"), tr("PIS/PASEP Tributada MI"), true},
                                       {QStringLiteral("VALOR_PIS_NT"), tr("PIS/PASEP Não Tributada MI"), true},
                                       {QStringLiteral("VALOR_PIS_EX"), tr("PIS/PASEP Exportação"), true},
                                       {QStringLiteral("VALOR_PIS_TOTAL"), tr("PIS/PASEP Total"), true},
                                       {QStringLiteral("VALOR_COFINS_TR"), tr("COFINS Tributada MI"), true},
                                       {QStringLiteral("VALOR_COFINS_NT"), tr("COFINS Não Tributada MI"), true},
                                       {QStringLiteral("VALOR_COFINS_EX"), tr("COFINS Exportação"), true},
                                       {QStringLiteral("VALOR_COFINS_TOTAL"), tr("COFINS Total"), true}});
    lc->addWidget(grdCreditosBaseCredito);
}

void TPaginaCreditos::RetranslateUi()
{
    const char* const abas[] = {QT_TR_NOOP("Notas Entrada"), QT_TR_NOOP("Ativo Imobilizado"), QT_TR_NOOP("Outras Operações"),
                                QT_TR_NOOP("Ajustes"), QT_TR_NOOP("Total Cálculo Presumido Método(A-B-C)"),
                                QT_TR_NOOP("Resumo")};
    for (int i = 0; i < 6; ++i) PageControl3->setTabText(i, tr(abas[i]));
    pnlAquisicao->setTitle(tr("Aquisições"));
    pnlDepreciacao->setTitle(tr("Depreciações"));
    tsNotasEntrada->RetranslateUi();
    TraduzColunas(grdCalculoPresumido, kContexto, kCalculoPresumido);
}

void TPaginaCreditos::carregarCreditos()
{
    Query& p = *form_.Periodo();
    if (p.FieldByName(QStringLiteral("DATA_INICIAL")).IsNull() || form_.cxDBDateEdit1->text().trimmed().isEmpty()) {
        MessageDlg(tr("Atenção! Data Inicial não informada!"), TipoMensagem::Aviso, mbOK, &form_);
        return;
    }
    const QDate inicio = Data(p.FieldByName(QStringLiteral("DATA_INICIAL")));
    const int id = p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    // loaded for this start date already; the period id is compared too, so that
    // another period of the same month (another company) is never shown stale
    if (Q_NotasEntrada->Active() && Q_NotasEntrada->State() == DataSetState::Browse &&
        Q_NotasEntrada->ParamByName(QStringLiteral("data_inicial")).Value().toDateTime().date() == inicio &&
        Q_NotasEntrada->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).Value().toInt() == id)
        return;
    const QDate fim = Data(p.FieldByName(QStringLiteral("DATA_FINAL")));
    const int empresa = form_.Empresa()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const QList<double> perc = form_.TabSheet2->Percentuais();
    auto liga = [&](Query& q) {
        q.Close();
        const char* const nomes[] = {"percentual_mi", "percentual_nt", "percentual_ex",
                                     "percentual_mi_cp", "percentual_nt_cp", "percentual_ex_cp"};
        for (int i = 0; i < 6; ++i) q.ParamByName(QString::fromLatin1(nomes[i])).SetAsFloat(perc[i]);
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
        q.ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
        q.ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("codigo_incidencia_tributaria"))
            .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
    };
    // the summary first: after its first rows the notes grid's cursor reads the
    // rest of the period on the server, and a statement sent meanwhile waits
    liga(*Q_Creditos_base_credito);
    LigaSituacaoResumo();
    Q_Creditos_base_credito->Open();
    liga(*Q_NotasEntrada);
    Q_NotasEntrada->Open();
}

void TPaginaCreditos::atualizarCreditosBaseCredito()
{
    // only when the page has loaded it: it has no parameters before
    if (!Q_Creditos_base_credito->Active()) return;
    Q_Creditos_base_credito->Close();
    LigaSituacaoResumo();
    Q_Creditos_base_credito->Open();
}

void TPaginaCreditos::LigaSituacaoResumo()
{
    Query& p = *form_.Periodo();
    Q_Creditos_base_credito->ParamByName(QStringLiteral("codigo_incidencia_tributaria"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
    Q_Creditos_base_credito->ParamByName(QStringLiteral("apurado")).SetAsInteger(PeriodoApuracao::Apurado(p) ? 1 : 0);
}

void TPaginaCreditos::PageControl3Change()
{
    if (PageControl3->currentWidget() == tsImobilizado)
        AbreComPercentuais(Q_Depreciacao, form_.Periodo()->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
}

void TPaginaCreditos::MarcaNotaEntrada(int valor) { tsNotasEntrada->MarcaNota(valor); }

void TPaginaCreditos::MarcaNotasEntrada(const QString& acao) { tsNotasEntrada->MarcaNotas(acao); }

void TPaginaCreditos::AbreDetalhes(int id)
{
    for (Query* q : {Q_PC_Ajuste_Creditos, qryCalculoPresumido}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
        q->Open();
    }
    for (Query* q : {Q_OutrosCreditos, Q_Depreciacao, Q_Aquisicao}) AbreComPercentuais(q, id);
}

void TPaginaCreditos::AbreCalculoPresumido(int id)
{
    qryCalculoPresumido->Close();
    qryCalculoPresumido->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
    qryCalculoPresumido->Open();
}

void TPaginaCreditos::RecarregaAposApuracao(int id)
{
    // a refresh would keep the percentages bound before the run; the credit
    // parts shown must be those the run stored
    const bool notas = Q_NotasEntrada->Active() || Q_Creditos_base_credito->Active();
    Q_NotasEntrada->Close();
    Q_Creditos_base_credito->Close();
    if (notas) carregarCreditos();
    for (Query* q : {Q_OutrosCreditos, Q_Depreciacao, Q_Aquisicao})
        if (q->Active()) AbreComPercentuais(q, id);
}

// Reopens a credit query with the period id and the six percentages of the gross revenue.
void TPaginaCreditos::AbreComPercentuais(Query* q, int id)
{
    const QList<double> p = form_.TabSheet2->Percentuais();
    q->Close();
    q->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
    const char* const nomes[] = {"PERCENTUAL_MI", "PERCENTUAL_NT", "PERCENTUAL_EX",
                                 "PERCENTUAL_MI_CP", "PERCENTUAL_NT_CP", "PERCENTUAL_EX_CP"};
    for (int i = 0; i < 6; ++i) q->ParamByName(QString::fromLatin1(nomes[i])).SetAsFloat(p[i]);
    q->Open();
}

void TPaginaCreditos::MostraMetodosPresumido(bool mostrar)
{
    tsNotasEntrada->MostraMetodosPresumido(mostrar);
    PageControl3->setTabVisible(PageControl3->indexOf(tsCalculoPresumido), mostrar);
}

void TPaginaCreditos::HabilitaEdicao(bool aberto)
{
    tsNotasEntrada->HabilitaEdicao(PeriodoApuracao::PodeEscrever(aberto, form_.NO_Update));
}
