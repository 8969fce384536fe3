#include "bkRotinas.h"

namespace {
constexpr qint64 MsPorDia = 86400000;

// Whole days from Base to Data, time included, truncated toward zero.
qint64 DiasDesde(const QDateTime& Data, QDate Base)
{
    const qint64 ms = (Data.date().toJulianDay() - Base.toJulianDay()) * MsPorDia + Data.time().msecsSinceStartOfDay();
    return ms / MsPorDia;
}

// Weighted sum of the digits from the right with weights 2..Base cycling.
int SomaPesos(const QString& Numero, int Base)
{
    int soma = 0, peso = 2;
    for (qsizetype i = Numero.size() - 1; i >= 0; --i) {
        soma += DigitoDe(Numero[i]) * peso;
        peso = peso >= Base ? 2 : peso + 1;
    }
    return soma;
}

QChar Dobra(QChar c)
{
    static const struct { const char16_t* de; char16_t para; } tabela[] = {
        {u"ÀÁÂÃÄ", u'A'}, {u"Ç", u'C'}, {u"ÈÉÊË", u'E'}, {u"ÌÍÎÏ", u'I'},
        {u"Ñ", u'N'}, {u"ÒÓÔÕÖ", u'O'}, {u"ÙÚÛÜ", u'U'},
    };
    static const QString simbolos = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    const char16_t u = c.unicode();
    if (u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
        || simbolos.contains(c))
        return c;
    for (const auto& t : tabela)
        if (QStringView(t.de).contains(c)) return QChar(t.para);
    return QChar(u' ');
}
}

int DigitoDe(QChar c)
{
    if (c < u'0' || c > u'9') throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return c.unicode() - u'0';
}

QString CalcularFatorVencimento(const QDateTime& Data)
{
    if (!DataDefinida(Data)) return QStringLiteral("0");
    static const QDate reinicio(2025, 2, 22);
    if (Data.date() >= reinicio)
        return QString::number(1000 + DiasDesde(Data, reinicio) % 9000);
    return QString::number(DiasDesde(Data, QDate(1997, 10, 7)));
}

QString Modulo10(const QString& Numero)
{
    int soma = 0, peso = 2;
    for (qsizetype i = Numero.size() - 1; i >= 0; --i) {
        const int p = DigitoDe(Numero[i]) * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return QString::number((10 - soma % 10) % 10);
}

QString Modulo11Base(const QString& Numero, int Base, bool Resto)
{
    const int r = SomaPesos(Numero, Base) % 11;
    if (Resto) return QString::number(r);
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString Modulo11(const QString& Numero)
{
    const int r = SomaPesos(Numero, 9) % 11;
    return QString::number(r < 2 ? 0 : 11 - r);
}

QString Modulo11Alternativo(const QString& Numero, int Base, bool Resto)
{
    const int r = SomaPesos(Numero, Base) % 11;
    if (Resto) return QString::number(r);
    return QString::number(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

QString Modulo10Pesos(const QString& Numero)
{
    static const QString pesos = QStringLiteral("019731973197319731973");
    int soma = 0;
    for (qsizetype i = 0; i < Numero.size() && i < pesos.size(); ++i)
        soma += DigitoDe(Numero[i]) * DigitoDe(pesos[i]);
    return QString::number(soma % 10);
}

QString LimparCampo(const QString& Texto)
{
    QString t;
    t.reserve(Texto.size());
    for (QChar c : Texto) t += c.toUpper();
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t[ini] <= u' ') ++ini;
    while (fim > ini && t[fim - 1] <= u' ') --fim;
    t = t.mid(ini, fim - ini);
    for (QChar& c : t) c = Dobra(c);
    return t;
}

QString FormatarCampo(const QString& Texto, int Tamanho, bool AEsquerda, QChar Preenchimento)
{
    if (Tamanho <= 0) return {};
    const char16_t p = Preenchimento.unicode();
    const bool simples = (p >= u'0' && p <= u'9') || (p >= u'A' && p <= u'Z') || (p >= u'a' && p <= u'z');
    const QChar fill = simples ? Preenchimento.toUpper() : QChar(u' ');
    const QString t = LimparCampo(Texto);
    const qsizetype n = std::max<qsizetype>(0, Tamanho - t.size());
    return AEsquerda ? t.left(Tamanho) + QString(n, fill) : QString(n, fill) + t.right(Tamanho);
}

QString AplicarMascara(const QString& Mascara, const QString& Texto)
{
    // The mask section up to the first unescaped ";": slots for "0" and "#",
    // literals for the rest ("\" escapes the next character).
    QString mascara = Mascara;
    const bool daDireita = mascara.startsWith(u'!');
    if (daDireita) mascara.remove(0, 1);
    struct Item { bool vaga; QChar literal; };
    QList<Item> itens;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u';') break;
        if (c == u'\\' && i + 1 < mascara.size()) itens.append(Item{false, mascara[++i]});
        else if (c == u'0' || c == u'#' || c == u'9') itens.append(Item{true, QChar()});
        else itens.append(Item{false, c});
    }
    qsizetype vagas = 0;
    for (const Item& it : itens) vagas += it.vaga;
    // Characters beyond the slots stay, before the first slot ("!") or after the last.
    const qsizetype sobra = std::max<qsizetype>(0, Texto.size() - vagas);
    QString entrada = daDireita ? Texto.right(vagas) : Texto.left(vagas);
    if (daDireita) entrada = QString(vagas - entrada.size(), u' ') + entrada;
    else entrada += QString(vagas - entrada.size(), u' ');
    QString saida = daDireita ? Texto.left(sobra) : QString();
    qsizetype k = 0;
    for (const Item& it : itens) saida += it.vaga ? entrada[k++] : it.literal;
    return daDireita ? saida : saida + Texto.right(sobra);
}

QString MascararInscricao(const QString& Mascara, const QString& Numero)
{
    QString digitos;
    for (QChar c : Numero) {
        if (c >= u'0' && c <= u'9') digitos += c;
        else if (!QStringLiteral(".-/ ").contains(c)) return AplicarMascara(Mascara, Numero);
    }
    return AplicarMascara(Mascara, digitos);
}

QString RetirarZerosEsquerda(const QString& Texto)
{
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (c == u'-' || (c >= u'1' && c <= u'9')) return Texto.mid(i);
    }
    return {};
}

QString FormatarValor(const bkValor& Valor)
{
    const qint64 centavos = Valor.EmCentavos();
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString inteiro = QString::number(absoluto / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    return (centavos < 0 ? "-" : "") + inteiro + "," + QString::number(absoluto % 100).rightJustified(2, u'0');
}
