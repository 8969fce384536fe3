#include "DialogoArquivo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {
// The columns of Qt's file list.
constexpr int kColunaTipo = 2;
constexpr int kColunaData = 3;

class ListaArquivos : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !arquivos || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex origem = mapToSource(index);
        if (index.column() == kColunaData) return QLocale().toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        if (index.column() == kColunaTipo && arquivos->isDir(origem)) {
            // Qt's translations hold these words under the file dialog's name
            const bool unidade = QFileInfo(arquivos->filePath(origem)).isRoot();
            return QCoreApplication::translate("QFileDialog", unidade ? "Drive" : "Folder");
        }
        return QIdentityProxyModel::data(index, role);
    }
};
}  // namespace

TDialogoArquivo::TDialogoArquivo(QWidget* parent, const QString& titulo, const QString& pasta, const QString& filtro)
    : QFileDialog(parent, titulo, pasta, filtro)
{
    setProxyModel(new ListaArquivos(this));
}

QString TDialogoArquivo::ArquivoParaSalvar(QWidget* parent, const QString& titulo, const QString& proposto, const QString& filtro)
{
    const QFileInfo inicial(proposto);
    TDialogoArquivo dialogo(parent, titulo, inicial.absolutePath(), filtro);
    dialogo.setAcceptMode(AcceptSave);
    dialogo.setOption(DontConfirmOverwrite);  // the callers ask their own question
    dialogo.selectFile(inicial.fileName());
    if (dialogo.exec() != Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

QString TDialogoArquivo::Pasta(QWidget* parent, const QString& titulo, const QString& pasta)
{
    TDialogoArquivo dialogo(parent, titulo, pasta);
    dialogo.setFileMode(Directory);
    dialogo.setOption(ShowDirsOnly);
    if (dialogo.exec() != Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}
