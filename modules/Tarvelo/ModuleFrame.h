#pragma once
// Start-up and shut-down of module Tarvelo and the screen it opens.
#include <QObject>

class QWidget;

// The module's own application object: it owns the module's long-lived forms.
QObject* ModuleApplication();

void CriaFormulariosGlobais();
// Shows the screen: without waiting (no clock check), or modally after the
// clock check, freeing the form afterwards in both outcomes.
void MostraFormulario(QWidget*& Form, bool Modal);
