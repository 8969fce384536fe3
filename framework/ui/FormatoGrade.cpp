// The texts of the grids' cells and captions: numbers through the forms'
// display formats, captions of columns without a definition.
#include "DBGrid.h"

#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"

#include <algorithm>

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
namespace {
// The numeric mask of a display format ("#,0.00"): where it sits, its
// decimals and whether it groups thousands.
struct Mascara {
    qsizetype start = 0, end = 0;
    int decimals = 0;
    int minDecimals = 0;  // "0" places after the point; "#" places show only when not zero
    bool grouping = false;
};
// "positive;negative;zero" sections: the section for a value's sign; a
// negative section writes its own sign, so the value goes in unsigned.
struct Secao {
    QString format;
    bool semSinal = false;
};
Secao EscolheSecao(const QString& format, int sinal)
{
    if (!format.contains(QLatin1Char(';'))) return {format};
    const QStringList s = format.split(QLatin1Char(';'));
    if (sinal < 0 && s.size() > 1 && !s[1].isEmpty()) return {s[1], true};
    if (sinal == 0 && s.size() > 2 && !s[2].isEmpty()) return {s[2]};
    return {s[0]};
}

Mascara LeMascara(const QString& format)
{
    static const QString maskChars = QStringLiteral("#0,.");
    Mascara m;
    while (m.start < format.size() && !maskChars.contains(format[m.start])) ++m.start;
    m.end = m.start;
    while (m.end < format.size() && maskChars.contains(format[m.end])) ++m.end;
    const QString mask = format.mid(m.start, m.end - m.start);
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    m.decimals = dot < 0 ? 0 : static_cast<int>(mask.size() - dot - 1);
    m.minDecimals = dot < 0 ? 0 : static_cast<int>(mask.mid(dot + 1).count(QLatin1Char('0')));
    m.grouping = mask.contains(QLatin1Char(','));
    return m;
}

// Drops the trailing zeros of the optional ("#") decimal places.
QString AparaDecimais(QString text, const Mascara& m)
{
    int sobra = m.decimals - m.minDecimals;
    while (sobra-- > 0 && text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (m.minDecimals == 0 && text.endsWith(QLatin1Char(','))) text.chop(1);
    return text;
}
}

QString FormatFloat(const QString& formato, double value)
{
    const Secao secao = EscolheSecao(formato, value < 0 ? -1 : value > 0 ? 1 : 0);
    const QString& format = secao.format;
    if (secao.semSinal) value = -value;
    const Mascara m = LeMascara(format);
    if (m.end == m.start) return format;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(m.grouping ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return format.left(m.start) + AparaDecimais(br.toString(value, 'f', m.decimals), m) + format.mid(m.end);
}

QString FormatDecimal(const QString& formato, const ExactDecimal& value)
{
    const Secao secao = EscolheSecao(formato, value.Sign());
    const QString& format = secao.format;
    const Mascara m = LeMascara(format);
    if (m.end == m.start) return format;
    const ExactDecimal v = secao.semSinal ? -value : value;
    return format.left(m.start) + AparaDecimais(v.Format(m.decimals, m.grouping), m) + format.mid(m.end);
}

namespace {
int CasasDoValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    const QString t = v.metaType() == QMetaType::fromType<ExactDecimal>() ? v.value<ExactDecimal>().ToString()
                                                                         : Formats::FloatToStr(v.toDouble());
    if (t.contains(QLatin1Char('E'))) return 15;  // a tiny or huge value: the most a double tells
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    return virgula < 0 ? 0 : static_cast<int>(t.size() - virgula - 1);
}
}

int CasasDaColuna(const Query& query, const Field& field, int desde, int casas)
{
    for (int r = std::max(desde, 0); r < query.DisplayRowCount(); ++r)
        casas = std::max(casas, CasasDoValor(query.DisplayValue(r, field.Index())));
    return casas == 0 ? 0 : std::max(casas, 2);
}

QString TextoComCasas(const QVariant& value, int casas)
{
    const ExactDecimal d = value.metaType() == QMetaType::fromType<ExactDecimal>() ? value.value<ExactDecimal>()
                                                                                  : ExactDecimal::FromDouble(value.toDouble());
    return d.Format(casas, false);
}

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
