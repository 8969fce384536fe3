#include "UtilizacaoCredito.h"

#include "FechamentoApuracao.h"
#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>

namespace UtilizacaoCredito {
namespace {
QString T(const char* t) { return QCoreApplication::translate("UtilizacaoCredito", t); }
Field& F(const Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); }
void Edita(Query& q)
{
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert) q.Edit();
}
const char* const kMenorQueZero =
    QT_TRANSLATE_NOOP("UtilizacaoCredito", "O valor de crédito utilizado não pode ser menor que zero! Por Favor Verifique!");
const char* const kMaiorQueSaldo =
    QT_TRANSLATE_NOOP("UtilizacaoCredito", "O valor de crédito utilizado não pode ser maior que o valor do saldo! Por Favor Verifique!");
const char* const kAlterado =
    QT_TRANSLATE_NOOP("UtilizacaoCredito", "O registro foi alterado por outro usuário. Feche e abra novamente.");

// Deletes the credit's own deductions dated within the period (refund and
// compensation requests and other periods' deductions stay) and tells
// whether they were exactly the ones the page read, ids and versions: a use
// another user added, changed or removed meanwhile makes them differ.
bool ExcluiLidos(const Query& r, const QDateTime& inicio, const QDateTime& fim)
{
    Query exclui;
    exclui.SQL = {QStringLiteral("WITH excluidos AS (DELETE /*PRG# 8847*/ FROM vorta_fis.pc_utilizacao_credito"),
                  QStringLiteral(" WHERE id_pc_apuracao_credito = :id AND tipo_utilizacao = 'DESC'"),
                  QStringLiteral("   AND periodo_utilizacao BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)"),
                  QStringLiteral(" RETURNING id_pc_utilizacao_credito, versao_registro)"),
                  QStringLiteral("SELECT coalesce(string_agg(id_pc_utilizacao_credito || ':' || versao_registro, ','"),
                  QStringLiteral("                           ORDER BY id_pc_utilizacao_credito), '') usos FROM excluidos")};
    exclui.ParamByName(QStringLiteral("id")).SetValue(F(r, "ID_PC_APURACAO_CREDITO").Value());
    exclui.ParamByName(QStringLiteral("inicio")).SetAsDateTime(inicio);
    exclui.ParamByName(QStringLiteral("fim")).SetAsDateTime(fim);
    exclui.Open();
    return exclui.Fields(0).AsString() == F(r, "USOS_LIDOS").AsString();
}

void Insere(const Query& r, const QDateTime& fim)
{
    Query grava;
    grava.SQL = {QStringLiteral("INSERT /*PRG# 8847*/ INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito,"),
                 QStringLiteral("       valor_credito_utilizado, id_pc_apuracao_credito, periodo_utilizacao, tipo_utilizacao,"),
                 QStringLiteral("       usuario_criacao, data_criacao)"),
                 QStringLiteral("VALUES (nextval('vorta_fis.sq_pc_utilizacao_credito'), CAST(:valor AS numeric), :id,"),
                 QStringLiteral("        CAST(:periodo AS date), 'DESC', session_user, vorta.sysdate())")};
    grava.ParamByName(QStringLiteral("valor")).SetValue(F(r, "CREDITO_UTILIZADO").Value());
    grava.ParamByName(QStringLiteral("id")).SetValue(F(r, "ID_PC_APURACAO_CREDITO").Value());
    grava.ParamByName(QStringLiteral("periodo")).SetAsDateTime(fim);
    grava.ExecSQL();
}

// In one transaction, each listed credit's deductions of the period replaced
// by the page's own. False, with nothing written, when what the page read is
// no longer what is stored.
bool Substitui(Query& r, const QDateTime& inicio, const QDateTime& fim)
{
    Transacao t(r.GetDatabase());
    for (r.First(); !r.Eof(); r.Next()) {
        if (!ExcluiLidos(r, inicio, fim)) return false;  // rolled back as t goes
        if (F(r, "UTILIZAR").AsInteger() == 1) Insere(r, fim);
    }
    t.Commit();
    return true;
}
}  // namespace

void RegraValor(Query& q)
{
    Edita(q);
    const ExactDecimal saldo = F(q, "SALDO").AsDecimal();
    const ExactDecimal usado = F(q, "CREDITO_UTILIZADO").AsDecimal();
    F(q, "SALDO_FINAL").SetValue(QVariant::fromValue(saldo - usado));
    const char* recusa = usado.Sign() < 0 ? kMenorQueZero : usado > saldo ? kMaiorQueSaldo : nullptr;
    if (!recusa) return;
    MessageDlg(T(recusa), TipoMensagem::Informacao, mbOK);
    F(q, "CREDITO_UTILIZADO").SetValue(QVariant::fromValue(saldo));
    F(q, "SALDO_FINAL").SetValue(0);
}

void RegraUso(Query& q)
{
    Edita(q);
    const bool usar = F(q, "UTILIZAR").AsInteger() == 1;
    F(q, "CREDITO_UTILIZADO").ReadOnly = !usar;
    if (usar && F(q, "CREDITO_UTILIZADO").AsDecimal().IsZero()) {
        F(q, "CREDITO_UTILIZADO").SetValue(F(q, "SALDO").Value());
        RegraValor(q);
    } else if (!usar) {
        F(q, "CREDITO_UTILIZADO").SetValue(0);
        RegraValor(q);
    }
}

void MarcaDesmarcaInverte(Query& q, const QString& acao)
{
    const int atual = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        Edita(q);
        const int antes = F(q, "UTILIZAR").AsInteger();
        const int novo = acao == QLatin1String("marca") ? 1 : acao == QLatin1String("desmarca") ? 0 : (antes == 0 ? 1 : 0);
        F(q, "UTILIZAR").SetValue(novo);
        RegraUso(q);
    }
    if (atual > 0 && atual <= q.RecordCount()) q.SetRecNo(atual);
}

void Grava(const Query& periodo, Query& r)
{
    if (FechamentoApuracao::ExistemPeriodosAnterioresAbertos(periodo)) {
        MessageDlg(T("Não é possível gerenciar os créditos pois existem períodos anteriores abertos!"), TipoMensagem::Informacao, mbOK);
        Abort();
    }
    r.Post();
    // every row is checked before anything is written
    for (r.First(); !r.Eof(); r.Next()) {
        const ExactDecimal usado = F(r, "CREDITO_UTILIZADO").AsDecimal();
        const char* recusa = usado.Sign() < 0                 ? kMenorQueZero
                             : usado > F(r, "SALDO").AsDecimal() ? kMaiorQueSaldo
                             : F(r, "UTILIZAR").AsInteger() == 1 && usado.IsZero()
                                 ? QT_TRANSLATE_NOOP("UtilizacaoCredito",
                                                     "O valor de crédito utilizado não pode ser igual a zero! Por Favor Verifique!")
                                 : nullptr;
        if (recusa) {
            MessageDlg(T(recusa), TipoMensagem::Informacao, mbOK);
            Abort();
        }
    }
    const QDateTime inicio = F(periodo, "DATA_INICIAL").AsDateTime();
    const QDateTime fim = F(periodo, "DATA_FINAL").AsDateTime();
    FechamentoApuracao::TravaPeriodo trava(periodo);
    if (Substitui(r, inicio, fim)) return;
    // another user saved this period's uses after the page read them: nothing
    // was written; the page shows them as they are now
    r.CancelUpdates();
    r.Close();
    r.Open();
    MessageDlg(T(kAlterado), TipoMensagem::Informacao, mbOK);
    Abort();
}
}  // namespace UtilizacaoCredito
