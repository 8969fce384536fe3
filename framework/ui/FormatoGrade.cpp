// The captions of the grids' columns without a definition.
#include "DBGrid.h"
#include "db/Query.h"  // DBGrid.h holds the query by a QPointer

#include <QHash>
#include <QRegularExpression>

namespace {
// Words of the suite's column names as a caption writes them.
const QHash<QString, QString>& PalavrasDeTitulo()
{
    static const QHash<QString, QString> palavras = [] {
        QHash<QString, QString> h;
        const char* const pares[][2] = {
            {"aliquota", "Alíquota"}, {"apuracao", "Apuração"}, {"calculo", "Cálculo"}, {"codigo", "Código"},
            {"contabil", "Contábil"}, {"contribuicao", "Contribuição"}, {"contribuicoes", "Contribuições"},
            {"credito", "Crédito"}, {"creditos", "Créditos"}, {"criacao", "Criação"}, {"alteracao", "Alteração"},
            {"descricao", "Descrição"}, {"exclusao", "Exclusão"}, {"incidencia", "Incidência"}, {"numero", "Número"},
            {"operacao", "Operação"}, {"operacoes", "Operações"}, {"periodo", "Período"}, {"referencia", "Referência"},
            {"situacao", "Situação"}, {"tributaria", "Tributária"}, {"tributacao", "Tributação"}, {"usuario", "Usuário"},
            {"deducao", "Dedução"}, {"aquisicao", "Aquisição"}, {"depreciacao", "Depreciação"}, {"utilizacao", "Utilização"},
            {"conta", "Conta"}, {"inicial", "Inicial"}, {"final", "Final"}, {"ajuste", "Ajuste"}, {"ajustes", "Ajustes"},
            {"devolucao", "Devolução"}, {"emissao", "Emissão"}, {"razao", "Razão"}, {"juridica", "Jurídica"},
            {"fisica", "Física"}, {"historico", "Histórico"}, {"origem", "Origem"}, {"mes", "Mês"}, {"orgao", "Órgão"},
            {"pis", "PIS"}, {"cofins", "COFINS"}, {"cst", "CST"}, {"cfop", "CFOP"}, {"icms", "ICMS"}, {"ipi", "IPI"},
            {"ncm", "NCM"}, {"uf", "UF"}, {"cnpj", "CNPJ"}, {"cpf", "CPF"}, {"efd", "EFD"}, {"bc", "BC"}, {"st", "ST"},
            {"mi", "MI"}, {"nt", "NT"}, {"ex", "EX"}, {"cp", "CP"}, {"id", "Id"}, {"de", "de"}, {"da", "da"}, {"do", "do"},
            {"e", "e"}};
        for (const auto& p : pares) h.insert(QString::fromLatin1(p[0]), QString::fromUtf8(p[1]));
        return h;
    }();
    return palavras;
}
}

QString CaptionFromFieldName(const QString& fieldName)
{
    static const QRegularExpression nomeDoServidor(QStringLiteral("^([a-z0-9_]+|[A-Z0-9_]+)$"));
    if (!nomeDoServidor.match(fieldName).hasMatch()) return fieldName;
    QStringList palavras;
    for (const QString& w : fieldName.toLower().split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        const QString conhecida = PalavrasDeTitulo().value(w);
        if (!conhecida.isEmpty()) palavras << conhecida;
        else palavras << w.left(1).toUpper() + w.mid(1);
    }
    if (!palavras.isEmpty()) palavras[0] = palavras[0].left(1).toUpper() + palavras[0].mid(1);
    return palavras.join(QLatin1Char(' '));
}
