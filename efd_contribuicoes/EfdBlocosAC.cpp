// Blocks A (service documents) and C (goods documents, fiscal-printer
// reductions, utility bills, CF-e SAT consolidations) of the writer.
//
// The service and goods documents are read in one pass each, with their items
// (EfdDocumentosA, EfdDocumentosC). For the other families, each
// establishment's parents come from one statement in document order and the
// children of each register family from one more statement in the same
// order, merged here parent by parent (EfdFluxo). The children are therefore
// read once, in the second pass, and never held in memory; the first pass of
// the two-pass layouts only has the server gather the account codes.
#include "EfdFluxo.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "Rotinas.h"
#include "core/Exception.h"
#include "db/Query.h"

namespace {
QString S(const char* t) { return QString::fromLatin1(t); }
QVariantHash Empresa(int codigo) { return {{QStringLiteral("CODIGO_EMPRESA"), codigo}}; }
}

std::vector<TF_ExportacaoEFDContribuicoes::Estabelecimento> TF_ExportacaoEFDContribuicoes::ListaEstabelecimentos()
{
    std::vector<Estabelecimento> out;
    Query& q = AbreRegistro(S("ESTABELECIMENTOS"));
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(S("codigo_empresa")).AsInteger(), q.FieldByName(S("cnpj")).AsString()});
    q.Close();
    return out;
}

void TF_ExportacaoEFDContribuicoes::LinhaX010(const QString& reg, const Estabelecimento& e)
{
    QString linha = QLatin1Char('|') + reg + QLatin1Char('|') + e.cnpj + QLatin1Char('|');
    if (reg == QLatin1String("C010")) linha += QStringLiteral("2|");
    LinhaContada(linha.toStdString(), reg);
}

void TF_ExportacaoEFDContribuicoes::VerificaEmpresasSemEstabelecimento()
{
    Query& q = AbreRegistro(S("EMPRESAS_SEM_ESTABELECIMENTO"));
    QStringList empresas;
    for (; !q.Eof(); q.Next())
        empresas << tr("%1 - %2 (%n documento(s))", nullptr, q.FieldByName(S("documentos")).AsInteger())
                        .arg(q.FieldByName(S("codigo_empresa")).AsString(), q.FieldByName(S("razao_social")).AsString());
    q.Close();
    if (!empresas.isEmpty())
        throw Exception(tr("Há documentos do período de empresas que nenhum estabelecimento do arquivo informa: %1. "
                           "Verifique o cadastro das filiais (ativa, pessoa jurídica, CNPJ) e gere o arquivo novamente.")
                            .arg(empresas.join(QStringLiteral("; "))));
}

TF_ExportacaoEFDContribuicoes::Sondagem TF_ExportacaoEFDContribuicoes::Sonda(
    const std::vector<Estabelecimento>& estabelecimentos, const QStringList& registros)
{
    Sondagem s;
    s.registros = registros;
    for (int i = 0; i < static_cast<int>(estabelecimentos.size()); ++i) {
        for (int r = 0; r < registros.size(); ++r) {
            Query& q = AbreRegistro(registros[r], Empresa(estabelecimentos[i].codigo));
            if (!q.Eof()) {
                s.estabelecimento = i;
                s.registro = r;
                return s;
            }
            q.Close();
        }
    }
    return s;
}

int TF_ExportacaoEFDContribuicoes::EscreveFluxo(EfdFluxo& fluxo, const EfdChave& chave, const QString& reg, int maximo)
{
    int escritas = 0;
    for (; fluxo.Posiciona(chave); fluxo.query.Next()) {
        if (maximo > 0 && escritas >= maximo) continue;
        LinhaContada(fluxo.query, reg);
        ++escritas;
    }
    return escritas;
}

// ---------------------------------------------------------------- pass 1

void TF_ExportacaoEFDContribuicoes::PassagemUmBlocosAC()
{
    // register statement, column, scratch-list key
    struct Codigo {
        const char* registro;
        const char* coluna;
        int chave;
    };
    // C481 and C870 cite their item row's account: one statement over the
    // run's item rows gathers them for every establishment; the registers that
    // consolidate rows through their own. The service and goods documents'
    // lines (A170, C170, C175) give theirs as they are written.
    ExecutaRegistro(S("CONTAS_ITENS"));
    static const Codigo codigos[] = {
        {"C501", "cod_cta", 2}, {"C505", "cod_cta", 2},
    };
    const std::vector<Estabelecimento> estabelecimentos = ListaEstabelecimentos();
    for (const Codigo& c : codigos) ColetaCodigos(S(c.registro), S(c.coluna), c.chave, estabelecimentos);
}

void TF_ExportacaoEFDContribuicoes::ColetaCodigos(const QString& registro, const QString& coluna, int chave,
                                                  const std::vector<Estabelecimento>& estabelecimentos)
{
    // the register's own statement, so the codes are those its lines cite
    Query q;
    q.SQL = QStringList{QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) "),
                        QStringLiteral("SELECT DISTINCT %1, trim(t.%2), 0 FROM (").arg(chave).arg(coluna)}
            + layout_->Sql(registro)
            + QStringList{QStringLiteral(") t WHERE trim(t.%1) <> ''").arg(coluna)};
    for (const Estabelecimento& e : estabelecimentos) {
        for (const QString& nome : q.ParamNames()) {
            const QString n = nome.toUpper();
            Param& p = q.ParamByName(nome);
            if (n == QLatin1String("CODIGO_EMPRESA")) p.SetAsInteger(e.codigo);
            else if (n == QLatin1String("ID_APURACAO_PIS_COFINS")) p.SetAsInteger(fIdApuracao);
            else if (n == QLatin1String("DATA_INICIAL")) p.SetAsDate(fDataInicial);
            else if (n == QLatin1String("DATA_FINAL")) p.SetAsDate(fDataFinal);
            else if (n == QLatin1String("LAYOUT")) p.SetAsInteger(layout_->numero);
        }
        q.ExecSQL();
    }
}

// ---------------------------------------------------------------- block A

void TF_ExportacaoEFDContribuicoes::BlocoA()
{
    const std::vector<Estabelecimento> estabelecimentos = ListaEstabelecimentos();
    // Each establishment's documents and items in one statement read to its
    // end (planned for the whole result, not for its first rows), in smaller
    // batches than the other registers': rows of some forty columns.
    ExecutaComando(QStringLiteral("SET LOCAL cursor_tuple_fraction = 1"));
    Registro(S("DOCUMENTOS_A")).FetchSize = 2000;
    const Sondagem s = Sonda(estabelecimentos, {S("DOCUMENTOS_A")});
    LinhaContada(std::string(s.estabelecimento >= 0 ? "|A001|0|" : "|A001|1|"), S("A001"));
    if (s.estabelecimento >= 0) {
        for (int i = 0; i < static_cast<int>(estabelecimentos.size()); ++i) {
            const Estabelecimento& e = estabelecimentos[i];
            LinhaX010(S("A010"), e);
            if (i < s.estabelecimento) continue;  // the probe found no row of it
            // the probe's statement is open at the first establishment with documents
            Query& q = i == s.estabelecimento ? Registro(S("DOCUMENTOS_A")) : AbreRegistro(S("DOCUMENTOS_A"), Empresa(e.codigo));
            if (q.Eof()) q.Close();
            else DocumentosA(q, e.codigo);
        }
    }
    ExecutaComando(QStringLiteral("SET LOCAL cursor_tuple_fraction = DEFAULT"));
    EncerraBloco(S("A990"));
}

// ---------------------------------------------------------------- block C

void TF_ExportacaoEFDContribuicoes::BlocoC()
{
    const std::vector<Estabelecimento> estabelecimentos = ListaEstabelecimentos();
    QStringList pais{S("C100"), S("C400"), S("C500")};
    if (layout_->numero >= 3) pais << S("C860");
    // The documents' statements and their children are read to the end: planned
    // for the whole result, not for its first rows (a cursor's default), which
    // would join every document to every complementary text.
    ExecutaComando(QStringLiteral("SET LOCAL cursor_tuple_fraction = 1"));
    const Sondagem s = Sonda(estabelecimentos, pais);
    LinhaContada(std::string(s.estabelecimento >= 0 ? "|C001|0|" : "|C001|1|"), S("C001"));
    if (s.estabelecimento >= 0) {
        for (int i = 0; i < static_cast<int>(estabelecimentos.size()); ++i) {
            const Estabelecimento& e = estabelecimentos[i];
            LinhaX010(S("C010"), e);
            if (i < s.estabelecimento) continue;  // the probe found no row of it
            const QVariantHash empresa = Empresa(e.codigo);
            for (int r = 0; r < pais.size(); ++r) {
                const QString& reg = pais[r];
                if (i == s.estabelecimento && r < s.registro) continue;  // the probe found no row
                if (reg == QLatin1String("C100")) {
                    // the probe only tells whether there are documents; they are read in one pass
                    if (i == s.estabelecimento && r == s.registro) Registro(reg).Close();
                    DocumentosC(empresa);
                    continue;
                }
                Query* q = i == s.estabelecimento && r == s.registro ? &Registro(reg) : &AbreRegistro(reg, empresa);
                if (!q->Eof()) {
                    if (reg == QLatin1String("C400")) GrupoC400(*q, empresa);
                    else if (reg == QLatin1String("C500")) GrupoC500(*q, empresa);
                    else GrupoC860(*q, empresa);
                }
                q->Close();
            }
        }
    }
    ExecutaComando(QStringLiteral("SET LOCAL cursor_tuple_fraction = DEFAULT"));
    EncerraBloco(S("C990"));
}

void TF_ExportacaoEFDContribuicoes::GrupoC400(Query& c400, const QVariantHash& empresa)
{
    EfdFluxo reducoes(AbreRegistro(S("C405"), empresa));
    EfdFluxo pis(AbreRegistro(S("C481"), empresa));
    EfdFluxo cofins(AbreRegistro(S("C485"), empresa));
    const EfdLeitorChave chavePdv(c400);
    const EfdLeitorChave chaveReducao(reducoes.query, "chave1", "id_reducao_z");
    for (; !c400.Eof(); c400.Next()) {
        LinhaContada(c400, S("C400"));
        for (const EfdChave pdv = chavePdv.Le(); reducoes.Posiciona(pdv); reducoes.query.Next()) {
            LinhaContada(reducoes.query, S("C405"));
            const EfdChave k = chaveReducao.Le();
            EscreveFluxo(pis, k, S("C481"));
            EscreveFluxo(cofins, k, S("C485"));
        }
    }
    reducoes.query.Close();
    pis.query.Close();
    cofins.query.Close();
}

void TF_ExportacaoEFDContribuicoes::GrupoC500(Query& c500, const QVariantHash& empresa)
{
    EfdFluxo pis(AbreRegistro(S("C501"), empresa));
    EfdFluxo cofins(AbreRegistro(S("C505"), empresa));
    const EfdLeitorChave chave(c500);
    for (; !c500.Eof(); c500.Next()) {
        const EfdChave k = chave.Le();
        LinhaContada(c500, S("C500"));
        EscreveFluxo(pis, k, S("C501"));
        EscreveFluxo(cofins, k, S("C505"));
    }
    pis.query.Close();
    cofins.query.Close();
}

void TF_ExportacaoEFDContribuicoes::GrupoC860(Query& c860, const QVariantHash& empresa)
{
    // Two consolidations of one day, company and equipment (two models) share
    // their items: the last key's lines are kept to be written again.
    EfdFluxo itens(AbreRegistro(S("C870"), empresa));
    const EfdLeitorChave chave(c860);
    EfdChave anterior;
    anterior.nula = true;
    std::vector<std::string> linhasAnteriores;
    for (; !c860.Eof(); c860.Next()) {
        LinhaContada(c860, S("C860"), 6);
        const EfdChave k = chave.Le();
        if (!(anterior.nula || k.nula) && k == anterior) {
            for (const std::string& l : linhasAnteriores) LinhaContada(l, S("C870"));
            continue;
        }
        linhasAnteriores.clear();
        anterior = k;
        for (; itens.Posiciona(k); itens.query.Next()) {
            std::string linha;
            MontaLinhaArquivo(itens.query, 14, QStringLiteral("|"), 1, linha);
            LinhaContada(linha, S("C870"));
            linhasAnteriores.push_back(std::move(linha));
        }
    }
    itens.query.Close();
}
