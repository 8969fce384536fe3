#include "EfdCheckerCampos.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <array>
#include <stdexcept>

namespace efdcampos {
namespace {
enum class Tipo { Texto, Numero, Data };

// One field of a register's table in the Guia.
struct Regra {
    QString nome;
    Tipo tipo;
    int tamanho;  // 0 when the Guia gives none
    bool exato;
    int decimais;  // most decimal places of a number
    bool obrigatorio;
};
using Campos = QVector<Regra>;  // [0] is field 02

Regra LeRegra(const QString& texto, const char* reg)
{
    const QStringList p = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() != 5 || !QStringLiteral("CND").contains(p[1]) || !QStringLiteral("SN").contains(p[4]))
        throw std::logic_error(QStringLiteral("campo mal descrito em %1: %2").arg(QLatin1String(reg), texto).toStdString());
    Regra r;
    r.nome = p[0];
    r.tipo = p[1] == QLatin1String("C") ? Tipo::Texto : p[1] == QLatin1String("N") ? Tipo::Numero : Tipo::Data;
    r.exato = p[2].endsWith(QLatin1Char('*'));
    r.tamanho = p[2] == QLatin1String("-") ? 0 : QString(p[2]).remove(QLatin1Char('*')).toInt();
    r.decimais = p[3] == QLatin1String("-") ? 0 : p[3].toInt();
    r.obrigatorio = p[4] == QLatin1String("S");
    return r;
}

// The tables of each layout, read once.
const QHash<QString, Campos>& CamposDoLeiaute(int layout)
{
    static const std::array<QHash<QString, Campos>, 7> porLeiaute = [] {
        std::array<QHash<QString, Campos>, 7> t;
        const Tabelas& g = Guia();
        for (int i = 0; i < g.nRegistros; ++i) {
            const Registro& r = g.registros[i];
            Campos campos;
            for (const QString& c : QString::fromUtf8(r.campos).split(QLatin1Char(';'))) campos << LeRegra(c, r.reg);
            for (int l = r.leiauteDe; l <= r.leiauteAte; ++l) t[l].insert(QLatin1String(r.reg), campos);
        }
        return t;
    }();
    static const QHash<QString, Campos> nenhum;
    return layout >= 2 && layout <= 6 ? porLeiaute[layout] : nenhum;
}

bool NaLista(const char* lista, const QString& valor)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(valor);
}

bool NoPeriodo(int mes, int de, int ate) { return (de == 0 || mes >= de) && (ate == 0 || mes <= ate); }

// Why a filled field breaks its type, size or decimal places; empty if sound.
QString FalhaDeFormato(const Regra& r, const QString& v)
{
    if (r.tipo == Tipo::Texto) {
        // text fields hold at most 255 characters unless the table says otherwise
        const int maximo = r.tamanho > 0 ? r.tamanho : 255;
        if (r.exato && v.size() != r.tamanho) return QStringLiteral("com %1 caracteres, exatos %2").arg(v.size()).arg(r.tamanho);
        if (v.size() > maximo) return QStringLiteral("com %1 caracteres, no máximo %2").arg(v.size()).arg(maximo);
        return {};
    }
    static const QRegularExpression numero(QStringLiteral("^([0-9]+)(?:,([0-9]+))?$"));
    const QRegularExpressionMatch m = numero.match(v);
    if (r.tipo == Tipo::Data) {
        if (v.size() != 8 || !m.hasMatch() || !QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid())
            return QStringLiteral("não é uma data ddmmaaaa");
        return {};
    }
    if (!m.hasMatch()) return QStringLiteral("não é um número (só algarismos e a vírgula decimal)");
    const qsizetype decimais = m.captured(2).size();
    if (decimais > r.decimais) return QStringLiteral("com %1 casas decimais, no máximo %2").arg(decimais).arg(r.decimais);
    // the size of a number with decimals may or may not count its comma: only its digits are held to it
    const qsizetype digitos = m.captured(1).size() + decimais;
    if (r.exato && r.decimais == 0 && digitos != r.tamanho)
        return QStringLiteral("com %1 algarismos, exatos %2").arg(digitos).arg(r.tamanho);
    if (r.tamanho > 0 && digitos > r.tamanho) return QStringLiteral("com %1 algarismos, no máximo %2").arg(digitos).arg(r.tamanho);
    return {};
}

// Which fields of the line must be filled: the table's, then the conditions
// of the period and of other fields, less what the document's situation spares.
QVector<bool> Exigidos(const QString& reg, const Campos& regras, const QStringList& c, int mes)
{
    QVector<bool> exigido(regras.size() + 2, false);
    for (int i = 0; i < regras.size(); ++i) exigido[i + 2] = regras[i].obrigatorio;
    const Tabelas& g = Guia();
    const auto cumpre = [&c](int campo, const char* valores) { return campo == 0 || NaLista(valores, c.value(campo - 1)); };
    for (int i = 0; i < g.nCondicionais; ++i) {
        const Condicional& k = g.condicionais[i];
        if (reg != QLatin1String(k.reg) || k.campo >= exigido.size() || !NoPeriodo(mes, k.mesDe, 0)) continue;
        if (cumpre(k.campoSe, k.valoresSe) && cumpre(k.campoSe2, k.valoresSe2)) exigido[k.campo] = k.exigido;
    }
    for (int i = 0; i < g.nSituacoes; ++i) {
        const Situacao& s = g.situacoes[i];
        if (reg != QLatin1String(s.reg) || !NaLista(s.situacoes, c.value(s.campoSituacao - 1))) continue;
        for (int campo = 2; campo < exigido.size(); ++campo)
            if (!NaLista(s.mantidos, QString::number(campo))) exigido[campo] = false;
    }
    return exigido;
}

// Why a filled field holds a value its list refuses; empty if sound.
QString FalhaDeValor(const QString& reg, int campo, const QString& v, int mes)
{
    const Tabelas& g = Guia();
    for (int i = 0; i < g.nValores; ++i) {
        const Valores& k = g.valores[i];
        if (reg != QLatin1String(k.reg) || campo != k.campo || !NoPeriodo(mes, k.mesDe, k.mesAte)) continue;
        if (QLatin1String(k.valores) == QLatin1String(">0")) {
            if (!v.contains(QRegularExpression(QStringLiteral("[1-9]")))) return QStringLiteral("deve ser maior que zero");
        } else if (!NaLista(k.valores, v)) {
            return QStringLiteral("fora dos valores válidos [%1]").arg(QLatin1String(k.valores));
        }
    }
    return {};
}
}

void VerificaCampos(const QStringList& linhas, int layout, const QDate& inicio, QStringList& erros)
{
    const int mes = inicio.year() * 100 + inicio.month();
    const QHash<QString, Campos>& tabela = CamposDoLeiaute(layout);
    for (int n = 0; n < linhas.size() && erros.size() < 50; ++n) {
        const QStringList c = linhas[n].mid(1, linhas[n].size() - 2).split(QLatin1Char('|'));
        const auto it = tabela.constFind(c.value(0));
        if (it == tabela.constEnd()) continue;
        const Campos& regras = it.value();
        const QVector<bool> exigido = Exigidos(it.key(), regras, c, mes);
        // a line of another size is reported by the count of its fields
        for (int i = 0; i < regras.size() && i + 1 < c.size() && erros.size() < 50; ++i) {
            const int campo = i + 2;
            const QString& v = c[i + 1];
            const QString onde = QStringLiteral("linha %1: %2 campo %3 %4")
                                     .arg(n + 1)
                                     .arg(it.key())
                                     .arg(campo, 2, 10, QLatin1Char('0'))
                                     .arg(regras[i].nome);
            if (v.isEmpty()) {
                if (exigido[campo]) erros << onde + QStringLiteral(" vazio, campo obrigatório");
                continue;
            }
            QString falha = FalhaDeFormato(regras[i], v);
            if (falha.isEmpty()) falha = FalhaDeValor(it.key(), campo, v, mes);
            if (!falha.isEmpty()) erros << QStringLiteral("%1 \"%2\" %3").arg(onde, v, falha);
        }
    }
}
}
