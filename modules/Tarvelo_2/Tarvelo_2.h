#pragma once
// Module Tarvelo_2's screen entry, beside the frame's exports.
#include "ModuleFrame.h"

TARVELO_EXPORT void Ex_F_ParametroLivros(void*, unsigned char Modal);
