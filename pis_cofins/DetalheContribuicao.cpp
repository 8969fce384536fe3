#include "DetalheContribuicao.h"

#include "DetalheApoio.h"
#include "DetalheNotas.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace detalhe;

namespace {
constexpr const char* kContexto = "TPaginaContribuicao";

const ColunaGrade kApuracao[] = {
    {"CST_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "CST")},
    {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Descrição")},
    {"RECEITA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Receita")},
    {"RATEIO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Rateio")},
    {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS/PASEP Base Cálculo")},
    {"BASE_AJUSTES_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS/PASEP Ajustes")},
    {"BASE_AJUSTADA_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS/PASEP Ajustada")},
    {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS/PASEP Alíquota")},
    {"CONTRIBUICAO_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS/PASEP Contribuição")},
    {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Base Cálculo")},
    {"BASE_AJUSTES_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Ajustes")},
    {"BASE_AJUSTADA_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Ajustada")},
    {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Alíquota")},
    {"CONTRIBUICAO_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Contribuição")}};

const ColunaGrade kOutrasReceitas[] = {{"CST_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "CST"), 50},
                                       {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Descrição"), 250},
                                       {"RECEITA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Receita"), 110}};

const ColunaGrade kReceitaBruta[] = {
    {"RATEIO_CREDITO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Código")},
    {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Descrição")},
    {"RECEITA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Receita")},
    {"VALOR_DEVOLUCAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "(-) Devolução")},
    {"VALOR_IPI", QT_TRANSLATE_NOOP("TPaginaContribuicao", "IPI")},
    {"DESPESAS_ACESSORIAS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Desp. Acess.")},
    {"VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS-ST")},
    {"RATEIO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Rateio")},
    {"PERCENTUAL", QT_TRANSLATE_NOOP("TPaginaContribuicao", "% ")},
    {"RECEITA_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Receita")},
    {"VALOR_DEVOLUCAO_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "(-) Devolução")},
    {"VALOR_IPI_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "IPI")},
    {"DESPESAS_ACESSORIAS_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Desp. Acess.")},
    {"VALOR_ICMS_ST_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS-ST")},
    {"RATEIO_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Rateio")},
    {"PERCENTUAL_CP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "%")}};

TPaginaNotas::Definicao NotasSaida()
{
    return {"Saida", "cxGrid1", "Q_NotasSaida", "Upd_NotasSaida", kContexto,
            {{"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Código Empresa")},
             {"MODELO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Modelo")},
             {"COD_SIT", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Situação")},
             {"BLOCO_EFD", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Bloco SPED")},
             {"RATEIO_CREDITO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Rateio Crédito")},
             {"ESPECIE", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Espécie")},
             {"SERIE", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Série")},
             {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Documento")},
             {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Data Emissão")},
             {"DATA_SAIDA_ENTRADA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Data Saída/Entrada")},
             {"CATEGORIA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Categoria")},
             {"OPERACAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Operação")},
             {"SITUACAO_NFE", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Situação NFe")},
             {"FORMA_EMISSAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Forma Emissão")},
             {"CPF_CNPJ", QT_TRANSLATE_NOOP("TPaginaContribuicao", "CNPJ")},
             {"RG_INSCRICAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "IE")},
             {"RAZAO_SOCIAL", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Razão Social")},
             {"CODIGO_MUNICIPIO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Código Município")},
             {"UF", QT_TRANSLATE_NOOP("TPaginaContribuicao", "UF")},
             {"TIPO_PESSOA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Tipo Pessoa")},
             {"CONSUMIDOR_FINAL", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Consumidor Final")},
             {"SUFRAMA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Suframa")},
             {"DATA_VALIDADE_SUFRAMA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Validade")},
             {"SIMPLES_NACIONAL1", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Simples Nac.")},
             {"NCM", QT_TRANSLATE_NOOP("TPaginaContribuicao", "NCM")},
             {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Produto")},
             {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Descrição")},
             {"QUANTIDADE", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Quantidade")},
             {"UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Unidade")},
             {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Unitário")},
             {"VALOR_DESCONTO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Desconto")},
             {"DESPESAS_ACESSORIAS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Desp. Acessórias")},
             {"TOTAL_ITEM", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Valor Total")},
             {"TOTAL_RATEIO", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Valor Rateio")},
             {"VALOR_CONTABIL", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Valor Contábil")},
             {"CFOP", QT_TRANSLATE_NOOP("TPaginaContribuicao", "CFOP")},
             {"NATNT", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Nat NT")},
             {"CONTA_CONTABIL", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Conta Contábil")},
             {"CST_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS CST")},
             {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS Base Cálculo")},
             {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS Alíquota")},
             {"VALOR_PIS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "PIS Valor Imposto")},
             {"CST_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS CST")},
             {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Base Cálculo")},
             {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Alíquota")},
             {"VALOR_COFINS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "COFINS Valor Imposto")},
             {"CST_ICMS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS CST")},
             {"BASE_CALCULO_ICMS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS Base Cálculo")},
             {"ALIQUOTA_ICMS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS Alíquota")},
             {"VALOR_ICMS", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS Valor Imposto")},
             {"VALOR_ICMS_DESTACADO_NFE", QT_TRANSLATE_NOOP("TPaginaContribuicao", "ICMS Destacado Nota")},
             {"BASE_CALCULO_ICMS_ST", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Base Cálc.ST")},
             {"ALIQUOTA_REDUCAO_ST", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Alíq. Red.")},
             {"VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TPaginaContribuicao", "Valor ST")}},
            false,
            [](Query& q) {
                Formata(q, QStringLiteral("#,0.000"), {"QUANTIDADE"});
                Formata(q, Formats::FormatoCodigo(), {"CFOP"});
                Formata(q, QStringLiteral("##,###,##0.00"),
                        {"VALOR_UNITARIO", "TOTAL_RATEIO", "VALOR_DESCONTO", "TOTAL_ITEM", "BASE_CALCULO_PIS", "VALOR_PIS"});
                Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_REDUCAO_ST"});
                Formata(q, QStringLiteral("#,0.00"),
                        {"BASE_CALCULO_COFINS", "VALOR_COFINS", "BASE_CALCULO_ICMS", "VALOR_ICMS", "ALIQUOTA_ICMS",
                         "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_DESTACADO_NFE"});
            }};
}
}  // namespace

TPaginaNotas::Definicao DefinicaoNotasSaida() { return NotasSaida(); }

TPaginaContribuicao::TPaginaContribuicao(TF_ApuracaoPISCOFINSDetalhe& form) : form_(form)
{
    CriaQueries();
    auto* l = new QVBoxLayout(this);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    l->addWidget(PageControl2);
    tsNotasSaida = new TPaginaNotas(nullptr, NotasSaida());
    tsNotasSaida->setObjectName(QStringLiteral("tsNotasSaida"));
    tsOutrasContribuicoes = new QWidget();
    tsAjustesContribuicao = new QWidget();
    tsAjustesBC = new QWidget();
    tsResumoContribuicao = new QWidget();
    for (QWidget* w : {static_cast<QWidget*>(tsNotasSaida), tsOutrasContribuicoes, tsAjustesContribuicao, tsAjustesBC,
                       tsResumoContribuicao})
        PageControl2->addTab(w, QString());

    Q_NotasSaida = tsNotasSaida->Notas();
    cxGrid1 = tsNotasSaida->Grade();
    b_MarcarSaida = tsNotasSaida->Marcar();
    b_DesmarcarSaida = tsNotasSaida->Desmarcar();
    b_InverterSaida = tsNotasSaida->Inverter();
    b_ExportarSaida = tsNotasSaida->Exportar();

    const Tabela oc = CriaTabela(tsOutrasContribuicoes, Q_OutrasContribuicoes, QStringLiteral("grdOutrasContribuicoes"),
                                 {QStringLiteral("b_addOutrasContribuicoes"), QStringLiteral("b_modOutrasContribuicoes"),
                                  QStringLiteral("b_excluiOutrasContribuicoes")},
                                 &form_);
    grdOutrasContribuicoes = oc.grid;
    b_addOutrasContribuicoes = oc.add;
    b_modOutrasContribuicoes = oc.mod;
    b_excluiOutrasContribuicoes = oc.del;
    const Tabela ac = CriaTabela(tsAjustesContribuicao, Q_PC_Ajuste_Contribuicao, QStringLiteral("grdAjustesContribuicao"),
                                 {QStringLiteral("b_add_ajustes"), QStringLiteral("b_modifica_ajustes"), QStringLiteral("b_exclui_ajustes")},
                                 &form_);
    grdAjustesContribuicao = ac.grid;
    b_add_ajustes = ac.add;
    b_modifica_ajustes = ac.mod;
    b_exclui_ajustes = ac.del;
    const Tabela bc = CriaTabela(tsAjustesBC, Q_PC_Ajuste_Contribuicao_BC, QStringLiteral("grdAjustesBC"),
                                 {QStringLiteral("b_add_ajustes_bc"), QStringLiteral("b_modifica_ajustes_bc"),
                                  QStringLiteral("b_exclui_ajustes_bc")},
                                 &form_);
    grdAjustesBC = bc.grid;
    b_add_ajustes_bc = bc.add;
    b_modifica_ajustes_bc = bc.mod;
    b_exclui_ajustes_bc = bc.del;
    CriaResumo();
}

void TPaginaContribuicao::CriaQueries()
{
    Q_ReceitaBruta = NovaQuery(this, QStringLiteral("Q_ReceitaBruta"), QStringLiteral("Q_ReceitaBruta"));
    Q_ReceitaBruta->BeforeOpen = [this](Query&) { Q_ReceitaBrutaBeforeOpen(); };
    Q_ReceitaBruta->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"RECEITA", "VALOR_DEVOLUCAO", "RATEIO", "PERCENTUAL", "VALOR_ICMS_ST", "VALOR_IPI", "DESPESAS_ACESSORIAS",
                 "RECEITA_CP", "VALOR_DEVOLUCAO_CP", "RATEIO_CP", "PERCENTUAL_CP", "VALOR_ICMS_ST_CP", "VALOR_IPI_CP",
                 "DESPESAS_ACESSORIAS_CP"});
    };
    Q_ResumoApuracaoContribuicao =
        NovaQuery(this, QStringLiteral("Q_ResumoApuracaoContribuicao"), QStringLiteral("Q_ResumoApuracaoContribuicao"));
    Q_ResumoApuracaoContribuicao->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"RECEITA", "RATEIO", "BASE_CALCULO_PIS", "BASE_AJUSTES_PIS", "BASE_AJUSTADA_PIS", "CONTRIBUICAO_PIS",
                 "BASE_CALCULO_COFINS", "BASE_AJUSTES_COFINS", "BASE_AJUSTADA_COFINS", "CONTRIBUICAO_COFINS"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
    };
    Q_OutrasReceitasAuferidas =
        NovaQuery(this, QStringLiteral("Q_OutrasReceitasAuferidas"), QStringLiteral("Q_OutrasReceitasAuferidas"));
    Q_OutrasReceitasAuferidas->AfterOpen = [](Query& q) { Formata(q, QStringLiteral("#,0.00"), {"RECEITA"}); };
    Q_OutrasContribuicoes = NovaQuery(this, QStringLiteral("Q_OutrasContribuicoes"), QStringLiteral("Q_OutrasContribuicoes"));
    Q_PC_Ajuste_Contribuicao =
        NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Contribuicao"), QStringLiteral("Q_PC_Ajuste_Contribuicao"));
    Q_PC_Ajuste_Contribuicao->BeforeOpen = [this](Query&) { Q_PC_Ajuste_ContribuicaoBeforeOpen(); };
    Q_PC_Ajuste_Contribuicao->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"), {"VALOR"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA"});
    };
    Q_PC_Ajuste_Contribuicao_BC =
        NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Contribuicao_BC"), QStringLiteral("Q_PC_Ajuste_Contribuicao_BC"));
}

// Summary: contribution, revenue at zero rate, gross revenue.
void TPaginaContribuicao::CriaResumo()
{
    auto* lr = new QVBoxLayout(tsResumoContribuicao);
    pnlApuracaoContribuicao = new QWidget(tsResumoContribuicao);
    pnlApuracaoContribuicao->setObjectName(QStringLiteral("pnlApuracaoContribuicao"));
    auto* la = new QVBoxLayout(pnlApuracaoContribuicao);
    la->addWidget(new QLabel(tr("Apuração da Contribuição"), pnlApuracaoContribuicao));
    grdApuracaoContribuicao = Grade(pnlApuracaoContribuicao, QStringLiteral("grdApuracaoContribuicao"), Q_ResumoApuracaoContribuicao);
    DefineColunas(grdApuracaoContribuicao, kContexto, kApuracao);
    la->addWidget(grdApuracaoContribuicao);
    auto* baixo = new QHBoxLayout();
    pnlOutrasReceitasAuferidas = new QWidget(tsResumoContribuicao);
    pnlOutrasReceitasAuferidas->setObjectName(QStringLiteral("pnlOutrasReceitasAuferidas"));
    auto* lo = new QVBoxLayout(pnlOutrasReceitasAuferidas);
    lo->addWidget(new QLabel(tr("Outras Receitas Auferidas"), pnlOutrasReceitasAuferidas));
    grdOutrasReceitasAuferidas = Grade(pnlOutrasReceitasAuferidas, QStringLiteral("grdOutrasReceitasAuferidas"), Q_OutrasReceitasAuferidas);
    DefineColunas(grdOutrasReceitasAuferidas, kContexto, kOutrasReceitas);
    lo->addWidget(grdOutrasReceitasAuferidas);
    pnlReceitaBruta = new QWidget(tsResumoContribuicao);
    pnlReceitaBruta->setObjectName(QStringLiteral("pnlReceitaBruta"));
    auto* lb = new QVBoxLayout(pnlReceitaBruta);
    lb->addWidget(new QLabel(tr("Receita Bruta para Fins de Rateio de Créditos Comuns / Presumido"), pnlReceitaBruta));
    grdReceitaBruta = Grade(pnlReceitaBruta, QStringLiteral("grdReceitaBruta"), Q_ReceitaBruta);
    DefineColunas(grdReceitaBruta, kContexto, kReceitaBruta);
    lb->addWidget(grdReceitaBruta);
    baixo->addWidget(pnlOutrasReceitasAuferidas, 1);
    baixo->addWidget(pnlReceitaBruta, 2);
    lr->addWidget(pnlApuracaoContribuicao, 1);
    lr->addLayout(baixo, 1);
}

void TPaginaContribuicao::RetranslateUi()
{
    const char* const abas[] = {QT_TR_NOOP("Notas Saídas"), QT_TR_NOOP("Outras Operações"), QT_TR_NOOP("Ajustes Contribuição"),
                                QT_TR_NOOP("Ajustes BC"), QT_TR_NOOP("Resumo")};
    for (int i = 0; i < 5; ++i) PageControl2->setTabText(i, tr(abas[i]));
    tsNotasSaida->RetranslateUi();
    TraduzColunas(grdApuracaoContribuicao, kContexto, kApuracao);
    TraduzColunas(grdOutrasReceitasAuferidas, kContexto, kOutrasReceitas);
    TraduzColunas(grdReceitaBruta, kContexto, kReceitaBruta);
}

void TPaginaContribuicao::carregarContribuicao()
{
    Query& p = *form_.Periodo();
    const QDate inicio = Data(p.FieldByName(QStringLiteral("DATA_INICIAL")));
    const int id = p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    // loaded for this start date already; the period id is compared too, so
    // that another company's period of the same month is never shown stale
    if (Q_NotasSaida->Active() && Q_NotasSaida->State() == DataSetState::Browse &&
        Q_NotasSaida->ParamByName(QStringLiteral("data_inicial")).Value().toDateTime().date() == inicio &&
        Q_ResumoApuracaoContribuicao->Active() &&
        Q_ResumoApuracaoContribuicao->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).Value().toInt() == id)
        return;
    const QDate fim = Data(p.FieldByName(QStringLiteral("DATA_FINAL")));
    const int empresa = form_.Empresa()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    Q_NotasSaida->Close();
    Q_NotasSaida->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    Q_NotasSaida->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
    Q_NotasSaida->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
    Q_NotasSaida->Open();
    for (Query* q : {Q_ResumoApuracaoContribuicao, Q_OutrasReceitasAuferidas}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
        q->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
        q->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(id);
        q->Open();
    }
    Q_PC_Ajuste_Contribuicao->Close();
    Q_PC_Ajuste_Contribuicao->Open();
}

void TPaginaContribuicao::atualizarResumoContribuicao()
{
    // only what the page has loaded: a summary never opened has no parameters yet
    for (Query* q : {Q_ResumoApuracaoContribuicao, Q_OutrasReceitasAuferidas, Q_ReceitaBruta}) {
        if (!q->Active()) continue;
        q->Close();
        q->Open();
    }
}

void TPaginaContribuicao::atualizarAjustesBC()
{
    Q_PC_Ajuste_Contribuicao_BC->Close();
    Q_PC_Ajuste_Contribuicao_BC->ParamByName(QStringLiteral("id_apuracao_pis_cofins"))
        .SetAsInteger(form_.Periodo()->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    Q_PC_Ajuste_Contribuicao_BC->Open();
}

void TPaginaContribuicao::TabSheet2Show()
{
    const int deduzir = form_.Periodo()->FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger();
    if (!Q_ReceitaBruta->Active() ||
        (!Q_ReceitaBruta->IsEmpty() && Q_ReceitaBruta->FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger() != deduzir))
        AbreReceitaBruta();
    QList<TColumn>& cols = grdReceitaBruta->Columns();
    for (TColumn& c : cols)
        if (c.FieldName == QLatin1String("VALOR_DEVOLUCAO")) c.Visible = deduzir == 1;
    grdReceitaBruta->ColumnsChanged();
}

void TPaginaContribuicao::Q_PC_Ajuste_ContribuicaoBeforeOpen()
{
    Query& p = *form_.Periodo();
    Query& q = *Q_PC_Ajuste_Contribuicao;
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.ParamByName(QStringLiteral("codigo_incidencia_tributaria"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
    q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
    q.ParamByName(QStringLiteral("data_final")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
    q.ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    q.ParamByName(QStringLiteral("codigo_ajuste"))
        .SetAsString(form_.Empresa()->FieldByName(QStringLiteral("CODIGO_AJUSTE_PIS_COFINS")).AsString());
}

void TPaginaContribuicao::MarcaNotaSaida(int valor) { tsNotasSaida->MarcaNota(valor); }

void TPaginaContribuicao::MarcaNotasSaida(const QString& acao) { tsNotasSaida->MarcaNotas(acao); }

void TPaginaContribuicao::Q_ReceitaBrutaBeforeOpen()
{
    Query& p = *form_.Periodo();
    Q_ReceitaBruta->ParamByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS"))
        .SetAsInteger(p.FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger());
    Q_ReceitaBruta->ParamByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
}

void TPaginaContribuicao::AbreReceitaBruta()
{
    Query& p = *form_.Periodo();
    Q_ReceitaBruta->Close();
    Q_ReceitaBruta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    Q_ReceitaBruta->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
    Q_ReceitaBruta->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
    Q_ReceitaBruta->Open();
}

QList<double> TPaginaContribuicao::Percentuais() const
{
    QList<double> out;
    for (const char* c : {"PERC_MI", "PERC_NT", "PERC_EX", "PERC_MI_CP", "PERC_NT_CP", "PERC_EX_CP"})
        out << (Q_ReceitaBruta->Active() && !Q_ReceitaBruta->IsEmpty()
                    ? Q_ReceitaBruta->FieldByName(QString::fromLatin1(c)).AsFloat()
                    : 0.0);
    return out;
}

void TPaginaContribuicao::AbreDetalhes(int id)
{
    for (Query* q : {Q_OutrasContribuicoes, Q_PC_Ajuste_Contribuicao, Q_PC_Ajuste_Contribuicao_BC}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
        q->Open();
    }
}

void TPaginaContribuicao::HabilitaEdicao(bool aberto)
{
    tsNotasSaida->HabilitaEdicao(PeriodoApuracao::PodeEscrever(aberto, form_.NO_Update));
}
