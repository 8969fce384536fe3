#include "FechamentoApuracao.h"

#include "U_ExportacaoEFDContribuicoes.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Mensagens.h"

#include <QObject>

namespace FechamentoApuracao {
namespace {
const QStringList kContingencia = {QStringLiteral("   AND T.FORMA_EMISSAO  IN ('Contigencia', 'SCAN','DPEC','FS-DA')")};

Field& F(const Query& q, const char* name) { return q.FieldByName(QString::fromLatin1(name)); }

[[noreturn]] void Recusa(const QString& texto)
{
    MessageDlg(texto, TipoMensagem::Informacao, mbOK);
    Abort();
}

bool TemLinha(Query& q)
{
    q.Open();
    return !q.IsEmpty();
}

int ContaInconsistencias(const Query& MainTable, const QStringList& condicao)
{
    Query q;
    q.SQL = {QStringLiteral(" SELECT COUNT(1) TOTAL"),
             QStringLiteral("  FROM vorta_fis.pkg_inconsistencia_fiscal__ppl_inconsistencia_fiscal(CAST(:P_CODIGO_EMPRESA AS integer), "),
             QStringLiteral("CAST(:P_DATA_INICIAL AS date), "),
             QStringLiteral("CAST(:P_DATA_FINAL AS date)) T"),
             QStringLiteral(" WHERE T.APURACAO       =  'PIS/COFINS'")};
    q.SQL << condicao;
    q.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetValue(F(MainTable, "CODIGO_EMPRESA").Value());
    q.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetValue(F(MainTable, "DATA_INICIAL").Value());
    q.ParamByName(QStringLiteral("P_DATA_FINAL")).SetValue(F(MainTable, "DATA_FINAL").Value());
    q.Open();
    return q.FieldByName(QStringLiteral("TOTAL")).AsInteger();
}

// Runs work inside a transaction of the period's database (started here when
// none is active), committing on success; on an error rolls back, puts the
// period row back into edit and raises the error again.
template <class Work>
void EmTransacao(Query& MainTable, Work work)
{
    Database& db = MainTable.GetDatabase();
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        work();
        if (propria) db.Commit();
    } catch (...) {
        if (propria && db.InTransaction()) db.Rollback();
        if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
        throw;
    }
    MainTable.CommitUpdates();
}

// Runs save; when it fails, the named fields of the row (back in edit) get the
// values they had before, so a stamp of an operation that was rolled back is
// neither shown nor written by a later save of the row.
void RestauraAoFalhar(Query& MainTable, std::initializer_list<const char*> campos, const std::function<void()>& grava)
{
    QList<QVariant> antes;
    for (const char* c : campos) antes << F(MainTable, c).Value();
    try {
        grava();
    } catch (...) {
        if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
        int i = 0;
        for (const char* c : campos) {
            Field& f = F(MainTable, c);
            if (f.Value() != antes[i]) f.SetValue(antes[i]);
            ++i;
        }
        throw;
    }
}

void BindPercentuais(Query& q, const Percentuais& p)
{
    q.ParamByName(QStringLiteral("p_percentual_nt")).SetAsFloat(p.nt);
    q.ParamByName(QStringLiteral("p_percentual_mi")).SetAsFloat(p.mi);
    q.ParamByName(QStringLiteral("p_percentual_ex")).SetAsFloat(p.ex);
    q.ParamByName(QStringLiteral("p_percentual_nt_cp")).SetAsFloat(p.nt_cp);
    q.ParamByName(QStringLiteral("p_percentual_mi_cp")).SetAsFloat(p.mi_cp);
    q.ParamByName(QStringLiteral("p_percentual_ex_cp")).SetAsFloat(p.ex_cp);
}

void BindPeriodo(Query& q, const Query& MainTable)
{
    q.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(F(MainTable, "CODIGO_EMPRESA").AsFloat());
    q.ParamByName(QStringLiteral("p_data_inicial")).SetAsDateTime(F(MainTable, "DATA_INICIAL").AsDateTime());
    q.ParamByName(QStringLiteral("p_data_final")).SetAsDateTime(F(MainTable, "DATA_FINAL").AsDateTime());
    q.ParamByName(QStringLiteral("p_id_apuracao_pis_cofins")).SetAsFloat(F(MainTable, "ID_APURACAO_PIS_COFINS").AsFloat());
}

const QStringList kArgumentosPeriodo = {
    QStringLiteral("CAST(:p_codigo_empresa AS integer), CAST(:p_data_inicial AS date), CAST(:p_data_final AS date),"),
    QStringLiteral("  CAST(:p_id_apuracao_pis_cofins AS integer),")};
const QString kArgumentosPercentuais = QStringLiteral(
    "  :p_percentual_nt, :p_percentual_mi, :p_percentual_ex, :p_percentual_nt_cp, :p_percentual_mi_cp, :p_percentual_ex_cp)");

// Detail tables compared with the assessment time, in the order of the checks.
struct TabelaDetalhe {
    const char* tabela;
    const char* texto;
};
const TabelaDetalhe kTabelasDetalhe[] = {
    {"VORTA_FIS.PC_OUTRAS_CONTRIBUICOES", "Outras Operações de Contribuição"},
    {"VORTA_FIS.PC_OUTROS_CREDITOS", "Outras Operações de Créditos"},
    {"VORTA_FIS.PC_AJUSTE_CONTRIBUICAO", "Ajustes de Contribuição"},
    {"VORTA_FIS.PC_AJUSTE_CREDITO", "Ajustes de Crédito"},
    {"VORTA_FIS.PC_AQUISICAO_BEM", "Aquisição de Ativo Imobilizado"},
    {"VORTA_FIS.PC_DEPRECIACAO", nullptr},
};
}

namespace {
// Another period of the company on one side of this one, closed or open:
// the date condition names the period's column (DATA_INICIAL or DATA_FINAL).
bool ExisteOutroPeriodo(const Query& MainTable, const QString& condicaoData, const char* campoData, bool fechado)
{
    const QString nulo = fechado ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL");
    Query q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 8794*/ 1"), QStringLiteral("  FROM vorta_fis.apuracao_pis_cofins t"),
             QStringLiteral(" WHERE ") + condicaoData, QStringLiteral("   AND t.data_fechamento") + nulo,
             QStringLiteral("   AND t.usuario_fechamento") + nulo, QStringLiteral("   AND t.codigo_empresa = :CODIGO_EMPRESA")};
    q.ParamByName(QString::fromLatin1(campoData).toLower()).SetAsDateTime(F(MainTable, campoData).AsDateTime());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(F(MainTable, "CODIGO_EMPRESA").AsInteger());
    return TemLinha(q);
}
}

bool ExistemPeriodosAnterioresAbertos(const Query& MainTable)
{
    return ExisteOutroPeriodo(MainTable, QStringLiteral("t.data_inicial < :data_inicial"), "DATA_INICIAL", false);
}

bool ExistemPeriodosPosterioresFechados(const Query& MainTable)
{
    return ExisteOutroPeriodo(MainTable, QStringLiteral("t.data_final > :data_final"), "DATA_FINAL", true);
}

bool PossuiInconsistencias(const Query& MainTable, const QString& filtro)
{
    QStringList condicao;
    if (filtro == QLatin1String("S"))
        condicao << QStringLiteral("   AND T.FORMA_EMISSAO  NOT IN ('Contigencia', 'SCAN','DPEC','FS-DA')");
    return ContaInconsistencias(MainTable, condicao) >= 1;
}

bool PossuiNotasContingencia(const Query& MainTable) { return ContaInconsistencias(MainTable, kContingencia) >= 1; }

bool SemAlteracaoAposApuracao(const QString& tabela, const Query& MainTable)
{
    Query q;
    // the table name comes from the fixed list of detail tables, never from the user
    q.SQL = {QStringLiteral("SELECT /*PRG# 8794*/ 1"), QStringLiteral("  FROM ") + tabela + QStringLiteral(" T"),
             QStringLiteral(" WHERE T.ID_APURACAO_PIS_COFINS = :ID_APURACAO"),
             QStringLiteral("   AND (T.DATA_CRIACAO > :DATA_APURACAO"), QStringLiteral("     OR T.DATA_ALTERACAO > :DATA_APURACAO)")};
    q.ParamByName(QStringLiteral("ID_APURACAO")).SetAsInteger(F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger());
    q.ParamByName(QStringLiteral("DATA_APURACAO")).SetAsDateTime(F(MainTable, "DATA_APURACAO").AsDateTime());
    return !TemLinha(q);
}

TravaPeriodo::TravaPeriodo(const Query& MainTable) : id_(F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger())
{
    // A session lock: it spans the separate transactions of one operation.
    Query q;
    q.SQL = {QStringLiteral("SELECT pg_try_advisory_lock(hashtext('vorta_fis.apuracao_pis_cofins'), CAST(:id AS integer)) livre")};
    q.ParamByName(QStringLiteral("id")).SetAsInteger(id_);
    q.Open();
    if (!q.FieldByName(QStringLiteral("livre")).AsBoolean())
        Recusa(QObject::tr("Este período está sendo processado por outro usuário. Aguarde o término e tente novamente."));
}

TravaPeriodo::~TravaPeriodo()
{
    try {
        Query q;
        q.SQL = {QStringLiteral("SELECT pg_advisory_unlock(hashtext('vorta_fis.apuracao_pis_cofins'), CAST(:id AS integer))")};
        q.ParamByName(QStringLiteral("id")).SetAsInteger(id_);
        q.Open();
    } catch (const std::exception&) {
        // the lock goes with the session anyway
    }
}

void ConfereApuracao(const Query& MainTable)
{
    if (ExistemPeriodosAnterioresAbertos(MainTable))
        Recusa(QObject::tr("Não é possível realizar a apuração pois existem períodos anteriores abertos!"));
}

void ExecutaPresumidoMetodoABC(Query& MainTable, const SaidasPresumido& saidas, const Percentuais& p)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(")} + kArgumentosPeriodo;
    q.SQL << QStringLiteral("  :p_presumido_saida_bruta, :p_presumido_saida_devolucao, :p_presumido_saida_liquida,")
          << kArgumentosPercentuais;
    BindPeriodo(q, MainTable);
    q.ParamByName(QStringLiteral("p_presumido_saida_bruta")).SetAsFloat(saidas.bruta);
    q.ParamByName(QStringLiteral("p_presumido_saida_devolucao")).SetAsFloat(saidas.devolucao);
    q.ParamByName(QStringLiteral("p_presumido_saida_liquida")).SetAsFloat(saidas.liquida);
    BindPercentuais(q, p);
    EmTransacao(MainTable, [&] { q.ExecSQL(); });
}

void ExecutaProcessaApuracao(Query& MainTable, const Percentuais& p)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(")} + kArgumentosPeriodo;
    q.SQL << kArgumentosPercentuais;
    BindPeriodo(q, MainTable);
    BindPercentuais(q, p);
    // a failed run keeps the stamps of the last one
    RestauraAoFalhar(MainTable, {"USUARIO_APURACAO", "DATA_APURACAO"}, [&] {
        EmTransacao(MainTable, [&] {
            q.ExecSQL();
            MainTable.Edit();
            F(MainTable, "USUARIO_APURACAO").SetValue(ObtemUsuarioBanco());
            F(MainTable, "DATA_APURACAO").SetValue(ObtemDataServidor());
            MainTable.Post();
            MainTable.ApplyUpdates();
        });
    });
}

void ConfereFechamento(const Query& MainTable, const Query& Q_Resumo)
{
    const QVariant apuracao = F(MainTable, "DATA_APURACAO").Value();
    if (!apuracao.isValid())
        Recusa(QObject::tr("Não é possível fechar o período pois a apuração ainda não foi realizada!"));
    if (F(Q_Resumo, "TOTAL_PIS_DEVIDO").AsFloat() < 0 || F(Q_Resumo, "TOTAL_COFINS_DEVIDO").AsFloat() < 0)
        Recusa(QObject::tr("Não é possível fechar o período pois os Totais da Contribuição Devida não podem ser negativos!"));
    if (ExistemPeriodosAnterioresAbertos(MainTable))
        Recusa(QObject::tr("Não é possível fechar o período de apuração pois existem períodos anteriores abertos!"));
    for (const TabelaDetalhe& t : kTabelasDetalhe) {
        if (SemAlteracaoAposApuracao(QString::fromLatin1(t.tabela), MainTable)) continue;
        if (t.texto)
            Recusa(QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de %1 que foram alterados "
                               "após a apuração. \rPor favor, efetue novamente o processo de apuração!")
                       .arg(QObject::tr(t.texto)));
        Recusa(QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo "
                           "Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!"));
    }
    const QVariant exclusao = F(MainTable, "EXCLUSAO_AJUSTES_OPERACOES").Value();
    if (exclusao.isValid() && apuracao.toDateTime() < exclusao.toDateTime())
        Recusa(QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a "
                           "apuração. \rPor favor, efetue novamente o processo de apuração!"));
}

void ConfereReabertura(const Query& MainTable)
{
    if (ExistemPeriodosPosterioresFechados(MainTable))
        Recusa(QObject::tr("Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!"));
}

void MarcaFechamento(Query& MainTable, bool fechar)
{
    if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
    F(MainTable, "USUARIO_FECHAMENTO").SetValue(fechar ? QVariant(ObtemUsuarioBanco()) : QVariant());
    F(MainTable, "DATA_FECHAMENTO").SetValue(fechar ? QVariant(ObtemDataServidor()) : QVariant());
}

void GravaFechamento(Query& MainTable, bool fechar, const std::function<void()>& grava)
{
    RestauraAoFalhar(MainTable, {"USUARIO_FECHAMENTO", "DATA_FECHAMENTO"}, [&] {
        MarcaFechamento(MainTable, fechar);
        grava();
    });
}

bool ConfereGeracaoArquivo(const Query& MainTable, const QString& caminho)
{
    if (PossuiInconsistencias(MainTable, QStringLiteral("S"))) {
        MessageDlg(QObject::tr("Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em Processamento\" ! "
                               "Favor verificar as notas com problema, apurar e tentar novamente!"),
                   TipoMensagem::Informacao, mbOK);
        return false;
    }
    if (!F(MainTable, "DATA_FECHAMENTO").Value().isValid())
        Recusa(QObject::tr("Atenção! Para gerar o Arquivo EFD é necessário que a Apuração PIS/COFINS para este período esteja "
                           "Fechada! Por favor, verifique! "));
    if (PossuiNotasContingencia(MainTable) &&
        MessageDlg(QObject::tr("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? "),
                   TipoMensagem::Confirmacao, mbYes | mbNo) != mrYes)
        Abort();
    if (caminho.isEmpty()) Recusa(QObject::tr("Por favor especifique o caminho do arquivo antes de continuar."));
    if (F(MainTable, "DATA_INICIAL").AsDateTime().date() >= QDate(2014, 4, 1)) {
        if (!F(MainTable, "ID_CODIGO_RECEITA_PIS").Value().isValid())
            Recusa(QObject::tr("O campo Código Receita PIS, nos parametros da Apuração é de preenchimento obrigatório a partir "
                               "do período de apuração abril de 2014."));
        if (!F(MainTable, "ID_CODIGO_RECEITA_COFINS").Value().isValid())
            Recusa(QObject::tr("O campo Código Receita COFINS, nos parametros da Apuração é de preenchimento obrigatório a "
                               "partir do período de apuração abril de 2014."));
    }
    return true;
}

QString NomeArquivoProposto(const QDate& inicio)
{
    return QStringLiteral("EFD-PIS-COFINS-") + inicio.toString(QStringLiteral("dd/MM/yyyy")).mid(3, 2) + QStringLiteral(".txt");
}

void GerarArquivoEFD(QObject* owner, const Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                     bool notasSaida, bool notasEntrada)
{
    TF_ExportacaoEFDContribuicoes* writer =
        CriaExportacaoEFDContribuicoes(F(MainTable, "VERSAO_EFD").AsString(), owner);
    writer->fCodigoEmpresa = F(MainTable, "CODIGO_EMPRESA").AsInteger();
    writer->fIdApuracao = F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger();
    writer->fDataInicial = F(MainTable, "DATA_INICIAL").AsDateTime().date();
    writer->fDataFinal = F(MainTable, "DATA_FINAL").AsDateTime().date();
    writer->fDeduzirDevolucaoVendas = F(MainTable, "DEDUZIR_DEVOLUCAO_VENDAS").AsInteger();
    writer->fNotasSaida = notasSaida;
    writer->fNotasEntrada = notasEntrada;
    writer->fValorContribuicaoPis = F(Q_Resumo, "VALOR_CONTRIBUICAO_PIS").AsFloat() + F(Q_Resumo, "VALOR_CONT_PIS_CUMULATIVO").AsFloat();
    writer->fCreditoAtualPis = F(Q_Resumo, "CREDITO_ATUAL_PIS").AsFloat();
    writer->fCreditoAnteriorPis = F(Q_Resumo, "CREDITO_ANTERIOR_PIS").AsFloat();
    writer->fTotalPisDevido = F(Q_Resumo, "TOTAL_PIS_DEVIDO").AsFloat();
    writer->fValorContribuicaoCofins =
        F(Q_Resumo, "VALOR_CONTRIBUICAO_COFINS").AsFloat() + F(Q_Resumo, "VALOR_CONT_COFINS_CUMULATIVO").AsFloat();
    writer->fCreditoAtualCofins = F(Q_Resumo, "CREDITO_ATUAL_COFINS").AsFloat();
    writer->fCreditoAnteriorCofins = F(Q_Resumo, "CREDITO_ANTERIOR_COFINS").AsFloat();
    writer->fTotalCofinsDevido = F(Q_Resumo, "TOTAL_COFINS_DEVIDO").AsFloat();
    writer->fCaminhoEfd = caminho;
    writer->GerarArquivo();
    delete writer;
}

void GeraArquivo(QObject* owner, Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                 const std::function<void()>& grava)
{
    if (MainTable.State() == DataSetState::Edit || MainTable.State() == DataSetState::Insert) {
        EmTransacao(MainTable, [&] {
            MainTable.Post();
            MainTable.ApplyUpdates();
        });
    }
    // The flags of output and input notes are handed over as the screen has
    // always sent them: its note queries are closed before the hand-over.
    GerarArquivoEFD(owner, MainTable, Q_Resumo, caminho, false, false);
    MainTable.Edit();
    F(MainTable, "USUARIO_GERACAO_EFD").SetValue(ObtemUsuarioBanco());
    F(MainTable, "DATA_GERACAO_EFD").SetValue(ObtemDataServidor());
    grava();
    if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
}
}
