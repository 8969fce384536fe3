// The slip's 44-digit bar code, its digitable line and its Interleaved 2 of 5 image.
#include "bkClasses.h"
#include "bkCobranca.h"
#include "bkRotinas.h"


namespace {
// The highest value the ten-digit value field holds, in cents.
constexpr int64_t MaiorValorCentavos = 9999999999;

QString FatorVencimento(const QDateTime& vencimento)
{
    const QString fator = CalcularFatorVencimento(vencimento);
    if (fator.startsWith(u'-'))
        throw Exception(QStringLiteral("Vencimento %1 anterior a 07/10/1997 não cabe no código de barras")
                            .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    return FormatarCampo(fator, 4, false, u'0');
}

// The value as held: four decimals where two would round it.
QString TextoExato(const bkValor& valor)
{
    if (valor.Bruto() % 100 == 0) return valor.Texto();
    const int64_t a = valor.Bruto() < 0 ? -valor.Bruto() : valor.Bruto();
    return QStringLiteral("%1%2,%3").arg(valor.Bruto() < 0 ? "-" : "").arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0'));
}

// Whole cents only: a fraction of a cent rounded to 0,00 would make a slip
// whose amount the payer fills in.
QString ValorCodigoBarra(const bkValor& valor)
{
    const int64_t centavos = valor.EmCentavos();
    if (centavos < 0 || centavos > MaiorValorCentavos || valor.Bruto() % 100 != 0)
        throw Exception(QStringLiteral("Valor do documento %1 não cabe no código de barras (de 0,00 a 99999999,99)")
                            .arg(TextoExato(valor)));
    return QStringLiteral("%1").arg(centavos, 10, 10, QChar(u'0'));
}

bool SoDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString Grupo(const QString& campo) { return campo.left(5) + "." + campo.mid(5); }
}

TbkCobCodBar TbkTitulo::CodigoBarra()
{
    const QString banco = bkRegistro::CodigoBancoBoleto(*this);
    const QString fator = FatorVencimento(DataVencimento);
    const QString valor = ValorCodigoBarra(ValorDocumento);
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(banco));
    if (!classe) throw Exception(QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(banco));
    if (!classe->GetCampoLivreCodigoBarra)
        throw Exception(
            QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível").arg(banco));
    const QString livre = classe->GetCampoLivreCodigoBarra(*this);
    if (livre.size() != 25 || !SoDigitos(livre))
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 deve ter 25 dígitos: \"%2\". "
                                       "Confira agência, conta, carteira e nosso número do título")
                            .arg(banco, livre));
    const QString corpo = banco + "9" + fator + valor + livre;
    ChaveASBACE = FormatarCampo(Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0') == QLatin1String("021")
        ? livre : QString();
    QString digito = Modulo11Base(corpo, 9, false);
    if (digito == QLatin1String("0")) digito = QStringLiteral("1");
    TbkCobCodBar codigo;
    codigo.Codigo = corpo.left(4) + digito + corpo.mid(4);
    return codigo;
}

QString TbkCobCodBar::LinhaDigitavel() const
{
    const QString c1 = Codigo.mid(0, 4) + Codigo.mid(19, 5);
    const QString c2 = Codigo.mid(24, 10);
    const QString c3 = Codigo.mid(34, 10);
    return Grupo(c1 + Modulo10(c1)) + " " + Grupo(c2 + Modulo10(c2)) + " " + Grupo(c3 + Modulo10(c3)) + " "
        + Codigo.mid(4, 1) + " " + Codigo.mid(5, 14);
}

QString TbkCobCodBar::GerarPadraoBarras() const
{
    static const char* const padroes[] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};
    QString digitos = Codigo;
    if (!SoDigitos(digitos)) return QStringLiteral("Erro");
    if (digitos.size() % 2) digitos.prepend(u'0');
    QString barras = QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        const char* barra = padroes[digitos[i].unicode() - u'0'];
        const char* espaco = padroes[digitos[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k) barras += QLatin1Char(barra[k]) + QString(QLatin1Char(espaco[k]));
    }
    return barras + QStringLiteral("100");
}

QImage TbkCobCodBar::Imagem() const
{
    const QString padrao = GerarPadraoBarras();
    if (padrao == QLatin1String("Erro")) return QImage(0, 50, QImage::Format_RGB32);
    int largura = 0;
    for (QChar e : padrao) largura += e == u'1' ? 3 : 1;
    QImage imagem(largura, 50, QImage::Format_RGB32);
    int x = 0;
    for (qsizetype k = 0; k < padrao.size(); ++k) {
        const QRgb cor = k % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int n = padrao[k] == u'1' ? 3 : 1; n > 0; --n, ++x)
            for (int y = 0; y < 50; ++y) imagem.setPixel(x, y, cor);
    }
    return imagem;
}
