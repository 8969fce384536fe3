#include "SoapUnits.h"

namespace soap {

namespace {
QStringList& UnitProblems()
{
    static QStringList problems;
    return problems;
}
}  // namespace

TypeRegistry& Types()
{
    static TypeRegistry registry;
    return registry;
}

InterfaceRegistry& Interfaces()
{
    static InterfaceRegistry registry;
    return registry;
}

void UnitCounter::Initialize(void (*registration)()) noexcept
{
    if (counter_-- != 0) return;
    try {
        registration();
    } catch (...) {
        try {
            UnitProblems().append(QStringLiteral("a unit's registration failed"));
        } catch (...) {
        }
    }
}

void LoadUnits(std::span<const Unit> units) noexcept
{
    for (const Unit& u : units)
        if (u.initialization) u.initialization();
    Types().Freeze();
    Interfaces().Freeze(Types());
    // registries with problems refuse to serve; the load says why, once
    try {
        for (const QString& refusal : {Types().Refusal(), Interfaces().Refusal()})
            if (!refusal.isEmpty()) qWarning("%s", qUtf8Printable(refusal));
    } catch (...) {
    }
}

void UnloadUnits(std::span<const Unit> units) noexcept
{
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if (it->finalization) it->finalization();
}

QStringList RegistrationProblems()
{
    return UnitProblems() + Types().Problems() + Interfaces().Problems();
}

}  // namespace soap
