#include "EfdLayout.h"

#include "core/Exception.h"
#include "core/SqlRecurso.h"

#include <QHash>

static void InitEfdSqlResources() { Q_INIT_RESOURCE(efd_sql); }

namespace {
// Which statement file each layout uses for a register, in the order 002, 003,
// 004, 005, 006. A file serves every layout that names it; the statements read
// the bound layout number (:LAYOUT) where layouts differ in one field's rule.
struct Statement {
    const char* registro;
    const char* arquivos[5];
};
constexpr Statement kStatements[] = {
    {"0000", {"Q_Registro0000", "Q_Registro0000", "Q_Registro0000", "Q_Registro0000", "Q_Registro0000"}},
    {"0001", {"Q_Registro0001", "Q_Registro0001", "Q_Registro0001", "Q_Registro0001", "Q_Registro0001"}},
    {"0100", {"Q_Registro0100", "Q_Registro0100", "Q_Registro0100", "Q_Registro0100", "Q_Registro0100"}},
    {"0110", {"Q_Registro0110_002", "Q_Registro0110", "Q_Registro0110", "Q_Registro0110", "Q_Registro0110"}},
    {"0111", {"Q_Registro0111", "Q_Registro0111", "Q_Registro0111", "Q_Registro0111", "Q_Registro0111"}},
    {"0140", {"Q_Registro0140", "Q_Registro0140", "Q_Registro0140", "Q_Registro0140", "Q_Registro0140"}},
    {"0150", {"Q_Registro0150_002", "Q_Registro0150", "Q_Registro0150", "Q_Registro0150", "Q_Registro0150"}},
    {"0190", {"Q_Registro0190", "Q_Registro0190", "Q_Registro0190", "Q_Registro0190", "Q_Registro0190"}},
    // the rows the item lines are built from, in the lines' order
    {"0200", {"Q_Itens0200", "Q_Itens0200", "Q_Itens0200", "Q_Itens0200", "Q_Itens0200"}},
    {"0400", {"Q_Registro0400", "Q_Registro0400", "Q_Registro0400", "Q_Registro0400", "Q_Registro0400"}},
    {"0450", {"Q_Registro0450", "Q_Registro0450", "Q_Registro0450", "Q_Registro0450", "Q_Registro0450"}},
    {"0500", {nullptr, "Q_Registro0500", "Q_Registro0500", "Q_Registro0500", "Q_Registro0500"}},
    {"0600", {nullptr, "Q_Registro0600", "Q_Registro0600", "Q_Registro0600", "Q_Registro0600"}},
    {"0900", {nullptr, nullptr, nullptr, nullptr, "Q_Registro0900"}},
    {"CONTAS_NAO_CADASTRADAS", {nullptr, "Q_ContasNaoCadastradas", "Q_ContasNaoCadastradas", "Q_ContasNaoCadastradas",
                                "Q_ContasNaoCadastradas"}},
    {"PREPARA_CONJUNTOS", {"Q_PreparaConjuntos", "Q_PreparaConjuntos", "Q_PreparaConjuntos", "Q_PreparaConjuntos", "Q_PreparaConjuntos"}},
    {"ESCOLHE_DOCUMENTOS", {"Q_EscolheDocumentos", "Q_EscolheDocumentos", "Q_EscolheDocumentos", "Q_EscolheDocumentos",
                            "Q_EscolheDocumentos"}},
    {"ESCOLHE_ITENS", {"Q_EscolheItens", "Q_EscolheItens", "Q_EscolheItens", "Q_EscolheItens", "Q_EscolheItens"}},
    {"PREPARA_ITENS", {"Q_PreparaItens", "Q_PreparaItens", "Q_PreparaItens", "Q_PreparaItens", "Q_PreparaItens"}},
    {"PREPARA_INFORMACOES", {"Q_PreparaInformacoes", "Q_PreparaInformacoes", "Q_PreparaInformacoes",
                             "Q_PreparaInformacoes", "Q_PreparaInformacoes"}},
    {"PREPARA_RECEITAS", {"Q_PreparaReceitas", "Q_PreparaReceitas", "Q_PreparaReceitas", "Q_PreparaReceitas",
                          "Q_PreparaReceitas"}},
    {"PREPARA_SAIDAS", {"Q_PreparaSaidas", "Q_PreparaSaidas", "Q_PreparaSaidas", "Q_PreparaSaidas", "Q_PreparaSaidas"}},
    {"PREPARA_BLOCO0", {"Q_PreparaBloco0", "Q_PreparaBloco0", "Q_PreparaBloco0", "Q_PreparaBloco0", "Q_PreparaBloco0"}},
    {"CONTAS_ITENS", {nullptr, "Q_ContasItens", "Q_ContasItens", "Q_ContasItens", "Q_ContasItens"}},
    {"CONTAS_DOCUMENTOS", {nullptr, "Q_ContasDocumentos", "Q_ContasDocumentos", "Q_ContasDocumentos", "Q_ContasDocumentos"}},
    {"LIBERA_CONJUNTOS", {"Q_LiberaConjuntos", "Q_LiberaConjuntos", "Q_LiberaConjuntos", "Q_LiberaConjuntos", "Q_LiberaConjuntos"}},
    {"ESTABELECIMENTOS", {"Q_Estabelecimentos", "Q_Estabelecimentos", "Q_Estabelecimentos", "Q_Estabelecimentos", "Q_Estabelecimentos"}},
    {"EMPRESAS_SEM_ESTABELECIMENTO", {"Q_EmpresasSemEstabelecimento", "Q_EmpresasSemEstabelecimento", "Q_EmpresasSemEstabelecimento", "Q_EmpresasSemEstabelecimento", "Q_EmpresasSemEstabelecimento"}},
    // the service documents and their items in one pass
    {"DOCUMENTOS_A", {"Q_DocumentosA", "Q_DocumentosA", "Q_DocumentosA", "Q_DocumentosA", "Q_DocumentosA"}},
    // whether an establishment has goods documents; the documents and their items in one pass
    {"C100", {"Q_ExisteDocumentoC", "Q_ExisteDocumentoC", "Q_ExisteDocumentoC", "Q_ExisteDocumentoC", "Q_ExisteDocumentoC"}},
    {"DOCUMENTOS_C", {"Q_DocumentosC", "Q_DocumentosC", "Q_DocumentosC", "Q_DocumentosC", "Q_DocumentosC"}},
    {"C400", {"Q_RegistroC400", "Q_RegistroC400", "Q_RegistroC400", "Q_RegistroC400", "Q_RegistroC400"}},
    {"C405", {"Q_RegistroC405", "Q_RegistroC405", "Q_RegistroC405", "Q_RegistroC405", "Q_RegistroC405"}},
    {"C481", {"Q_RegistroC481", "Q_RegistroC481", "Q_RegistroC481", "Q_RegistroC481", "Q_RegistroC481"}},
    {"C485", {"Q_RegistroC485", "Q_RegistroC485", "Q_RegistroC485", "Q_RegistroC485", "Q_RegistroC485"}},
    {"C500", {"Q_RegistroC500", "Q_RegistroC500", "Q_RegistroC500", "Q_RegistroC500", "Q_RegistroC500"}},
    {"C501", {"Q_RegistroC501", "Q_RegistroC501", "Q_RegistroC501", "Q_RegistroC501", "Q_RegistroC501"}},
    {"C505", {"Q_RegistroC505", "Q_RegistroC505", "Q_RegistroC505", "Q_RegistroC505", "Q_RegistroC505"}},
    {"C860", {nullptr, "Q_RegistroC860", "Q_RegistroC860", "Q_RegistroC860", "Q_RegistroC860"}},
    {"C870", {nullptr, "Q_RegistroC870", "Q_RegistroC870", "Q_RegistroC870", "Q_RegistroC870"}},
    {"D100", {"Q_RegistroD100", "Q_RegistroD100", "Q_RegistroD100", "Q_RegistroD100", "Q_RegistroD100"}},
    {"D101", {"Q_RegistroD101", "Q_RegistroD101", "Q_RegistroD101", "Q_RegistroD101", "Q_RegistroD101"}},
    {"D105", {"Q_RegistroD105", "Q_RegistroD105", "Q_RegistroD105", "Q_RegistroD105", "Q_RegistroD105"}},
    {"D200", {"Q_RegistroD200", "Q_RegistroD200", "Q_RegistroD200", "Q_RegistroD200", "Q_RegistroD200"}},
    {"D201", {"Q_RegistroD201", "Q_RegistroD201", "Q_RegistroD201", "Q_RegistroD201", "Q_RegistroD201"}},
    {"D205", {"Q_RegistroD205", "Q_RegistroD205", "Q_RegistroD205", "Q_RegistroD205", "Q_RegistroD205"}},
    {"D500", {"Q_RegistroD500", "Q_RegistroD500", "Q_RegistroD500", "Q_RegistroD500", "Q_RegistroD500"}},
    {"D501", {"Q_RegistroD501", "Q_RegistroD501", "Q_RegistroD501", "Q_RegistroD501", "Q_RegistroD501"}},
    {"D505", {"Q_RegistroD505", "Q_RegistroD505", "Q_RegistroD505", "Q_RegistroD505", "Q_RegistroD505"}},
    {"F100", {"Q_RegistroF100", "Q_RegistroF100", "Q_RegistroF100", "Q_RegistroF100", "Q_RegistroF100"}},
    {"F111", {"Q_RegistroF111", "Q_RegistroF111", "Q_RegistroF111", "Q_RegistroF111", "Q_RegistroF111"}},
    {"F120", {"Q_RegistroF120", "Q_RegistroF120", "Q_RegistroF120", "Q_RegistroF120", "Q_RegistroF120"}},
    {"F129", {"Q_RegistroF129", "Q_RegistroF129", "Q_RegistroF129", "Q_RegistroF129", "Q_RegistroF129"}},
    {"F130", {"Q_RegistroF130", "Q_RegistroF130", "Q_RegistroF130", "Q_RegistroF130", "Q_RegistroF130"}},
    {"F139", {"Q_RegistroF139", "Q_RegistroF139", "Q_RegistroF139", "Q_RegistroF139", "Q_RegistroF139"}},
    {"OPERACOES_SEM_ESTABELECIMENTO", {"Q_OperacoesSemEstabelecimento", "Q_OperacoesSemEstabelecimento",
                                       "Q_OperacoesSemEstabelecimento", "Q_OperacoesSemEstabelecimento",
                                       "Q_OperacoesSemEstabelecimento"}},
    {"DADOS_OBRIGATORIOS", {"Q_DadosObrigatorios", "Q_DadosObrigatorios", "Q_DadosObrigatorios", "Q_DadosObrigatorios",
                            "Q_DadosObrigatorios"}},
    {"PROCESSOS_LONGOS", {"Q_ProcessosLongos", "Q_ProcessosLongos", "Q_ProcessosLongos", "Q_ProcessosLongos", "Q_ProcessosLongos"}},
    {"M100", {"Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100"}},
    {"M105", {"Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105"}},
    {"M110", {"Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110"}},
    {"M115", {nullptr, nullptr, "Q_RegistroM115", "Q_RegistroM115", "Q_RegistroM115"}},
    {"M200", {"Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200"}},
    {"M205", {nullptr, "Q_RegistroM205", "Q_RegistroM205", "Q_RegistroM205", "Q_RegistroM205"}},
    {"M210", {"Q_RegistroM210_002", "Q_RegistroM210_002", "Q_RegistroM210_002", "Q_RegistroM210", "Q_RegistroM210"}},
    {"M215", {nullptr, nullptr, nullptr, "Q_RegistroM215", "Q_RegistroM215"}},
    {"M220", {"Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220"}},
    {"M400", {"Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400"}},
    {"M410", {"Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410"}},
    // the COFINS registers read the PIS statements with the tax bound
    {"M500", {"Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100", "Q_RegistroM100"}},
    {"M505", {"Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105", "Q_RegistroM105"}},
    {"M510", {"Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110", "Q_RegistroM110"}},
    {"M515", {nullptr, nullptr, "Q_RegistroM115", "Q_RegistroM115", "Q_RegistroM115"}},
    {"M600", {"Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200", "Q_RegistroM200"}},
    {"M605", {nullptr, "Q_RegistroM205", "Q_RegistroM205", "Q_RegistroM205", "Q_RegistroM205"}},
    {"M610", {"Q_RegistroM210_002", "Q_RegistroM210_002", "Q_RegistroM210_002", "Q_RegistroM210", "Q_RegistroM210"}},
    {"M615", {nullptr, nullptr, nullptr, "Q_RegistroM215", "Q_RegistroM215"}},
    {"M620", {"Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220", "Q_RegistroM220"}},
    {"M800", {"Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400", "Q_RegistroM400"}},
    {"M810", {"Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410", "Q_RegistroM410"}},
    {"CONTAS_AJUSTES_BC", {nullptr, nullptr, nullptr, "Q_ContasAjustesBase", "Q_ContasAjustesBase"}},
    {"AJUSTES_SEM_CONTRIBUICAO", {"Q_AjustesSemContribuicao", "Q_AjustesSemContribuicao", "Q_AjustesSemContribuicao",
                                  "Q_AjustesSemContribuicao", "Q_AjustesSemContribuicao"}},
    {"1050", {nullptr, nullptr, nullptr, "Q_Registro1050", "Q_Registro1050"}},
    {"1100", {"Q_Registro1100", "Q_Registro1100", "Q_Registro1100", "Q_Registro1100", "Q_Registro1100"}},
    {"1500", {"Q_Registro1100", "Q_Registro1100", "Q_Registro1100", "Q_Registro1100", "Q_Registro1100"}},
    {"9001", {"Q_Registro9001", "Q_Registro9001", "Q_Registro9001", "Q_Registro9001", "Q_Registro9001"}},
    {"9900", {"Q_Registro9900", "Q_Registro9900", "Q_Registro9900", "Q_Registro9900", "Q_Registro9900"}},
};

QStringList Split(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

EfdLayout Monta(int numero)
{
    EfdLayout l;
    l.numero = numero;
    l.codigo = QStringLiteral("00%1").arg(numero);
    l.duasPassagens = numero >= 3;
    QStringList r = Split("0000 0001 0100 0110 0111 0140 0150 0190 0200 0400 0450");
    if (numero >= 3) r << Split("0500 0600");
    if (numero >= 6) r << QStringLiteral("0900");
    r << QStringLiteral("0990");
    r << Split("A001 A010 A100 A110 A170 A990");
    r << Split("C001 C010 C100 C110 C120 C170");
    if (numero >= 3) r << QStringLiteral("C175");
    r << Split("C400 C405 C481 C485 C500 C501 C505");
    if (numero >= 3) r << Split("C860 C870");
    r << QStringLiteral("C990");
    r << Split("D001 D010 D100 D101 D105 D200 D201 D205 D500 D501 D505 D990");
    r << Split("F001 F010 F100 F111 F120 F129 F130 F139 F990");
    r << Split("I001 I990");
    r << Split("M001 M100 M105 M110");
    if (numero >= 4) r << QStringLiteral("M115");
    r << QStringLiteral("M200");
    if (numero >= 3) r << QStringLiteral("M205");
    r << QStringLiteral("M210");
    if (numero >= 5) r << QStringLiteral("M215");
    r << Split("M220 M400 M410 M500 M505 M510");
    if (numero >= 4) r << QStringLiteral("M515");
    r << QStringLiteral("M600");
    if (numero >= 3) r << QStringLiteral("M605");
    r << QStringLiteral("M610");
    if (numero >= 5) r << QStringLiteral("M615");
    r << Split("M620 M800 M810 M990");
    r << Split("P001 P990");
    r << QStringLiteral("1001");
    if (numero >= 5) r << QStringLiteral("1050");
    r << Split("1100 1500 1990 9001 9900 9990 9999");
    l.registros = r;
    return l;
}
}

bool EfdLayout::TemBlocoI(const QDate& inicio) { return inicio >= QDate(2013, 7, 1); }
bool EfdLayout::TemBlocoP(const QDate& inicio) { return inicio >= QDate(2012, 7, 1) && inicio < QDate(2025, 1, 1); }

const EfdLayout& EfdLayout::Versao(int numero)
{
    static const EfdLayout layouts[5] = {Monta(2), Monta(3), Monta(4), Monta(5), Monta(6)};
    return layouts[(numero >= 2 && numero <= 6 ? numero : 6) - 2];
}

const EfdLayout& EfdLayout::DoCodigo(const QString& codigo)
{
    const QString c = codigo.left(3);
    for (int n = 2; n <= 5; ++n)
        if (c == Versao(n).codigo) return Versao(n);
    return Versao(6);
}

QString EfdLayout::ArquivoSql(const QString& registro) const
{
    for (const Statement& s : kStatements)
        if (registro == QLatin1String(s.registro) && s.arquivos[numero - 2])
            return QString::fromLatin1(s.arquivos[numero - 2]);
    throw Exception(QStringLiteral("O leiaute %1 não tem instrução para o registro %2.").arg(codigo, registro));
}

QStringList EfdLayout::Sql(const QString& registro) const
{
    static const bool registrados = (InitEfdSqlResources(), true);
    Q_UNUSED(registrados);
    return LeSqlRecurso(QStringLiteral(":/efd/") + ArquivoSql(registro) + QStringLiteral(".sql"));
}
