#include "RegrasEstornos.h"

#include "db/Query.h"
#include "db/VersaoRegistro.h"

#include <QCoreApplication>

namespace RegrasEstornos {

namespace {
QString tr(const char* texto) { return QCoreApplication::translate("RegrasEstornos", texto); }

QString L(const char* s) { return QString::fromLatin1(s); }

QString TabelaOrigem(const TabelaCategoria& t)
{
    return t.devolucao ? QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO") : QStringLiteral("VORTA_MAT.CATEGORIA_NOTA_ENTRADA");
}

// The joins of an ICMS group item to its group, order category and tax situation.
const char* const kJuncoesItem =
    " JOIN VORTA_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS"
    " JOIN VORTA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = IG.SEQUENCIAL_CATEGORIA_PEDIDO"
    " JOIN VORTA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = IG.CODIGO_SITUACAO_TRIBUTARIA";
}  // namespace

const TabelaItens kConsumoProprio{"ESTORNO_CONSUMO_PROPRIO", "ID_ESTORNO_CONSUMO_PROPRIO", "VORTA_FIS.SQ_ESTORNO_CONSUMO_PROPRIO",
                                  "G.CODIGO_GRUPO_ICMS, IG.SEQUENCIAL_CATEGORIA_PEDIDO", 1, 3};
const TabelaItens kFaturamentoEfetivo{"ESTORNO_FATURAMENTO_EFETIVO", "ID_ESTORNO_FAT_EFETIVO",
                                      "VORTA_FIS.SQ_ESTORNO_FATURAMENTO_EFETIVO",
                                      "G.CODIGO_GRUPO_ICMS, IG.SEQUENCIAL_CATEGORIA_PEDIDO", 1, 3};
const TabelaItens kSaidasSemRetorno{"ESTORNO_SAIDAS_SEM_RETORNO", "ID_ESTORNO_SAIDAS_SEM_RETORNO",
                                    "VORTA_FIS.SQ_ESTORNO_SAIDAS_SEM_RETORNO",
                                    "G.CODIGO_GRUPO_ICMS, IG.DESTINO, IG.SEQUENCIAL_CATEGORIA_PEDIDO, IG.CODIGO_NATUREZA_OPERACAO", 2, 1};

const TabelaCategoria kCategoriaEscriturada{"ESTORNO_CATEGORIA_ESCRITURADA", "ID_ESTORNO_CAT_ESCRITURADA",
                                            "VORTA_FIS.SQ_ESTORNO_CAT_ESCRITURADA", false, "ESTORNO_PROPRIO_MATERIAL_ESC",
                                            "ID_EST_PROPRIO_MATERIAL_ESC", "VORTA_FIS.SQ_EST_PROPRIO_MATERIAL_ESC"};
const TabelaCategoria kCategoriaDevolucao{"ESTORNO_CATEGORIA_DEVOLUCAO", "ID_ESTORNO_CAT_DEVOLUCAO",
                                          "VORTA_FIS.SQ_ESTORNO_CATEGORIA_DEVOLUCAO", true, "ESTORNO_PROPRIO_MATERIAL_DEV",
                                          "ID_EST_PROPRIO_MATERIAL_DEV", "VORTA_FIS.SQ_EST_PROPRIO_MATERIAL_DEV"};
const TabelaCategoria kBenefEscriturada{"ESTORNO_BENEF_ESCRITURADA", "ID_ESTORNO_BENEF_ESCRITURADA",
                                        "VORTA_FIS.SQ_ESTORNO_BENEF_ESCRITURADA", false, "ESTORNO_MATERIAL_ESCRITURADA",
                                        "ID_EST_MATERIAL_ESCRITURADA", "VORTA_FIS.SQ_EST_MATERIAL_ESCRITURADA"};
const TabelaCategoria kBenefDevolucao{"ESTORNO_BENEF_DEVOLUCAO", "ID_ESTORNO_BENEF_DEVOLUCAO",
                                      "VORTA_FIS.SQ_ESTORNO_BENEF_DEVOLUCAO", true, "ESTORNO_MATERIAL_DEVOLUCAO",
                                      "ID_EST_MATERIAL_DEVOLUCAO", "VORTA_FIS.SQ_ESTORNO_MATERIAL_DEVOLUCAO"};

QString ColunaCategoria(const TabelaCategoria& t)
{
    return t.devolucao ? QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO") : QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA");
}

QStringList SqlItens(const TabelaItens& t)
{
    return {QStringLiteral("SELECT E.%1, E.ID_PARAMETRO_LIVRO, E.SEQUENCIAL_ITEM_GRUPO_ICMS, E.VERSAO_REGISTRO, G.SEQUENCIAL_GRUPO_ICMS,"
                           " G.CODIGO_GRUPO_ICMS, G.DESCRICAO, IG.DESTINO, IG.SEQUENCIAL_CATEGORIA_PEDIDO,"
                           " C.DESCRICAO AS DESCRICAO_CATEGORIA, IG.CODIGO_NATUREZA_OPERACAO, IG.CODIGO_SITUACAO_TRIBUTARIA,"
                           " S.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA, IG.ALIQUOTA, IG.REDUCAO")
                .arg(L(t.chave)),
            QStringLiteral("  FROM VORTA_FIS.%1 E").arg(L(t.tabela)),
            QStringLiteral("  JOIN VORTA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_ITEM_GRUPO_ICMS = E.SEQUENCIAL_ITEM_GRUPO_ICMS")
                + L(kJuncoesItem),
            QStringLiteral(" WHERE E.ID_PARAMETRO_LIVRO = CAST(:ID_PARAMETRO_LIVRO AS integer)"),
            QStringLiteral(" ORDER BY %1").arg(L(t.ordem))};
}

void PreencheAtualizacaoItens(UpdateSql& u, const TabelaItens& t)
{
    const QString tabela = L(t.tabela), chave = L(t.chave);
    u.ModifySQL = {QStringLiteral("UPDATE VORTA_FIS.%1 SET ID_PARAMETRO_LIVRO = :ID_PARAMETRO_LIVRO,"
                                  " SEQUENCIAL_ITEM_GRUPO_ICMS = :SEQUENCIAL_ITEM_GRUPO_ICMS, %3 WHERE %2 = :OLD_%2")
                       .arg(tabela, chave, VersaoRegistro::Atribuicao())};
    u.InsertSQL = {QStringLiteral("INSERT INTO VORTA_FIS.%1 (%2, ID_PARAMETRO_LIVRO, SEQUENCIAL_ITEM_GRUPO_ICMS)"
                                  " VALUES (:%2, :ID_PARAMETRO_LIVRO, :SEQUENCIAL_ITEM_GRUPO_ICMS)")
                       .arg(tabela, chave)};
    u.DeleteSQL = {QStringLiteral("DELETE FROM VORTA_FIS.%1 WHERE %2 = :OLD_%2").arg(tabela, chave) + VersaoRegistro::Condicao()};
}

QString SqlPesquisaItens(const TabelaItens& t, int idParametroLivro)
{
    return QStringLiteral("SELECT TMP.CODIGO_GRUPO_ICMS \"Grupo ICMS\", TMP.DESCRICAO \"Descrição\", TMP.DESTINO \"Destino\","
                          " TMP.SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria Pedido\", TMP.DESCRICAO_CATEGORIA \"Descrição Categoria\","
                          " TMP.CODIGO_NATUREZA_OPERACAO \"CFOP\", TMP.CODIGO_SITUACAO_TRIBUTARIA \"CST\","
                          " TMP.DESCRICAO_SITUACAO_TRIBUTARIA \"Nome\", TMP.ALIQUOTA \"Alíquota\", TMP.REDUCAO \"Redução\","
                          " TMP.SEQUENCIAL_ITEM_GRUPO_ICMS \"ID\""
                          " FROM (SELECT G.CODIGO_GRUPO_ICMS, G.DESCRICAO, IG.DESTINO, IG.SEQUENCIAL_CATEGORIA_PEDIDO,"
                          " C.DESCRICAO AS DESCRICAO_CATEGORIA, IG.CODIGO_NATUREZA_OPERACAO, IG.CODIGO_SITUACAO_TRIBUTARIA,"
                          " S.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA, IG.ALIQUOTA, IG.REDUCAO, IG.SEQUENCIAL_ITEM_GRUPO_ICMS"
                          " FROM VORTA_VEN.ITEM_GRUPO_ICMS IG")
        + L(kJuncoesItem)
        + QStringLiteral(" WHERE NOT EXISTS(SELECT 1 FROM VORTA_FIS.%1 E"
                         " WHERE E.SEQUENCIAL_ITEM_GRUPO_ICMS = IG.SEQUENCIAL_ITEM_GRUPO_ICMS AND E.ID_PARAMETRO_LIVRO = %2)"
                         " AND G.SEQUENCIAL_GRUPO_ICMS > 0"
                         " ORDER BY G.CODIGO_GRUPO_ICMS, IG.DESTINO, IG.SEQUENCIAL_CATEGORIA_PEDIDO, IG.CODIGO_NATUREZA_OPERACAO) TMP")
              .arg(L(t.tabela), QString::number(idParametroLivro));
}

QStringList SqlCategorias(const TabelaCategoria& t)
{
    const QString coluna = ColunaCategoria(t);
    return {QStringLiteral("SELECT E.%1, E.ID_PARAMETRO_LIVRO, E.%2, C.DESCRICAO, E.VERSAO_REGISTRO,").arg(L(t.chave), coluna),
            QStringLiteral("       (SELECT COUNT(M.CODIGO_MATERIAL) FROM VORTA_FIS.%1 M WHERE M.%2 = E.%2) AS QTDE")
                .arg(L(t.materiais), L(t.chave)),
            QStringLiteral("  FROM VORTA_FIS.%1 E JOIN %2 C ON C.%3 = E.%3").arg(L(t.tabela), TabelaOrigem(t), coluna),
            QStringLiteral(" WHERE E.ID_PARAMETRO_LIVRO = CAST(:ID_PARAMETRO_LIVRO AS integer)"),
            QStringLiteral(" ORDER BY E.%1").arg(coluna)};
}

void PreencheAtualizacaoCategorias(UpdateSql& u, const TabelaCategoria& t)
{
    const QString tabela = L(t.tabela), chave = L(t.chave), coluna = ColunaCategoria(t);
    u.ModifySQL = {QStringLiteral("UPDATE VORTA_FIS.%1 SET ID_PARAMETRO_LIVRO = :ID_PARAMETRO_LIVRO, %3 = :%3, %4 WHERE %2 = :OLD_%2")
                       .arg(tabela, chave, coluna, VersaoRegistro::Atribuicao())};
    u.InsertSQL = {QStringLiteral("INSERT INTO VORTA_FIS.%1 (%2, ID_PARAMETRO_LIVRO, %3) VALUES (:%2, :ID_PARAMETRO_LIVRO, :%3)")
                       .arg(tabela, chave, coluna)};
    u.DeleteSQL = {QStringLiteral("DELETE FROM VORTA_FIS.%1 WHERE %2 = :OLD_%2").arg(tabela, chave) + VersaoRegistro::Condicao()};
}

QStringList SqlMateriais(const TabelaCategoria& t)
{
    return {QStringLiteral("SELECT E.%1, E.%2, E.CODIGO_MATERIAL, M.NOME AS DESCICAO_MATERIAL, E.VERSAO_REGISTRO")
                .arg(L(t.chaveMaterial), L(t.chave)),
            QStringLiteral("  FROM VORTA_FIS.%1 E JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL").arg(L(t.materiais)),
            QStringLiteral(" WHERE E.%1 = CAST(:%1 AS integer)").arg(L(t.chave)),
            QStringLiteral(" ORDER BY E.CODIGO_MATERIAL")};
}

void PreencheAtualizacaoMateriais(UpdateSql& u, const TabelaCategoria& t)
{
    const QString tabela = L(t.materiais), chave = L(t.chaveMaterial), pai = L(t.chave);
    u.ModifySQL = {QStringLiteral("UPDATE VORTA_FIS.%1 SET %3 = :%3, CODIGO_MATERIAL = :CODIGO_MATERIAL, %4 WHERE %2 = :OLD_%2")
                       .arg(tabela, chave, pai, VersaoRegistro::Atribuicao())};
    u.InsertSQL = {QStringLiteral("INSERT INTO VORTA_FIS.%1 (%2, %3, CODIGO_MATERIAL) VALUES (:%2, :%3, :CODIGO_MATERIAL)")
                       .arg(tabela, chave, pai)};
    u.DeleteSQL = {QStringLiteral("DELETE FROM VORTA_FIS.%1 WHERE %2 = :OLD_%2").arg(tabela, chave) + VersaoRegistro::Condicao()};
}

QString SqlPesquisaMateriais(const TabelaCategoria& t, int chaveCategoria)
{
    return QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Material\", M.CODIGO_GRUPO \"Grupo\","
                          " M.CODIGO_FAMILIA \"Família\" FROM VORTA_MAT.MATERIAL M WHERE M.SITUACAO = 'D'"
                          " AND NOT EXISTS (SELECT 1 FROM VORTA_FIS.%1 E WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.%2 = %3)"
                          " ORDER BY M.CODIGO_MATERIAL, M.NOME")
        .arg(L(t.materiais), L(t.chave), QString::number(chaveCategoria));
}

QString SqlPesquisaCategorias(const TabelaCategoria& t, int idParametroLivro)
{
    const QString coluna = ColunaCategoria(t);
    return QStringLiteral("SELECT C.DESCRICAO \"Descrição\", C.%1 \"Código\" FROM %2 C WHERE C.ATIVA = 1%3"
                          " AND NOT EXISTS (SELECT 1 FROM VORTA_FIS.%4 E WHERE E.%1 = C.%1 AND E.ID_PARAMETRO_LIVRO = %5)"
                          " ORDER BY C.DESCRICAO")
        .arg(coluna, TabelaOrigem(t), t.devolucao ? QStringLiteral(" AND C.OPERACAO = 'D'") : QString(), L(t.tabela),
             QString::number(idParametroLivro));
}

std::optional<QString> VerificaItem(const Query& item)
{
    if (item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).IsNull()) return tr("É necessário informar o Grupo ICMS");
    return std::nullopt;
}

std::optional<QString> VerificaCategoria(const Query& categoria, const TabelaCategoria& t)
{
    if (!categoria.FieldByName(ColunaCategoria(t)).IsNull()) return std::nullopt;
    return t.devolucao ? tr("É necessário informar a Categoria do Pedido") : tr("É necessário informar a Categoria Entrada");
}

std::optional<QString> VerificaMaterial(const Query& material, const TabelaCategoria& t)
{
    if (!t.devolucao || !material.FieldByName(QStringLiteral("CODIGO_MATERIAL")).IsNull()) return std::nullopt;
    return tr("É necessário informar Material por Exceções");
}

std::optional<QString> VerificaCategoriaEscolhida(const TabelaCategoria& t, int categoria, int idParametroLivro,
                                                  const QVariant& chaveAtual, QString* descricao)
{
    const QString coluna = ColunaCategoria(t);
    Query q;
    q.SQL = {QStringLiteral("SELECT C.DESCRICAO, C.%1 AS CODIGO, C.ATIVA, %2 AS OPERACAO,")
                 .arg(coluna, t.devolucao ? QStringLiteral("C.OPERACAO") : QStringLiteral("CAST(NULL AS text)")),
             QStringLiteral("       (SELECT COUNT(*) FROM VORTA_FIS.%1 E WHERE E.%2 = C.%2").arg(L(t.tabela), coluna),
             QStringLiteral("           AND E.ID_PARAMETRO_LIVRO = CAST(:ID_PARAMETRO_LIVRO AS integer)"),
             QStringLiteral("           AND E.%1 IS DISTINCT FROM CAST(:CHAVE AS integer)) AS QTDE").arg(L(t.chave)),
             QStringLiteral("  FROM %1 C WHERE C.%2 = CAST(:CATEGORIA AS integer)").arg(TabelaOrigem(t), coluna)};
    q.ParamByName(QStringLiteral("ID_PARAMETRO_LIVRO")).SetAsInteger(idParametroLivro);
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(chaveAtual);
    q.ParamByName(QStringLiteral("CATEGORIA")).SetAsInteger(categoria);
    q.Open();
    if (q.IsEmpty()) return tr("Categoria não cadastrado.");
    const QString nome = tr("Categoria ") + q.FieldByName(QStringLiteral("CODIGO")).AsString() + QStringLiteral(" - ")
                         + q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0) return nome + tr(" Já cadastrada.");
    if (q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0) return nome + tr(" não está ativa.");
    if (t.devolucao && q.FieldByName(QStringLiteral("OPERACAO")).AsString() != QLatin1String("D"))
        return nome + tr(" não é do tipo DEVOLUÇÃO.");
    if (descricao) *descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return std::nullopt;
}

void Recarrega(Query& dados)
{
    if (dados.UpdatesPending()) dados.CancelUpdates();
    dados.Close();
    dados.Open();
}

void ExcluiERecarrega(Query& dados)
{
    try {
        dados.Delete();
    } catch (...) {
        Recarrega(dados);
        throw;
    }
    Recarrega(dados);
}

}  // namespace RegrasEstornos
