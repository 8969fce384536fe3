#include "bkArquivoCnab.h"

namespace bkCnab {
QString Valor(const bkValor& valor, int n, const QString& campo)
{
    const qint64 centavos = valor.EmCentavos();
    const QString texto = QString::number(centavos);
    if (centavos < 0 || texto.size() > n)
        throw Exception(QStringLiteral("%1 %2 não cabe no arquivo remessa").arg(campo, valor.Texto()));
    return texto.rightJustified(n, u'0');
}

QString Data(const QDateTime& data, bool quatroDigitos)
{
    if (!DataDefinida(data)) return QString(quatroDigitos ? 8 : 6, u'0');
    return data.date().toString(quatroDigitos ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
}

QString TipoInscricao(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

void ConferirTamanhos(const QString& arquivo, const QStringList& linhas, int tamanho, const QString& layout)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        if (l.size() == tamanho || l.trimmed().isEmpty()) continue;
        Linha(arquivo, l, int(i + 1))
            .Recusa(QStringLiteral("o registro tem %1 caracteres e o layout %2 pede %3")
                        .arg(l.size())
                        .arg(layout)
                        .arg(tamanho));
    }
}

qsizetype UltimaLinha(const QStringList& linhas, qsizetype antes)
{
    qsizetype i = (antes < 0 ? linhas.size() : antes) - 1;
    while (i >= 0 && linhas[i].trimmed().isEmpty()) --i;
    return i;
}

void ConferirTrailer400(const QString& arquivo, const QStringList& linhas, qsizetype ultima)
{
    if (ultima < 1 || Linha(arquivo, linhas[ultima], int(ultima + 1)).Primeiro() != u'9')
        throw Exception(QStringLiteral("O arquivo %1 é um arquivo de retorno incompleto: a última linha não é o "
                                       "registro trailer")
                            .arg(arquivo));
}

void TitulosLidos::Entregar(TbkCobranca& cobranca)
{
    TbkTituloList& lista = cobranca.Titulos();
    for (auto& t : titulos_) lista.Insert(lista.Count(), std::move(t));
    titulos_.clear();
}

QString Linha::Texto(int pos, int n) const
{
    return texto_.mid(pos - 1, n).leftJustified(n, u' ');
}

qint64 Linha::Numero(int pos, int n) const
{
    const QString campo = Texto(pos, n).trimmed();
    qint64 valor = 0;
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            Recusa(QStringLiteral("posições %1 a %2 (\"%3\") não são um número").arg(pos).arg(pos + n - 1).arg(Texto(pos, n)));
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

QDateTime Linha::Data(int pos, int n) const
{
    const QString campo = Texto(pos, n);
    if (campo.trimmed().isEmpty() || campo.count(u'0') == n) return {};
    const int dia = int(Numero(pos, 2)), mes = int(Numero(pos + 2, 2));
    int ano = int(Numero(pos + 4, n - 4));
    if (n == 6) ano += ano > 69 ? 1900 : 2000;
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        Recusa(QStringLiteral("posições %1 a %2 (\"%3\") não são uma data válida").arg(pos).arg(pos + n - 1).arg(campo));
    return QDateTime(data, QTime(0, 0));
}

void Linha::Recusa(const QString& motivo) const
{
    throw Exception(QStringLiteral("Arquivo %1, linha %2: %3").arg(arquivo_).arg(numero_).arg(motivo));
}
}
