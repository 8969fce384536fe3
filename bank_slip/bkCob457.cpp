// Bank 457: UY3.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("457");
QString Nome() { return QStringLiteral("UY3"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return RegraP(c.Carteira(2) + c.NossoNumero(11));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Agencia(4) + c.Carteira(2) + c.NossoNumero(11) + c.Conta(7) + "0";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.CedenteW() + "-" + c.ced.DigitoCodigoCedente;
    nn = c.Carteira(2) + "/" + c.NossoNumero(11) + "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco;
}
}

const TbkClasseBanco* bkCob457()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco457"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
