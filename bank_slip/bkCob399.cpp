// Bank 399: HSBC.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("399");
QString Nome() { return QStringLiteral("HSBC"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

bool Registrada(const TbkTitulo& t) { return t.CobrancaRegistrada != 0; }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    if (Registrada(t)) return Modulo11Base(c.NossoNumero(10), 7, false);
    return Modulo11Base(t.NossoNumero, 9, false);
}

// Account and its digit: through correspondent 637 a one-character digit goes
// after a six-digit account.
QString ContaDigito(const bkCampos& c, bool impresso)
{
    const QString& digito = c.conta.DigitoConta;
    if (c.conta.BancoCorrespondente == QLatin1String("637")) {
        if (digito.size() == 1) return c.Conta(6) + (impresso ? "-" : "") + digito;
        if (!impresso) return c.Conta(5) + digito;
    }
    return c.Conta(5) + (impresso ? "-" : "") + c.DigitoConta(2);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    if (Registrada(t))
        return c.NossoNumero(10) + Modulo11Base(c.NossoNumero(10), 7, false) + c.Agencia(4) + ContaDigito(c, false)
            + "001";
    const QString semDigito = t.NossoNumero.left(std::max<qsizetype>(0, t.NossoNumero.size() - 3));
    return c.Cedente(7) + c.Id(semDigito, 13, "Nosso número") + bkCampos::Texto(t.DataJuliana, 4) + "2";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    if (t.CobrancaRegistrada == 1) {
        ag = c.Agencia(4) + "/" + ContaDigito(c, true);
        nn = c.NossoNumero(10) + "-" + Digito(t);
        uso = c.conta.UsoBanco.trimmed();
    }
    esp.clear();
}
}

const TbkClasseBanco* bkCob399()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco399"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
