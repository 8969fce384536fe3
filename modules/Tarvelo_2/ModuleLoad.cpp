// Start-up and shut-down of the loaded library: the main block runs at load,
// the application object goes at unload.
#include "ModuleFrame.h"

namespace {
struct LoadUnload {
    LoadUnload() { CriaFormulariosGlobais(); }
    ~LoadUnload() { LiberaAplicacao(); }
} loadUnload;
}
