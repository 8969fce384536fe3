#pragma once
// Qt's file dialog in the module's language. Qt's own file list formats a
// file's modification date in the system's locale, not in the module's, and
// names a folder's type from a text that Qt's Portuguese and Spanish
// translations lack: its list goes through a proxy that gives both in the
// module's language.
#include <QFileDialog>

class TDialogoArquivo : public QFileDialog {
    Q_OBJECT
public:
    TDialogoArquivo(QWidget* parent, const QString& titulo, const QString& pasta = QString(),
                    const QString& filtro = QString());

    // A file to save, the dialog opened on `proposto` (a path); an existing
    // file is not questioned here. Empty when cancelled.
    static QString ArquivoParaSalvar(QWidget* parent, const QString& titulo, const QString& proposto, const QString& filtro);
    // A folder, the dialog opened on `pasta`. Empty when cancelled.
    static QString Pasta(QWidget* parent, const QString& titulo, const QString& pasta);
};
