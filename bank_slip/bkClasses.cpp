#include "bkClasses.h"

#include "bkBancos.h"
#include "bkCobranca.h"
#include "bkRotinas.h"
#include "UDeDadosParaJSON.h"

#include <vector>

namespace {
std::vector<TbkClasseBanco>& Classes()
{
    static std::vector<TbkClasseBanco> classes;
    return classes;
}
bool kitIniciado = false;
}

namespace bkRegistro {
void RegistrarClasse(const TbkClasseBanco& classe)
{
    for (TbkClasseBanco& c : Classes())
        if (c.NomeClasse == classe.NomeClasse) { c = classe; return; }
    Classes().push_back(classe);
}

void RemoverClasse(const QString& nomeClasse)
{
    std::erase_if(Classes(), [&](const TbkClasseBanco& c) { return c.NomeClasse == nomeClasse; });
}

const TbkClasseBanco* ProcurarClasse(const QString& nomeClasse)
{
    for (const TbkClasseBanco& c : Classes())
        if (c.NomeClasse == nomeClasse) return &c;
    return nullptr;
}

QString NomeClasseBanco(const QString& codigoBanco)
{
    return QStringLiteral("TbkBanco") + FormatarCampo(codigoBanco, 3, false, u'0');
}

QString CodigoBancoBoleto(const TbkTitulo& ATitulo)
{
    const QString codigo = FormatarCampo(ATitulo.Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0');
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

QStringList ClassesRegistradas()
{
    QStringList nomes;
    for (const TbkClasseBanco& c : Classes()) nomes << c.NomeClasse;
    return nomes;
}
}

void bkIniciarKit()
{
    if (kitIniciado) return;
    kitIniciado = true;
    for (const TbkClasseBanco* (*classe)() : {
             bkCob707, bkCob237, bkCob001, bkCob004, bkCob275, bkCob356, bkCob033, bkCob341, bkCob453, bkCob422,
             bkCob399, bkCob479, bkCob409, bkCob347, bkCob653, bkCob745, bkCob748, bkCob756, bkCob104, bkCob246,
             bkCob212, bkCob643, bkCob224, bkCob021, bkCob604, bkCob329, bkCob457, bkCob094})
        bkRegistro::RegistrarClasse(*classe());
    CriarListasMapeamento();
}

void bkFinalizarKit()
{
    LiberarListasMapeamento();
    kitIniciado = false;
}
