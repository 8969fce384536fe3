// Block 0: the file's opening, the company and its establishments with the
// partners, units, items, natures and texts their documents cite, and the
// accounts and cost centres the rest of the file cites.
#include "EfdItens0200.h"
#include "EfdLinhaLida.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"

#include <cstdlib>

namespace {
// An NCM that is not digits, formatted by the server as the item lines always were.
EfdItens0200::NcmFormatado NcmNoServidor(std::string_view ncm)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT to_char(vorta.retira_espacos(CAST(:NCM AS text))::numeric, 'FM00000000'), "
                                       "substr(vorta.retira_espacos(CAST(:NCM AS text)), 1, 2)")};
    q.ParamByName(QStringLiteral("NCM")).SetAsString(TextoQ(ncm));
    q.Open();
    const auto valor = [&q](int c) {
        return q.Fields(c).IsNull() ? std::optional<std::string>() : q.Fields(c).AsString().toStdString();
    };
    return {valor(0), valor(1)};
}

bool SoDigitos(const QString& s, int quantidade)
{
    if (s.size() != quantidade) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
}

// The accounts and cost centres that the rest of the file cites, and in layout
// 006 the revenue by block. A cited code without its register would leave the
// file with a reference the authority rejects: the run stops naming it.
void TF_ExportacaoEFDContribuicoes::Registros0500a0900()
{
    // the accounts the goods documents' lines cite, gathered as they were written
    ExecutaRegistro(QStringLiteral("CONTAS_DOCUMENTOS"));
    Query& faltam = AbreRegistro(QStringLiteral("CONTAS_NAO_CADASTRADAS"));
    QStringList erros;
    for (; !faltam.Eof(); faltam.Next())
        erros << (faltam.Fields(0).AsInteger() == 2 ? tr("contas contábeis %1") : tr("centros de custo %1"))
                     .arg(faltam.Fields(1).AsString());
    faltam.Close();
    if (!erros.isEmpty())
        throw Exception(tr("O arquivo cita %1 que não estão cadastrados. Corrija os cadastros ou os lançamentos e "
                           "gere o arquivo novamente.").arg(erros.join(tr(" e "))));
    Linhas(QStringLiteral("0500"), {});
    Linhas(QStringLiteral("0600"), {});
    if (layout_->numero < 6) return;
    PreparaSaidas();
    Linhas(QStringLiteral("0900"), {});
}

// ---------------------------------------------------------------- block 0

void TF_ExportacaoEFDContribuicoes::Bloco0()
{
    Registro0000();
    Registro0001();
    Registros0100a0111();
}

void TF_ExportacaoEFDContribuicoes::Registro0000()
{
    // stays open: later blocks read the period's codes and the company's CNPJ from it
    Query& q = AbreRegistro(QStringLiteral("0000"));
    if (q.Eof())
        throw Exception(tr("Período de apuração %1 não encontrado.").arg(fIdApuracao));
    if (q.FieldByName(QStringLiteral("id_cidade")).IsNull())
        throw Exception(tr("A empresa %1 - %2 não tem CEP ou cidade cadastrados. "
                           "Corrija o cadastro da empresa e gere o arquivo novamente.")
                            .arg(q.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                 q.FieldByName(QStringLiteral("nome")).AsString()));
    // the file is a legal entity's: a CPF is never written as its CNPJ
    if (!SoDigitos(q.FieldByName(QStringLiteral("cnpj")).AsString(), 14))
        throw Exception(tr("A empresa %1 - %2 não tem um CNPJ de 14 dígitos (\"%3\"). "
                           "Corrija o cadastro da empresa e gere o arquivo novamente.")
                            .arg(q.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                 q.FieldByName(QStringLiteral("nome")).AsString(),
                                 q.FieldByName(QStringLiteral("cnpj")).AsString()));
    LinhaContada(q, QStringLiteral("0000"));
}

void TF_ExportacaoEFDContribuicoes::Registro0001()
{
    // block 0 always has data (0100, 0110, 0140): "with data" in every layout
    Query& q = AbreRegistro(QStringLiteral("0001"), {{QStringLiteral("IND_MOV"), 0}});
    LinhaContada(q, QStringLiteral("0001"));
    q.Close();
}

void TF_ExportacaoEFDContribuicoes::Registros0100a0111()
{
    Query& contador = AbreRegistro(QStringLiteral("0100"));
    if (contador.Eof() || contador.FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty())
        throw Exception(tr("O período de apuração não tem o contador informado. Informe o nome, o CPF e o CRC do "
                           "contador nos parâmetros do período e gere o arquivo novamente."));
    LinhaContada(contador, QStringLiteral("0100"));
    contador.Close();

    // 0111 apportions the common credits by gross revenue: only under a
    // non-cumulative regime (COD_INC_TRIB 1 or 3) whose method is the
    // proportional one (IND_APRO_CRED 2), in every layout
    Query& regime = AbreRegistro(QStringLiteral("0110"));
    bool escreve0111 = false;
    for (; !regime.Eof(); regime.Next()) {
        LinhaContada(regime, QStringLiteral("0110"));
        const int incidencia = regime.FieldByName(QStringLiteral("cod_inc_trib")).AsInteger();
        escreve0111 = (incidencia == 1 || incidencia == 3)
                      && regime.FieldByName(QStringLiteral("ind_apro_cred")).AsInteger() == 2;
    }
    regime.Close();

    if (!escreve0111) return;
    PreparaSaidas();
    Linhas(QStringLiteral("0111"), {});
}

void TF_ExportacaoEFDContribuicoes::Estabelecimentos()
{
    // the partners, units and CFOPs of every establishment's items in one pass
    // over the run's item rows, instead of one pass per establishment and list
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_bloco0"));
    // what the documents cite, analysed once it is all there: the item rows'
    // count (and their join keys) makes the item lines' statement hash the
    // materials and products rather than the items
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_citado, pg_temp.efd_citado_item (estabelecimento, codigo_material)"));
    ExecutaRegistro(QStringLiteral("PREPARA_BLOCO0"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_bloco0"));
    // every establishment's item rows, in establishment order (that of 0140)
    Query& itens0200 = AbreRegistro(QStringLiteral("0200"));
    const Colunas0200 colunas(itens0200);
    Query& estab = AbreRegistro(QStringLiteral("0140"));
    for (; !estab.Eof(); estab.Next()) {
        const QString codigo = estab.FieldByName(QStringLiteral("codigo_empresa")).AsString();
        const QString nome = estab.FieldByName(QStringLiteral("nome")).AsString();
        if (estab.FieldByName(QStringLiteral("id_cidade")).IsNull())
            throw Exception(tr("O estabelecimento %1 - %2 não tem CEP ou cidade cadastrados. "
                               "Corrija o cadastro da empresa e gere o arquivo novamente.").arg(codigo, nome));
        // an establishment is a legal entity: a natural person's CPF is never its CNPJ
        if (!SoDigitos(estab.FieldByName(QStringLiteral("cnpj")).AsString(), 14))
            throw Exception(tr("O estabelecimento %1 não tem um CNPJ de 14 dígitos (\"%2\"). Corrija o cadastro da "
                               "empresa (pessoa jurídica, CNPJ) ou da filial e gere o arquivo novamente.")
                                .arg(codigo + QStringLiteral(" - ") + nome,
                                     estab.FieldByName(QStringLiteral("cnpj")).AsString()));
        LinhaContada(estab, QStringLiteral("0140"));
        const int codigoEmpresa = estab.FieldByName(QStringLiteral("codigo_empresa")).AsInteger();
        const QVariantHash empresa{{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}};
        Linhas(QStringLiteral("0150"), empresa);
        // the item lines first (kept aside): 0190 lists the units they cite
        EfdItens0200 itens(NcmNoServidor, codigo, nome);
        Itens0200(itens, itens0200, colunas, codigoEmpresa);
        QStringList unidades;
        for (const std::string& u : itens.Unidades()) unidades << QString::fromStdString(u);
        QVariantHash comUnidades = empresa;
        comUnidades.insert(QStringLiteral("UNIDADES_0200"), unidades.join(QLatin1Char('\n')));
        Linhas(QStringLiteral("0190"), comUnidades);
        itens.Descarrega([this](std::string& parte) { saida_->WriteConverted(parte); });
        ContaLinhas({{"0200", itens.Linhas()}});
        Linhas(QStringLiteral("0400"), empresa);
        Linhas(QStringLiteral("0450"), empresa);
    }
    estab.Close();
    itens0200.Close();
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_bloco0"));
}

void TF_ExportacaoEFDContribuicoes::Linhas(const QString& registro, const QVariantHash& extra)
{
    Query& q = AbreRegistro(registro, extra);
    for (; !q.Eof(); q.Next()) LinhaContada(q, registro);
    q.Close();
}

Colunas0200::Colunas0200(const Query& q)
{
    const auto col = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).Index(); };
    estabelecimento = col("estabelecimento"), operacao = col("operacao"), codItem = col("cod_item");
    descricao = col("descricao"), barra = col("codigo_barra"), unidade = col("unidade"), tipo = col("tipo_item");
    ncm = col("ncm"), exIpi = col("ex_ipi"), genero = col("genero"), lst = col("cod_lst"), aliq = col("aliq_icms");
}

// One establishment's item lines, from the run's statement (positioned at
// its first row or past it): its rows are read, those of an establishment
// before it (none, as both follow the same list) skipped.
void TF_ExportacaoEFDContribuicoes::Itens0200(EfdItens0200& itens, Query& q, const Colunas0200& c, int estabelecimento)
{
    for (; !q.Eof(); q.Next()) {
        const PGresult* r = nullptr;
        int i = -1;
        if (!q.CurrentServerRow(r, i)) throw Exception(QStringLiteral("Linha do item indisponível."));
        const LinhaLida l(r, i);
        const int deste = std::atoi(PQgetvalue(r, i, c.estabelecimento));
        if (deste > estabelecimento) break;
        if (deste < estabelecimento) continue;
        itens.Le({l.Texto(c.operacao) == "1", l.Opcional(c.codItem), l.Opcional(c.descricao), l.Opcional(c.barra),
                  l.Opcional(c.unidade), l.Opcional(c.tipo), l.Opcional(c.ncm), l.Opcional(c.exIpi),
                  l.Opcional(c.genero), l.Opcional(c.lst), l.Opcional(c.aliq)});
    }
    itens.Conclui();
}
