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
//   04 and 05) carries only its identification fields and no register under it;
// - M210/M610 from layout 005 (version 1.28 on): VL_AJUS_ACRES_BC (field 05)
//   and VL_AJUS_REDUC_BC (field 06) are the sums of VL_AJ_BC of the M215/M615
//   lines under it by IND_AJ_BC (1 increase, 0 reduction), which must be
//   written whenever either is above zero (observation 1 of M215/M615), and
//   VL_BC_CONT_AJUS (field 07) is VL_BC_CONT + field 05 - field 06;
// - M210/M610 COD_CONT against 0110 (field 02 of M210 and its table of the
//   codes the validator derives): a non-cumulative code (01, 02, 03, 04, 32,
//   71) needs COD_INC_TRIB 1 or 3 and a cumulative one (51, 52, 53, 54, 72)
//   COD_INC_TRIB 2 or 3; a code of specific rates (02, 03, 52, 53) needs
//   COD_TIPO_CONT 2 (the converse is no rule of the Guia: a period of specific
//   rates may have basic-rate revenue only); a code of the basic rate carries
//   the basic rate (01: PIS 1,65 and COFINS 7,6; 51: PIS 0,65 and COFINS 3).
#include "EfdCheckerCruzado.h"
#include "EfdCheckerCampos.h"
#include "EfdLinhas.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

namespace efdcruzado {
namespace {
using efdlinhas::Campos;
using efdlinhas::Centavos;

void Erro(QStringList& erros, const QString& texto)
{
    if (erros.size() < 50) erros << texto;
}

struct Linha {
    int numero;  // in the file, from 1
    QStringList campos;
};

// Walks the file by groups: each line of the register pai opens one, the lines
// fica() keeps stay in it, any other line closes it; confere() sees each group.
void PorGrupo(const QStringList& linhas, const QString& pai, const std::function<bool(const QString&)>& fica,
              const std::function<void(const Linha&, const QList<Linha>&)>& confere)
{
    std::optional<Linha> aberto;
    QList<Linha> filhos;
    const auto fecha = [&] {
        if (aberto) confere(*aberto, filhos);
        aberto.reset();
        filhos.clear();
    };
    for (int n = 0; n < linhas.size(); ++n) {
        Linha l{n + 1, Campos(linhas[n])};
        if (l.campos.value(0) == pai) {
            fecha();
            aberto = std::move(l);
        } else if (aberto && fica(l.campos.value(0))) {
            filhos << std::move(l);
        } else {
            fecha();
        }
    }
    fecha();
}

// Each M200 (M600) against the M210 (M610) lines that follow it.
void VerificaTotaisDaContribuicao(const QStringList& linhas, const QString& total, const QString& detalhe,
                                  QStringList& erros)
{
    static const QSet<QString> naoCumulativos = {"01", "02", "03", "04", "32", "71"};
    static const QSet<QString> cumulativos = {"31", "51", "52", "53", "54", "72"};
    const auto doBlocoM = [](const QString& reg) { return reg.startsWith(QLatin1Char('M')); };
    PorGrupo(linhas, total, doBlocoM, [&](const Linha& pai, const QList<Linha>& filhos) {
        qint64 nc = 0, cum = 0;
        for (const Linha& f : filhos) {
            if (f.campos.value(0) != detalhe) continue;
            const QString codigo = f.campos.value(1);
            if (naoCumulativos.contains(codigo)) nc += Centavos(f.campos.last());
            else if (cumulativos.contains(codigo)) cum += Centavos(f.campos.last());
            else Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT \"%3\" fora da tabela 4.3.5").arg(f.numero).arg(detalhe, codigo));
        }
        const QStringList& campos = pai.campos;
        if (Centavos(campos.value(1)) != nc)
            Erro(erros, QStringLiteral("linha %1: %2 VL_TOT_CONT_NC_PER %3, a soma de VL_CONT_PER dos %4 "
                                       "não cumulativos é %5 centavos")
                            .arg(pai.numero).arg(total, campos.value(1), detalhe).arg(nc));
        if (Centavos(campos.value(8)) != cum)
            Erro(erros, QStringLiteral("linha %1: %2 VL_TOT_CONT_CUM_PER %3, a soma de VL_CONT_PER dos %4 "
                                       "cumulativos é %5 centavos")
                            .arg(pai.numero).arg(total, campos.value(8), detalhe).arg(cum));
    });
}

// Each M210 (M610) of layout 005 on against the M215 (M615) lines under it
// (its M220/M225/M230 lines, M620/M625/M630, stay under it too).
void VerificaAjustesDaBase(const QStringList& linhas, const QString& detalhe, const QString& ajuste, QStringList& erros)
{
    const QString prefixo = detalhe.left(2);  // "M2" or "M6"
    const auto filho = [&](const QString& reg) {
        return reg == ajuste || (reg.startsWith(prefixo) && reg.mid(2).toInt() >= 20 && reg.mid(2).toInt() <= 30);
    };
    PorGrupo(linhas, detalhe, filho, [&](const Linha& pai, const QList<Linha>& filhos) {
        const QStringList& campos = pai.campos;
        if (campos.size() < 16) return;  // the layouts before 005 have no base adjustments
        qint64 acrescimos = 0, reducoes = 0;
        for (const Linha& f : filhos)
            if (f.campos.value(0) == ajuste)
                (f.campos.value(1) == QLatin1String("1") ? acrescimos : reducoes) += Centavos(f.campos.value(2));
        const qint64 acres = Centavos(campos.value(4)), reduc = Centavos(campos.value(5));
        if (acres != acrescimos || reduc != reducoes)
            Erro(erros, QStringLiteral("linha %1: %2 com ajustes da base de %3 (acréscimo) e %4 (redução), "
                                       "os %5 sob ele somam %6 e %7 centavos")
                            .arg(pai.numero).arg(detalhe, campos.value(4), campos.value(5), ajuste)
                            .arg(acrescimos).arg(reducoes));
        if (Centavos(campos.value(6)) != Centavos(campos.value(3)) + acres - reduc)
            Erro(erros, QStringLiteral("linha %1: %2 VL_BC_CONT_AJUS %3 diferente de VL_BC_CONT %4 + %5 - %6")
                            .arg(pai.numero).arg(detalhe, campos.value(6), campos.value(3), campos.value(4), campos.value(5)));
    });
}

// A rate as written ("1,6500") in ten-thousandths, exactly; nullopt when it is no rate.
std::optional<qint64> DezMilesimos(const QString& valor)
{
    const QStringList p = valor.split(QLatin1Char(','));
    bool okInteiro = false, okFracao = true;
    const qint64 inteiro = p.value(0).toLongLong(&okInteiro);
    const QString fracao = p.value(1);
    if (p.size() > 2 || fracao.size() > 4 || !okInteiro) return std::nullopt;
    const qint64 dec = fracao.isEmpty() ? 0 : fracao.leftJustified(4, QLatin1Char('0')).toLongLong(&okFracao);
    if (!okFracao) return std::nullopt;
    return inteiro * 10000 + dec;
}

// The contribution codes of M210 (M610) against 0110 and the basic rates.
void VerificaCodigosDaContribuicao(const QStringList& linhas, const QString& detalhe, qint64 basicaNaoCumulativa,
                                   qint64 basicaCumulativa, QStringList& erros)
{
    static const QSet<QString> naoCumulativos = {"01", "02", "03", "04", "32", "71"};
    static const QSet<QString> cumulativos = {"51", "52", "53", "54", "72"};
    static const QSet<QString> especificos = {"02", "03", "52", "53"};
    QString incidencia, tipo;
    for (int n = 0; n < linhas.size(); ++n) {
        const QStringList c = Campos(linhas[n]);
        if (c.value(0) == QLatin1String("0110")) {
            incidencia = c.value(1);
            tipo = c.value(3);
        }
        if (c.value(0) != detalhe) continue;
        const QString codigo = c.value(1);
        if (naoCumulativos.contains(codigo) && incidencia != QLatin1String("1") && incidencia != QLatin1String("3"))
            Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT %3 (não cumulativo) e 0110 COD_INC_TRIB %4")
                            .arg(n + 1).arg(detalhe, codigo, incidencia));
        if (cumulativos.contains(codigo) && incidencia != QLatin1String("2") && incidencia != QLatin1String("3"))
            Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT %3 (cumulativo) e 0110 COD_INC_TRIB %4")
                            .arg(n + 1).arg(detalhe, codigo, incidencia));
        if (especificos.contains(codigo) && tipo != QLatin1String("2"))
            Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT %3 (alíquotas específicas) e 0110 COD_TIPO_CONT %4")
                            .arg(n + 1).arg(detalhe, codigo, tipo));
        // ALIQ: field 05 before the layout of 2019 (13 fields), field 08 from it (16 fields)
        const QString aliquota = c.value(c.size() >= 16 ? 7 : 4);
        const std::optional<qint64> basica = codigo == QLatin1String("01") ? std::optional(basicaNaoCumulativa)
                                             : codigo == QLatin1String("51") ? std::optional(basicaCumulativa)
                                                                             : std::nullopt;
        if (basica && DezMilesimos(aliquota) != basica)
            Erro(erros, QStringLiteral("linha %1: %2 com COD_CONT %3 (alíquota básica) e alíquota %4")
                            .arg(n + 1).arg(detalhe, codigo, aliquota));
    }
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
    VerificaAjustesDaBase(linhas, QStringLiteral("M210"), QStringLiteral("M215"), erros);
    VerificaAjustesDaBase(linhas, QStringLiteral("M610"), QStringLiteral("M615"), erros);
    VerificaCodigosDaContribuicao(linhas, QStringLiteral("M210"), 16500, 6500, erros);
    VerificaCodigosDaContribuicao(linhas, QStringLiteral("M610"), 76000, 30000, erros);
    VerificaRegime(linhas, erros);
    VerificaCancelados(linhas, erros);
}
}
