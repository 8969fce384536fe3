// Bank 246: ABC do Brasil.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("246");
QString Nome() { return QStringLiteral("ABC do Brasil"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return DigitoAgenciaCarteira(Campos(t)); }
QString CampoLivre(const TbkTitulo& t) { return CampoLivreAgenciaCarteiraConvenio(Campos(t)); }

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(5) + "/" + c.Cedente(8) + c.ced.DigitoCodigoCedente;
    nn = c.Agencia(4) + c.DigitoAgencia(1) + "/" + c.Carteira(3) + "/" + c.NossoNumero(10) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob246()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco246"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
