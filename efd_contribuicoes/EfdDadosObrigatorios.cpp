// The run's check of the data that the official layout requires: a required
// field that the data would leave empty, or fill with a value outside the
// layout's list, stops the run before the file is published, with one message
// that names the register, the field and the documents or operations. The
// run's rows are checked before anything is written, the goods documents'
// item lines as they are built. The writer never makes up a value the data
// does not hold.
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"
#include "db/Query.h"

namespace {
// Documents named per register and field; the rest are counted.
constexpr int kDocumentosNomeados = 10;

QString S(const char* t) { return QString::fromLatin1(t); }
}

QString TF_ExportacaoEFDContribuicoes::DescricaoCampo(const QString& campo)
{
    if (campo == QLatin1String("IND_PGTO")) return tr("forma de pagamento");
    if (campo == QLatin1String("IND_FRT")) return tr("modalidade do frete");
    if (campo == QLatin1String("COD_CTA")) return tr("conta contábil");
    if (campo == QLatin1String("NAT_REC")) return tr("natureza da receita");
    if (campo == QLatin1String("CHV_NFE")) return tr("chave do documento eletrônico");
    if (campo.startsWith(QLatin1String("CST_"))) return tr("situação tributária");
    if (campo == QLatin1String("COD_CONT")) return tr("código da contribuição");
    return tr("número do documento");
}

QString TF_ExportacaoEFDContribuicoes::DescricaoProblema(int problema)
{
    switch (problema) {
    case 1: return tr("sem valor");
    case 2: return tr("fora da tabela do leiaute");
    case 3: return tr("menor que 1");
    case 4: return tr("sem os 44 dígitos");
    case 5: return tr("de alíquota diferenciada ou por unidade de produto, num período cujo tipo de contribuição é "
                      "exclusivamente a alíquota básica");
    // 7, as the run and the close name it (vorta_fis.apuracao_confere_fontes)
    default: return tr("de alíquota por unidade de produto ou de substituição tributária, que o programa não apura");
    }
}

namespace {
// The number a document's description starts with ("123 (modelo 55, ...)"),
// compared as a number; a description without one comes after the others.
int ComparaNumero(const QString& a, const QString& b)
{
    const auto numero = [](const QString& s) {
        qsizetype fim = 0;
        while (fim < s.size() && s[fim].isDigit() && s[fim].unicode() < 128) ++fim;
        QStringView n = QStringView(s).left(fim);
        while (n.size() > 1 && n[0] == QLatin1Char('0')) n = n.mid(1);
        return std::make_pair(fim > 0, n);
    };
    const auto [temA, na] = numero(a);
    const auto [temB, nb] = numero(b);
    if (temA != temB) return temA ? -1 : 1;
    if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
    return na.compare(nb);
}
}

bool EfdFalta::operator<(const EfdFalta& o) const
{
    if (registro != o.registro) return registro < o.registro;
    if (campo != o.campo) return campo < o.campo;
    if (problema != o.problema) return problema < o.problema;
    if (const int n = ComparaNumero(descricao, o.descricao)) return n < 0;
    if (descricao != o.descricao) return descricao < o.descricao;
    return valor < o.valor;
}

QString DocumentosAlteradosAposApuracao(int idApuracao)
{
    Query q;
    q.SQL = {S("SELECT vorta_fis.apuracao_pis_cofins_confere_impressao(CAST(:id AS integer)) recusa")};
    q.ParamByName(S("id")).SetAsInteger(idApuracao);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

void TF_ExportacaoEFDContribuicoes::VerificaDadosObrigatorios()
{
    faltas_.clear();
    Query& q = AbreRegistro(S("DADOS_OBRIGATORIOS"));
    for (; !q.Eof(); q.Next()) {
        EfdFalta f;
        f.registro = q.FieldByName(S("registro")).AsString();
        f.campo = q.FieldByName(S("campo")).AsString();
        f.problema = q.FieldByName(S("problema")).AsInteger();
        const Field& valor = q.FieldByName(S("valor"));
        if (!valor.IsNull()) f.valor = valor.AsString();
        f.descricao = q.FieldByName(S("descricao")).AsString();
        faltas_.insert(std::move(f));
    }
    q.Close();
    if (faltas_.empty()) return;
    // the run stops now: the goods documents' item lines are checked first, so
    // that the message names their faults too
    for (const Estabelecimento& e : ListaEstabelecimentos())
        DocumentosC({{QStringLiteral("CODIGO_EMPRESA"), e.codigo}}, true);
    InterrompeSeFaltaremDados();
}

void TF_ExportacaoEFDContribuicoes::InterrompeSeFaltaremDados()
{
    if (faltas_.empty()) return;
    QStringList grupos;
    QString chaveAtual;
    QStringList documentos;
    int total = 0;
    QString cabecalho;
    const auto fechaGrupo = [&]() {
        if (chaveAtual.isEmpty()) return;
        QString lista = documentos.join(QStringLiteral(", "));
        if (total > documentos.size()) lista += tr(" e mais %n", nullptr, total - static_cast<int>(documentos.size()));
        grupos << cabecalho + lista;
    };
    for (const EfdFalta& f : faltas_) {
        const QString chave = f.registro + QLatin1Char('|') + f.campo + QLatin1Char('|') + QString::number(f.problema);
        if (chave != chaveAtual) {
            fechaGrupo();
            chaveAtual = chave;
            documentos.clear();
            total = 0;
            cabecalho = tr("registro %1, campo %2 (%3 %4): ")
                            .arg(f.registro, f.campo, DescricaoCampo(f.campo), DescricaoProblema(f.problema));
        }
        ++total;
        if (documentos.size() >= kDocumentosNomeados) continue;
        // a number below 1 is the document's own number, which its description already gives
        documentos << (f.valor && f.problema != 3 ? tr("%1 com %2").arg(f.descricao, *f.valor) : f.descricao);
    }
    fechaGrupo();
    throw Exception(tr("O arquivo não foi gerado: faltam dados que o leiaute exige ou os dados estão fora das "
                       "tabelas do leiaute. %1. Corrija os cadastros ou os lançamentos e gere o arquivo novamente.")
                        .arg(grupos.join(QStringLiteral("; "))));
}
