#include "EfdChecker.h"
#include "EfdCheckerCampos.h"
#include "EfdCheckerCruzado.h"
#include "EfdLinhas.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <vector>

using efdlinhas::Centavos;

// Field count (REG included) of each register this checker knows, by layout
// and the period's first day.
int EfdCamposDoRegistro(const QString& reg, int layout, const QDate& inicio)
{
    static const QHash<QString, int> fixos = {
        {"0000", 14}, {"0001", 2}, {"0100", 14}, {"0111", 6}, {"0140", 9}, {"0150", 13}, {"0190", 3},
        {"0200", 12}, {"0400", 3}, {"0450", 3}, {"0500", 9}, {"0600", 4}, {"0900", 15},
        {"M100", 15}, {"M105", 10}, {"M110", 7}, {"M115", 9}, {"M200", 13}, {"M205", 4}, {"M215", 10},
        {"M220", 7}, {"M400", 5}, {"M410", 5}, {"M500", 15}, {"M505", 10}, {"M510", 7}, {"M515", 9},
        {"M600", 13}, {"M605", 4}, {"M615", 10}, {"M620", 7}, {"M800", 5}, {"M810", 5},
        {"1050", 19}, {"1100", 18}, {"1500", 18},
        {"9001", 2}, {"9900", 3}, {"9990", 2}, {"9999", 2},
        {"A010", 2}, {"A100", 21}, {"A110", 3}, {"A170", 18},
        {"C010", 3}, {"C100", 29}, {"C110", 3}, {"C120", 6}, {"C170", 37}, {"C175", 18},
        {"C400", 5}, {"C405", 7}, {"C481", 10}, {"C485", 10}, {"C501", 8}, {"C505", 8}, {"C860", 6}, {"C870", 14},
        {"D010", 2}, {"D100", 23}, {"D101", 9}, {"D105", 9}, {"D200", 11}, {"D201", 7}, {"D205", 7},
        {"D501", 8}, {"D505", 8},
        {"F010", 2}, {"F100", 19}, {"F111", 3}, {"F120", 18}, {"F129", 3}, {"F130", 21}, {"F139", 3},
    };
    // the electronic document key closes D500 from the periods of 2025 on
    if (reg == QLatin1String("D500")) return layout >= 6 && inicio >= QDate(2025, 1, 1) ? 23 : 22;
    if (reg == QLatin1String("0110")) return layout == 2 ? 4 : 5;
    if (reg == QLatin1String("C500")) return layout >= 6 ? 15 : 14;
    if (layout == 2 && (reg == QLatin1String("C175") || reg == QLatin1String("C860") || reg == QLatin1String("C870"))) return -1;
    // registers the Guia Prático 1.35 opens from a period on: the NFC-e's
    // C175 from September 2014, the CF-e-SAT's C860/C870 from May 2015, the
    // credit adjustments' detail M115/M515 from October 2015, the base
    // adjustments M215/M615/1050 from January 2019
    static const QHash<QString, QDate> desde = {
        {"C175", QDate(2014, 9, 1)},  {"C860", QDate(2015, 5, 1)},  {"C870", QDate(2015, 5, 1)},
        {"M115", QDate(2015, 10, 1)}, {"M515", QDate(2015, 10, 1)}, {"M215", QDate(2019, 1, 1)},
        {"M615", QDate(2019, 1, 1)},  {"1050", QDate(2019, 1, 1)},
    };
    if (inicio < desde.value(reg)) return -1;
    if (reg == QLatin1String("M210") || reg == QLatin1String("M610")) return layout >= 5 ? 16 : 13;
    if (reg.size() == 4 && (reg.endsWith(QLatin1String("990")) || reg.endsWith(QLatin1String("001")))) return 2;
    return fixos.value(reg, -1);
}

namespace {

// Parent of each register ("" for the file's top level) and its rank among siblings.
struct No {
    const char* pai;
    int ordem;
};
const QHash<QString, No>& Hierarquia()
{
    static const QHash<QString, No> h = {
        {"0000", {"", 0}},  {"0001", {"", 1}},  {"0100", {"0001", 0}}, {"0110", {"0001", 1}},
        {"0111", {"0110", 0}}, {"0140", {"0001", 2}}, {"0150", {"0140", 0}}, {"0190", {"0140", 1}},
        {"0200", {"0140", 2}}, {"0400", {"0140", 3}}, {"0450", {"0140", 4}}, {"0500", {"0001", 3}},
        {"0600", {"0001", 4}}, {"0900", {"0001", 5}}, {"0990", {"", 2}},
        {"A001", {"", 3}},  {"A990", {"", 4}},  {"C001", {"", 5}},  {"C990", {"", 6}},
        {"A010", {"A001", 0}}, {"A100", {"A010", 0}}, {"A110", {"A100", 0}}, {"A170", {"A100", 1}},
        {"C010", {"C001", 0}}, {"C100", {"C010", 0}}, {"C110", {"C100", 0}}, {"C120", {"C100", 1}},
        {"C170", {"C100", 2}}, {"C175", {"C100", 3}}, {"C400", {"C010", 1}}, {"C405", {"C400", 0}},
        {"C481", {"C405", 0}}, {"C485", {"C405", 1}}, {"C500", {"C010", 2}}, {"C501", {"C500", 0}},
        {"C505", {"C500", 1}}, {"C860", {"C010", 3}}, {"C870", {"C860", 0}},
        {"D001", {"", 7}},  {"D990", {"", 8}},  {"F001", {"", 9}},  {"F990", {"", 10}},
        {"D010", {"D001", 0}}, {"D100", {"D010", 0}}, {"D101", {"D100", 0}}, {"D105", {"D100", 1}},
        {"D200", {"D010", 1}}, {"D201", {"D200", 0}}, {"D205", {"D200", 1}}, {"D500", {"D010", 2}},
        {"D501", {"D500", 0}}, {"D505", {"D500", 1}},
        {"F010", {"F001", 0}}, {"F100", {"F010", 0}}, {"F111", {"F100", 0}}, {"F120", {"F010", 1}},
        {"F129", {"F120", 0}}, {"F130", {"F010", 2}}, {"F139", {"F130", 0}},
        {"I001", {"", 11}}, {"I990", {"", 12}},
        {"M001", {"", 13}}, {"M100", {"M001", 0}}, {"M105", {"M100", 0}}, {"M110", {"M100", 1}},
        {"M115", {"M110", 0}}, {"M200", {"M001", 1}}, {"M205", {"M200", 0}}, {"M210", {"M200", 1}},
        {"M215", {"M210", 0}}, {"M220", {"M210", 1}}, {"M400", {"M001", 2}}, {"M410", {"M400", 0}},
        {"M500", {"M001", 3}}, {"M505", {"M500", 0}}, {"M510", {"M500", 1}}, {"M515", {"M510", 0}},
        {"M600", {"M001", 4}}, {"M605", {"M600", 0}}, {"M610", {"M600", 1}}, {"M615", {"M610", 0}},
        {"M620", {"M610", 1}}, {"M800", {"M001", 5}}, {"M810", {"M800", 0}}, {"M990", {"", 14}},
        {"P001", {"", 15}}, {"P990", {"", 16}},
        {"1001", {"", 17}}, {"1050", {"1001", 0}}, {"1100", {"1001", 1}}, {"1500", {"1001", 2}},
        {"1990", {"", 18}},
        {"9001", {"", 19}}, {"9900", {"9001", 0}}, {"9990", {"", 20}}, {"9999", {"", 21}},
    };
    return h;
}

QChar Bloco(const QString& reg) { return reg.isEmpty() ? QChar() : reg.at(0); }

// CNPJ and CPF fields: the digits of the kind and valid check digits (the
// authority's validator refuses the file otherwise). (register, field index,
// 14 for a CNPJ or 11 for a CPF, whether the field is mandatory)
struct Documento {
    const char* reg;
    int campo;
    int digitos;
    bool obrigatorio;
};
const Documento kDocumentos[] = {
    {"0000", 8, 14, true}, {"0100", 2, 11, false}, {"0100", 4, 14, false}, {"0140", 3, 14, true},
    {"0150", 4, 14, false}, {"0150", 5, 11, false}, {"0500", 8, 14, false}, {"A010", 1, 14, true},
    {"C010", 1, 14, true}, {"D010", 1, 14, true}, {"F010", 1, 14, true}, {"1100", 3, 14, false},
    {"1500", 3, 14, false},
};

// Modulus-11 check digits of the base (12 digits of a CNPJ, 9 of a CPF).
QString ComDigitos(const QString& base)
{
    QString n = base;
    for (int rodada = 0; rodada < 2; ++rodada) {
        int soma = 0;
        for (int i = 0; i < n.size(); ++i) {
            // CNPJ weights 2..9 repeating from the right; CPF weights 2, 3, ... from the right
            const int posicao = static_cast<int>(n.size()) - i;  // 1 at the rightmost digit
            const int peso = base.size() == 12 ? 2 + (posicao - 1) % 8 : posicao + 1;
            soma += n.at(i).digitValue() * peso;
        }
        const int resto = soma % 11;
        n += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return n;
}

void VerificaDocumentos(const QStringList& linhas, QStringList& erros)
{
    for (int n = 0; n < linhas.size() && erros.size() < 50; ++n) {
        const QStringList c = linhas[n].mid(1, linhas[n].size() - 2).split(QLatin1Char('|'));
        for (const Documento& d : kDocumentos) {
            if (c.value(0) != QLatin1String(d.reg)) continue;
            const QString v = c.value(d.campo);
            const QString tipo = d.digitos == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
            if (v.isEmpty()) {
                if (d.obrigatorio) erros << QStringLiteral("linha %1: %2 sem %3").arg(n + 1).arg(c.value(0), tipo);
                continue;
            }
            static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
            if (v.size() != d.digitos || !soDigitos.match(v).hasMatch())
                erros << QStringLiteral("linha %1: %2 com %3 \"%4\"").arg(n + 1).arg(c.value(0), tipo, v);
            else if (ComDigitos(v.left(d.digitos - 2)) != v)
                erros << QStringLiteral("linha %1: %2 com dígitos verificadores inválidos no %3 %4").arg(n + 1).arg(c.value(0), tipo, v);
        }
    }
}

// Codes a register cites, each in the block-0 list of its establishment (an
// item line of block 0 cites its unit): (register, field index, list register).
struct Citacao {
    const char* reg;
    int campo;
    const char* lista;
};
const Citacao kCitacoes[] = {
    {"A100", 3, "0150"},  {"A110", 1, "0450"}, {"A170", 2, "0200"},  {"C100", 3, "0150"},  {"C110", 1, "0450"},
    {"C170", 2, "0200"},  {"C170", 5, "0190"}, {"C170", 11, "0400"}, {"C481", 8, "0200"},  {"C485", 8, "0200"},
    {"C500", 1, "0150"},  {"C500", 11, "0450"}, {"C870", 1, "0200"},  {"D100", 3, "0150"},  {"D500", 3, "0150"},
    {"D500", 19, "0450"}, {"F100", 2, "0150"},  {"F100", 3, "0200"},  {"0200", 5, "0190"},
};

// Accounts (0500) and cost centres (0600) the file cites, from layout 003 on:
// each cited code has exactly one line. (register, field index, list register)
const Citacao kCitacoesContas[] = {
    {"A170", 16, "0500"}, {"A170", 17, "0600"}, {"C170", 36, "0500"}, {"C175", 16, "0500"}, {"C481", 9, "0500"},
    {"C485", 9, "0500"},  {"C501", 7, "0500"},  {"C505", 7, "0500"},  {"C870", 13, "0500"}, {"M115", 7, "0500"},
    {"M215", 7, "0500"},  {"M400", 3, "0500"},  {"M410", 3, "0500"},  {"M515", 7, "0500"},  {"M615", 7, "0500"},
    {"M800", 3, "0500"},  {"M810", 3, "0500"},  {"D100", 22, "0500"}, {"D101", 8, "0500"},  {"D105", 8, "0500"},
    {"D201", 6, "0500"},  {"D205", 6, "0500"},  {"D501", 7, "0500"},  {"D505", 7, "0500"},  {"F100", 16, "0500"},
    {"F100", 17, "0600"}, {"F120", 15, "0500"}, {"F120", 16, "0600"}, {"F130", 18, "0500"}, {"F130", 19, "0600"},
};

void VerificaContas(const QStringList& linhas, int layout, QStringList& erros)
{
    if (layout < 3) return;
    QHash<QString, QHash<QString, int>> listadas;  // 0500 / 0600 -> code -> lines
    for (const QString& l : linhas) {
        const QStringList c = l.mid(1, l.size() - 2).split(QLatin1Char('|'));
        if (c.value(0) == QLatin1String("0500")) listadas[c.value(0)][c.value(5)] += 1;
        if (c.value(0) == QLatin1String("0600")) listadas[c.value(0)][c.value(2)] += 1;
    }
    for (auto it = listadas.constBegin(); it != listadas.constEnd(); ++it)
        for (auto jt = it.value().constBegin(); jt != it.value().constEnd(); ++jt)
            if (jt.value() > 1) erros << QStringLiteral("%1 repetido para %2").arg(it.key(), jt.key());
    for (int n = 0; n < linhas.size() && erros.size() < 50; ++n) {
        const QStringList c = linhas[n].mid(1, linhas[n].size() - 2).split(QLatin1Char('|'));
        for (const Citacao& ci : kCitacoesContas) {
            if (c.value(0) != QLatin1String(ci.reg) || c.value(ci.campo).isEmpty()) continue;
            if (!listadas.value(QLatin1String(ci.lista)).contains(c.value(ci.campo)))
                erros << QStringLiteral("linha %1: %2 cita %3 que nenhum %4 lista")
                             .arg(n + 1).arg(c.value(0), c.value(ci.campo), QLatin1String(ci.lista));
        }
    }
}

// A consolidation of issued transport documents (D200) totals the items its
// PIS lines (D201) and its COFINS lines (D205) detail.
void VerificaTotaisD200(const QStringList& linhas, QStringList& erros)
{
    int linhaD200 = -1;
    qint64 total = 0, pis = 0, cofins = 0;
    const auto fecha = [&] {
        if (linhaD200 >= 0 && (pis != total || cofins != total) && erros.size() < 50)
            erros << QStringLiteral("linha %1: D200 soma %2 centavos, seus D201 %3 e seus D205 %4")
                         .arg(linhaD200).arg(total).arg(pis).arg(cofins);
        linhaD200 = -1;
    };
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = linhas[n].mid(1, linhas[n].size() - 2).split(QLatin1Char('|'));
        const QString reg = c.value(0);
        if (reg == QLatin1String("D201")) pis += Centavos(c.value(2));
        else if (reg == QLatin1String("D205")) cofins += Centavos(c.value(2));
        else {
            fecha();
            if (reg == QLatin1String("D200")) {
                linhaD200 = n + 1;
                total = Centavos(c.value(9));
                pis = cofins = 0;
            }
        }
    }
    fecha();
}

// Every code a document cites is listed under the 0140 of its establishment
// (the 0140 with the X010's CNPJ); every participant, unit, item, nature and
// text listed is cited.
void VerificaReferencias(const QStringList& linhas, QStringList& erros)
{
    using Listas = QHash<QString, QSet<QString>>;  // list register -> codes
    QHash<QString, Listas> cadastro, citado;          // by establishment CNPJ
    QString cnpj0140, cnpjX010;
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = linhas[n].mid(1, linhas[n].size() - 2).split(QLatin1Char('|'));
        const QString reg = c.value(0);
        if (reg == QLatin1String("0140")) {
            cnpj0140 = c.value(3);
            cadastro[cnpj0140];
        }
        else if (reg == QLatin1String("0150") || reg == QLatin1String("0190") || reg == QLatin1String("0200")
                 || reg == QLatin1String("0400") || reg == QLatin1String("0450"))
            cadastro[cnpj0140][reg].insert(c.value(1));
        else if (reg.size() == 4 && reg.endsWith(QLatin1String("010")) && reg != QLatin1String("0010")) {
            cnpjX010 = c.value(1);
            if (!cadastro.contains(cnpjX010) && erros.size() < 50)
                erros << QStringLiteral("linha %1: %2 do CNPJ %3 sem registro 0140").arg(n + 1).arg(reg, cnpjX010);
        }
        // block 0's own citations belong to the 0140 above them
        const QString& estabelecimento = reg.startsWith(QLatin1Char('0')) ? cnpj0140 : cnpjX010;
        for (const Citacao& ci : kCitacoes) {
            if (reg != QLatin1String(ci.reg)) continue;
            const QString codigo = c.value(ci.campo);
            if (codigo.isEmpty()) continue;
            citado[estabelecimento][QLatin1String(ci.lista)].insert(codigo);
            if (!cadastro.value(estabelecimento).value(QLatin1String(ci.lista)).contains(codigo) && erros.size() < 50)
                erros << QStringLiteral("linha %1: %2 cita %3 que o %4 do estabelecimento não lista")
                             .arg(n + 1).arg(reg, codigo, QLatin1String(ci.lista));
        }
    }
    for (auto it = cadastro.constBegin(); it != cadastro.constEnd(); ++it)
        for (const char* lista : {"0150", "0190", "0200", "0400", "0450"})
            for (const QString& codigo : it.value().value(QLatin1String(lista)))
                if (!citado.value(it.key()).value(QLatin1String(lista)).contains(codigo) && erros.size() < 50)
                    erros << QStringLiteral("%1 %2 do estabelecimento %3 não é citado").arg(QLatin1String(lista), codigo, it.key());
}
}

EfdArquivoLido VerificaArquivoEfd(const QString& caminho, int layout, const EfdRegras& regras)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        EfdArquivoLido r;
        r.erros << QStringLiteral("arquivo %1 não pode ser lido").arg(caminho);
        return r;
    }
    return VerificaArquivoEfd(f.readAll(), layout, regras);
}

EfdArquivoLido VerificaArquivoEfd(const QByteArray& bytes, int layout, const EfdRegras& regras)
{
    EfdArquivoLido r;
    auto erro = [&](int linha, const QString& texto) {
        if (r.erros.size() < 50) r.erros << QStringLiteral("linha %1: %2").arg(linha).arg(texto);
    };

    // Bytes: CR only before LF, LF only after CR, the last line ended; bytes the
    // code page leaves undefined and UTF-8 sequences betray another encoding.
    if (bytes.isEmpty()) r.erros << QStringLiteral("arquivo vazio");
    if (!bytes.endsWith("\r\n")) r.erros << QStringLiteral("a última linha não termina em CR LF");
    int numero = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) erro(numero, QStringLiteral("CR sem LF"));
        if (c == '\n') {
            if (i == 0 || bytes[i - 1] != '\r') erro(numero, QStringLiteral("LF sem CR"));
            ++numero;
        }
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            erro(numero, QStringLiteral("byte 0x%1 fora do Windows-1252").arg(c, 0, 16));
        if (c >= 0xC2 && c <= 0xDF && i + 1 < bytes.size() && (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80)
            erro(numero, QStringLiteral("sequência UTF-8 no texto"));
        if (c < 0x20 && c != '\r' && c != '\n') erro(numero, QStringLiteral("caractere de controle 0x%1").arg(c, 0, 16));
    }

    QStringDecoder decoder("windows-1252");
    const QString texto = decoder.decode(bytes);
    r.linhas = texto.split(QStringLiteral("\r\n"));
    if (!r.linhas.isEmpty() && r.linhas.last().isEmpty()) r.linhas.removeLast();

    const QStringList abertura = r.linhas.value(0).split(QLatin1Char('|'));
    const QDate inicio = QDate::fromString(abertura.value(6), QStringLiteral("ddMMyyyy"));
    if (!inicio.isValid()) r.erros << QStringLiteral("0000 sem data inicial válida");

    // Fields, order and nesting.
    struct Aberto {
        QString reg;
        int ultimaOrdemFilho;
    };
    std::vector<Aberto> pilha{{QString(), -1}};
    QHash<QChar, int> linhasDoBloco;
    QList<QPair<QString, int>> linhas9900;
    QHash<QString, int> declarados9900;
    int linha9990 = -1, linha9999 = -1, contagem9990 = -1, contagem9999 = -1;
    for (int n = 0; n < r.linhas.size(); ++n) {
        const QString& l = r.linhas[n];
        const int num = n + 1;
        if (!l.startsWith(QLatin1Char('|')) || !l.endsWith(QLatin1Char('|')) || l.size() < 2) {
            erro(num, QStringLiteral("não começa e termina em \"|\": %1").arg(l));
            continue;
        }
        const QStringList campos = l.mid(1, l.size() - 2).split(QLatin1Char('|'));
        const QString reg = campos.value(0);
        r.contagem[reg] += 1;
        linhasDoBloco[Bloco(reg)] += 1;
        const int esperado = EfdCamposDoRegistro(reg, layout, inicio);
        if (esperado < 0) erro(num, QStringLiteral("registro desconhecido %1").arg(reg));
        else if (campos.size() != esperado)
            erro(num, QStringLiteral("%1 com %2 campos, esperados %3").arg(reg).arg(campos.size()).arg(esperado));

        const auto no = Hierarquia().constFind(reg);
        if (no == Hierarquia().constEnd()) {
            erro(num, QStringLiteral("registro %1 fora da hierarquia conhecida").arg(reg));
            continue;
        }
        const QString pai = QString::fromLatin1(no->pai);
        while (pilha.size() > 1 && pilha.back().reg != pai) pilha.pop_back();
        if (pilha.back().reg != pai) {
            erro(num, QStringLiteral("%1 sem o registro pai %2").arg(reg, pai));
            continue;
        }
        if (no->ordem < pilha.back().ultimaOrdemFilho)
            erro(num, QStringLiteral("%1 fora de ordem sob %2").arg(reg, pai.isEmpty() ? QStringLiteral("o arquivo") : pai));
        pilha.back().ultimaOrdemFilho = no->ordem;
        pilha.push_back({reg, -1});

        bool ok = true;
        if (reg.endsWith(QLatin1String("990")) && reg != QLatin1String("9990")) {
            const int declarado = campos.value(1).toInt(&ok);
            if (!ok || declarado != linhasDoBloco.value(Bloco(reg)))
                erro(num, QStringLiteral("%1 declara %2 linhas, o bloco tem %3")
                              .arg(reg, campos.value(1)).arg(linhasDoBloco.value(Bloco(reg))));
        } else if (reg == QLatin1String("9900")) {
            const int q = campos.value(2).toInt(&ok);
            if (!ok || campos.value(2) != QString::number(q)) erro(num, QStringLiteral("contagem inválida %1").arg(l));
            if (declarados9900.contains(campos.value(1))) erro(num, QStringLiteral("9900 repetido para %1").arg(campos.value(1)));
            declarados9900.insert(campos.value(1), q);
            linhas9900 << qMakePair(campos.value(1), num);
        } else if (reg == QLatin1String("9990")) {
            linha9990 = num;
            contagem9990 = campos.value(1).toInt();
        } else if (reg == QLatin1String("9999")) {
            linha9999 = num;
            contagem9999 = campos.value(1).toInt();
        }
    }

    // Every block of the period, once: I from July 2013, P from July 2012 to December 2024.
    for (const char* b : {"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}) {
        const QString bloco = QString::fromLatin1(b);
        bool devido = true;
        if (bloco == QLatin1String("I")) devido = inicio >= QDate(2013, 7, 1);
        if (bloco == QLatin1String("P")) devido = inicio >= QDate(2012, 7, 1) && inicio < QDate(2025, 1, 1);
        const QString abre = bloco == QLatin1String("0") ? QStringLiteral("0001") : bloco + QStringLiteral("001");
        const QString fecha = bloco == QLatin1String("9") ? QStringLiteral("9990") : bloco + QStringLiteral("990");
        const int esperado = devido ? 1 : 0;
        if (r.contagem.value(abre) != esperado || r.contagem.value(fecha) != esperado)
            r.erros << QStringLiteral("bloco %1: %2 abertura(s) e %3 encerramento(s), esperado %4")
                           .arg(bloco).arg(r.contagem.value(abre)).arg(r.contagem.value(fecha)).arg(esperado);
    }

    // Block 9 against what the file really holds.
    if (linha9999 != r.linhas.size()) r.erros << QStringLiteral("9999 não é a última linha");
    if (contagem9999 != r.linhas.size())
        r.erros << QStringLiteral("9999 declara %1 linhas, o arquivo tem %2").arg(contagem9999).arg(r.linhas.size());
    if (linha9990 < 0 || contagem9990 != linhasDoBloco.value(QLatin1Char('9')))
        r.erros << QStringLiteral("9990 declara %1 linhas, o bloco 9 tem %2").arg(contagem9990).arg(linhasDoBloco.value(QLatin1Char('9')));
    for (auto it = r.contagem.constBegin(); it != r.contagem.constEnd(); ++it) {
        if (!declarados9900.contains(it.key())) r.erros << QStringLiteral("registro %1 sem linha 9900").arg(it.key());
        else if (declarados9900.value(it.key()) != it.value())
            r.erros << QStringLiteral("9900 de %1 declara %2, o arquivo tem %3")
                           .arg(it.key()).arg(declarados9900.value(it.key())).arg(it.value());
    }
    // 9900 lines in the order of the register codes as bytes (digits before letters)
    // (the three lines of block 9 itself close the list)
    QStringList ordem;
    for (const auto& l : linhas9900)
        if (l.first != QLatin1String("9900") && l.first != QLatin1String("9990") && l.first != QLatin1String("9999"))
            ordem << l.first;
    for (int i = 1; i < ordem.size(); ++i)
        if (ordem[i - 1].toLatin1() > ordem[i].toLatin1())
            r.erros << QStringLiteral("9900 de %1 depois de %2").arg(ordem[i], ordem[i - 1]);
    for (auto it = declarados9900.constBegin(); it != declarados9900.constEnd(); ++it)
        if (!r.contagem.contains(it.key())) r.erros << QStringLiteral("9900 de %1, que não está no arquivo").arg(it.key());
    VerificaReferencias(r.linhas, r.erros);
    VerificaDocumentos(r.linhas, r.erros);
    VerificaContas(r.linhas, layout, r.erros);
    VerificaTotaisD200(r.linhas, r.erros);
    if (regras.campos && inicio.isValid()) efdcampos::VerificaCampos(r.linhas, layout, inicio, r.erros);
    if (regras.cruzamentos) efdcruzado::VerificaCruzamentos(r.linhas, r.erros);
    return r;
}
