// Bank 021: BANESTES.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("021");
QString Nome() { return QStringLiteral("BANESTES"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

// The ASBACE key's first digit: modulo 10 with products above 9 less 9.
int Modulo10Asbace(const QString& chave)
{
    int soma = 0, peso = 2;
    for (qsizetype i = chave.size() - 1; i >= 0; --i) {
        int p = DigitoDe(chave[i]) * peso;
        if (p > 9) p -= 9;
        soma += p;
        peso = 3 - peso;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// The second digit; a remainder of 1 moves the first digit on (twice at most:
// each step changes the remainder).
QString DuploDigitoAsbace(const QString& chave)
{
    int d1 = Modulo10Asbace(chave);
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        const int r = Modulo11Base(chave + QString::number(d1), 7, true).toInt();
        if (r != 1) return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        d1 = (d1 + 1) % 10;
    }
    throw Exception(QStringLiteral("Chave ASBACE sem dígito possível: %1").arg(chave));
}

QString Digito(const TbkTitulo& t)
{
    const QString nn = Campos(t).NossoNumero(8);
    const QString d1 = Modulo11Base(nn, 9, false);
    return d1 + Modulo11Base(nn + d1, 10, false);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString contaDigito = c.IdEsquerda(c.conta.NumeroConta + c.conta.DigitoConta, 11, "Conta com dígito");
    const QString chave = c.NossoNumero(8) + c.Id(contaDigito, 11, "Conta com dígito") + "4" + "021";
    return chave + DuploDigitoAsbace(chave);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(11) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(8) + "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob021()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco021"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
