#pragma once
// Module Tarvelo's screen entry, beside the frame's exports.
#include "ModuleFrame.h"

TARVELO_EXPORT void Ex_F_ApuracaoPisCofins(void*, unsigned char Modal);
