#include "QtFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {
// Hides everything that is neither a folder nor a regular file (pipes, sockets, devices).
class TRegularFilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        auto *model = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        return info.isDir() || info.isFile();
    }
};
} // namespace

bool TQtFileDialog::choose(const TFileDialogRequest &request, QString &chosen)
{
    const bool open = request.kind == TFileDialogRequest::Kind::Open;
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder, request.nameFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setProxyModel(new TRegularFilesOnly(&dialog));
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (open && !info.isFile())
        return false;
    chosen = info.absoluteFilePath();
    return true;
}

void InstallQtFileDialog()
{
    static TQtFileDialog dialog;
    SetFileDialog(&dialog);
}
