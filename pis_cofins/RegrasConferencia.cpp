// The before-post checks of the seven detail tables.
#include "RegrasDetalhe.h"

#include "U_VORTA.h"
#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>

namespace RegrasDetalhe {
namespace {

QString T(const char* texto) { return QCoreApplication::translate("RegrasDetalhe", texto); }
#define RT(x) QT_TRANSLATE_NOOP("RegrasDetalhe", x)

Field& F(const Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); }

void Define(Query& q, const char* nome, const QVariant& v)
{
    if (Field* f = q.FindField(QString::fromLatin1(nome))) f->SetValue(v);
}

bool Vazio(const Query& q, const char* nome)
{
    const Field* f = q.FindField(QString::fromLatin1(nome));
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Shows the message, puts the focus on the control (when one is named) and ends the post.
[[noreturn]] void Recusa(const Contexto& c, const QString& texto, TipoMensagem tipo, std::optional<Foco> foco = {})
{
    MessageDlg(texto, tipo, mbOK);
    if (foco && c.foco) c.foco(*foco);
    Abort();
}

int Empresa(const Contexto& c) { return F(c.periodo, "CODIGO_EMPRESA").AsInteger(); }

// A value a row must carry before it is sent, named by the caption its dialog
// shows, and the sign it may have: an amount whose sign gives the direction of
// the row (an increase, a credit) must be above zero, since a negative one
// would turn it into its opposite; a deduction or a rate may be zero, and a
// rate in percent goes no further than 100.
enum class Sinal { Qualquer, NaoNegativo, Positivo, Percentual };
struct Exigido {
    const char* coluna;
    const char* rotulo;
    Foco foco;
    Sinal sinal = Sinal::Qualquer;
};
// A rate in percent above 100 is no rate: most likely a value typed into the wrong field.
void ConferePercentual(const Query& q, const Contexto& c, const char* coluna, const char* rotulo, Foco foco)
{
    if (!Vazio(q, coluna) && F(q, coluna).AsDecimal() > ExactDecimal::FromInt(100))
        Recusa(c, T("O campo %1 não pode passar de 100%! Por favor verifique!").arg(T(rotulo)), TipoMensagem::Aviso, foco);
}

void ConfereExigidos(const Query& q, const Contexto& c, std::initializer_list<Exigido> exigidos)
{
    for (const Exigido& e : exigidos) {
        const QString rotulo = T(e.rotulo);
        const bool vazio = Vazio(q, e.coluna);
        const int sinal = vazio || e.sinal == Sinal::Qualquer ? 0 : F(q, e.coluna).AsDecimal().Sign();
        if (e.sinal == Sinal::Positivo && sinal <= 0)
            Recusa(c, T("O campo %1 não pode ser nulo, menor ou igual a zero! Por favor verifique!").arg(rotulo),
                   TipoMensagem::Aviso, e.foco);
        if (vazio) Recusa(c, T("O campo %1 é obrigatório! Por favor verifique!").arg(rotulo), TipoMensagem::Aviso, e.foco);
        if ((e.sinal == Sinal::NaoNegativo || e.sinal == Sinal::Percentual) && sinal < 0)
            Recusa(c, T("O campo %1 não pode ser negativo! Por favor verifique!").arg(rotulo), TipoMensagem::Aviso, e.foco);
        if (e.sinal == Sinal::Percentual) ConferePercentual(q, c, e.coluna, e.rotulo, e.foco);
    }
}

// The two rates of an operation: a negative one would turn its credit or contribution around.
const Exigido kAliquotaPis{"ALIQUOTA_PIS", RT("Alíquota PIS"), Foco::Aliquota, Sinal::Percentual};
const Exigido kAliquotaCofins{"ALIQUOTA_COFINS", RT("Alíquota COFINS"), Foco::AliquotaCofins, Sinal::Percentual};

// The date lies inside the period, both ends included; an empty date does not.
void ConfereData(const Query& q, const Contexto& c, const char* campo, const char* prefixo)
{
    const QDate inicio = F(c.periodo, "DATA_INICIAL").AsDateTime().date();
    const QDate fim = F(c.periodo, "DATA_FINAL").AsDateTime().date();
    const Field& f = F(q, campo);
    const QDate data = f.IsNull() ? QDate() : f.AsDateTime().date();
    if (data.isValid() && inicio <= data && data <= fim) return;
    Recusa(c,
           T(prefixo) + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
               fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")."),
           TipoMensagem::Aviso, Foco::Data);
}

// Creation pair on a new row, change pair on a changed one, with their display text.
void Carimbo(Query& q)
{
    const QString usuario = ObtemUsuarioBanco();
    const QDateTime agora = ObtemDataServidor();
    const bool novo = q.State() == DataSetState::Insert;
    Define(q, novo ? "USUARIO_CRIACAO" : "USUARIO_ALTERACAO", usuario);
    Define(q, novo ? "DATA_CRIACAO" : "DATA_ALTERACAO", agora);
    Define(q, novo ? "CRIACAO" : "ALTERACAO", TextoCarimbo(usuario, agora));
}

void RegraProcesso(const Query& q, const Contexto& c, bool foca)
{
    if (F(q, "ORIGEM_PROCESSO").AsInteger() != 0 && Vazio(q, "PROCESSO_REFERENCIADO"))
        Recusa(c,
               T("Para as Origens de Processo: Justiça Federal, Secretaria da Receita Federal e Outros, é necessário "
                 "informar o Número do Processo! "),
               TipoMensagem::Erro, foca ? std::optional<Foco>(Foco::Processo) : std::nullopt);
}

void RegraNenhum(Query& q)
{
    if (F(q, "ORIGEM_PROCESSO").IsNull() || F(q, "ORIGEM_PROCESSO").AsInteger() == 0) {
        F(q, "ORIGEM_PROCESSO").Clear();
        F(q, "PROCESSO_REFERENCIADO").Clear();
    }
}

// The account a row names must exist for the period's company: a number that
// names none is refused rather than stored with the previous account's key.
void RegraConta(Query& q, const Contexto& c)
{
    if (Vazio(q, "CONTA"))
        Recusa(c, T("É necessário informar a Conta Contábil. ") + QStringLiteral("\r") + T("Preencha esse campo para continuar!"),
               TipoMensagem::Informacao, Foco::Conta);
    const Conta conta = BuscaConta(F(q, "CONTA").AsString(), Empresa(c));
    if (!conta.codigo) Recusa(c, T("Conta Contábil não localizada. Por favor verifique!"), TipoMensagem::Aviso, Foco::Conta);
    F(q, "CODIGO_CONTA_CONTABIL").SetValue(conta.codigo);
    if (conta.possuiCentroCusto == 1 && Vazio(q, "CODIGO_OBJETO_CUSTO"))
        Recusa(c,
               T("A Conta Contábil informada necessita de Objeto de Custo. ") + QStringLiteral("\r") +
                   T("Preencha esse campo para continuar!"),
               TipoMensagem::Informacao, Foco::ObjetoCusto);
}

// The origin of a fixed asset as its grid shows it, whether chosen or the default.
void DescreveOrigemBem(Query& q)
{
    Define(q, "DESC_ORIGEM", F(q, "ORIGEM").AsString() == QLatin1String("1") ? T("Mercado Externo") : T("Mercado Interno"));
}

// The MI/NT/EX split of a credit row by its tax situation; skipped when the
// situation is not found. The bases are set by the caller.
void Reparte(Query& q, const Contexto& c, const QVariant& valorPis, const QVariant& valorCofins, const char* mensagemSaida)
{
    const Situacao s = BuscaSituacao(F(q, "CST_PIS").AsString());
    if (!s.existe) return;
    if (s.operacao == QLatin1String("S")) Recusa(c, T(mensagemSaida), TipoMensagem::Erro);
    const bool comum = F(q, "TIPO_CREDITO").AsString() == QLatin1String("C");
    const int o = comum ? 0 : 3;
    const auto perc = [&](int i) { return i + o < c.percentuais.size() ? c.percentuais[i + o] : 0.0; };
    Split sp{s.vinculaMi, s.vinculaNt, s.vinculaEx, s.vinculaMi, s.vinculaNt, s.vinculaEx, perc(0), perc(1), perc(2),
             F(q, "ALIQUOTA_PIS").Value(), F(q, "BASE_CALCULO_PIS").Value(), F(q, "ALIQUOTA_COFINS").Value(),
             F(q, "BASE_CALCULO_COFINS").Value(), valorPis, valorCofins};
    calcularBaseValorMiNtEx(q, sp, F(c.periodo, "METODO_APROPRIACAO_CREDITOS").AsInteger());
    F(q, "VALOR_PIS").SetValue(F(q, "VALOR_CREDITO_PIS").Value());
    F(q, "VALOR_COFINS").SetValue(F(q, "VALOR_CREDITO_COFINS").Value());
}

constexpr const char* kSoEntrada =
    QT_TRANSLATE_NOOP("RegrasDetalhe", "Só é permitido informar uma Situação Tributária de Operação igual a Entrada ou Outros! Por Favor Verifique!");

QVariant Produto(const QVariant& base, const QVariant& aliquota)
{
    Query p;
    p.SQL = {QStringLiteral("SELECT CAST(:base AS numeric) * (CAST(:aliquota AS numeric) / 100)")};
    p.ParamByName(QStringLiteral("base")).SetValue(base);
    p.ParamByName(QStringLiteral("aliquota")).SetValue(aliquota);
    p.Open();
    return p.Fields(0).Value();
}

// The rate and the credit type of a credit adjustment must be those of an
// incoming note of the period; numbers compared at four decimals, never as text.
void ConfereNotasEntrada(const Query& q, const Contexto& c)
{
    Query n;
    n.SQL = {QStringLiteral("SELECT round(aliquota_pis, 4) aliquota_pis, round(aliquota_cofins, 4) aliquota_cofins, codigo_tipo_credito,"),
             QStringLiteral("       round(CAST(:aliquota AS numeric), 4) aliquota"),
             QStringLiteral("  FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(CAST(:empresa AS integer),"),
             QStringLiteral("       CAST(:inicio AS date), CAST(:fim AS date), CAST(:id AS integer), 0, 0, 0, 0, 0, 0)"),
             QStringLiteral(" GROUP BY aliquota_pis, aliquota_cofins, codigo_tipo_credito")};
    n.ParamByName(QStringLiteral("aliquota")).SetValue(F(q, "ALIQUOTA").Value());
    n.ParamByName(QStringLiteral("empresa")).SetAsInteger(Empresa(c));
    n.ParamByName(QStringLiteral("inicio")).SetValue(F(c.periodo, "DATA_INICIAL").Value());
    n.ParamByName(QStringLiteral("fim")).SetValue(F(c.periodo, "DATA_FINAL").Value());
    n.ParamByName(QStringLiteral("id")).SetValue(F(c.periodo, "ID_APURACAO_PIS_COFINS").Value());
    n.Open();
    if (n.IsEmpty()) return;
    const int imposto = F(q, "CODIGO_TIPO_IMPOSTO").AsInteger();
    const bool temAliquota = !F(q, "ALIQUOTA").IsNull();
    const ExactDecimal aliquota = n.Fields(3).AsDecimal();
    bool achouAliquota = false, achouTipo = false;
    for (; !n.Eof(); n.Next()) {
        if (temAliquota && ((imposto == 3 && !n.Fields(0).IsNull() && n.Fields(0).AsDecimal() == aliquota) ||
                            (imposto == 4 && !n.Fields(1).IsNull() && n.Fields(1).AsDecimal() == aliquota)))
            achouAliquota = true;
        if (!n.Fields(2).IsNull() && n.Fields(2).AsInteger() == F(q, "CODIGO_TIPO_CREDITO").AsInteger()) achouTipo = true;
    }
    if (imposto == 3 && !achouAliquota)
        Recusa(c, T("Atenção: Alíquota de PIS informada não foi encontrada no período desta apuração!"), TipoMensagem::Aviso);
    if (imposto == 4 && !achouAliquota)
        Recusa(c, T("Atenção: Alíquota de Cofins informada não foi encontrada no período desta apuração!"), TipoMensagem::Aviso);
    if (!achouTipo)
        Recusa(c, T("Atenção: Tipo Crédito informado não foi encontrado no período desta apuração!"), TipoMensagem::Aviso);
}

}  // namespace

void ConfereAjusteContribuicao(Query& q, const Contexto& c)
{
    Carimbo(q);
    Define(q, "DESC_TIPO_AJUSTE", F(q, "TIPO_AJUSTE").AsInteger() != 0 ? T("Acréscimo") : T("Redução"));
    Define(q, "DESC_TIPO_IMPOSTO",
           BuscaValorCampo(QStringLiteral("vorta_fis.tipo_imposto"), QStringLiteral("descricao"),
                           QStringLiteral("codigo_tipo_imposto"), QString(), F(q, "CODIGO_TIPO_IMPOSTO").Value()));
    ConfereData(q, c, "DATA", QT_TRANSLATE_NOOP("RegrasDetalhe", "A data do ajuste deve estar compreendida no período de apuração ("));
    // the type says increase or reduction: the amount is always above zero
    // the file's M220 and M620 carry the adjustment's code: a row without one cannot be written
    ConfereExigidos(q, c, {{"CODIGO_TIPO_IMPOSTO", RT("Imposto"), Foco::Imposto},
                           {"TIPO_AJUSTE", RT("Tipo"), Foco::TipoAjuste},
                           {"CODIGO_AJUSTE", RT("Código Ajuste"), Foco::CodigoAjuste},
                           {"VALOR", RT("Valor"), Foco::Valor, Sinal::Positivo}});
}

void ConfereAjusteContribuicaoBC(Query& q, const Contexto& c)
{
    if (Vazio(q, "ALIQUOTA"))
        Recusa(c, T("ATENÇÃO: O Campo Alíquota deve ser informado!"), TipoMensagem::Informacao, Foco::Aliquota);
    if (F(q, "ALIQUOTA").AsDecimal().Sign() <= 0)
        Recusa(c, T("ATENÇÃO: A Alíquota informada deve ser maior que Zero!"), TipoMensagem::Informacao, Foco::Aliquota);
    ConferePercentual(q, c, "ALIQUOTA", RT("Alíquota"), Foco::Aliquota);
    ConfereExigidos(q, c, {{"CODIGO_TIPO_IMPOSTO", RT("Imposto"), Foco::Imposto},
                           {"TIPO_AJUSTE", RT("Tipo"), Foco::TipoAjuste},
                           {"VALOR", RT("Valor"), Foco::Valor, Sinal::Positivo}});
    // an account typed that names none is refused, never stored with another's key
    if (Vazio(q, "CONTA")) {
        F(q, "CODIGO_CONTA_CONTABIL").Clear();
    } else {
        const Conta conta = BuscaConta(F(q, "CONTA").AsString(), Empresa(c));
        if (!conta.codigo) Recusa(c, T("Conta Contábil não localizada. Por favor verifique!"), TipoMensagem::Aviso, Foco::Conta);
        F(q, "CODIGO_CONTA_CONTABIL").SetValue(conta.codigo);
        F(q, "DESC_CONTA_CONTABIL").SetValue(conta.descricao);
    }
    Define(q, "DESC_TIPO_AJUSTE", F(q, "TIPO_AJUSTE").AsInteger() != 0 ? T("Acréscimo") : T("Redução"));
    Carimbo(q);
}

void ConfereAjusteCredito(Query& q, const Contexto& c)
{
    ConfereData(q, c, "DATA", QT_TRANSLATE_NOOP("RegrasDetalhe", "A data do ajuste deve estar compreendida no período de apuração ("));
    Define(q, "DESC_TIPO_AJUSTE", F(q, "TIPO_AJUSTE").AsInteger() == 0 ? T("Redução") : T("Acréscimo"));
    Carimbo(q);
    ConfereExigidos(q, c, {{"ORIGEM_CREDITO", RT("Origem de Crédito"), Foco::Origem}});
    const int origem = F(q, "ORIGEM_CREDITO").AsInteger();
    Define(q, "DESC_ORIGEM_CREDITO",
           QString::number(origem) + QStringLiteral(" - ") +
               (origem != 0 ? T("Evento de incorporação, cisão ou fusão") : T("Operações próprias")));
    ConfereExigidos(q, c, {{"CODIGO_TIPO_IMPOSTO", RT("Tipo Imposto"), Foco::Imposto},
                           {"CODIGO_TIPO_RECEITA", RT("Tipo Receita"), Foco::TipoReceita},
                           {"CODIGO_TIPO_CREDITO", RT("Tipo Crédito"), Foco::TipoCredito},
                           {"CODIGO_AJUSTE", RT("Código Ajuste"), Foco::CodigoAjuste},
                           {"NUMERO_DOCUMENTO", RT("Processo, Documento ou Ato concessório"), Foco::Documento},
                           {"VALOR", RT("Valor"), Foco::Valor, Sinal::Positivo}});
    if (Vazio(q, "CONTA_CONTABIL")) {
        F(q, "CODIGO_CONTA_CONTABIL").Clear();
    } else {
        const Conta conta = BuscaConta(F(q, "CONTA_CONTABIL").AsString(), Empresa(c), true);
        if (!conta.codigo) Recusa(c, T("Conta Contábil não localizada. Por favor verifique!"), TipoMensagem::Aviso, Foco::Conta);
        F(q, "CODIGO_CONTA_CONTABIL").SetValue(conta.codigo);
    }
    ConfereNotasEntrada(q, c);
}

void ConfereOutrasContribuicoes(Query& q, const Contexto& c)
{
    RegraProcesso(q, c, true);
    ConfereData(q, c, "DATA", QT_TRANSLATE_NOOP("RegrasDetalhe", "A data da operação deve estar compreendida no período de apuração ("));
    // a negative amount would lower the contribution instead of adding to it
    ConfereExigidos(q, c, {{"VALOR_OPERACAO", RT("Valor"), Foco::Valor, Sinal::Positivo}, kAliquotaPis, kAliquotaCofins,
                           {"TIPO_CONTRIBUICAO", RT("Tipo de Contribuição"), Foco::TipoContribuicao}});
    RegraNenhum(q);
    F(q, "BASE_CALCULO_PIS").SetValue(F(q, "VALOR_OPERACAO").Value());
    F(q, "BASE_CALCULO_COFINS").SetValue(F(q, "VALOR_OPERACAO").Value());
    F(q, "CST_COFINS").SetValue(F(q, "CST_PIS").Value());
    F(q, "VALOR_PIS").SetValue(Produto(F(q, "BASE_CALCULO_PIS").Value(), F(q, "ALIQUOTA_PIS").Value()));
    F(q, "VALOR_COFINS").SetValue(Produto(F(q, "BASE_CALCULO_COFINS").Value(), F(q, "ALIQUOTA_COFINS").Value()));
    Carimbo(q);
    RegraConta(q, c);
}

void ConfereOutrosCreditos(Query& q, const Contexto& c)
{
    RegraProcesso(q, c, false);
    ConfereData(q, c, "DATA", QT_TRANSLATE_NOOP("RegrasDetalhe", "A data da operação deve estar compreendida no período de apuração ("));
    // a negative amount would make the credit a debit
    ConfereExigidos(q, c, {{"VALOR_OPERACAO", RT("Valor"), Foco::Valor, Sinal::Positivo}, kAliquotaPis, kAliquotaCofins});
    Define(q, "DESC_ORIGEM", F(q, "ORIGEM_CREDITO").AsInteger() != 0 ? T("Importação") : T("Mercado Interno"));
    F(q, "CST_COFINS").SetValue(F(q, "CST_PIS").Value());
    // the bases follow the amount whether or not the situation is found
    F(q, "BASE_CALCULO_PIS").SetValue(F(q, "VALOR_OPERACAO").Value());
    F(q, "BASE_CALCULO_COFINS").SetValue(F(q, "VALOR_OPERACAO").Value());
    Reparte(q, c, F(q, "VALOR_PIS").Value(), F(q, "VALOR_COFINS").Value(), kSoEntrada);
    Carimbo(q);
    RegraNenhum(q);
    const QVariant operacao =
        BuscaValorCampo(QStringLiteral("vorta_fis.operacao_pis_cofins"), QStringLiteral("descricao"),
                        QStringLiteral("id_operacao_pis_cofins"), QStringLiteral("operacao = 'C'"), F(q, "ID_OPERACAO_PIS_COFINS").Value());
    if (operacao.isValid()) Define(q, "DESC_OPERACAO", operacao);
    RegraConta(q, c);
}

void ConfereAquisicao(Query& q, const Contexto& c)
{
    RegraProcesso(q, c, true);
    ConfereData(q, c, "DATA_OPERACAO",
                QT_TRANSLATE_NOOP("RegrasDetalhe", "A data da aquisição deve estar compreendida no período de apuração ("));
    // "other periodicity" needs the number of months: without it the whole
    // acquisition would become this month's credit base
    if (F(q, "NUMERO_PARCELAS").AsInteger() == 9 && F(q, "QUANTIDADE_PARCELAS").AsInteger() < 1)
        Recusa(c, T("Para o Número de Parcelas \"9 - Outra periodicidade\" é necessário informar a Quantidade (1 ou mais)!"),
               TipoMensagem::Aviso, Foco::Quantidade);
    // a negative value or deduction would make the credit a debit or raise it
    ConfereExigidos(q, c, {{"VALOR_OPERACAO", RT("Valor Aquisição"), Foco::Valor, Sinal::Positivo},
                           {"VALOR_ENCARGO_DEDUZIR", RT("Dedução"), Foco::Deducao, Sinal::NaoNegativo}, kAliquotaPis,
                           kAliquotaCofins});
    RegraNenhum(q);
    DescreveOrigemBem(q);
    // the base and the installment as the value and deduction stand now
    if (!calcularBaseCredito(q)) {
        if (c.foco) c.foco(Foco::Valor);
        Abort();
    }
    F(q, "BASE_CALCULO_PIS").SetValue(F(q, "VALOR_PARCELAS").Value());
    F(q, "BASE_CALCULO_COFINS").SetValue(F(q, "VALOR_PARCELAS").Value());
    F(q, "CST_COFINS").SetValue(F(q, "CST_PIS").Value());
    Reparte(q, c, F(q, "VALOR_PIS").Value(), F(q, "VALOR_COFINS").Value(), kSoEntrada);
    Carimbo(q);
    RegraConta(q, c);
}

void ConfereDepreciacao(Query& q, const Contexto& c)
{
    RegraProcesso(q, c, true);
    if (Vazio(q, "ORIGEM"))
        Recusa(c, T("É necessário informar se a Origem é Mercado Interno ou Mercado Externo! "), TipoMensagem::Erro);
    DescreveOrigemBem(q);
    ConfereExigidos(q, c, {{"VALOR_OPERACAO", RT("Valor Depreciação"), Foco::Valor, Sinal::Positivo},
                           {"VALOR_ENCARGO_DEDUZIR", RT("Dedução"), Foco::Deducao, Sinal::NaoNegativo}, kAliquotaPis,
                           kAliquotaCofins});
    RegraNenhum(q);
    const ExactDecimal base = F(q, "VALOR_OPERACAO").AsDecimal() - F(q, "VALOR_ENCARGO_DEDUZIR").AsDecimal();
    Define(q, "VALOR_BASE", QVariant::fromValue(base));
    F(q, "BASE_CALCULO_PIS").SetValue(QVariant::fromValue(base));
    F(q, "BASE_CALCULO_COFINS").SetValue(QVariant::fromValue(base));
    F(q, "CST_COFINS").SetValue(F(q, "CST_PIS").Value());
    Reparte(q, c, 0, 0, kSoEntrada);
    Carimbo(q);
    if (base.Sign() < 0)
        Recusa(c, T("ATENÇÃO: O valor da dedução não pode ser maior que o valor da Depreciação!"), TipoMensagem::Erro);
    RegraConta(q, c);
}

}  // namespace RegrasDetalhe
