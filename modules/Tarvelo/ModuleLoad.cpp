// Start-up and shut-down of the loaded library: the main block runs at load,
// the application object goes at unload.
#include "ModuleFrame.h"
#include "bkClasses.h"
#include "ModuleSoapUnits.h"

namespace {
struct LoadUnload {
    LoadUnload()
    {
        // The units initialize first: the bank-slip kit registers its bank classes and
        // builds its lists, the SOAP units register their interfaces and types.
        bkIniciarKit();
        soap::LoadUnits(ModuleSoapUnits());
        CriaFormulariosGlobais();
    }
    ~LoadUnload()
    {
        LiberaAplicacao();
        soap::UnloadUnits(ModuleSoapUnits());
        bkFinalizarKit();
    }
} loadUnload;
}
