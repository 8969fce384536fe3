#pragma once
// The module's registries and the initialization of its SOAP units. Each unit
// registers its interfaces and types once, when the module loads; later
// initializations and its finalization do nothing, so the entries last until
// the module is unloaded. Nothing here throws: an exception while the library
// loads would end the host.
#include "InterfaceRegistry.h"
#include "TypeRegistry.h"

#include <span>

namespace soap {

// The registries of this module.
TypeRegistry& Types();
InterfaceRegistry& Interfaces();

// A unit's initialization counter, shared with its finalization: the first
// initialization takes it below zero and registers; any initialization that
// finds it below zero registers nothing; the finalization only counts back up.
class UnitCounter {
public:
    void Initialize(void (*registration)()) noexcept;
    void Finalize() noexcept { ++counter_; }
    int Value() const { return counter_; }

private:
    int counter_ = 0;
};

struct Unit {
    const char* name;
    void (*initialization)();
    void (*finalization)();
};

// Runs the units' initializations in order, then freezes both registries; a
// registry with problems refuses to serve, and the load warns with its problems.
void LoadUnits(std::span<const Unit> units) noexcept;
// Runs the finalizations in reverse order.
void UnloadUnits(std::span<const Unit> units) noexcept;

// Conflicts and dangling references of both registries and failed registrations.
QStringList RegistrationProblems();

}  // namespace soap
