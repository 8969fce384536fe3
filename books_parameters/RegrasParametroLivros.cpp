#include "RegrasParametroLivros.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/FormSupport.h"

#include <QCoreApplication>

namespace RegrasParametroLivros {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("RegrasParametroLivros", text); }

// The columns the update writes, in their order.
const char* const kColunasAtualizadas[] = {
    "ABREVIACAO_ENTRADA", "ABREVIACAO_SAIDA", "EXIBIR_IPI_OBSERVACOES", "CODIGO_EMPRESA", "ID_PARAMETRO_LIVRO",
    "CALCULA_FEEF", "PERCENTUAL_FEEF", "COMPETENCIA_INICIO_FEEF", "ID_HISTORICO_ICMS", "CAMINHO_BASE",
    "CODIGO_RECEITA_FEEF", "ID_TABELA_OBRIGACAO_FEEF", "CODIGO_RECEITA_FUNDERSUL", "ID_TABELA_OBRIGACAO_FUNDERSUL",
    "CODIGO_RECEITA_DIFAL", "ID_TABELA_OBRIGACAO_DIFAL", "GERA_ESTORNO_CONSUMO_PROPRIO", "CODIGO_AJUSTE_CONSUMO_PROPRIO",
    "ID_HISTORICO_CONSUMO_PROPRIO", "GERA_EST_SAIDAS_BENEFICIADAS", "COD_AJUSTE_SAIDAS_BENEFICIADAS",
    "ID_HIST_SAIDAS_BENEFICIADAS"};
const char* const kColunasSoInseridas[] = {"CODIGO_SITUACAO_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"};

bool Vazio(const Field& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }
bool ZeroOuNulo(const Field& f) { return f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsFloat() == 0; }
int Flag(const Query& q, const char* coluna)
{
    const Field& f = q.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

QString MensagemEstorno(const char* rotulo, const char* aba)
{
    return Tr("O campo ") + Tr(rotulo) + Tr(" da Apuração ICMS e IPI Estornos da aba ") + QLatin1Char('"') + Tr(aba) +
           QLatin1Char('"') + Tr(" deve ser informado!");
}

bool CodigoExiste(const QString& tabela, const QString& coluna, const QString& chave, int codigo, int empresa,
                  std::optional<int> excetoId)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT 1 FROM VORTA_FIS.") + tabela + QStringLiteral(" DD, VORTA_FIS.PARAMETRO_LIVROS PL"),
                        QStringLiteral("WHERE DD.ID_PARAMETROS = PL.ID_PARAMETRO_LIVRO"),
                        QStringLiteral("AND DD.") + coluna + QStringLiteral(" = CAST(:DIEF AS integer)"),
                        QStringLiteral("AND PL.CODIGO_EMPRESA = CAST(:EMPRESA AS integer)"),
                        QStringLiteral("AND DD.") + chave + QStringLiteral(" IS DISTINCT FROM CAST(:EXCETO AS integer)")};
    q.ParamByName(QStringLiteral("DIEF")).SetAsInteger(codigo);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    if (excetoId) q.ParamByName(QStringLiteral("EXCETO")).SetAsInteger(*excetoId);
    else q.ParamByName(QStringLiteral("EXCETO")).Clear();
    q.Open();
    return !q.IsEmpty();
}
}  // namespace

QStringList SqlParametros()
{
    return QStringList{
        QStringLiteral("SELECT t.* FROM ("),
        QStringLiteral("SELECT /*PRG 8300*/ p.abreviacao_entrada, p.abreviacao_saida, p.exibir_ipi_observacoes, p.codigo_empresa,"),
        QStringLiteral("       p.id_parametro_livro, e.razao_social, p.codigo_situacao_pis_cofins, p.aliquota_pis, p.aliquota_cofins,"),
        QStringLiteral("       p.calcula_feef, p.percentual_feef, p.competencia_inicio_feef, p.id_historico_icms,"),
        QStringLiteral("       h.descricao AS \"DescricaoHistoricoICMS\", p.caminho_base, p.codigo_receita_feef, p.id_tabela_obrigacao_feef,"),
        QStringLiteral("       p.codigo_receita_fundersul, p.id_tabela_obrigacao_fundersul, p.codigo_receita_difal, p.id_tabela_obrigacao_difal,"),
        QStringLiteral("       coalesce(p.gera_estorno_consumo_proprio, 0) AS gera_estorno_consumo_proprio,"),
        QStringLiteral("       p.codigo_ajuste_consumo_proprio, p.id_historico_consumo_proprio, hist.descricao AS historico_icms,"),
        QStringLiteral("       coalesce(p.gera_est_saidas_beneficiadas, 0) AS gera_est_saidas_beneficiadas,"),
        QStringLiteral("       p.cod_ajuste_saidas_beneficiadas, p.id_hist_saidas_beneficiadas, hist_saida.descricao AS historico_icms_saidas,"),
        QStringLiteral("       p.versao_registro"),
        QStringLiteral("  FROM vorta_fis.parametro_livros p"),
        QStringLiteral("  JOIN vorta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral("  LEFT JOIN vorta_fis.historico_icms h ON h.id_historico_icms = p.id_historico_icms"),
        QStringLiteral("  LEFT JOIN vorta_fis.historico_icms hist ON hist.id_historico_icms = p.id_historico_consumo_proprio"),
        QStringLiteral("  LEFT JOIN vorta_fis.historico_icms hist_saida ON hist_saida.id_historico_icms = p.id_hist_saidas_beneficiadas"),
        QStringLiteral(" ORDER BY p.codigo_empresa, p.id_parametro_livro) t"),
        QString::fromLatin1(kMarcadorWhere),
        QString::fromLatin1(kMarcadorOrderBy)};
}

QStringList SqlAtualizaParametro()
{
    QStringList sets;
    for (const char* c : kColunasAtualizadas) sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    sets << VersaoRegistro::Atribuicao();
    return QStringList{QStringLiteral("UPDATE vorta_fis.parametro_livros SET ") + sets.join(QStringLiteral(", ")),
                       QStringLiteral(" WHERE ID_PARAMETRO_LIVRO = :OLD_ID_PARAMETRO_LIVRO")};
}

QStringList SqlInsereParametro()
{
    QStringList cols, values;
    for (const char* c : kColunasAtualizadas) cols << QString::fromLatin1(c);
    for (const char* c : kColunasSoInseridas) cols << QString::fromLatin1(c);
    for (const QString& c : cols) values << QLatin1Char(':') + c;
    return QStringList{QStringLiteral("INSERT INTO vorta_fis.parametro_livros (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

QStringList SqlExcluiParametro()
{
    return QStringList{QStringLiteral("DELETE FROM vorta_fis.parametro_livros WHERE ID_PARAMETRO_LIVRO = :OLD_ID_PARAMETRO_LIVRO") +
                       VersaoRegistro::Condicao()};
}

void PreencheNovoParametro(Query& p)
{
    p.FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO"))
        .SetValue(static_cast<qint64>(ObtemProximoSequencial(QStringLiteral("VORTA_FIS.SQ_PARAMETRO_LIVROS"))));
    for (const char* c : {"ABREVIACAO_ENTRADA", "EXIBIR_IPI_OBSERVACOES", "ABREVIACAO_SAIDA", "CALCULA_FEEF",
                          "GERA_ESTORNO_CONSUMO_PROPRIO", "GERA_EST_SAIDAS_BENEFICIADAS"})
        p.FieldByName(QString::fromLatin1(c)).SetValue(0);
}

std::optional<FalhaParametro> VerificaParametro(const Query& p)
{
    if (Flag(p, "CALCULA_FEEF") == 1) {
        if (ZeroOuNulo(p.FieldByName(QStringLiteral("PERCENTUAL_FEEF"))))
            return FalhaParametro{Tr("É necessário informar a Alíquota Referente ao Cálculo do FEEF.")};
        if (p.FieldByName(QStringLiteral("COMPETENCIA_INICIO_FEEF")).IsNull())
            return FalhaParametro{Tr("É necessário informar a Data Competência Inicial Referente ao Cálculo do FEEF.")};
        if (ZeroOuNulo(p.FieldByName(QStringLiteral("ID_HISTORICO_ICMS"))))
            return FalhaParametro{Tr("É necessário informar o Histórico ICMS Referente ao Cálculo do FEEF.")};
    }
    static const char kConsumo[] = QT_TRANSLATE_NOOP("RegrasParametroLivros", "Estorno Consumo Próprio");
    static const char kSaidas[] = QT_TRANSLATE_NOOP("RegrasParametroLivros", "Estorno de Créditos Proporcional às Saídas Beneficiadas");
    static const char kAjuste[] = QT_TRANSLATE_NOOP("RegrasParametroLivros", "Código Ajuste Apuração ICMS");
    static const char kHistorico[] = QT_TRANSLATE_NOOP("RegrasParametroLivros", "Histórico");
    const struct {
        const char* flag;
        const char* coluna;
        const char* rotulo;
        const char* aba;
        CampoParametro campo;
    } estornos[] = {
        {"GERA_ESTORNO_CONSUMO_PROPRIO", "CODIGO_AJUSTE_CONSUMO_PROPRIO", kAjuste, kConsumo, CampoParametro::AjusteConsumoProprio},
        {"GERA_ESTORNO_CONSUMO_PROPRIO", "ID_HISTORICO_CONSUMO_PROPRIO", kHistorico, kConsumo, CampoParametro::HistoricoConsumoProprio},
        {"GERA_EST_SAIDAS_BENEFICIADAS", "COD_AJUSTE_SAIDAS_BENEFICIADAS", kAjuste, kSaidas, CampoParametro::AjusteSaidasBeneficiadas},
        {"GERA_EST_SAIDAS_BENEFICIADAS", "ID_HIST_SAIDAS_BENEFICIADAS", kHistorico, kSaidas, CampoParametro::HistoricoSaidasBeneficiadas},
    };
    for (const auto& e : estornos)
        if (Flag(p, e.flag) > 0 && Vazio(p.FieldByName(QString::fromLatin1(e.coluna))))
            return FalhaParametro{MensagemEstorno(e.rotulo, e.aba), e.campo};
    return std::nullopt;
}

std::optional<int> LeHistorico(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int id = t.toInt(&ok);
    if (!ok) throw Exception(Tr("Histórico inválido"));
    return id;
}

QString BuscaDescricaoHistorico(int id)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT DESCRICAO FROM VORTA_FIS.HISTORICO_ICMS WHERE ID_HISTORICO_ICMS = CAST(:ID_HISTORICO_ICMS AS integer)")};
    q.ParamByName(QStringLiteral("ID_HISTORICO_ICMS")).SetAsInteger(id);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool HistoricoExiste(int id)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("select id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal"),
                        QStringLiteral("  from vorta_fis.historico_icms where id_historico_icms = CAST(:id_historico_icms AS integer)")};
    q.ParamByName(QStringLiteral("id_historico_icms")).SetAsInteger(id);
    q.Open();
    return !q.IsEmpty();
}

QString ColunaCategoria(TipoCategoria tipo)
{
    return tipo == TipoCategoria::Saida ? QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO") : QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA");
}

std::optional<QString> VerificaCategoria(const Query& c, TipoCategoria tipo)
{
    if (c.FieldByName(ColunaCategoria(tipo)).IsNull())
        return tipo == TipoCategoria::Saida ? Tr("É necessário informar a Categoria do Pedido") : Tr("É necessário informar a Categoria Entrada");
    if (Vazio(c.FieldByName(QStringLiteral("CODIGO_IPM")))) return Tr("É necessário informar o código IPM");
    if (CategoriaJaInformada(c, tipo)) return Tr("Esta categoria já está informada no Registro 1400. Por favor, verifique!");
    return std::nullopt;
}

bool CategoriaJaInformada(const Query& c, TipoCategoria tipo)
{
    const QString coluna = ColunaCategoria(tipo);
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT 1 FROM vorta_fis.parametro_dipam"),
                        QStringLiteral(" WHERE id_parametro_livro = CAST(:ID_PARAMETRO_LIVRO AS integer)"),
                        QStringLiteral("   AND ") + coluna + QStringLiteral(" = CAST(:CATEGORIA AS integer)"),
                        QStringLiteral("   AND id_parametro_dipam IS DISTINCT FROM CAST(:ID_PARAMETRO_DIPAM AS integer)")};
    q.ParamByName(QStringLiteral("ID_PARAMETRO_LIVRO")).SetValue(c.FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
    q.ParamByName(QStringLiteral("CATEGORIA")).SetValue(c.FieldByName(coluna).Value());
    q.ParamByName(QStringLiteral("ID_PARAMETRO_DIPAM")).SetValue(c.FieldByName(QStringLiteral("ID_PARAMETRO_DIPAM")).Value());
    q.Open();
    return !q.IsEmpty();
}

bool DespesaDiefExiste(int codigo, int empresa, std::optional<int> excetoId)
{
    return CodigoExiste(QStringLiteral("PARAMETROS_DESPESAS_DIEF"), QStringLiteral("CODIGO_DESPESA_DIEF"),
                        QStringLiteral("ID_PARAMETROS_DESPESAS_DIEF"), codigo, empresa, excetoId);
}

bool EstoqueDiefExiste(int codigo, int empresa, std::optional<int> excetoId)
{
    return CodigoExiste(QStringLiteral("PARAMETROS_ESTOQUE_DIEF"), QStringLiteral("CODIGO_ESTOQUE_DIEF"),
                        QStringLiteral("ID_PARAMETROS_ESTOQUE_DIEF"), codigo, empresa, excetoId);
}

std::optional<int> LeCodigo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<ModeloDocumento> BuscaModeloDocumento(const QString& codigo)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD, DESCRICAO FROM VORTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO")};
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo.trimmed());
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return ModeloDocumento{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
}

void GravaImediato(Query& filho)
{
    // one statement per row: outside a transaction it commits by itself
    filho.ApplyUpdates();
    filho.CommitUpdates();
}

}  // namespace RegrasParametroLivros
