#include "FechamentoApuracao.h"

#include "PeriodoApuracao.h"
#include "U_ExportacaoEFDContribuicoes.h"
#include "core/Exception.h"
#include "core/ExactDecimal.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/Mensagens.h"

#include <QObject>

#include <memory>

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
    try {
        Transacao t(MainTable.GetDatabase());
        work();
        t.Commit();
    } catch (...) {
        if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
        throw;
    }
    MainTable.CommitUpdates();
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

int Id(const Query& MainTable) { return F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger(); }

// The period row as the server holds it now: the checks of closing and of the
// file read the stamps there, never from a copy a stale screen may hold.
std::unique_ptr<Query> PeriodoServidor(const Query& MainTable)
{
    auto q = std::make_unique<Query>();
    q->SQL = {QStringLiteral("SELECT /*PRG# 8794*/ id_apuracao_pis_cofins, data_apuracao, exclusao_ajustes_operacoes, data_fechamento"),
              QStringLiteral("  FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = :id")};
    q->ParamByName(QStringLiteral("id")).SetAsInteger(Id(MainTable));
    q->Open();
    if (q->IsEmpty()) Recusa(QObject::tr("O período foi alterado por outro usuário. Feche e abra novamente."));
    return q;
}

// Locks the period's company, then the period row, for the caller's
// transaction, and refuses an operation started from a copy of the row read
// before someone else's change. The locks are the database's own, taken as
// its run, close and reopening take them: those of one company's periods
// follow one another, the checks made here see what the others did, and a
// lock held by a transaction left open elsewhere is waited for a bounded
// time, then refused with the server's message.
void TravaVersao(const Query& MainTable)
{
    Query q;
    q.SQL = {QStringLiteral("SELECT versao_registro FROM vorta_fis.apuracao_pis_cofins_trava(CAST(:id AS integer))")};
    q.ParamByName(QStringLiteral("id")).SetAsInteger(Id(MainTable));
    q.Open();
    const Field* versao = MainTable.FindField(QStringLiteral("VERSAO_REGISTRO"));
    if (q.IsEmpty() || (versao && q.Fields(0).AsInteger() != versao->AsInteger()))
        Recusa(QObject::tr("O período foi alterado por outro usuário. Feche e abra novamente."));
}

// One of the database's own operations on the period (close, reopen: a
// function of the period id that returns the stamps it wrote and the new row
// version). The returned row goes into the cache once the transaction is
// committed.
std::unique_ptr<Query> OperacaoServidor(const Query& MainTable, const QString& funcao, const QString& colunas)
{
    auto q = std::make_unique<Query>();
    q->SQL = {QStringLiteral("SELECT ") + colunas + QStringLiteral(", versao_registro"),
              QStringLiteral("  FROM vorta_fis.") + funcao + QStringLiteral("(CAST(:id_periodo AS integer))")};
    q->ParamByName(QStringLiteral("id_periodo")).SetAsInteger(Id(MainTable));
    q->Open();
    return q;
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
    {"VORTA_FIS.PC_AJUSTE_CONTRIBUICAO_BC", "Ajustes da BC de Contribuição"},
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
             QStringLiteral("   AND (T.DATA_CRIACAO >= :DATA_APURACAO"), QStringLiteral("     OR T.DATA_ALTERACAO >= :DATA_APURACAO)")};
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

void ExecutaApuracao(Query& MainTable, const SaidasPresumido& saidas, const Percentuais& p)
{
    // The database's run: the presumed-credit methods, the assessment proper
    // and the stamp of the run's start, together or not at all.
    auto apuracao = std::make_unique<Query>();
    apuracao->SQL = QStringList{QStringLiteral("SELECT usuario_apuracao, data_apuracao, versao_registro"),
                                QStringLiteral("  FROM vorta_fis.apuracao_pis_cofins_apura(")} +
                    kArgumentosPeriodo;
    apuracao->SQL << QStringLiteral("  :p_presumido_saida_bruta, :p_presumido_saida_devolucao, :p_presumido_saida_liquida,")
                  << kArgumentosPercentuais;
    BindPeriodo(*apuracao, MainTable);
    apuracao->ParamByName(QStringLiteral("p_presumido_saida_bruta")).SetValue(QVariant::fromValue(saidas.bruta));
    apuracao->ParamByName(QStringLiteral("p_presumido_saida_devolucao")).SetValue(QVariant::fromValue(saidas.devolucao));
    apuracao->ParamByName(QStringLiteral("p_presumido_saida_liquida")).SetValue(QVariant::fromValue(saidas.liquida));
    BindPercentuais(*apuracao, p);
    EmTransacao(MainTable, [&] {
        TravaVersao(MainTable);
        apuracao->Open();
    });
    PeriodoApuracao::AplicaValoresServidor(MainTable, *apuracao);
}

namespace {
// The first refusal of closing, or an empty text: read from the period row as
// the server holds it and from the closing summary as opened.
QString RecusaFechamento(const Query& MainTable, const Query& Q_Resumo)
{
    const std::unique_ptr<Query> servidor = PeriodoServidor(MainTable);
    const QVariant apuracao = F(*servidor, "DATA_APURACAO").Value();
    if (!apuracao.isValid()) return QObject::tr("Não é possível fechar o período pois a apuração ainda não foi realizada!");
    if (F(Q_Resumo, "TOTAL_PIS_DEVIDO").AsDecimal() < ExactDecimal() || F(Q_Resumo, "TOTAL_COFINS_DEVIDO").AsDecimal() < ExactDecimal())
        return QObject::tr("Não é possível fechar o período pois os Totais da Contribuição Devida não podem ser negativos!");
    if (ExistemPeriodosAnterioresAbertos(MainTable))
        return QObject::tr("Não é possível fechar o período de apuração pois existem períodos anteriores abertos!");
    for (const TabelaDetalhe& t : kTabelasDetalhe) {
        if (SemAlteracaoAposApuracao(QString::fromLatin1(t.tabela), *servidor)) continue;
        if (t.texto)
            return QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de %1 que foram alterados "
                               "após a apuração. \rPor favor, efetue novamente o processo de apuração!")
                .arg(QObject::tr(t.texto));
        return QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo "
                           "Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!");
    }
    // stamps have whole seconds: a deletion in the second the run started
    // may have come after it
    const QVariant exclusao = F(*servidor, "EXCLUSAO_AJUSTES_OPERACOES").Value();
    if (exclusao.isValid() && apuracao.toDateTime() <= exclusao.toDateTime())
        return QObject::tr("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a "
                           "apuração. \rPor favor, efetue novamente o processo de apuração!");
    // the notes belong to the document modules, which may change them after the run
    return DocumentosAlteradosAposApuracao(Id(MainTable));
}

// Closes or reopens the period through the database's function once the
// company and the row are locked; `confere` runs under those locks and
// returns a refusal that leaves everything as it was (shown after the
// transaction has gone).
void GravaCarimbosFechamento(Query& MainTable, bool fechar, const std::function<QString()>& confere)
{
    std::unique_ptr<Query> carimbos;
    QString recusa;
    try {
        EmTransacao(MainTable, [&] {
            TravaVersao(MainTable);
            recusa = confere();
            if (!recusa.isEmpty()) Abort();
            // the database's close and reopening make their checks again
            carimbos = OperacaoServidor(MainTable,
                                        fechar ? QStringLiteral("apuracao_pis_cofins_fecha") : QStringLiteral("apuracao_pis_cofins_reabre"),
                                        QStringLiteral("usuario_fechamento, data_fechamento"));
        });
    } catch (const EAbort&) {
        if (recusa.isEmpty()) throw;
        Recusa(recusa);
    }
    PeriodoApuracao::AplicaValoresServidor(MainTable, *carimbos);
}
}

void ConfereFechamento(const Query& MainTable, const Query& Q_Resumo)
{
    const QString recusa = RecusaFechamento(MainTable, Q_Resumo);
    if (!recusa.isEmpty()) Recusa(recusa);
}

namespace {
// The first refusal of reopening, or an empty text, as the database's
// reopening function finds it (it raises the same refusals itself).
QString RecusaReabertura(const Query& MainTable)
{
    Query q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 8794*/ motivo, periodo FROM vorta_fis.apuracao_pis_cofins_recusa_reabertura(CAST(:id AS integer))")};
    q.ParamByName(QStringLiteral("id")).SetAsInteger(Id(MainTable));
    q.Open();
    if (q.IsEmpty()) return {};
    if (q.Fields(0).AsInteger() == 1)
        return QObject::tr("Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!");
    // A later period that used this period's credits would block both
    // periods' runs: reopen that one first.
    return QObject::tr("Não é possível reabrir o período de apuração pois seus créditos são utilizados no período %1! "
                       "Reabra esse período e exclua antes a apuração e as utilizações desses créditos.")
        .arg(q.Fields(1).AsString());
}
}

void ConfereReabertura(const Query& MainTable)
{
    const QString recusa = RecusaReabertura(MainTable);
    if (!recusa.isEmpty()) Recusa(recusa);
}

void GravaFechamento(Query& MainTable, Query& Q_Resumo, const std::function<void()>& grava)
{
    // the user's pending changes first (refused when the row changed since it was read)
    grava();
    // Checked again with the row locked: a detail row saved meanwhile has
    // committed (its save holds the same lock) and one saved later waits and
    // finds the period closed. The summary is read again for the same reason.
    GravaCarimbosFechamento(MainTable, true, [&] {
        Q_Resumo.Close();
        Q_Resumo.Open();
        return RecusaFechamento(MainTable, Q_Resumo);
    });
}

void GravaReabertura(Query& MainTable, const std::function<void()>& grava)
{
    grava();
    GravaCarimbosFechamento(MainTable, false, [&] { return RecusaReabertura(MainTable); });
}

bool ConfereGeracaoArquivo(const Query& MainTable, const QString& caminho)
{
    if (PossuiInconsistencias(MainTable, QStringLiteral("S"))) {
        MessageDlg(QObject::tr("Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em Processamento\" ! "
                               "Favor verificar as notas com problema, apurar e tentar novamente!"),
                   TipoMensagem::Informacao, mbOK);
        return false;
    }
    if (!F(*PeriodoServidor(MainTable), "DATA_FECHAMENTO").Value().isValid())
        Recusa(QObject::tr("Atenção! Para gerar o Arquivo EFD é necessário que a Apuração PIS/COFINS para este período esteja "
                           "Fechada! Por favor, verifique! "));
    // block M is the run's results: the documents must still be those it read
    if (const QString alterados = DocumentosAlteradosAposApuracao(Id(MainTable)); !alterados.isEmpty()) Recusa(alterados);
    if (PossuiNotasContingencia(MainTable) &&
        MessageDlg(QObject::tr("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? "),
                   TipoMensagem::Confirmacao, mbYes | mbNo) != mrYes)
        Abort();
    if (caminho.isEmpty()) Recusa(QObject::tr("Por favor especifique o caminho do arquivo antes de continuar."));
    if (F(MainTable, "DATA_INICIAL").AsDateTime().date() >= QDate(2014, 4, 1)) {
        if (!F(MainTable, "ID_CODIGO_RECEITA_PIS").Value().isValid())
            Recusa(QObject::tr("O campo Código Receita PIS, nos parâmetros da Apuração é de preenchimento obrigatório a partir "
                               "do período de apuração abril de 2014."));
        if (!F(MainTable, "ID_CODIGO_RECEITA_COFINS").Value().isValid())
            Recusa(QObject::tr("O campo Código Receita COFINS, nos parâmetros da Apuração é de preenchimento obrigatório a "
                               "partir do período de apuração abril de 2014."));
    }
    return true;
}

QString NomeArquivoProposto(const QDate& inicio)
{
    return QStringLiteral("EFD-PIS-COFINS-") + inicio.toString(QStringLiteral("dd/MM/yyyy")).mid(3, 2) + QStringLiteral(".txt");
}

void GerarArquivoEFD(QObject* owner, const Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                     bool notasSaida, bool notasEntrada, const std::function<void()>& gravaComArquivo)
{
    // the layout follows the start date, whatever the screen's copy holds
    TF_ExportacaoEFDContribuicoes* writer = CriaExportacaoEFDContribuicoes(
        PeriodoApuracao::VersaoEfd(F(MainTable, "DATA_INICIAL").AsDateTime().date()), owner);
    writer->fCodigoEmpresa = F(MainTable, "CODIGO_EMPRESA").AsInteger();
    writer->fIdApuracao = F(MainTable, "ID_APURACAO_PIS_COFINS").AsInteger();
    writer->fDataInicial = F(MainTable, "DATA_INICIAL").AsDateTime().date();
    writer->fDataFinal = F(MainTable, "DATA_FINAL").AsDateTime().date();
    writer->fDeduzirDevolucaoVendas = F(MainTable, "DEDUZIR_DEVOLUCAO_VENDAS").AsInteger();
    writer->fNotasSaida = notasSaida;
    writer->fNotasEntrada = notasEntrada;
    // the two contributions add up exactly before they reach the writer
    writer->fValorContribuicaoPis =
        F(Q_Resumo, "VALOR_CONTRIBUICAO_PIS").AsDecimal() + F(Q_Resumo, "VALOR_CONT_PIS_CUMULATIVO").AsDecimal();
    writer->fCreditoAtualPis = F(Q_Resumo, "CREDITO_ATUAL_PIS").AsDecimal();
    writer->fCreditoAnteriorPis = F(Q_Resumo, "CREDITO_ANTERIOR_PIS").AsDecimal();
    writer->fTotalPisDevido = F(Q_Resumo, "TOTAL_PIS_DEVIDO").AsDecimal();
    writer->fValorContribuicaoCofins =
        F(Q_Resumo, "VALOR_CONTRIBUICAO_COFINS").AsDecimal() + F(Q_Resumo, "VALOR_CONT_COFINS_CUMULATIVO").AsDecimal();
    writer->fCreditoAtualCofins = F(Q_Resumo, "CREDITO_ATUAL_COFINS").AsDecimal();
    writer->fCreditoAnteriorCofins = F(Q_Resumo, "CREDITO_ANTERIOR_COFINS").AsDecimal();
    writer->fTotalCofinsDevido = F(Q_Resumo, "TOTAL_COFINS_DEVIDO").AsDecimal();
    writer->fCaminhoEfd = caminho;
    writer->fGravaComArquivo = gravaComArquivo;
    writer->GerarArquivo();
    delete writer;
}

void GeraArquivo(QObject* owner, Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                 const std::function<void()>& grava)
{
    // the writer reads the row from the database
    if (MainTable.State() == DataSetState::Edit || MainTable.State() == DataSetState::Insert) grava();
    // The flags of output and input notes are handed over as the screen has
    // always sent them: its note queries are closed before the hand-over.
    // The user and time of the file are committed with its stored copy, before
    // the writer reports success: a program that ends while the message is
    // open leaves the file with its stamps.
    std::unique_ptr<Query> carimbos;
    try {
        // the database stamps the copy with who stored it and when
        GerarArquivoEFD(owner, MainTable, Q_Resumo, caminho, false, false, [&] {
            carimbos = std::make_unique<Query>();
            carimbos->SQL = {QStringLiteral("SELECT usuario_geracao_efd, data_geracao_efd, versao_registro"),
                             QStringLiteral("  FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = :id")};
            carimbos->ParamByName(QStringLiteral("id")).SetAsInteger(Id(MainTable));
            carimbos->Open();
        });
    } catch (...) {
        if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
        throw;
    }
    if (carimbos) PeriodoApuracao::AplicaValoresServidor(MainTable, *carimbos);
    if (MainTable.State() == DataSetState::Browse) MainTable.Edit();
}
}
