// Start-up and shut-down of the loaded library: the main block runs at load,
// the application object goes at unload.
#include "ModuleFrame.h"
#include "ModuleSoapUnits.h"

namespace {
struct LoadUnload {
    LoadUnload()
    {
        // the units initialize first: the SOAP units register their interfaces and types
        soap::LoadUnits(ModuleSoapUnits());
        CriaFormulariosGlobais();
    }
    ~LoadUnload()
    {
        LiberaAplicacao();
        soap::UnloadUnits(ModuleSoapUnits());
    }
} loadUnload;
}
