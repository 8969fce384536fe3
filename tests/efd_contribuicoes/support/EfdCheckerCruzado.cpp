// The cross-register rules of the Guia Prático da EFD-Contribuições (version
// 1.35) the file of this system must keep:
// - M200/M600: VL_TOT_CONT_NC_PER (field 02) is the sum of VL_CONT_PER of the
//   M210/M610 lines of the non-cumulative codes (01, 02, 03, 04, 32, 71) and
//   VL_TOT_CONT_CUM_PER (field 09) that of the cumulative codes (31, 51, 52,
//   53, 54, 72) (Tabela 4.3.5; the validation rules of fields 02 and 09);
// - 0110: IND_APRO_CRED is filled exactly when COD_INC_TRIB is 1 or 3, and
//   register 0111 is there exactly when COD_INC_TRIB is 1 or 3 and
//   IND_APRO_CRED is 2 (the proportional method);
// - a cancelled-type document (A100 situation 02; C100 situations 02, 03,
//   04 and 05) carries only its identification fields and no register under it.
#include "EfdCheckerCruzado.h"
#include "EfdCheckerCampos.h"
#include "EfdLinhas.h"

#include <QHash>
#include <QSet>

namespace efdcruzado {
namespace {
using efdlinhas::Campos;
using efdlinhas::Centavos;

void Erro(QStringList& erros, const QString& texto)
{
    if (erros.size() < 50) erros << texto;
}

// Each M200 (M600) against the M210 (M610) lines that follow it.
void VerificaTotaisDaContribuicao(const QStringList& linhas, const QString& total, const QString& detalhe,
                                  QStringList& erros)
{
    static const QSet<QString> naoCumulativos = {"01", "02", "03", "04", "32", "71"};
    static const QSet<QString> cumulativos = {"31", "51", "52", "53", "54", "72"};
    int linhaTotal = -1;
    QStringList campos;
    qint64 nc = 0, cum = 0;
    const auto fecha = [&] {
        if (linhaTotal < 0) return;
        if (Centavos(campos.value(1)) != nc)
            Erro(erros, QStringLiteral("linha %1: %2 VL_TOT_CONT_NC_PER %3, a soma de VL_CONT_PER dos %4 "
                                       "não cumulativos é %5 centavos")
                            .arg(linhaTotal).arg(total, campos.value(1), detalhe).arg(nc));
        if (Centavos(campos.value(8)) != cum)
            Erro(erros, QStringLiteral("linha %1: %2 VL_TOT_CONT_CUM_PER %3, a soma de VL_CONT_PER dos %4 "
                                       "cumulativos é %5 centavos")
                            .arg(linhaTotal).arg(total, campos.value(8), detalhe).arg(cum));
        linhaTotal = -1;
    };
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = Campos(linhas[n]);
        if (c.value(0) == total) {
            fecha();
            linhaTotal = n + 1;
            campos = c;
            nc = cum = 0;
        } else if (c.value(0) == detalhe) {
            const QString codigo = c.value(1);
            if (naoCumulativos.contains(codigo)) nc += Centavos(c.last());
            else if (cumulativos.contains(codigo)) cum += Centavos(c.last());
            else Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT \"%3\" fora da tabela 4.3.5").arg(n + 1).arg(detalhe, codigo));
        } else if (!c.value(0).startsWith(QLatin1Char('M'))) {
            fecha();
        }
    }
    fecha();
}

void VerificaRegime(const QStringList& linhas, QStringList& erros)
{
    int linha0110 = -1, linhas0111 = 0;
    QString incidencia, apropriacao;
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = Campos(linhas[n]);
        if (c.value(0) == QLatin1String("0110")) {
            linha0110 = n + 1;
            incidencia = c.value(1);
            apropriacao = c.value(2);
        } else if (c.value(0) == QLatin1String("0111")) {
            ++linhas0111;
        }
    }
    if (linha0110 < 0) return;
    const bool naoCumulativo = incidencia == QLatin1String("1") || incidencia == QLatin1String("3");
    if (naoCumulativo && apropriacao.isEmpty())
        Erro(erros, QStringLiteral("linha %1: 0110 sem IND_APRO_CRED com COD_INC_TRIB %2").arg(linha0110).arg(incidencia));
    if (!naoCumulativo && !apropriacao.isEmpty())
        Erro(erros, QStringLiteral("linha %1: 0110 com IND_APRO_CRED %2 no regime cumulativo (COD_INC_TRIB %3)")
                        .arg(linha0110).arg(apropriacao, incidencia));
    const int esperadas = naoCumulativo && apropriacao == QLatin1String("2") ? 1 : 0;
    if (linhas0111 != esperadas)
        Erro(erros, QStringLiteral("0111 em %1 linha(s), esperada(s) %2 com COD_INC_TRIB %3 e IND_APRO_CRED %4")
                        .arg(linhas0111).arg(esperadas).arg(incidencia, apropriacao.isEmpty() ? QStringLiteral("vazio") : apropriacao));
}

// A cancelled-type document: the fields its situation keeps, from the field
// tables; the others empty, and none of its children after it.
void VerificaCancelados(const QStringList& linhas, QStringList& erros)
{
    static const QHash<QString, QSet<QString>> filhos = {
        {"A100", {"A110", "A170"}},
        {"C100", {"C110", "C120", "C170", "C175"}},
    };
    const efdcampos::Tabelas& g = efdcampos::Guia();
    QString cancelado;  // the cancelled document whose children are being looked for
    int linhaCancelado = -1;
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = Campos(linhas[n]);
        const QString reg = c.value(0);
        if (!cancelado.isEmpty() && filhos.value(cancelado).contains(reg)) {
            Erro(erros, QStringLiteral("linha %1: %2 sob o %3 cancelado da linha %4").arg(n + 1).arg(reg, cancelado).arg(linhaCancelado));
            continue;
        }
        cancelado.clear();
        for (int i = 0; i < g.nSituacoes; ++i) {
            const efdcampos::Situacao& s = g.situacoes[i];
            const QStringList situacoes = QString::fromLatin1(s.situacoes).split(QLatin1Char(' '));
            if (reg != QLatin1String(s.reg) || !situacoes.contains(c.value(s.campoSituacao - 1))) continue;
            const QStringList mantidos = QString::fromLatin1(s.mantidos).split(QLatin1Char(' '));
            for (int campo = 2; campo <= c.size(); ++campo)
                if (!mantidos.contains(QString::number(campo)) && !c.value(campo - 1).isEmpty())
                    Erro(erros, QStringLiteral("linha %1: %2 cancelado (COD_SIT %3) com o campo %4 preenchido: \"%5\"")
                                    .arg(n + 1).arg(reg, c.value(s.campoSituacao - 1)).arg(campo).arg(c.value(campo - 1)));
            cancelado = reg;
            linhaCancelado = n + 1;
        }
    }
}
}

void VerificaCruzamentos(const QStringList& linhas, QStringList& erros)
{
    VerificaTotaisDaContribuicao(linhas, QStringLiteral("M200"), QStringLiteral("M210"), erros);
    VerificaTotaisDaContribuicao(linhas, QStringLiteral("M600"), QStringLiteral("M610"), erros);
    VerificaRegime(linhas, erros);
    VerificaCancelados(linhas, erros);
}
}
