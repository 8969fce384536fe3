// Bank 479: Bank Boston.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("479");
QString Nome() { return QStringLiteral("Bank Boston"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11Base(Campos(t).NossoNumero(8), 9, false); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Cedente(9) + c.NossoNumero(14) + Digito(t) + "8";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.conta.CodigoAgencia + "/" + c.ced.CodigoCedente;
    nn = c.Id(t.NossoNumero, 14, "Nosso número", u' ') + "-" + Digito(t);
    cart = c.IdEsquerda(t.Carteira, 3, "Carteira");
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob479()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco479"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
