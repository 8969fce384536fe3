// Bank 643: Banco Pine S/A.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("643");
QString Nome() { return QStringLiteral("Banco Pine S/A"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return DigitoAgenciaCarteira(Campos(t)); }
QString CampoLivre(const TbkTitulo& t) { return CampoLivreAgenciaCarteiraConvenio(Campos(t)); }

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(7);
    nn = c.Agencia(4) + "/" + c.Carteira(3) + "/" + c.NossoNumero(10) + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco;
}
}

const TbkClasseBanco* bkCob643()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco643"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
