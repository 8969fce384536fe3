#include "CamposLookup.h"

#include "db/Query.h"

namespace CamposLookup {
namespace {
QString DaEmpresa(int empresa)
{
    // the code is the period's own integer, written as a number
    return QStringLiteral("(C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL F"
                          " WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
        .arg(empresa);
}
}  // namespace

QString SqlPesquisaConta(int empresa)
{
    return QStringLiteral("SELECT C.CONTA \"Conta\", C.DESCRICAO \"Descrição\" FROM VORTA_FIS.CONTA_CONTABIL C WHERE ") +
           DaEmpresa(empresa) + QStringLiteral(" AND VORTA_FIS.PKG_CONTA_CONTABIL__POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0");
}

QString SqlPesquisaContaAtiva(int empresa)
{
    return QStringLiteral("SELECT C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\" "
                          "FROM VORTA_FIS.CONTA_CONTABIL C WHERE ") +
           DaEmpresa(empresa) +
           QStringLiteral(" AND C.ATIVA = 1 AND VORTA_FIS.PKG_CONTA_CONTABIL__POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                          " ORDER BY C.CLASSIFICACAO");
}

QString SqlPesquisaObjetoCusto(int codigoConta, bool soVinculados)
{
    const QString interna = QStringLiteral(
        "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"%1\" FROM VORTA_GER.OBJETO_CUSTO O"
        " JOIN VORTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
        " JOIN VORTA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
        " WHERE upper(FU.USERNAME) = upper(session_user) AND O.ATIVO = 1");
    if (codigoConta == 0) return interna.arg(QStringLiteral("Código"));
    QString sql = QStringLiteral("SELECT * FROM (") + interna.arg(QStringLiteral("Objeto de Custo")) + QStringLiteral(") T");
    if (soVinculados)
        sql += QStringLiteral(" WHERE T.\"Objeto de Custo\" IN (SELECT L.CODIGO_OBJETO_CUSTO FROM VORTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L"
                              " WHERE L.CODIGO_CONTA_CONTABIL = %1)")
                   .arg(codigoConta);
    return sql;
}

QString SqlPesquisaCst(const QString& excluida, bool ordenada)
{
    // the excluded operation is one of the program's own letters
    return QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" "
                          "FROM VORTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO <> '%1'")
               .arg(excluida == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S")) +
           (ordenada ? QStringLiteral(" ORDER BY CODIGO_SITUACAO_PIS_COFINS") : QString());
}

QString SqlPesquisaEntidade(bool completa)
{
    if (!completa) return QStringLiteral("SELECT CODIGO_ENTIDADE \"Código\", NOME \"Nome\" FROM VORTA_VEN.ENTIDADE");
    // a CNPJ and a CPF read alike, formatted, whichever way each was stored
    return QStringLiteral("SELECT ID_ENTIDADE \"Código\", NOME \"Razão Social\", FANTASIA \"Nome Fantasia\", "
                          "vorta.formata_cnpj(vorta.formata_cpf(CPF_CNPJ)) \"CNPJ\" "
                          "FROM VORTA_VEN.ENTIDADE ORDER BY NOME");
}

void Escreve(Query& q, const char* coluna, const QVariant& valor)
{
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert) q.Edit();
    q.FieldByName(QString::fromLatin1(coluna)).SetValue(valor);
}
}  // namespace CamposLookup
