#pragma once
// Bank 104's CNAB240 and CNAB400 remittance and return files.
#include <QStringList>

class TbkCobranca;

bool GerarRemessaCnab240Caixa(TbkCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCnab240Caixa(TbkCobranca& ACobranca, const QStringList& Retorno);
bool GerarRemessaCnab400Caixa(TbkCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCnab400Caixa(TbkCobranca& ACobranca, const QStringList& Retorno);
