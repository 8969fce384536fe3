#include "ParametroLivrosEstornos.h"

#include "C_PesquisaMultiplaSelecao5.h"
#include "RecusaParametroLivro.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe.h"
#include "U_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe.h"
#include "U_ParametroLivrosICMSInsumosDevolucaoDetalhe.h"
#include "U_ParametroLivrosICMSInsumosEscrituradaDetalhe.h"
#include "U_VORTA.h"
#include "UsaDialogo.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ICMS group items' columns, in the grids and in their search: the
// operation nature as the code it is, the rate with two decimals or more,
// the reduction with four.
void FormataItens(Query& q, const char* natureza, const char* aliquota, const char* reducao)
{
    const std::pair<const char*, QString> formatos[] = {
        {natureza, Formats::FormatoCodigo()}, {aliquota, QStringLiteral(",0.00########")}, {reducao, QStringLiteral(",0.0000")}};
    for (const auto& [campo, formato] : formatos)
        if (Field* f = q.FindField(QString::fromUtf8(campo))) f->DisplayFormat = formato;
}

QToolButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

// A read-only grid whose columns share its width.
TDBGrid* Grade(QWidget* pai, const char* nome, Query* dados)
{
    auto* g = new TDBGrid(pai, QString::fromLatin1(nome));
    g->SetReadOnly(true);
    g->SetDataSet(dados);
    return g;
}

void Recarrega(Query* dados) { RegrasEstornos::Recarrega(*dados); }
}  // namespace

TEstornos::TEstornos(TF_ParametroLivrosDetalhe* editor, QWidget* consumo, QWidget* credito) : QObject(editor), editor_(editor)
{
    using namespace RegrasEstornos;
    FaturamentoConsumoProprio = {&kConsumoProprio, false, true};
    FaturamentoEfetivo = {&kFaturamentoEfetivo, false, true};
    SaidasSemRetorno = {&kSaidasSemRetorno, true, false};
    Escriturada = {&kCategoriaEscriturada, true};
    Devolucao = {&kCategoriaDevolucao, true};
    CreditoEscriturada = {&kBenefEscriturada, false};
    CreditoDevolucao = {&kBenefDevolucao, false};

    auto* linhaItens = new QHBoxLayout();
    Constroi(FaturamentoConsumoProprio, consumo, "Qr_EstornoConsumoProprio", "View_FaturamentoConsumoProprio",
             "SpB_IncluirFaturamentoConsumoProprio", "SpB_ExcluirFaturamentoConsumoProprio");
    Constroi(FaturamentoEfetivo, consumo, "Qr_EstornoFaturamentoEfetivo", "View_FaturamentoEfetivo", "SpB_IncluirFaturamentoEfetivo",
             "SpB_ExcluirFaturamentoEfetivo");
    linhaItens->addWidget(FaturamentoConsumoProprio.grupo);
    linhaItens->addWidget(FaturamentoEfetivo.grupo);
    GrB_InsumosConsumoProprio = new QGroupBox(consumo);
    GrB_InsumosConsumoProprio->setObjectName(QStringLiteral("GrB_InsumosConsumoProprio"));
    auto* insumos = new QHBoxLayout(GrB_InsumosConsumoProprio);
    Constroi(Escriturada, GrB_InsumosConsumoProprio, "Qr_EstornoCategoriaEscriturada", "View_Escriturada", "SpB_IncluirEscriturada",
             "SpB_AlterarEstornoEscrituradaSaidasBeneficiadas", "SpB_ExcluirEscriturada");
    Constroi(Devolucao, GrB_InsumosConsumoProprio, "Qr_EstornoCategoriaDevolucao", "View_Devolucao", "SpB_IncluirDevolucao",
             "SpB_AlterarEstornoDevolucaoSaidasBeneficiadas", "SpB_ExcluirDevolucao");
    insumos->addWidget(Escriturada.grupo);
    insumos->addWidget(Devolucao.grupo);
    auto* lc = static_cast<QVBoxLayout*>(consumo->layout());
    lc->addLayout(linhaItens, 1);
    lc->addWidget(GrB_InsumosConsumoProprio, 1);

    Constroi(SaidasSemRetorno, credito, "Qr_EstornoCreditoSemRetorno", "View_SaidasSemRetorno", "SpB_IncluirSaidaSemRetorno",
             "SpB_ExcluirSaidaSemRetorno");
    GrB_InsumosSaidasBeneficiadas = new QGroupBox(credito);
    GrB_InsumosSaidasBeneficiadas->setObjectName(QStringLiteral("GrB_InsumosSaidasBeneficiadas"));
    auto* beneficiadas = new QHBoxLayout(GrB_InsumosSaidasBeneficiadas);
    Constroi(CreditoEscriturada, GrB_InsumosSaidasBeneficiadas, "Qr_EstornoCreditoEscriturada", "View_EstornoCreditoEscriturada",
             "SpB_IncluirEscrituradaSaidasBeneficiadas", "SpB_AlterarEscrituradaSaidasBeneficiadas",
             "SpB_ExcluirEscrituradaSaidasBeneficiadas");
    Constroi(CreditoDevolucao, GrB_InsumosSaidasBeneficiadas, "Qr_EstornoCreditoDevolucao", "View_EstornoCreditoDevolucao",
             "SpB_IncluirDevolucaoSaidasBeneficiadas", "SpB_AlterarDevolucaoSaidasBeneficiadas",
             "SpB_ExcluirDevolucaoSaidasBeneficiadas");
    beneficiadas->addWidget(CreditoEscriturada.grupo);
    beneficiadas->addWidget(CreditoDevolucao.grupo);
    auto* lb = static_cast<QVBoxLayout*>(credito->layout());
    lb->addWidget(SaidasSemRetorno.grupo, 1);
    lb->addWidget(GrB_InsumosSaidasBeneficiadas, 1);

    Qr_EstornoConsumoProprio = FaturamentoConsumoProprio.dados;
    Qr_EstornoFaturamentoEfetivo = FaturamentoEfetivo.dados;
    Qr_EstornoCreditoSemRetorno = SaidasSemRetorno.dados;
    Qr_EstornoCategoriaEscriturada = Escriturada.dados;
    Qr_EstornoCategoriaDevolucao = Devolucao.dados;
    Qr_EstornoCreditoEscriturada = CreditoEscriturada.dados;
    Qr_EstornoCreditoDevolucao = CreditoDevolucao.dados;
    RetranslateUi();
}

void TEstornos::LigaDados(Query* dados, const char* chave, const char* sequencia, std::function<void()> antesGravar)
{
    dados->CachedUpdates = true;
    Query* parametro = editor_->Parametro();
    dados->BeforeOpen = [parametro](Query& q) {
        q.ParamByName(QStringLiteral("ID_PARAMETRO_LIVRO")).SetValue(parametro->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
    };
    dados->AfterInsert = [this, chave, sequencia](Query& q) {
        q.FieldByName(QString::fromLatin1(chave))
            .SetValue(static_cast<qint64>(ObtemProximoSequencial(QString::fromLatin1(sequencia))));
        q.FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).SetValue(editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
    };
    dados->BeforePost = [antesGravar = std::move(antesGravar)](Query&) { antesGravar(); };
    VersaoRegistro::Acompanha(*dados);
    dados->AfterPost = [](Query& q) { RegrasParametroLivros::GravaImediato(q); };
    dados->AfterDelete = [](Query& q) { RegrasParametroLivros::GravaImediato(q); };
}

void TEstornos::Constroi(GradeItens& g, QWidget* pai, const char* nomeDados, const char* nomeGrade, const char* nomeInclui,
                         const char* nomeExclui)
{
    g.grupo = new QGroupBox(pai);
    g.dados = new Query(this);
    g.dados->setObjectName(QString::fromLatin1(nomeDados));
    g.dados->SQL = RegrasEstornos::SqlItens(*g.tabela);
    g.atualizacao = new UpdateSql(this);
    RegrasEstornos::PreencheAtualizacaoItens(*g.atualizacao, *g.tabela);
    g.dados->UpdateObject = g.atualizacao;
    LigaDados(g.dados, g.tabela->chave, g.tabela->sequencia, [this, &g] {
        if (const auto falha = RegrasEstornos::VerificaItem(*g.dados)) RecusaParametroLivro(*falha, editor_);
    });
    g.dados->AfterOpen = [this, &g](Query& q) {
        FormataItens(q, "CODIGO_NATUREZA_OPERACAO", "ALIQUOTA", "REDUCAO");
        AposAbrir(g.exclui, nullptr, g.dados, g.consumoProprio);
    };
    g.grade = Grade(g.grupo, nomeGrade, g.dados);
    for (const char* campo : {"CODIGO_GRUPO_ICMS", "DESCRICAO", "DESTINO", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_NATUREZA_OPERACAO",
                              "CODIGO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_TRIBUTARIA", "ALIQUOTA", "REDUCAO"})
        g.grade->AddColumn(QString::fromLatin1(campo), QString());
    auto* l = new QHBoxLayout(g.grupo);
    l->addWidget(g.grade, 1);
    auto* botoes = new QVBoxLayout();
    g.inclui = Botao(g.grupo, nomeInclui, QStringLiteral("+"));
    g.exclui = Botao(g.grupo, nomeExclui, QStringLiteral("-"));
    botoes->addWidget(g.inclui);
    botoes->addWidget(g.exclui);
    botoes->addStretch();
    l->addLayout(botoes);
    ConnectGuarded(g.inclui, &QAbstractButton::clicked, this, [this, &g] { IncluiItens(g); });
    ConnectGuarded(g.exclui, &QAbstractButton::clicked, this, [this, &g] { ExcluiItem(g); });
}

void TEstornos::Constroi(GradeCategoria& g, QWidget* pai, const char* nomeDados, const char* nomeGrade, const char* nomeInclui,
                         const char* nomeAltera, const char* nomeExclui)
{
    g.grupo = new QGroupBox(pai);
    g.dados = new Query(this);
    g.dados->setObjectName(QString::fromLatin1(nomeDados));
    g.dados->SQL = RegrasEstornos::SqlCategorias(*g.tabela);
    g.atualizacao = new UpdateSql(this);
    RegrasEstornos::PreencheAtualizacaoCategorias(*g.atualizacao, *g.tabela);
    g.dados->UpdateObject = g.atualizacao;
    LigaDados(g.dados, g.tabela->chave, g.tabela->sequencia, [this, &g] {
        if (const auto falha = RegrasEstornos::VerificaCategoria(*g.dados, *g.tabela))
            RecusaParametroLivro(*falha, QApplication::activeModalWidget());
    });
    g.dados->AfterOpen = [this, &g](Query&) { AposAbrir(g.exclui, g.altera, g.dados, g.consumoProprio); };
    g.grade = Grade(g.grupo, nomeGrade, g.dados);
    g.grade->AddColumn(RegrasEstornos::ColunaCategoria(*g.tabela), QString());
    g.grade->AddColumn(QStringLiteral("DESCRICAO"), QString());
    g.grade->OnDblClick = [this, &g] { AlteraCategoria(g); };
    auto* l = new QHBoxLayout(g.grupo);
    l->addWidget(g.grade, 1);
    auto* botoes = new QVBoxLayout();
    g.inclui = Botao(g.grupo, nomeInclui, QStringLiteral("+"));
    g.altera = Botao(g.grupo, nomeAltera, QStringLiteral("..."));
    g.exclui = Botao(g.grupo, nomeExclui, QStringLiteral("-"));
    botoes->addWidget(g.inclui);
    botoes->addWidget(g.altera);
    botoes->addWidget(g.exclui);
    botoes->addStretch();
    l->addLayout(botoes);
    ConnectGuarded(g.inclui, &QAbstractButton::clicked, this, [this, &g] { IncluiCategoria(g); });
    ConnectGuarded(g.altera, &QAbstractButton::clicked, this, [this, &g] { AlteraCategoria(g); });
    ConnectGuarded(g.exclui, &QAbstractButton::clicked, this, [this, &g] { ExcluiCategoria(g); });
}

void TEstornos::RetranslateUi()
{
    FaturamentoConsumoProprio.grupo->setTitle(tr("Faturamento Consumo Próprio"));
    FaturamentoEfetivo.grupo->setTitle(tr("Faturamento Efetivo"));
    SaidasSemRetorno.grupo->setTitle(tr("Saídas sem Retorno"));
    GrB_InsumosConsumoProprio->setTitle(tr("ICMS Insumos"));
    GrB_InsumosSaidasBeneficiadas->setTitle(tr("ICMS Insumos"));
    const char* const itens[] = {QT_TRANSLATE_NOOP("TEstornos", "Grupo ICMS"), QT_TRANSLATE_NOOP("TEstornos", "Descrição"),
                                 QT_TRANSLATE_NOOP("TEstornos", "Destino"), QT_TRANSLATE_NOOP("TEstornos", "Categoria Pedido"),
                                 QT_TRANSLATE_NOOP("TEstornos", "CFOP"), QT_TRANSLATE_NOOP("TEstornos", "CST"),
                                 QT_TRANSLATE_NOOP("TEstornos", "Nome"), QT_TRANSLATE_NOOP("TEstornos", "Alíq."),
                                 QT_TRANSLATE_NOOP("TEstornos", "Redução")};
    for (GradeItens* g : {&FaturamentoConsumoProprio, &FaturamentoEfetivo, &SaidasSemRetorno}) {
        QList<TColumn>& c = g->grade->Columns();
        for (int i = 0; i < c.size() && i < int(std::size(itens)); ++i) c[i].Caption = tr(itens[i]);
        g->grade->ColumnsChanged();
    }
    for (GradeCategoria* g : {&Escriturada, &Devolucao, &CreditoEscriturada, &CreditoDevolucao}) {
        g->grupo->setTitle(g->tabela->devolucao ? tr("Devolução") : tr("Escriturada"));
        QList<TColumn>& c = g->grade->Columns();
        c[0].Caption = g->tabela->devolucao ? tr("Categoria Saída") : tr("Categoria Entrada");
        c[1].Caption = tr("Descrição");
        g->grade->ColumnsChanged();
        g->inclui->setToolTip(tr("Incluir"));
        g->altera->setToolTip(tr("Alterar"));
        g->exclui->setToolTip(tr("Excluir"));
    }
    for (GradeItens* g : {&FaturamentoConsumoProprio, &FaturamentoEfetivo, &SaidasSemRetorno}) {
        g->inclui->setToolTip(tr("Incluir"));
        g->exclui->setToolTip(tr("Excluir"));
    }
}

int TEstornos::IdParametro() const
{
    return editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).AsInteger();
}

bool TEstornos::Marcado(bool consumoProprio) const
{
    const QString flag = consumoProprio ? QStringLiteral("GERA_ESTORNO_CONSUMO_PROPRIO") : QStringLiteral("GERA_EST_SAIDAS_BENEFICIADAS");
    Query* p = editor_->Parametro();
    return p->Active() && p->FieldByName(flag).AsInteger() == 1;
}

void TEstornos::Reabre()
{
    for (Query* q : {Qr_EstornoConsumoProprio, Qr_EstornoFaturamentoEfetivo, Qr_EstornoCreditoSemRetorno,
                     Qr_EstornoCategoriaEscriturada, Qr_EstornoCategoriaDevolucao, Qr_EstornoCreditoEscriturada,
                     Qr_EstornoCreditoDevolucao})
        Recarrega(q);
}

void TEstornos::AposAbrir(QToolButton* exclui, QToolButton* altera, Query* dados, bool consumoProprio)
{
    exclui->setEnabled(!dados->IsEmpty() && Marcado(consumoProprio));
    if (altera) altera->setEnabled(exclui->isEnabled());
}

void TEstornos::RegraConsumoProprio(bool h)
{
    for (GradeItens* g : {&FaturamentoConsumoProprio, &FaturamentoEfetivo}) {
        g->inclui->setEnabled(h);
        g->exclui->setEnabled(h && g->dados->Active() && !g->dados->IsEmpty());
    }
    for (GradeCategoria* g : {&Escriturada, &Devolucao}) {
        g->inclui->setEnabled(h);
        g->exclui->setEnabled(h && g->dados->Active() && !g->dados->IsEmpty());
        g->altera->setEnabled(h);  // also on an empty grid, until it is read again
    }
}

void TEstornos::RegraSaidasBeneficiadas(bool h)
{
    SaidasSemRetorno.inclui->setEnabled(h);
    SaidasSemRetorno.exclui->setEnabled(h && SaidasSemRetorno.dados->Active() && !SaidasSemRetorno.dados->IsEmpty());
    for (GradeCategoria* g : {&CreditoEscriturada, &CreditoDevolucao}) {
        g->inclui->setEnabled(h);
        g->exclui->setEnabled(h && g->dados->Active() && !g->dados->IsEmpty());
        g->altera->setEnabled(g->exclui->isEnabled());
    }
}

void TEstornos::IncluiItens(GradeItens& g)
{
    if (g.gravaParametro) editor_->GravaParametroAlterado();
    const QString sql = RegrasEstornos::SqlPesquisaItens(*g.tabela, IdParametro());
    UsaDialogo(F_PesquisaMultiplaSelecao5, nullptr, [&](TF_PesquisaMultiplaSelecao5& d) {
        // the search's columns show as the grid's
        d.Query1->AfterOpen = [antes = d.Query1->AfterOpen](Query& q) {
            if (antes) antes(q);
            FormataItens(q, "CFOP", "Alíquota", "Redução");
        };
        const std::optional<QStringList> itens =
            d.Open(sql, 11, g.tabela->colunaPesquisa, g.tabela->operadorPesquisa, pgWordSearchMultiplaSelecao);
        if (!itens) return;
        try {
            for (const QString& item : *itens) {
                g.dados->Insert();
                g.dados->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).SetValue(item.toInt());
                g.dados->Post();
            }
        } catch (...) {
            Recarrega(g.dados);  // the rows written before the failure show; the refused one goes
            throw;
        }
        Recarrega(g.dados);
    });
}

void TEstornos::ExcluiItem(GradeItens& g)
{
    if (MessageDlg(tr("Deseja excluir o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, editor_) != mrYes) return;
    RegrasEstornos::ExcluiERecarrega(*g.dados);
}

void TEstornos::AbreDialogo(GradeCategoria& g, bool novo)
{
    const double id = editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).AsFloat();
    struct Rele {
        Query* q;
        ~Rele() { Guarded([&] { Recarrega(q); }); }
    } rele{g.dados};
    auto usa = [&](auto& d) {
        d.V_IdParametroLivro = id;
        novo ? d.NovoRegistro(g.dados) : d.AlteraRegistro(g.dados);
    };
    if (&g == &Escriturada)
        UsaDialogo(F_ParametroLivrosEstornoICMSInsumosEscrituradaDetalhe, editor_, usa);
    else if (&g == &Devolucao)
        UsaDialogo(F_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe, editor_, usa);
    else if (&g == &CreditoEscriturada)
        UsaDialogo(F_ParametroLivrosICMSInsumosEscrituradaDetalhe, editor_, usa);
    else
        UsaDialogo(F_ParametroLivrosICMSInsumosDevolucaoDetalhe, editor_, usa);
}

void TEstornos::IncluiCategoria(GradeCategoria& g)
{
    if (!g.consumoProprio) editor_->GravaParametroAlterado();
    AbreDialogo(g, true);
}

void TEstornos::AlteraCategoria(GradeCategoria& g) { AbreDialogo(g, false); }

void TEstornos::ExcluiCategoria(GradeCategoria& g)
{
    if (MessageDlg(tr("Deseja excluir o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, editor_) != mrYes) return;
    if (g.dados->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0) {
        MessageDlg(tr("Não é possível excluir esta categoria. Existem materiais cadastrados."), TipoMensagem::Erro, mbOK, editor_,
                   tr("Parâmetro livro"));
        return;
    }
    RegrasEstornos::ExcluiERecarrega(*g.dados);
}
