#pragma once
// The registry of bank classes: one class per bank, found by the name
// "TbkBanco" followed by the bank's three-digit code. A class publishes its
// operations; an operation a bank lacks is null, so that a caller can tell
// "no class" from "no operation". Bank classes hold no state.
#include <QString>
#include <QStringList>

class TbkTitulo;
class TbkCobranca;

struct TbkClasseBanco {
    QString NomeClasse;
    QString (*GetNomeBanco)() = nullptr;
    QString (*CalcularDigitoNossoNumero)(const TbkTitulo& ATitulo) = nullptr;
    QString (*GetCampoLivreCodigoBarra)(const TbkTitulo& ATitulo) = nullptr;
    void (*FormatarBoleto)(const TbkTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                           QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) = nullptr;
    bool (*GerarRemessa)(TbkCobranca& ACobranca, QStringList& Remessa) = nullptr;
    bool (*LerRetorno)(TbkCobranca& ACobranca, const QStringList& Retorno) = nullptr;
};

namespace bkRegistro {
// Registers (or replaces) a class under its name.
void RegistrarClasse(const TbkClasseBanco& classe);
void RemoverClasse(const QString& nomeClasse);
// The class of that name; null when none is registered.
const TbkClasseBanco* ProcurarClasse(const QString& nomeClasse);
// "TbkBanco" + the code through FormatarCampo(3, right-aligned, "0").
QString NomeClasseBanco(const QString& codigoBanco);
// The code the slip operations use: the beneficiary's bank code on three
// digits, 229 served by 237.
QString CodigoBancoBoleto(const TbkTitulo& ATitulo);
// Names in the order they were registered.
QStringList ClassesRegistradas();
}

// Registers the 28 bank classes in the module's unit order and builds the
// column-to-JSON lists; once per load (later calls do nothing).
void bkIniciarKit();
// Frees the column-to-JSON lists at unload.
void bkFinalizarKit();
