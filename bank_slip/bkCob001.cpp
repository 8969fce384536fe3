// Bank 001: Banco do Brasil SA.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("001");
QString Nome() { return QStringLiteral("Banco do Brasil SA"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

bool Convenio7(const TbkTitulo& t) { return t.Cedente().CodigoConvenio.size() == 7; }

QString Digito(const TbkTitulo& t)
{
    return Modulo11Base(Campos(t).NossoNumero(Convenio7(t) ? 17 : 11), 9, false);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    if (Convenio7(t)) return QStringLiteral("000000") + c.NossoNumero(17) + c.Carteira(2);
    return c.NossoNumero(11) + c.Agencia(4) + c.Cedente(8) + c.Carteira(2);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.Cedente(8) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(Convenio7(t) ? 17 : 11);
    if (c.conta.ImprimirDigitoBoleto == 1) nn += "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob001()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco001"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
