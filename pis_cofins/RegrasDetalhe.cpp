#include "RegrasDetalhe.h"

#include "U_VORTA.h"
#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>

namespace RegrasDetalhe {
namespace {

QString T(const char* texto) { return QCoreApplication::translate("RegrasDetalhe", texto); }

Field& F(const Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); }

void Define(Query& q, const char* nome, const QVariant& v)
{
    if (Field* f = q.FindField(QString::fromLatin1(nome))) f->SetValue(v);
}

// Table, key, sequence and the columns its statements write. Columns the
// update writes with an expression of their own come as "COLUNA=expressão".
struct Definicao {
    const char* tabela;
    const char* chave;
    const char* sequencia;
    const char* marca;  // program tag of the statements ("" for none)
    QStringList insere;
    QStringList altera;
};

const QStringList kAuditoria{"USUARIO_CRIACAO", "DATA_CRIACAO", "USUARIO_ALTERACAO", "DATA_ALTERACAO"};

Definicao Def(Tabela t)
{
    switch (t) {
    case Tabela::AjusteContribuicao: {
        const QStringList c{"ID_PC_AJUSTE_CONTRIBUICAO", "ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_IMPOSTO", "TIPO_AJUSTE",
                            "CODIGO_AJUSTE", "NUMERO_DOCUMENTO", "DATA", "VALOR", "DESCRICAO_AJUSTE",
                            "USUARIO_ALTERACAO", "DATA_ALTERACAO", "ALIQUOTA"};
        return {"PC_AJUSTE_CONTRIBUICAO", "ID_PC_AJUSTE_CONTRIBUICAO", "SQ_PC_AJUSTE_CONTRIBUICAO", "", c, c};
    }
    case Tabela::AjusteContribuicaoBC: {
        const QStringList c{"ID_PC_AJUSTE_CONTRIBUICAO_BC", "ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_IMPOSTO", "TIPO_AJUSTE",
                            "CODIGO_AJUSTE", "NUMERO_DOCUMENTO", "DATA", "VALOR", "DESCRICAO_AJUSTE", "CST",
                            "CODIGO_CONTA_CONTABIL", "USUARIO_ALTERACAO", "DATA_ALTERACAO"};
        // stamped like the other tables, so that closing sees a change after the run
        return {"PC_AJUSTE_CONTRIBUICAO_BC", "ID_PC_AJUSTE_CONTRIBUICAO_BC", "SQ_PC_AJUSTE_CONTRIBUICAO_BC", "",
                c + QStringList{"CODIGO_CONTRIBUICAO", "ALIQUOTA", "USUARIO_CRIACAO", "DATA_CRIACAO"},
                c + QStringList{"CODIGO_CONTRIBUICAO=coalesce(CAST(:CODIGO_CONTRIBUICAO AS smallint), 1)",
                                "ALIQUOTA=coalesce(CAST(:ALIQUOTA AS numeric), 0)"}};
    }
    case Tabela::AjusteCredito: {
        const QStringList c = QStringList{"ID_PC_AJUSTE_CREDITO", "ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_IMPOSTO",
                                          "CODIGO_TIPO_RECEITA", "CODIGO_TIPO_CREDITO", "TIPO_AJUSTE", "CODIGO_AJUSTE",
                                          "NUMERO_DOCUMENTO", "DATA", "VALOR", "DESCRICAO_AJUSTE", "ALIQUOTA",
                                          "ORIGEM_CREDITO", "CODIGO_CONTA_CONTABIL"} + kAuditoria;
        return {"PC_AJUSTE_CREDITO", "ID_PC_AJUSTE_CREDITO", "SQ_PC_AJUSTE_CREDITO", "", c + QStringList{"ORIGEM_LANCAMENTO"}, c};
    }
    case Tabela::OutrasContribuicoes: {
        const QStringList c = QStringList{"ID_PC_OUTRAS_CONTRIBUICOES", "ID_APURACAO_PIS_COFINS", "ID_OPERACAO_PIS_COFINS",
                                          "ID_ENTIDADE", "DATA", "VALOR_OPERACAO", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
                                          "CST_PIS", "CST_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "VALOR_PIS",
                                          "VALOR_COFINS", "DESCRICAO", "ORIGEM_PROCESSO", "PROCESSO_REFERENCIADO",
                                          "CODIGO_EMPRESA", "CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO",
                                          "TIPO_CONTRIBUICAO"} + kAuditoria;
        return {"PC_OUTRAS_CONTRIBUICOES", "ID_PC_OUTRAS_CONTRIBUICOES", "SQ_PC_OUTRAS_CONTRIBUICOES", "", c, c};
    }
    case Tabela::OutrosCreditos: {
        // no audit columns: the database stamps these rows
        const QStringList c{"ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO", "ID_OPERACAO_PIS_COFINS",
                            "ID_ENTIDADE", "ORIGEM_CREDITO", "DATA", "VALOR_OPERACAO", "BASE_CALCULO_PIS", "CST_PIS",
                            "ALIQUOTA_PIS", "VALOR_PIS", "BASE_CALCULO_COFINS", "CST_COFINS", "ALIQUOTA_COFINS",
                            "VALOR_COFINS", "DESCRICAO", "PROCESSO_REFERENCIADO", "ORIGEM_PROCESSO", "CODIGO_EMPRESA",
                            "CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"};
        return {"PC_OUTROS_CREDITOS", "ID_PC_OUTROS_CREDITOS", "SQ_PC_OUTROS_CREDITOS", "",
                QStringList{"ID_PC_OUTROS_CREDITOS"} + c, c};
    }
    case Tabela::Aquisicao: {
        const QStringList c = QStringList{"ID_PC_AQUISICAO_BEM", "ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_CREDITO",
                                          "CODIGO_BASE_CREDITO", "IDENTIFICACAO_BEM", "ORIGEM", "INDICADOR_UTILIZACAO",
                                          "DATA_OPERACAO", "VALOR_OPERACAO", "VALOR_ENCARGO_DEDUZIR", "BASE_CALCULO_CREDITO",
                                          "NUMERO_PARCELAS", "QUANTIDADE_PARCELAS", "CST_PIS", "BASE_CALCULO_PIS",
                                          "ALIQUOTA_PIS", "VALOR_PIS", "CST_COFINS", "BASE_CALCULO_COFINS",
                                          "ALIQUOTA_COFINS", "VALOR_COFINS", "DESCRICAO_BEM", "PROCESSO_REFERENCIADO",
                                          "ORIGEM_PROCESSO", "CODIGO_EMPRESA", "CODIGO_CONTA_CONTABIL",
                                          "CODIGO_OBJETO_CUSTO"} + kAuditoria;
        return {"PC_AQUISICAO_BEM", "ID_PC_AQUISICAO_BEM", "SQ_PC_AQUISICAO_BEM", "/*PRG# 8794*/ ", c, c};
    }
    case Tabela::Depreciacao: {
        const QStringList c = QStringList{"ID_PC_DEPRECIACAO", "ID_APURACAO_PIS_COFINS", "CODIGO_TIPO_CREDITO",
                                          "CODIGO_BASE_CREDITO", "IDENTIFICACAO_BEM", "ORIGEM", "INDICADOR_UTILIZACAO",
                                          "VALOR_OPERACAO", "VALOR_ENCARGO_DEDUZIR", "CST_PIS", "BASE_CALCULO_PIS",
                                          "ALIQUOTA_PIS", "VALOR_PIS", "CST_COFINS", "BASE_CALCULO_COFINS",
                                          "ALIQUOTA_COFINS", "VALOR_COFINS", "DESCRICAO_BEM", "PROCESSO_REFERENCIADO",
                                          "ORIGEM_PROCESSO", "ORIGEM_LANCAMENTO", "CODIGO_EMPRESA",
                                          "CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"} + kAuditoria;
        return {"PC_DEPRECIACAO", "ID_PC_DEPRECIACAO", "SQ_PC_DEPRECIACAO", "", c, c};
    }
    }
    return {};
}

}  // namespace

std::unique_ptr<UpdateSql> Atualizacao(Tabela t)
{
    const Definicao d = Def(t);
    const QString tabela = QStringLiteral("vorta_fis.") + QString::fromLatin1(d.tabela).toLower();
    const QString chave = QString::fromLatin1(d.chave);
    const QString marca = QString::fromLatin1(d.marca);
    QStringList colunas, valores, sets;
    for (const QString& c : d.insere) {
        colunas << c.toLower();
        valores << QLatin1Char(':') + c;
    }
    for (const QString& c : d.altera) {
        const int igual = c.indexOf(QLatin1Char('='));
        sets << (igual < 0 ? c.toLower() + QStringLiteral(" = :") + c : c.left(igual).toLower() + QStringLiteral(" = ") + c.mid(igual + 1));
    }
    auto u = std::make_unique<UpdateSql>();
    u->InsertSQL = {QStringLiteral("INSERT ") + marca + QStringLiteral("INTO ") + tabela + QStringLiteral(" (") +
                        colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')')};
    // the version read: a row another user changed meanwhile is neither saved over nor deleted
    sets << VersaoRegistro::Atribuicao();
    u->ModifySQL = {QStringLiteral("UPDATE ") + marca + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(",\n  ")),
                    QStringLiteral(" WHERE ") + chave.toLower() + QStringLiteral(" = :OLD_") + chave};
    u->DeleteSQL = {QStringLiteral("DELETE ") + marca + QStringLiteral("FROM ") + tabela,
                    QStringLiteral(" WHERE ") + chave.toLower() + QStringLiteral(" = :OLD_") + chave + VersaoRegistro::Condicao()};
    return u;
}

void Padroes(Tabela t, Query& q, const Query& periodo)
{
    const Definicao d = Def(t);
    Define(q, d.chave,
           static_cast<qint64>(ObtemProximoSequencial(QStringLiteral("VORTA_FIS.") + QString::fromLatin1(d.sequencia))));
    Define(q, "ID_APURACAO_PIS_COFINS", F(periodo, "ID_APURACAO_PIS_COFINS").Value());
    switch (t) {
    case Tabela::AjusteContribuicao: Define(q, "TIPO", QStringLiteral("M")); break;
    case Tabela::AjusteContribuicaoBC:
        Define(q, "CODIGO_CONTRIBUICAO", 1);
        Define(q, "DESC_TIPO_CONTRIBUICAO", T("01 - Contribuição não-cumulativa apurada a alíquota básica"));
        break;
    case Tabela::AjusteCredito:
        Define(q, "ORIGEM_CREDITO", 0);
        Define(q, "ORIGEM_LANCAMENTO", QStringLiteral("M"));
        Define(q, "TIPO_AJUSTE", 0);
        break;
    case Tabela::OutrasContribuicoes:
        Define(q, "ORIGEM_PROCESSO", 0);
        Define(q, "ALIQUOTA_PIS", 0);
        Define(q, "ALIQUOTA_COFINS", 0);
        Define(q, "DESC_TIPO_CONTRIBUICAO", T("Contribuição Exclusivamente a Alíquota Básica"));
        break;
    case Tabela::OutrosCreditos:
        Define(q, "ALIQUOTA_PIS", 0);
        Define(q, "ALIQUOTA_COFINS", 0);
        Define(q, "ORIGEM_CREDITO", 0);
        Define(q, "ORIGEM_PROCESSO", 0);
        break;
    case Tabela::Aquisicao:
    case Tabela::Depreciacao:
        Define(q, "ORIGEM", QStringLiteral("0"));
        Define(q, "ORIGEM_PROCESSO", 0);
        Define(q, "VALOR_ENCARGO_DEDUZIR", 0);
        Define(q, "ALIQUOTA_PIS", 0);
        Define(q, "ALIQUOTA_COFINS", 0);
        if (t == Tabela::Depreciacao) Define(q, "ORIGEM_LANCAMENTO", QStringLiteral("M"));
        break;
    }
}

std::unique_ptr<Query> CarimboExclusao(int idPeriodo)
{
    auto q = std::make_unique<Query>();
    q->SQL = {QStringLiteral("SELECT exclusao_ajustes_operacoes, versao_registro FROM vorta_fis.apuracao_pis_cofins"),
              QStringLiteral(" WHERE id_apuracao_pis_cofins = :id")};
    q->ParamByName(QStringLiteral("id")).SetAsInteger(idPeriodo);
    q->Open();
    return q;
}

Conta BuscaConta(const QString& numero, int empresa, bool apenasAnaliticas)
{
    Conta c;
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    if (!ok) return c;
    Query q;
    q.SQL = {QStringLiteral("SELECT c.codigo_conta_contabil, c.descricao, c.possui_centro_custo,"),
             QStringLiteral("       (SELECT count(*) FROM vorta_fis.conta_contabil_objeto_custo l"),
             QStringLiteral("         WHERE l.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,"),
             QStringLiteral("       (SELECT CASE WHEN count(*) = 1 THEN min(l.codigo_objeto_custo) END"),
             QStringLiteral("          FROM vorta_fis.conta_contabil_objeto_custo l"),
             QStringLiteral("         WHERE l.codigo_conta_contabil = c.codigo_conta_contabil) codigo_objeto_custo"),
             QStringLiteral("  FROM vorta_fis.conta_contabil c"),
             QStringLiteral(" WHERE c.conta = CAST(:conta AS numeric)"),
             QStringLiteral("   AND (c.codigo_empresa = :codigo_empresa"),
             QStringLiteral("        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f"),
             QStringLiteral("                                 WHERE f.codigo_empresa_filial = :codigo_empresa))")};
    if (apenasAnaliticas)
        q.SQL << QStringLiteral("   AND c.ativa = 1 AND vorta_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0");
    q.SQL << QStringLiteral(" ORDER BY c.codigo_empresa <> :codigo_empresa, c.codigo_conta_contabil");
    q.ParamByName(QStringLiteral("conta")).SetAsString(QString::number(n));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    q.Open();
    if (q.IsEmpty()) return c;
    c.codigo = q.Fields(0).AsInteger();
    c.descricao = q.Fields(1).AsString();
    c.possuiCentroCusto = q.Fields(2).AsInteger();
    c.objetosCusto = q.Fields(3).AsInteger();
    c.objetoCusto = q.Fields(4).Value();
    if (c.objetoCusto.isValid())
        c.descricaoObjeto = BuscaValorCampo(QStringLiteral("vorta_ger.objeto_custo"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_objeto_custo"), QString(), c.objetoCusto)
                                .toString();
    return c;
}

Situacao BuscaSituacao(const QString& cst)
{
    Situacao s;
    if (cst.trimmed().isEmpty()) return s;
    Query q;
    q.SQL = {QStringLiteral("SELECT descricao, operacao, codigo_tipo_tributacao, coalesce(vincular_receita_tr, 0),"),
             QStringLiteral("       coalesce(vincular_receita_nt, 0), coalesce(vincular_receita_ex, 0)"),
             QStringLiteral("  FROM vorta_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins = :cst")};
    q.ParamByName(QStringLiteral("cst")).SetAsString(cst.trimmed());
    q.Open();
    if (q.IsEmpty()) return s;
    s.existe = true;
    s.descricao = q.Fields(0).AsString();
    s.operacao = q.Fields(1).AsString();
    s.tributacao = q.Fields(2).AsInteger();
    s.vinculaMi = q.Fields(3).AsInteger();
    s.vinculaNt = q.Fields(4).AsInteger();
    s.vinculaEx = q.Fields(5).AsInteger();
    return s;
}

void calcularBaseValorMiNtEx(Query& q, const Split& s, int metodoApropriacao)
{
    struct Imposto {
        const char* nome;
        int mi, nt, ex;
        QVariant aliquota, base, valor;
    };
    const Imposto impostos[] = {{"PIS", s.pisMi, s.pisNt, s.pisEx, s.aliquotaPis, s.basePis, s.valorPis},
                                {"COFINS", s.cofinsMi, s.cofinsNt, s.cofinsEx, s.aliquotaCofins, s.baseCofins, s.valorCofins}};
    for (const Imposto& i : impostos) {
        Query sp;
        sp.SQL = {QStringLiteral("SELECT p_base_mi, p_base_nt, p_base_ex, p_valor_mi, p_valor_nt, p_valor_ex"),
                  QStringLiteral("  FROM vorta_fis.pkg_apuracao_pis_cofins__calculobasevalormintex("),
                  QStringLiteral("       CAST(:mi AS numeric), CAST(:nt AS numeric), CAST(:ex AS numeric),"),
                  QStringLiteral("       CAST(:pmi AS numeric), CAST(:pnt AS numeric), CAST(:pex AS numeric),"),
                  QStringLiteral("       CAST(:aliquota AS numeric), CAST(:base AS numeric), CAST(:valor AS numeric),"),
                  QStringLiteral("       0, 0, 0, CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS numeric),"),
                  QStringLiteral("       CAST(:metodo AS integer))")};
        sp.ParamByName(QStringLiteral("mi")).SetAsInteger(i.mi);
        sp.ParamByName(QStringLiteral("nt")).SetAsInteger(i.nt);
        sp.ParamByName(QStringLiteral("ex")).SetAsInteger(i.ex);
        sp.ParamByName(QStringLiteral("pmi")).SetAsFloat(s.percMi);
        sp.ParamByName(QStringLiteral("pnt")).SetAsFloat(s.percNt);
        sp.ParamByName(QStringLiteral("pex")).SetAsFloat(s.percEx);
        sp.ParamByName(QStringLiteral("aliquota")).SetValue(i.aliquota);
        sp.ParamByName(QStringLiteral("base")).SetValue(i.base);
        sp.ParamByName(QStringLiteral("valor")).SetValue(i.valor);
        sp.ParamByName(QStringLiteral("metodo")).SetAsInteger(metodoApropriacao);
        sp.Open();
        const QString imp = QString::fromLatin1(i.nome);
        const char* const partes[] = {"MI", "NT", "EX"};
        ExactDecimal base, valor;
        for (int k = 0; k < 3; ++k) {
            const QString parte = QString::fromLatin1(partes[k]);
            // a null part counts as 0 in the sums
            const ExactDecimal b = sp.Fields(k).AsDecimal();
            const ExactDecimal v = sp.Fields(k + 3).AsDecimal();
            if (Field* f = q.FindField(QStringLiteral("BASE_%1_%2").arg(imp, parte))) f->SetValue(sp.Fields(k).Value());
            if (Field* f = q.FindField(QStringLiteral("VALOR_%1_%2").arg(imp, parte))) f->SetValue(sp.Fields(k + 3).Value());
            base += b;
            valor += v;
        }
        if (Field* f = q.FindField(QStringLiteral("BASE_CREDITO_") + imp)) f->SetValue(QVariant::fromValue(base));
        if (Field* f = q.FindField(QStringLiteral("VALOR_CREDITO_") + imp)) f->SetValue(QVariant::fromValue(valor));
    }
}

namespace {
// base / quantity to two decimals, as the server rounds.
QVariant Parcela(const ExactDecimal& base, int quantidade)
{
    Query q;
    q.SQL = {QStringLiteral("SELECT round(CAST(:base AS numeric) / CAST(:qtde AS numeric), 2)")};
    q.ParamByName(QStringLiteral("base")).SetAsString(base.ToServerText());
    q.ParamByName(QStringLiteral("qtde")).SetAsInteger(quantidade);
    q.Open();
    return q.Fields(0).Value();
}
}  // namespace

void calcularValorParcelas(Query& q)
{
    const ExactDecimal base = F(q, "BASE_CALCULO_CREDITO").AsDecimal();
    const int quantidade = F(q, "QUANTIDADE_PARCELAS").AsInteger();
    if (F(q, "NUMERO_PARCELAS").AsInteger() != 1 && quantidade != 0)
        F(q, "VALOR_PARCELAS").SetValue(Parcela(base, quantidade));
    else
        F(q, "VALOR_PARCELAS").SetValue(F(q, "BASE_CALCULO_CREDITO").Value());
}

bool calcularBaseCredito(Query& q)
{
    const ExactDecimal base = F(q, "VALOR_OPERACAO").AsDecimal() - F(q, "VALOR_ENCARGO_DEDUZIR").AsDecimal();
    F(q, "BASE_CALCULO_CREDITO").SetValue(QVariant::fromValue(base));
    if (base.Sign() < 0) {
        MessageDlg(T("ATENÇÃO: O valor da dedução não pode ser maior que o valor da aquisição!"), TipoMensagem::Erro, mbOK);
        return false;
    }
    calcularValorParcelas(q);
    return true;
}

void EscolheParcelamento(Query& q, int numeroParcelas, int quantidade)
{
    if (numeroParcelas != 1) {
        F(q, "QUANTIDADE_PARCELAS").SetValue(quantidade);
        F(q, "DESC_PARCELAS").SetValue(quantidade == 0   ? QString()
                                       : quantidade == 1 ? T("1 Mês")
                                                         : QString::number(quantidade) + T(" Meses"));
    } else {
        F(q, "QUANTIDADE_PARCELAS").Clear();
        F(q, "DESC_PARCELAS").SetValue(T("Integral"));
    }
    calcularValorParcelas(q);
}

void QuantidadeDigitada(Query& q)
{
    F(q, "DESC_PARCELAS").SetValue(F(q, "QUANTIDADE_PARCELAS").AsString() + T(" Meses"));
    calcularValorParcelas(q);
}

QString TextoCarimbo(const QString& usuario, const QDateTime& quando)
{
    return usuario + QStringLiteral(" - ") + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

}  // namespace RegrasDetalhe
