#include "PeriodoApuracao.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Mensagens.h"

#include <QObject>

#include <utility>

namespace PeriodoApuracao {
namespace {
const char* const kTaxas[] = {"METODO_AJUS_ALIQUOTA_PIS_A", "METODO_AJUS_ALIQUOTA_PIS_B", "METODO_AJUS_ALIQUOTA_PIS_C",
                              "METODO_AJUS_ALIQUOTA_COFINS_A", "METODO_AJUS_ALIQUOTA_COFINS_B",
                              "METODO_AJUS_ALIQUOTA_COFINS_C"};

Field& F(const Query& q, const char* name) { return q.FieldByName(QString::fromLatin1(name)); }

[[noreturn]] void Recusa(const QString& texto, TipoMensagem tipo = TipoMensagem::Informacao)
{
    MessageDlg(texto, tipo, mbOK);
    Abort();
}
}

const char* const kCarimbos[7] = {"USUARIO_FECHAMENTO", "DATA_FECHAMENTO", "DATA_GERACAO_EFD", "USUARIO_GERACAO_EFD",
                                  "DATA_APURACAO", "USUARIO_APURACAO", "EXCLUSAO_AJUSTES_OPERACOES"};

bool EhCarimbo(const QString& coluna)
{
    for (const char* c : kCarimbos)
        if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString VersaoEfd(const QDate& inicio)
{
    if (!inicio.isValid()) return {};
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT substr(vorta_fis.pkg_apuracao_pis_cofins__buscaversaoefdfiscal("
                                       "CAST(:data_inicial AS date)), 1, 3) versao_efd")};
    q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
    q.Open();
    return q.FieldByName(QStringLiteral("versao_efd")).AsString();
}

void AplicaValoresServidor(Query& MainTable, const Query& valores)
{
    const DataSetState antes = MainTable.State();
    if (antes == DataSetState::Browse) MainTable.Edit();
    for (int i = 0; i < valores.FieldCount(); ++i) {
        const Field& v = valores.Fields(i);
        if (Field* f = MainTable.FindField(v.FieldName())) f->SetValue(v.Value());
    }
    // the values are the server's already: no save checks, nothing to send
    auto checks = std::exchange(MainTable.BeforePost, nullptr);
    try {
        MainTable.Post();
    } catch (...) {
        MainTable.BeforePost = std::move(checks);
        throw;
    }
    MainTable.BeforePost = std::move(checks);
    MainTable.CommitUpdates();
    if (antes != DataSetState::Browse) MainTable.Edit();
}

QDate InicioDoMes(const QDate& data) { return QDate(data.year(), data.month(), 1); }

QDate FimDoPeriodo(const QDate& inicio) { return inicio.addMonths(1).addDays(-1); }

bool Aberto(const Query& MainTable)
{
    return F(MainTable, "USUARIO_FECHAMENTO").IsNull() && F(MainTable, "DATA_FECHAMENTO").IsNull();
}

bool Apurado(const Query& MainTable) { return !F(MainTable, "DATA_APURACAO").IsNull(); }

void PadroesNovoPeriodo(Query& MainTable, const Query& Q_Empresa)
{
    const QVariant empresa = F(Q_Empresa, "CODIGO_EMPRESA").Value();
    F(MainTable, "ID_APURACAO_PIS_COFINS").SetValue(ObtemProximoSequencial(QStringLiteral("VORTA_FIS.SQ_APURACAO_PIS_COFINS")));
    F(MainTable, "TIPO_ESCRITURACAO").SetValue(0);
    F(MainTable, "NATUREZA_PESSOA_JURIDICA").SetValue(0);
    F(MainTable, "ATIVIDADE_PREPONDERANTE").SetValue(0);
    F(MainTable, "CODIGO_INCIDENCIA_TRIBUTARIA").SetValue(F(Q_Empresa, "INCIDENCIA_TRIB_PIS_COFINS").Value());
    F(MainTable, "METODO_APROPRIACAO_CREDITOS").SetValue(2);
    F(MainTable, "TIPO_CONTRIBUICAO").SetValue(1);
    F(MainTable, "CODIGO_EMPRESA").SetValue(empresa);
    if (Field* versao = MainTable.FindField(QStringLiteral("VERSAO_REGISTRO"))) versao->SetValue(0);

    // The company's latest period lends its parameters.
    Query ultimo;
    ultimo.SQL = QStringList{
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT /*PRG# 8794*/ a.codigo_empresa, a.tipo_escrituracao, a.indicador_situacao_especial,"),
        QStringLiteral("       a.natureza_pessoa_juridica, a.atividade_preponderante, a.nome_contador, a.cpf_contador,"),
        QStringLiteral("       a.crc_contador, a.id_entidade_escritorio, a.metodo_apropriacao_creditos,"),
        QStringLiteral("       a.deduzir_devolucao_vendas, a.tipo_contribuicao, a.id_codigo_receita_pis, a.id_codigo_receita_cofins"),
        QStringLiteral("  FROM vorta_fis.apuracao_pis_cofins a"),
        QStringLiteral(" WHERE a.codigo_empresa = :codigo_empresa"),
        QStringLiteral(" ORDER BY a.data_inicial DESC) T"),
        QStringLiteral(" LIMIT 1")};
    ultimo.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
    ultimo.Open();
    if (!ultimo.IsEmpty()) {
        for (const char* c : {"TIPO_ESCRITURACAO", "INDICADOR_SITUACAO_ESPECIAL", "NATUREZA_PESSOA_JURIDICA",
                              "ATIVIDADE_PREPONDERANTE", "NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR",
                              "METODO_APROPRIACAO_CREDITOS", "TIPO_CONTRIBUICAO", "DEDUZIR_DEVOLUCAO_VENDAS",
                              "ID_CODIGO_RECEITA_PIS", "ID_CODIGO_RECEITA_COFINS"})
            F(MainTable, c).SetValue(F(ultimo, c).Value());
        if (F(ultimo, "ID_ENTIDADE_ESCRITORIO").AsInteger() != 0)
            F(MainTable, "ID_ENTIDADE_ESCRITORIO").SetValue(F(ultimo, "ID_ENTIDADE_ESCRITORIO").Value());
    } else {
        F(MainTable, "DEDUZIR_DEVOLUCAO_VENDAS").SetValue(1);
    }

    // A company that never chose gives 0: the methods stay off until it does.
    const QVariant usa = BuscaValorCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("UTILIZA_METODO_AJUS_PRESUMIDO"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    F(MainTable, "UTILIZA_METODO_AJUS_PRESUMIDO").SetValue(usa.isNull() ? 0 : usa.toInt());
}

void ConfereGravacao(Query& MainTable, const std::function<void(Campo)>& foco)
{
    auto focar = [&](Campo c) {
        if (foco) foco(c);
    };
    const Field& inicio = F(MainTable, "DATA_INICIAL");
    const Field& fim = F(MainTable, "DATA_FINAL");
    // A period without dates cannot be told from any other; the table needs both.
    if (inicio.IsNull() || fim.IsNull()) {
        MessageDlg(QStringLiteral("Informe a Data Inicial da apuração!"), TipoMensagem::Informacao, mbOK);
        Abort();
    }
    if (fim.AsDateTime() < inicio.AsDateTime()) {
        MessageDlg(QStringLiteral("A data inicial deve ser menor que a data final !"), TipoMensagem::Informacao, mbOK);
        focar(Campo::DataFinal);
        Abort();
    }
    const int tipo = F(MainTable, "TIPO_CONTRIBUICAO").AsInteger();
    if (F(MainTable, "TIPO_CONTRIBUICAO").IsNull() || (tipo != 1 && tipo != 2))
        Recusa(QStringLiteral("Tipo contribuição não pode ser diferente de Contribuição Exclusivamente a Alíquota Básica "
                              "e Contribuição a Alíquotas Específicas!"),
               TipoMensagem::Aviso);

    const Field& escritorio = F(MainTable, "ID_ENTIDADE_ESCRITORIO");
    if (!escritorio.IsNull()) {
        Query q;
        q.SQL = QStringList{QStringLiteral("SELECT /*PRG# 8794*/ 1 FROM VORTA_MAT.FORNECEDOR"),
                            QStringLiteral(" WHERE SITUACAO = 'A'"),
                            QStringLiteral("   AND ID_ENTIDADE = :ID_ENTIDADE")};
        q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(escritorio.Value());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Escritório de Contabilidade não cadastrado!"), TipoMensagem::Informacao, mbOK);
            focar(Campo::Escritorio);
            Abort();
        }
    }

    if (MainTable.State() == DataSetState::Insert) {
        Query q;
        q.SQL = QStringList{
            QStringLiteral("SELECT /*PRG# 8794*/ 1 FROM VORTA_FIS.APURACAO_PIS_COFINS A"),
            QStringLiteral(" WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND A.ID_APURACAO_PIS_COFINS <> :ID_APURACAO_PIS_COFINS"),
            QStringLiteral("   AND (CAST(:DATA_INICIAL AS date) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL"),
            QStringLiteral("     OR CAST(:DATA_FINAL AS date) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL"),
            QStringLiteral("     OR A.DATA_INICIAL BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)"),
            QStringLiteral("     OR A.DATA_FINAL BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date))")};
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(F(MainTable, "CODIGO_EMPRESA").Value());
        q.ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetValue(F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger());
        q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(inicio.AsDateTime().date());
        q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(fim.AsDateTime().date());
        q.Open();
        if (!q.IsEmpty()) Recusa(QStringLiteral("Existem apurações no período informado, Verifique!"));
    }

    F(MainTable, "DESCRICAO_TIPO_ESCRITURACAO")
        .SetValue(F(MainTable, "TIPO_ESCRITURACAO").AsInteger() == 1 ? QStringLiteral("Retificadora") : QStringLiteral("Original"));
    // the layout follows the start date, not only the list's query
    if (Field* efd = MainTable.FindField(QStringLiteral("VERSAO_EFD")))
        efd->SetValue(VersaoEfd(inicio.AsDateTime().date()));
    // The save sends the version it read (the server refuses it when the row
    // changed since); the row then holds the version the server gives it.
    Field* versao = MainTable.FindField(QStringLiteral("VERSAO_REGISTRO"));
    if (versao && MainTable.State() == DataSetState::Edit) versao->SetValue(versao->OldValue().toInt() + 1);
}

void ConfereExclusao(Query& MainTable)
{
    if (!F(MainTable, "DATA_FECHAMENTO").IsNull())
        Recusa(QStringLiteral("Não é possível excluir o período de apuração pois o mesmo se encontra fechado!"));
    // Its credits feed other periods' deductions (or a refund or compensation
    // request): deleting it would leave those periods with uses of nothing.
    Query q;
    q.SQL = QStringList{
        QStringLiteral("SELECT /*PRG# 8794*/ 1"),
        QStringLiteral("  FROM VORTA_FIS.PC_APURACAO_CREDITO C"),
        QStringLiteral("  JOIN VORTA_FIS.PC_UTILIZACAO_CREDITO U ON U.ID_PC_APURACAO_CREDITO = C.ID_PC_APURACAO_CREDITO"),
        QStringLiteral(" WHERE C.ID_APURACAO_PIS_COFINS = :ID_APURACAO_PIS_COFINS"),
        QStringLiteral("   AND (U.TIPO_UTILIZACAO <> 'DESC'"),
        QStringLiteral("     OR U.PERIODO_UTILIZACAO NOT BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date))")};
    q.ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetValue(F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger());
    q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(F(MainTable, "DATA_INICIAL").AsDateTime().date());
    q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(F(MainTable, "DATA_FINAL").AsDateTime().date());
    q.Open();
    if (!q.IsEmpty())
        Recusa(QStringLiteral("Não é possível excluir o período de apuração pois seus créditos são utilizados em outros períodos!"));
}

QString MotivoDataBloqueada(const Query& MainTable, const QDate& novaInicio, bool ajustesCredito, bool outrosCreditos,
                            bool outrasContribuicoes, bool ajustesContribuicao)
{
    const QString prefixo = QStringLiteral("Não é permitido alterar a data da apuração.\r");
    Query q;
    q.SQL = QStringList{QStringLiteral("select 1 from vorta_fis.apuracao_pis_cofins "),
                        QStringLiteral(" where codigo_empresa = :codigo_empresa"),
                        QStringLiteral("  and data_inicial = :data_inicial"),
                        QStringLiteral("  and id_apuracao_pis_cofins <> :id_apuracao_pis_cofins")};
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(F(MainTable, "CODIGO_EMPRESA").Value());
    // The typed day is forced to the first of its month right after this check:
    // compare that start, or a day inside another period's month would move the
    // row onto that period (a saved row's save does not look for overlaps).
    q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(InicioDoMes(novaInicio));
    q.ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetValue(F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger());
    q.Open();
    if (!q.IsEmpty())
        return prefixo + QStringLiteral("Já existe uma apuração no período informado, os dados não serão atualizados.");
    if (ajustesCredito)
        return prefixo + QStringLiteral("Existem Ajustes de Crédito informados no período, os dados não serão atualizados.");
    if (outrosCreditos)
        return prefixo +
               QStringLiteral("Existem Outras Operações de Crédito informadas no período, os dados não serão atualizados.");
    if (outrasContribuicoes)
        return prefixo + QStringLiteral(
                             "Existem Outras Operações de Contribuição informadas no período, os dados não serão atualizados.");
    if (ajustesContribuicao)
        return prefixo +
               QStringLiteral("Existem Ajustes de Contribuição informados no período, os dados não serão atualizados.");
    if (!F(MainTable, "USUARIO_FECHAMENTO").IsNull() && !F(MainTable, "DATA_FECHAMENTO").IsNull())
        return prefixo + QStringLiteral("A apuração na data atual já está fechada, os dados não serão atualizados.");
    // the run's credits, contribution and uses belong to the old month
    if (Apurado(MainTable) && InicioDoMes(novaInicio) != F(MainTable, "DATA_INICIAL").OldValue().toDateTime().date())
        return QObject::tr("Período já apurado: reabra/limpe a apuração antes de alterar a data.");
    return {};
}

void AplicaMetodosPresumido(Query& MainTable, bool usar)
{
    if (!usar) {
        for (const char* c : kTaxas) F(MainTable, c).Clear();
        return;
    }
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT E.METODO_AJUS_ALIQUOTA_PIS_A,"),
                        QStringLiteral("       E.METODO_AJUS_ALIQUOTA_PIS_B,"),
                        QStringLiteral("       E.METODO_AJUS_ALIQUOTA_PIS_C,"),
                        QStringLiteral("       E.METODO_AJUS_ALIQUOTA_COFINS_A,"),
                        QStringLiteral("       E.METODO_AJUS_ALIQUOTA_COFINS_B,"),
                        QStringLiteral("       E.METODO_AJUS_ALIQUOTA_COFINS_C"),
                        QStringLiteral("  FROM VORTA_FIS.EMPRESA E"),
                        QStringLiteral(" WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(F(MainTable, "CODIGO_EMPRESA").Value());
    q.Open();
    for (const char* c : kTaxas) F(MainTable, c).SetValue(q.IsEmpty() ? QVariant() : F(q, c).Value());
}

}  // namespace PeriodoApuracao
