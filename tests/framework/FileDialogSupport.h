#pragma once
// Reads Qt's file dialog as the user sees it: a folder created with a known
// modification time, and the texts of its row in the dialog's detail list.
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

// Creates folder `nome` in `pasta`, last modified at `quando` (local time).
inline void PastaModificadaEm(const QString& pasta, const QString& nome, const QDateTime& quando)
{
    ASSERT_TRUE(QDir(pasta).mkpath(nome));
    utimbuf tempos;
    tempos.actime = tempos.modtime = static_cast<time_t>(quando.toSecsSinceEpoch());
    ASSERT_EQ(utime(QDir(pasta).filePath(nome).toLocal8Bit().constData(), &tempos), 0);
}

// The dialog opened on `pasta`: the texts of the row named `nome` in its
// detail list (name, size, type, date), once the dialog has read the folder.
inline QStringList LinhaNoDialogo(QFileDialog& dialogo, const QString& pasta, const QString& nome)
{
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* arquivos = dialogo.findChild<QFileSystemModel*>();
    if (!lista || !arquivos) {
        ADD_FAILURE() << "not Qt's own file dialog";
        return {};
    }
    QEventLoop espera;
    QObject::connect(arquivos, &QFileSystemModel::directoryLoaded, &espera, [&](const QString& lida) {
        if (QDir(lida) == QDir(pasta)) espera.quit();
    });
    QTimer::singleShot(30000, &espera, &QEventLoop::quit);  // only a guard against a hang
    dialogo.setDirectory(pasta);
    espera.exec();
    QStringList linha;
    const QAbstractItemModel* m = lista->model();
    for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
        if (m->index(r, 0, lista->rootIndex()).data().toString() != nome) continue;
        for (int c = 0; c < m->columnCount(lista->rootIndex()); ++c) linha << m->index(r, c, lista->rootIndex()).data().toString();
    }
    return linha;
}
