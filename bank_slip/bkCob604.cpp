// Bank 604: BANCO INDUSTRIAL DO BRASIL.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("604");
QString Nome() { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return DigitoAgenciaCarteira(Campos(t)); }
QString CampoLivre(const TbkTitulo& t) { return CampoLivreAgenciaCarteiraConvenio(Campos(t)); }

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + c.DigitoAgencia(1) + "/" + c.Cedente(8) + c.DigitoCedente(1);
    nn = c.Agencia(4) + c.DigitoAgencia(1) + "/" + c.Carteira(3) + "/" + c.NossoNumero(10) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob604()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco604"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetornoRemessa(Codigo, Nome()); }};
    return &classe;
}
