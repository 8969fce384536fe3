#pragma once
// The CNAB400 remittance and return files shared by banks 341 and 653; they
// differ only in the bank code they demand and the name their messages carry.
#include <QString>
#include <QStringList>

class TbkCobranca;

bool GerarRemessaCnab400(const QString& codigo, const QString& nome, TbkCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCnab400(const QString& codigo, const QString& nome, TbkCobranca& ACobranca, const QStringList& Retorno);
