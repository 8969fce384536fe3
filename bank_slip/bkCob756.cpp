// Bank 756: SICOOB.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("756");
QString Nome() { return QStringLiteral("SICOOB"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

// Agency, client code and number weighted 3, 1, 9, 7 from the left, modulo 11.
QString CalcularDigitoSicoob(const QString& Agencia, const QString& Cliente, const QString& Numero)
{
    const QString s = FormatarCampo(Agencia, 4, false, u'0') + FormatarCampo(Cliente, 10, false, u'0')
        + FormatarCampo(Numero, 7, false, u'0');
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < s.size(); ++i) soma += DigitoDe(s[i]) * pesos[i % 4];
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return CalcularDigitoSicoob(c.Agencia(4), c.Cedente(9) + c.DigitoCedente(1), c.NossoNumero(7));
}

QString Cliente(const bkCampos& c) { return c.Id(RetirarZerosEsquerda(c.ced.CodigoCedente), 6, "Código do cedente"); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    // The instalment right-aligned: instalment 1 is "001".
    return c.Carteira(1) + c.Agencia(4) + c.Carteira(2) + Cliente(c) + c.DigitoCedente(1) + c.NossoNumero(7)
        + Digito(t) + bkCampos::Texto(t.Parcela, 3);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + Cliente(c) + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(7);
    if (c.conta.ImprimirDigitoBoleto == 1) nn += "-" + Digito(t);
    cart = c.Carteira(1);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob756()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco756"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
