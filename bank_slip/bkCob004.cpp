// Bank 004: BANCO DO NORDESTE.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("004");
QString Nome() { return QStringLiteral("BANCO DO NORDESTE"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11Base(Campos(t).NossoNumero(7), 9, false); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Agencia(4) + c.Conta(7) + c.DigitoConta(1) + c.NossoNumero(7) + Digito(t) + c.Carteira(2) + "000";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.Cedente(7) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(7) + "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob004()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco004"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
