#pragma once
// Block M and block 1 of a written file against the assessment: the period's
// closing summary is read by its own statement and handed over as the detail
// form does; the file's figures are read back and added up here, independently
// of the writer, to the cent. Shared by the tests of the small period, the
// generated periods and the demo.
#include "EfdChecker.h"
#include "EfdLinhas.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "db/Query.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace efdm {
using efdlinhas::Centavos;
using efdlinhas::Linhas;

// Field n of a line as the layout numbers it (1 = REG).
inline QString Campo(const QString& linha, int n) { return linha.split(QLatin1Char('|')).value(n); }

inline qint64 Soma(const QStringList& linhas, int campo)
{
    qint64 t = 0;
    for (const QString& l : linhas) t += Centavos(Campo(l, campo));
    return t;
}

// A summary value ("123.455") rounded half up to cents, by the server.
inline qint64 CentavosDoResumo(const QString& numero)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT round(CAST(:V AS numeric) * 100)::bigint")};
    q.ParamByName(QStringLiteral("V")).SetAsString(numero.isEmpty() ? QStringLiteral("0") : numero);
    q.Open();
    return q.Fields(0).AsString().toLongLong();
}

struct Periodo {
    int id = 500;
    int empresa = 10;
    QDate inicio{2019, 3, 1};
    QDate fim{2019, 3, 31};
    int incidencia = 1;  // 2: cumulative regime
};

// A period of one month from its first day.
inline Periodo DoPeriodo(int id, int empresa, const QDate& inicio, int incidencia)
{
    Periodo p;
    p.id = id;
    p.empresa = empresa;
    p.inicio = inicio;
    p.fim = inicio.addMonths(1).addDays(-1);
    p.incidencia = incidencia;
    return p;
}

struct Resumo {
    QString contribuicaoPis, creditoAtualPis, creditoAnteriorPis, devidoPis;
    QString contribuicaoCofins, creditoAtualCofins, creditoAnteriorCofins, devidoCofins;
};

// Opens a statement of the assessment's pages (pis_cofins/sql) with the
// period's parameters, those of them the statement names.
inline void AbreDaPagina(Query& q, const char* arquivo, const Periodo& p)
{
    QFile f(QStringLiteral(PIS_COFINS_SQL_DIR "/") + QString::fromLatin1(arquivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
    q.SQL = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& nome : q.ParamNames()) {
        const QString n = nome.toUpper();
        Param& v = q.ParamByName(nome);
        if (n == QLatin1String("CODIGO_INCIDENCIA_TRIBUTARIA")) v.SetAsInteger(p.incidencia);
        else if (n == QLatin1String("ID_APURACAO_PIS_COFINS")) v.SetAsInteger(p.id);
        else if (n == QLatin1String("CODIGO_EMPRESA")) v.SetAsInteger(p.empresa);
        else if (n == QLatin1String("DATA_INICIAL")) v.SetAsDate(p.inicio);
        else if (n == QLatin1String("DATA_FINAL")) v.SetAsDate(p.fim);
    }
    q.Open();
}

// The closing summary of the period, read by its own statement (the
// non-cumulative and cumulative parts of the contribution added exactly).
inline Resumo LeResumo(const Periodo& p)
{
    Query q;
    AbreDaPagina(q, "Q_Resumo.sql", p);
    const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().replace(',', '.'); };
    const auto v = [&](const char* a, const char* b = nullptr) {
        QString s = texto(a);
        if (b) {
            Query soma;
            soma.SQL = QStringList{QStringLiteral("SELECT CAST(:A AS numeric) + CAST(:B AS numeric)")};
            soma.ParamByName(QStringLiteral("A")).SetAsString(s.isEmpty() ? QStringLiteral("0") : s);
            const QString t = texto(b);
            soma.ParamByName(QStringLiteral("B")).SetAsString(t.isEmpty() ? QStringLiteral("0") : t);
            soma.Open();
            s = soma.Fields(0).AsString().replace(',', '.');
        }
        return s;
    };
    return {v("VALOR_CONTRIBUICAO_PIS", "VALOR_CONT_PIS_CUMULATIVO"), v("CREDITO_ATUAL_PIS"), v("CREDITO_ANTERIOR_PIS"),
            v("TOTAL_PIS_DEVIDO"), v("VALOR_CONTRIBUICAO_COFINS", "VALOR_CONT_COFINS_CUMULATIVO"),
            v("CREDITO_ATUAL_COFINS"), v("CREDITO_ANTERIOR_COFINS"), v("TOTAL_COFINS_DEVIDO")};
}

// The hand-over of the detail form: the period and its summary.
inline void EntregaResumo(TF_ExportacaoEFDContribuicoes& w, const Periodo& p, const Resumo& r)
{
    w.fIdApuracao = p.id;
    w.fCodigoEmpresa = p.empresa;
    w.fDataInicial = p.inicio;
    w.fDataFinal = p.fim;
    const auto valor = [](const QString& s) { return ExactDecimal::Parse(s).value_or(ExactDecimal()); };
    w.fValorContribuicaoPis = valor(r.contribuicaoPis);
    w.fCreditoAtualPis = valor(r.creditoAtualPis);
    w.fCreditoAnteriorPis = valor(r.creditoAnteriorPis);
    w.fTotalPisDevido = valor(r.devidoPis);
    w.fValorContribuicaoCofins = valor(r.contribuicaoCofins);
    w.fCreditoAtualCofins = valor(r.creditoAtualCofins);
    w.fCreditoAnteriorCofins = valor(r.creditoAnteriorCofins);
    w.fTotalCofinsDevido = valor(r.devidoCofins);
}

// Writes a period's file in a layout with its summary handed over, as the
// detail form does, and reads it back with the checker, which must accept it.
inline EfdArquivoLido GeraComResumo(int layout, const Periodo& p, const Resumo& r, const QString& caminho,
                                    int deduzirDevolucao = 0)
{
    std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("00%1").arg(layout), nullptr));
    EntregaResumo(*w, p, r);
    w->fDeduzirDevolucaoVendas = deduzirDevolucao;
    w->fCaminhoEfd = caminho;
    w->GerarArquivo();
    EfdArquivoLido lido = VerificaArquivoEfd(w->fCaminhoEfd, layout);
    EXPECT_TRUE(lido.Ok()) << "leiaute " << layout << ":\n" << lido.erros.join('\n').toStdString();
    return lido;
}

// Cents of a base in cents times a rate written with up to four decimals
// ("1,6500"), rounded half up to the cent.
inline qint64 BaseVezesAliquota(qint64 base, const QString& aliquota)
{
    const QStringList p = aliquota.split(QLatin1Char(','));
    const qint64 taxa = p.value(0).toLongLong() * 10000 + p.value(1).leftJustified(4, QLatin1Char('0')).left(4).toLongLong();
    return (base * taxa + 500000) / 1000000;
}

// In the file of a layout: M200/M600 are the closing summary (the contribution
// in the regime's fields); the contribution per code adds up to them; each
// M210/M610 carries exactly its M215/M220 (M615/M620) lines, and its
// contribution is its adjusted base times its rate; the credits
// deducted in M100/M500 are the summary's current credit; the earlier credits
// deducted in 1100/1500 are M200/M600's earlier credit; M400/M800 are detailed
// whole by M410/M810. m210 > 0: the number of contribution lines expected.
inline void ConfereBlocoM(const EfdArquivoLido& lido, int layout, const Periodo& p, const Resumo& r, int m210Esperados = 0)
{
    const bool cumulativo = p.incidencia == 2;
    const QString periodo = p.inicio.toString(QStringLiteral("MMyyyy"));
    for (const bool pis : {true, false}) {
        SCOPED_TRACE(pis ? "PIS" : "COFINS");
        const QString m200 = Linhas(lido, pis ? QStringLiteral("M200") : QStringLiteral("M600")).value(0);
        ASSERT_FALSE(m200.isEmpty());
        const qint64 contribuicao = CentavosDoResumo(pis ? r.contribuicaoPis : r.contribuicaoCofins);
        EXPECT_EQ(Centavos(Campo(m200, cumulativo ? 9 : 2)), contribuicao);
        EXPECT_EQ(Centavos(Campo(m200, cumulativo ? 2 : 9)), 0);
        if (!cumulativo) {
            EXPECT_EQ(Centavos(Campo(m200, 3)), CentavosDoResumo(pis ? r.creditoAtualPis : r.creditoAtualCofins));
            EXPECT_EQ(Centavos(Campo(m200, 4)), CentavosDoResumo(pis ? r.creditoAnteriorPis : r.creditoAnteriorCofins));
            EXPECT_EQ(Centavos(Campo(m200, 5)), CentavosDoResumo(pis ? r.devidoPis : r.devidoCofins));
        }
        EXPECT_EQ(Centavos(Campo(m200, 13)), Centavos(Campo(m200, 8)) + Centavos(Campo(m200, 12)));

        // walk the block: each M210 with the M215 and M220 lines under it
        const QString r210 = pis ? "M210" : "M610", r215 = pis ? "M215" : "M615", r220 = pis ? "M220" : "M620";
        const int ultimo = layout >= 5 ? 16 : 13;
        qint64 soma210 = 0;
        int m210 = 0;
        QString atual;
        qint64 acres = 0, reduc = 0, bcAcres = 0, bcReduc = 0;
        const auto fecha = [&] {
            if (atual.isEmpty()) return;
            EXPECT_EQ(Centavos(Campo(atual, ultimo - 4)), acres) << atual.toStdString();
            EXPECT_EQ(Centavos(Campo(atual, ultimo - 3)), reduc) << atual.toStdString();
            EXPECT_EQ(Centavos(Campo(atual, ultimo)), Centavos(Campo(atual, ultimo - 5)) + acres - reduc) << atual.toStdString();
            if (layout >= 5) {
                EXPECT_EQ(Centavos(Campo(atual, 5)), bcAcres) << atual.toStdString();
                EXPECT_EQ(Centavos(Campo(atual, 6)), bcReduc) << atual.toStdString();
                EXPECT_EQ(Centavos(Campo(atual, 7)), Centavos(Campo(atual, 4)) + bcAcres - bcReduc);
            }
            // the contribution found is the adjusted base times the rate, rounded once
            const int base = layout >= 5 ? 7 : 4, aliquota = base + 1;
            EXPECT_EQ(Centavos(Campo(atual, ultimo - 5)),
                      BaseVezesAliquota(Centavos(Campo(atual, base)), Campo(atual, aliquota))) << atual.toStdString();
            soma210 += Centavos(Campo(atual, ultimo));
        };
        for (const QString& l : lido.linhas) {
            const QString reg = Campo(l, 1);
            if (reg == r210) {
                fecha();
                atual = l;
                ++m210;
                acres = reduc = bcAcres = bcReduc = 0;
            } else if (reg == r220) {
                (Campo(l, 2) == QLatin1String("1") ? acres : reduc) += Centavos(Campo(l, 3));
            } else if (reg == r215) {
                (Campo(l, 2) == QLatin1String("1") ? bcAcres : bcReduc) += Centavos(Campo(l, 3));
            }
        }
        fecha();
        if (m210Esperados > 0) {
            EXPECT_EQ(m210, m210Esperados);
        }
        EXPECT_EQ(soma210, Centavos(Campo(m200, 2)) + Centavos(Campo(m200, 9)));

        const QStringList m100 = Linhas(lido, pis ? QStringLiteral("M100") : QStringLiteral("M500"));
        EXPECT_EQ(Soma(m100, 14), Centavos(Campo(m200, 3)));
        for (const QString& l : m100) {
            // a credit's figures hold together
            EXPECT_EQ(Centavos(Campo(l, 12)), Centavos(Campo(l, 8)) + Centavos(Campo(l, 9)) - Centavos(Campo(l, 10)));
            EXPECT_EQ(Centavos(Campo(l, 15)), Centavos(Campo(l, 12)) - Centavos(Campo(l, 14)));
        }

        qint64 anteriores = 0;
        for (const QString& l : Linhas(lido, pis ? QStringLiteral("1100") : QStringLiteral("1500")))
            if (Campo(l, 2) != periodo) anteriores += Centavos(Campo(l, 13));
        EXPECT_EQ(anteriores, Centavos(Campo(m200, 4)));
    }
    for (const QString& par : {QStringLiteral("M400 M410"), QStringLiteral("M800 M810")}) {
        const QStringList regs = par.split(' ');
        qint64 pai = 0, filhos = 0;
        for (const QString& l : lido.linhas) {
            if (Campo(l, 1) == regs[0]) pai += Centavos(Campo(l, 3));
            if (Campo(l, 1) == regs[1]) filhos += Centavos(Campo(l, 3));
        }
        EXPECT_EQ(pai, filhos) << par.toStdString();
    }
}
}
