#pragma once
// Return files made by one edit of a real sample, and the check that each is
// read whole or refused with nothing of it kept.
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace retorno_teste {

// The sample's records (line ends dropped) and the line end it uses.
struct Amostra {
    QList<QByteArray> linhas;
    QByteArray fim;
};

inline Amostra Registros(const char* nome)
{
    QByteArray dados = boleto_teste::AmostraCnab(nome);
    const QByteArray fim = dados.contains("\r\n") ? "\r\n" : "\n";
    QList<QByteArray> linhas = dados.split('\n');
    if (linhas.last().isEmpty()) linhas.removeLast();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    return {linhas, fim};
}

inline QByteArray Juntar(const Amostra& a) { return a.linhas.join(a.fim) + a.fim; }

using Edicao = std::function<void(Amostra&)>;

struct Caso {
    const char* caso;
    const char* amostra;
    Edicao edicao;
    QString esperado;  // "ok:<titles>" or a part of the refusal
};

// Characters from position pos (from 1) of a line (index from 0) replaced.
inline Edicao Trocar(int linha, int pos, const char* texto)
{
    return [=](Amostra& a) { a.linhas[linha].replace(pos - 1, int(qstrlen(texto)), texto); };
}

// Lines removed, given by their index (from 0) in the sample.
inline Edicao Remover(std::initializer_list<int> linhas)
{
    std::vector<int> ordem(linhas);
    return [=](Amostra& a) {
        for (auto i = ordem.rbegin(); i != ordem.rend(); ++i) a.linhas.removeAt(*i);
    };
}

// Each case's file read by the collection: "ok:<titles>" as expected, or a
// refusal holding the expected text and naming the file, with the collection
// left empty and its file number and date untouched.
inline void ConferirCasos(const std::vector<Caso>& casos)
{
    bkIniciarKit();
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        Amostra a = Registros(c.amostra);
        ASSERT_GE(a.linhas.size(), 3) << c.amostra;  // the sample was found
        c.edicao(a);
        const QString caminho = dir.filePath("retorno.ret");
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Juntar(a));
        }
        TbkCobranca cobranca;
        cobranca.NomeArquivo = caminho;
        cobranca.NumeroArquivo = -1;
        cobranca.Titulos().Add(*boleto_teste::Titulo("341"));
        QString resultado;
        try {
            resultado = cobranca.LerRetorno() ? QString("ok:%1").arg(cobranca.Titulos().Count()) : "falso";
        } catch (const Exception& e) {
            resultado = e.Message();
        }
        const QString& esperado = c.esperado;
        if (esperado.startsWith("ok:")) {
            EXPECT_EQ(resultado.toStdString(), esperado.toStdString()) << c.caso;
            continue;
        }
        EXPECT_TRUE(resultado.contains(esperado)) << c.caso << ": " << resultado.toStdString();
        EXPECT_TRUE(resultado.contains(caminho)) << c.caso << ": " << resultado.toStdString();
        EXPECT_EQ(cobranca.Titulos().Count(), 0) << c.caso;
        EXPECT_EQ(cobranca.NumeroArquivo, -1) << c.caso;
        EXPECT_FALSE(DataDefinida(cobranca.DataArquivo)) << c.caso;
    }
}
}
