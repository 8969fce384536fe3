// The order and the counts a return file carries about itself: a record lost,
// doubled or moved between titles refuses the whole file instead of giving a
// payment twice, none, or another title's amounts.
#include "bkArquivoCnab.h"

#include <QCoreApplication>

namespace bkCnab {
namespace {
QString Tr(const char* texto) { return QCoreApplication::translate("bkCnab", texto); }

QString Zeros(qint64 numero, int n) { return QString::number(numero).rightJustified(n, u'0'); }

// One pass over a CNAB240 return's records after the file header.
class Estrutura240 {
public:
    explicit Estrutura240(const Linha& cabecalho);
    // Each record in file order; the file trailer is the last.
    void Registro(const Linha& l, bool ultimo);
    bool Detalhe(const Linha& l) const { return l.Texto(8, 1) == QLatin1String("3"); }

private:
    void AbreLote(const Linha& l, const QString& tipo);
    void NoLote(const Linha& l, const QString& tipo);
    void Segmento(const Linha& l);
    void TrailerLote(const Linha& l);
    void TrailerArquivo(const Linha& l);

    QString banco_;
    QString operacao_;  // operation and service (9-11) of the first lot's header
    int registros_ = 1, lotes_ = 0, noLote_ = 0, sequencia_ = 0;
    bool emLote_ = false;
    int linhaT_ = 0;  // the line of a segment T still waiting for its U
};

Estrutura240::Estrutura240(const Linha& cabecalho) : banco_(cabecalho.Texto(1, 3))
{
    if (cabecalho.Texto(4, 4) != QLatin1String("0000"))
        cabecalho.Recusa(Tr("o header do arquivo traz o lote \"%1\" (posições 4 a 7) e devia trazer 0000")
                             .arg(cabecalho.Texto(4, 4)));
}

void Estrutura240::Registro(const Linha& l, bool ultimo)
{
    ++registros_;
    if (l.Texto(1, 3) != banco_)
        l.Recusa(Tr("o código do banco (posições 1 a 3) é \"%1\" e o do header do arquivo é \"%2\"")
                     .arg(l.Texto(1, 3), banco_));
    const QString tipo = l.Texto(8, 1);
    if (linhaT_ && !(tipo == QLatin1String("3") && l.Texto(14, 1) == QLatin1String("U")))
        l.Recusa(Tr("o segmento T da linha %1 não é seguido do segmento U do seu título").arg(linhaT_));
    if (ultimo) return TrailerArquivo(l);
    if (emLote_) return NoLote(l, tipo);
    AbreLote(l, tipo);
}

// Lots follow one another numbered from 0001, all of the first one's kind: a
// lot lost, doubled or of another service would otherwise pass unnoticed.
void Estrutura240::AbreLote(const Linha& l, const QString& tipo)
{
    if (tipo != QLatin1String("1"))
        l.Recusa(Tr("registro do tipo \"%1\" (posição 8) fora de um lote: o esperado é o header de um lote (1)").arg(tipo));
    const QString numero = Zeros(++lotes_, 4);
    if (l.Texto(4, 4) != numero)
        l.Recusa(Tr("o header do lote traz o lote \"%1\" (posições 4 a 7) e devia trazer %2: há lotes perdidos, "
                    "repetidos ou fora de ordem")
                     .arg(l.Texto(4, 4), numero));
    if (operacao_.isEmpty()) operacao_ = l.Texto(9, 3);
    if (l.Texto(9, 3) != operacao_)
        l.Recusa(Tr("o header do lote traz \"%1\" nas posições 9 a 11 e o primeiro lote do arquivo traz \"%2\"")
                     .arg(l.Texto(9, 3), operacao_));
    emLote_ = true;
    noLote_ = 1;
    sequencia_ = 0;
}

void Estrutura240::NoLote(const Linha& l, const QString& tipo)
{
    ++noLote_;
    if (l.Texto(4, 4) != Zeros(lotes_, 4))
        l.Recusa(Tr("o registro traz o lote \"%1\" (posições 4 a 7) e está no lote %2")
                     .arg(l.Texto(4, 4), Zeros(lotes_, 4)));
    if (tipo == QLatin1String("3")) return Segmento(l);
    if (tipo == QLatin1String("5")) return TrailerLote(l);
    l.Recusa(Tr("registro do tipo \"%1\" (posição 8) dentro de um lote: o esperado é um detalhe (3) ou o trailer do "
                "lote (5)")
                 .arg(tipo));
}

void Estrutura240::Segmento(const Linha& l)
{
    const QString segmento = l.Texto(14, 1);
    if (segmento == QLatin1String("U") && !linhaT_) l.Recusa(Tr("segmento U sem o segmento T do seu título"));
    linhaT_ = segmento == QLatin1String("T") ? l.Numero() : 0;
    if (l.Numero(9, 5) != ++sequencia_)
        l.Recusa(Tr("o número do registro no lote (posições 9 a 13) é \"%1\" e devia ser %2: há registros perdidos, "
                    "repetidos ou fora de ordem")
                     .arg(l.Texto(9, 5), Zeros(sequencia_, 5)));
}

void Estrutura240::TrailerLote(const Linha& l)
{
    if (l.Numero(18, 6) != noLote_)
        l.Recusa(Tr("o trailer do lote conta %1 registros (posições 18 a 23) e o lote tem %2")
                     .arg(l.Texto(18, 6), Zeros(noLote_, 6)));
    emLote_ = false;
}

void Estrutura240::TrailerArquivo(const Linha& l)
{
    if (emLote_) l.Recusa(Tr("o último lote não termina com o seu trailer (registro do tipo 5)"));
    if (l.Texto(4, 4) != QLatin1String("9999"))
        l.Recusa(Tr("o trailer do arquivo traz o lote \"%1\" (posições 4 a 7) e devia trazer 9999").arg(l.Texto(4, 4)));
    if (l.Numero(18, 6) != lotes_)
        l.Recusa(Tr("o trailer do arquivo conta %1 lotes (posições 18 a 23) e o arquivo tem %2")
                     .arg(l.Texto(18, 6), Zeros(lotes_, 6)));
    if (l.Numero(24, 6) != registros_)
        l.Recusa(Tr("o trailer do arquivo conta %1 registros (posições 24 a 29) e o arquivo tem %2")
                     .arg(l.Texto(24, 6), Zeros(registros_, 6)));
}

// The record's type (1) by its place: between the header (which the reader
// checked) and the trailer, details or the layout's optional records only.
void ConferirTipo400(const Linha& l, bool primeiro, bool ultimo, const QString& opcionais)
{
    const QChar tipo = l.Primeiro();
    if (tipo == u'9' && !ultimo) l.Recusa(Tr("registro trailer (tipo 9) antes do fim do arquivo"));
    if (primeiro || ultimo || tipo == u'1' || opcionais.contains(tipo)) return;
    QStringList tipos{QStringLiteral("1")};
    for (QChar c : opcionais) tipos << QString(c);
    l.Recusa(Tr("registro do tipo \"%1\" (posição 1) entre o header e o trailer do arquivo: o layout deste banco só "
                "tem ali registros do tipo %2")
                 .arg(tipo)
                 .arg(tipos.join(QStringLiteral(", "))));
}
}

void LerRegistros400(const QString& arquivo, const QStringList& linhas, qsizetype ultima, const QString& opcionais,
                     const std::function<void(const Linha&)>& detalhe)
{
    int registro = 0;
    for (qsizetype i = 0; i <= ultima; ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        const Linha l(arquivo, linhas[i], int(i + 1));
        const QString esperado = Zeros(++registro, 6);
        if (l.Texto(395, 6) != esperado)
            l.Recusa(Tr("o número sequencial do registro (posições 395 a 400) é \"%1\" e devia ser %2: há registros "
                        "perdidos, repetidos ou fora de ordem")
                         .arg(l.Texto(395, 6), esperado));
        ConferirTipo400(l, registro == 1, i == ultima, opcionais);
        if (l.Primeiro() == u'1') detalhe(l);
    }
}

void LerRegistros240(const QString& arquivo, const QStringList& linhas, qsizetype ultima,
                     const std::function<void(const Linha&)>& detalhe)
{
    if (linhas.isEmpty()) return;
    Estrutura240 estrutura(Linha(arquivo, linhas[0], 1));
    for (qsizetype i = 1; i <= ultima; ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        const Linha l(arquivo, linhas[i], int(i + 1));
        estrutura.Registro(l, i == ultima);
        if (estrutura.Detalhe(l)) detalhe(l);
    }
}
}
