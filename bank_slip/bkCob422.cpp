// Bank 422: Banco Safra.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("422");
QString Nome() { return QStringLiteral("Banco Safra"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11Alternativo(Campos(t).NossoNumero(8), 9, false); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return "7" + c.Agencia(5) + c.Conta(8) + c.DigitoCedente(1) + c.NossoNumero(8) + Digito(t) + "2";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(5) + "/" + c.Cedente(8) + "-" + c.DigitoCedente(1);
    nn = c.NossoNumero(8) + "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob422()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco422"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
