#include "EdicaoDetalhe.h"

#include "ColunasDetalhe.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DialogosImobilizado.h"
#include "DialogosOperacoes.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofinsDialogos.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QPushButton>

using RegrasDetalhe::Tabela;

TEdicaoDetalhe::TEdicaoDetalhe(TF_ApuracaoPISCOFINSDetalhe& form) : QObject(&form), form_(form)
{
    TPaginaContribuicao& c = *form.TabSheet2;
    TPaginaCreditos& r = *form.TabSheet3;
    auto contribuicao = [&c] { c.atualizarResumoContribuicao(); };
    auto creditos = [&r] { r.atualizarCreditosBaseCredito(); };
    auto nova = [](Tabela t, Query* q, TDBGrid* g, QPushButton* i, QPushButton* a, QPushButton* e,
                   std::function<TDialogoDetalhe*()> d, std::function<void()> atualiza) {
        return std::unique_ptr<Entrada>(new Entrada{t, q, g, i, a, e, std::move(d), std::move(atualiza), nullptr});
    };
    entradas_.push_back(nova(Tabela::AjusteContribuicao, c.Q_PC_Ajuste_Contribuicao, c.grdAjustesContribuicao, c.b_add_ajustes,
                             c.b_modifica_ajustes, c.b_exclui_ajustes,
                             [&form] { return form.F_ApuracaoPisCofinsDetalheContribuicao; }, contribuicao));
    entradas_.push_back(nova(Tabela::AjusteContribuicaoBC, c.Q_PC_Ajuste_Contribuicao_BC, c.grdAjustesBC, c.b_add_ajustes_bc,
                             c.b_modifica_ajustes_bc, c.b_exclui_ajustes_bc,
                             [] { return static_cast<TDialogoDetalhe*>(F_ApuracaoPisCofinsDetalheBC); },
                             [&c] {
                                 c.atualizarAjustesBC();
                                 c.atualizarResumoContribuicao();
                             }));
    entradas_.push_back(nova(Tabela::OutrasContribuicoes, c.Q_OutrasContribuicoes, c.grdOutrasContribuicoes,
                             c.b_addOutrasContribuicoes, c.b_modOutrasContribuicoes, c.b_excluiOutrasContribuicoes,
                             [&form] { return form.F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes; }, contribuicao));
    entradas_.push_back(nova(Tabela::AjusteCredito, r.Q_PC_Ajuste_Creditos, r.grdAjustesCreditos, r.b_add_ajustes_creditos,
                             r.b_mod_ajustes_creditos, r.b_exclui_ajustes_creditos,
                             [&form] { return form.F_ApuracaoPisCofinsDetalheCreditos; }, creditos));
    entradas_.push_back(nova(Tabela::OutrosCreditos, r.Q_OutrosCreditos, r.grdOutrosCreditos, r.b_AdicionaOutrasOperacoes,
                             r.b_ModOutrasOperacoes, r.b_ExcOutrasOperacoes,
                             [&form] { return form.F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes; }, creditos));
    entradas_.push_back(nova(Tabela::Aquisicao, r.Q_Aquisicao, r.grdAquisicao, r.b_addAquisicao, r.b_modAquisicao,
                             r.b_excAquisicao, [&form] { return form.F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao; },
                             creditos));
    entradas_.push_back(nova(Tabela::Depreciacao, r.Q_Depreciacao, r.grdDepreciacao, r.b_addDepreciacao, r.b_modDepreciacao,
                             r.b_excDepreciacao, [&form] { return form.F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao; },
                             creditos));
    for (auto& e : entradas_) Prepara(*e);
}

TEdicaoDetalhe::~TEdicaoDetalhe() = default;

void TEdicaoDetalhe::Prepara(Entrada& e)
{
    const Tabela t = e.tabela;
    Query& q = *e.query;
    e.atualizacao = RegrasDetalhe::Atualizacao(t);
    q.CachedUpdates = true;
    q.UpdateObject = e.atualizacao.get();
    q.AfterOpen = [t](Query& q) { ColunasDetalhe::Formata(q, t); };
    q.AfterInsert = [this, t](Query& q) { RegrasDetalhe::Padroes(t, q, *form_.Periodo()); };
    q.BeforePost = [this, &e](Query& q) {
        const RegrasDetalhe::Contexto c = Contexto(e);
        switch (e.tabela) {
        case Tabela::AjusteContribuicao: RegrasDetalhe::ConfereAjusteContribuicao(q, c); break;
        case Tabela::AjusteContribuicaoBC: RegrasDetalhe::ConfereAjusteContribuicaoBC(q, c); break;
        case Tabela::AjusteCredito: RegrasDetalhe::ConfereAjusteCredito(q, c); break;
        case Tabela::OutrasContribuicoes: RegrasDetalhe::ConfereOutrasContribuicoes(q, c); break;
        case Tabela::OutrosCreditos: RegrasDetalhe::ConfereOutrosCreditos(q, c); break;
        case Tabela::Aquisicao: RegrasDetalhe::ConfereAquisicao(q, c); break;
        case Tabela::Depreciacao: RegrasDetalhe::ConfereDepreciacao(q, c); break;
        }
    };
    VersaoRegistro::Acompanha(q);
    ColunasDetalhe::Define(e.grade, t);
    // change and delete follow the rows: the grid emptied, filled or moved
    for (auto signal : {&Query::dataSetChanged, &Query::recordChanged})
        ConnectGuarded(&q, signal, this, [this, &e] { HabilitaLinha(e); });
    ConnectGuarded(e.inclui, &QPushButton::clicked, this, [this, t] { Executa(t, Acao::Inclui); });
    ConnectGuarded(e.altera, &QPushButton::clicked, this, [this, t] { Executa(t, Acao::Altera); });
    ConnectGuarded(e.exclui, &QPushButton::clicked, this, [this, t] { Executa(t, Acao::Exclui); });
}

TEdicaoDetalhe::Entrada& TEdicaoDetalhe::De(Tabela t)
{
    for (auto& e : entradas_)
        if (e->tabela == t) return *e;
    return *entradas_.front();
}

RegrasDetalhe::Contexto TEdicaoDetalhe::Contexto(const Entrada& e) const
{
    auto dialogo = e.dialogo;
    return {*form_.Periodo(), form_.TabSheet2->Percentuais(), [dialogo](RegrasDetalhe::Foco f) {
                if (TDialogoDetalhe* d = dialogo()) d->Foca(f);
            }};
}

void TEdicaoDetalhe::Executa(Tabela t, Acao a)
{
    Entrada& e = De(t);
    TDialogoDetalhe* d = e.dialogo();
    d->Liga(form_);
    Query& q = *e.query;
    if (a != Acao::Inclui && (!q.Active() || q.IsEmpty())) return;
    form_.SalvaPeriodo();
    switch (a) {
    case Acao::Inclui: d->NovoRegistro(&q); break;
    case Acao::Altera: d->AlteraRegistro(&q); break;
    case Acao::Exclui: {
        if (t == Tabela::Depreciacao && q.FieldByName(QStringLiteral("ORIGEM_LANCAMENTO")).AsString() == QLatin1String("A")) {
            MessageDlg(tr("Atenção! Operação não permitida! Lançamento inserido automaticamente através do Processo de "
                          "Depreciação!"),
                       TipoMensagem::Aviso, mbOK, &form_);
            return;
        }
        // the database stamps the period with the deletion; the stamp is read
        // in the deletion's transaction, once the row is gone, for the cached
        // period row
        std::unique_ptr<Query> carimbo;
        const std::function<void(int)> anterior = d->OnCommit;
        const int idPeriodo = form_.Periodo()->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
        d->OnCommit = [&](int acao) {
            if (anterior) anterior(acao);
            carimbo = RegrasDetalhe::CarimboExclusao(idPeriodo);
        };
        try {
            d->ExcluiRegistro(&q);
        } catch (...) {
            d->OnCommit = anterior;
            throw;
        }
        d->OnCommit = anterior;
        if (carimbo) PeriodoApuracao::AplicaValoresServidor(*form_.Periodo(), *carimbo);
        break;
    }
    }
    e.atualiza();
    form_.habilitarEdicaoPeriodo();
}

void TEdicaoDetalhe::HabilitaBotoes()
{
    const Query* periodo = form_.Periodo();
    if (!periodo || !periodo->Active()) return;
    const bool aberto = PeriodoApuracao::Aberto(*periodo);
    for (auto& e : entradas_) {
        e->inclui->setEnabled(PeriodoApuracao::PodeEscrever(aberto, form_.NO_Insert));
        HabilitaLinha(*e);
    }
}

void TEdicaoDetalhe::HabilitaLinha(const Entrada& e)
{
    const Query* periodo = form_.Periodo();
    if (!periodo || !periodo->Active()) return;
    const bool aberto = PeriodoApuracao::Aberto(*periodo);
    const Query& q = *e.query;
    // an automatic contribution adjustment (TIPO "A") can be neither changed nor deleted
    const bool linha = q.Active() && !q.IsEmpty() &&
                       (e.tabela != Tabela::AjusteContribuicao ||
                        q.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("M"));
    e.altera->setEnabled(PeriodoApuracao::PodeEscrever(aberto, form_.NO_Update, linha));
    e.exclui->setEnabled(PeriodoApuracao::PodeEscrever(aberto, form_.NO_Delete, linha));
}

void TEdicaoDetalhe::RetranslateUi()
{
    for (auto& e : entradas_) ColunasDetalhe::Traduz(e->grade, e->tabela);
}
