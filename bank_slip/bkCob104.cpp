// Bank 104: Caixa Econ. Federal.
#include "bkBancos.h"
#include "bkCnab240.h"

namespace {
constexpr QLatin1String Codigo("104");
QString Nome() { return QStringLiteral("Caixa Econ. Federal"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11Base(Campos(t).NossoNumero(17), 9, false); }

QString CodigoCedente(const bkCampos& c)
{
    return c.ced.Cedente7posicoes ? c.Cedente(7) : c.Cedente(6);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString n = c.NossoNumero(17);
    const QString campo = (c.ced.Cedente7posicoes ? c.Cedente(7) : c.Cedente(6) + c.DigitoCedente(1)) + n.mid(2, 3)
        + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    return campo + Modulo11Base(campo, 9, false);
}

QString Especie(TEspecieDocumento e)
{
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

// The collection's layout chooses the remittance; the return's first line its reader.
bool Remessa(TbkCobranca& c, QStringList& linhas)
{
    switch (c.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCnab240Caixa(c, linhas);
    case laCNAB400: return GerarRemessaCnab400Caixa(c, linhas);
    default: return false;
    }
}

bool Retorno(TbkCobranca& c, const QStringList& linhas)
{
    c.Titulos().Clear();
    if (linhas.isEmpty()) throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const qsizetype tamanho = linhas[0].size();
    if (tamanho == 240) {
        c.LayoutArquivo = laCNAB240;
        return LerRetornoCnab240Caixa(c, linhas);
    }
    if (tamanho == 400) {
        c.LayoutArquivo = laCNAB400;
        return LerRetornoCnab400Caixa(c, linhas);
    }
    c.LayoutArquivo = laOutro;
    throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + CodigoCedente(c) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(17) + "-" + Digito(t);
    cart = c.IdEsquerda(t.Carteira, 2, "Carteira");
    esp = Especie(t.EspecieDocumento);
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob104()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco104"), Nome, Digito, CampoLivre, Formatar,
        Remessa,
        Retorno};
    return &classe;
}
