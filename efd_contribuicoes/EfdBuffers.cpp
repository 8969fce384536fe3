#include "EfdBuffers.h"

#include <cstdio>

std::string EfdBufferRegistros::Chave(const QString& reg, double idNotaFiscal)
{
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "|%.17g", idNotaFiscal);
    return reg.toStdString() + std::string(buf, static_cast<size_t>(n));
}

void EfdBufferRegistros::Inclui(const QString& reg, double idNotaFiscal, std::string linha)
{
    linhas_[Chave(reg, idNotaFiscal)].push_back(std::move(linha));
}

std::vector<const std::string*> EfdBufferRegistros::Linhas(const QString& reg, double idNotaFiscal) const
{
    std::vector<const std::string*> out;
    auto it = linhas_.find(Chave(reg, idNotaFiscal));
    if (it == linhas_.end()) return out;
    out.reserve(it->second.size());
    for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) out.push_back(&*l);
    return out;
}
