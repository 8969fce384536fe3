#pragma once
// Start-up and shut-down of module Tarvelo and the screen it opens.
#include <QObject>

class QWidget;

// The module's own application object: it owns the module's long-lived forms.
QObject* ModuleApplication();

void CriaFormulariosGlobais();
// At unload: frees the application object with the forms it still owns.
void LiberaAplicacao();
// Shows the screen: without waiting (no clock check), or modally after the
// clock check, freeing the form afterwards in both outcomes.
void MostraFormulario(QWidget*& Form, bool Modal);

// The module's exports.
#define TARVELO_EXPORT extern "C" __attribute__((visibility("default")))
TARVELO_EXPORT void DBSync(void*, void* Handle, void*);
TARVELO_EXPORT void Ex_F_ApuracaoPisCofins(void*, unsigned char Modal);
TARVELO_EXPORT void LibExit();
