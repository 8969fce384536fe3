// Bank 453: BANCO RURAL.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("453");
QString Nome() { return QStringLiteral("BANCO RURAL"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const int r = Modulo10Pesos(c.Agencia(4) + c.TipoContrato(2) + c.NumeroContrato(7) + c.DigitoContrato(1)
                                + c.NossoNumero(7))
                      .toInt();
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return "0" + c.Agencia(3) + c.TipoContrato(2) + c.NumeroContrato(7) + c.DigitoContrato(1) + c.NossoNumero(7)
        + Digito(t) + "000";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + " " + c.TipoConta(2) + "." + c.Conta(7) + "-" + c.conta.DigitoConta;
    nn = c.NossoNumero(7) + "-" + Digito(t);
    cart = QStringLiteral("CV");
    esp = QStringLiteral("DM");
    uso = bkCampos::Texto(c.conta.UsoBanco, 10);
}
}

const TbkClasseBanco* bkCob453()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco453"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
