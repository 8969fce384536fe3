// Bank 033: Santander.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("033");
QString Nome() { return QStringLiteral("Santander"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

bool NossoNumeroLongo(const TbkTitulo& t) { return t.NossoNumero.size() > 7; }
QString NossoNumero(const TbkTitulo& t) { return Campos(t).NossoNumero(NossoNumeroLongo(t) ? 12 : 7); }

QString Digito(const TbkTitulo& t) { return Modulo11Base(NossoNumero(t), 9, false); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString meio = NossoNumeroLongo(t) ? c.NossoNumero(12) : QStringLiteral("00000") + c.NossoNumero(7);
    return "9" + c.Cedente(7) + meio + Digito(t) + "0" + c.Carteira(3);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(c.ced.CodigoCedente.size() > 7 ? 9 : 7);
    nn = NossoNumero(t) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob033()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco033"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
