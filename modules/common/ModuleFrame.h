#pragma once
// The frame every module of the suite shares: the shared dialogs and the data
// module created at load, DBSync, the screen shown with the clock check, and
// LibExit. Each module compiles this source into its own library, so each has
// its own globals; the module's entry file adds its screen entry and
// FechaTelasModulo.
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
// Keeps a screen until it is freed: LibExit frees every screen still open
// (before the data module under them goes), and so does the application
// object at unload.
void RegistraTela(QWidget* form);
// The same, clearing the module's reference to the screen when it goes.
template <class Form>
void EntregaAoModulo(Form*& reference)
{
    Form* form = reference;
    RegistraTela(form);
    QObject::connect(form, &QObject::destroyed, [&reference, form] {
        if (reference == form) reference = nullptr;
    });
}

// Name of the module's application object (the module's name).
extern const char* const NomeModulo;
// The module carries the multi-select search dialog (module Tarvelo does).
extern const bool ModuloComPesquisaRelatorio;

// The module's exports.
#define TARVELO_EXPORT extern "C" __attribute__((visibility("default")))
TARVELO_EXPORT void DBSync(void*, void* Handle, void*);
TARVELO_EXPORT void LibExit();
