// The run's check of the data that the official layout requires: a required
// field that the data would leave empty, or fill with a value outside the
// layout's list, stops the run before anything is written, with one message
// that names the register, the field and the documents or operations. The
// writer never makes up a value the data does not hold.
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
    return tr("número do documento");
}

QString TF_ExportacaoEFDContribuicoes::DescricaoProblema(int problema)
{
    switch (problema) {
    case 1: return tr("sem valor");
    case 2: return tr("fora da tabela do leiaute");
    case 3: return tr("menor que 1");
    default: return tr("sem os 44 dígitos");
    }
}

void TF_ExportacaoEFDContribuicoes::VerificaDadosObrigatorios()
{
    Query& q = AbreRegistro(S("DADOS_OBRIGATORIOS"));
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
    for (; !q.Eof(); q.Next()) {
        const QString registro = q.FieldByName(S("registro")).AsString();
        const QString campo = q.FieldByName(S("campo")).AsString();
        const int problema = q.FieldByName(S("problema")).AsInteger();
        const QString chave = registro + QLatin1Char('|') + campo + QLatin1Char('|') + QString::number(problema);
        if (chave != chaveAtual) {
            fechaGrupo();
            chaveAtual = chave;
            documentos.clear();
            total = 0;
            cabecalho = tr("registro %1, campo %2 (%3 %4): ")
                            .arg(registro, campo, DescricaoCampo(campo), DescricaoProblema(problema));
        }
        ++total;
        if (documentos.size() >= kDocumentosNomeados) continue;
        const Field& valor = q.FieldByName(S("valor"));
        const QString documento = q.FieldByName(S("descricao")).AsString();
        documentos << (valor.IsNull() ? documento : tr("%1 com %2").arg(documento, valor.AsString()));
    }
    fechaGrupo();
    q.Close();
    if (!grupos.isEmpty())
        throw Exception(tr("O arquivo não foi gerado: faltam dados que o leiaute exige ou os dados estão fora das "
                           "tabelas do leiaute. %1. Corrija os cadastros ou os lançamentos e gere o arquivo novamente.")
                            .arg(grupos.join(QStringLiteral("; "))));
}
