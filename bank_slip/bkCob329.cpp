// Bank 329: QI SCD.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("329");
QString Nome() { return QStringLiteral("QI SCD"); }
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
    ag = c.Agencia(4) + "/" + c.CedenteW() + "-" + c.ced.DigitoCodigoCedente;
    nn = FormatarCampo(t.NossoNumero.left(11), 11, false, u'0') + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    if (!c.conta.UsoBanco.trimmed().isEmpty()) uso = bkCampos::Texto(c.conta.UsoBanco, 7);
}
}

const TbkClasseBanco* bkCob329()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco329"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
