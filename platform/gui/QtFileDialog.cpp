#include "QtFileDialog.h"

#include "DialogOwner.h"
#include "TypedNameDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>
#include <QScopeGuard>
#include <QSortFilterProxyModel>

namespace {
// Hides everything that is neither a folder nor a regular file (pipes, sockets, devices), and
// while a filter of programs is chosen, the files the user may not run. A name filter cannot
// tell a program by its permission, so the dialog's names pass through here.
class TRegularFilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setExecutablesOnly(bool only)
    {
        if (only == executablesOnly_)
            return;
        executablesOnly_ = only;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        auto *model = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        if (info.isDir())
            return true;
        return info.isFile() && (!executablesOnly_ || info.isExecutable());
    }

private:
    bool executablesOnly_ = false;
};
} // namespace

bool TQtFileDialog::choose(const TFileDialogRequest &request, QString &chosen)
{
    const bool open = request.kind == TFileDialogRequest::Kind::Open;
    // The dialog lives on the heap under the owner the one rule picks (DialogOwner.h): whatever
    // happens to its owner while it runs its loop, it is freed once, and a dialog that went with
    // its owner answers Cancel.
    QPointer<TTypedNameDialog> dialog =
        new TTypedNameDialog(DialogOwner(), request.title, request.initialFolder, request.nameFilter);
    const auto freeDialog = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!request.moreNameFilters.isEmpty())
        dialog->setNameFilters(QStringList{request.nameFilter} + request.moreNameFilters);
    auto *shown = new TRegularFilesOnly(dialog);
    dialog->setProxyModel(shown);
    if (request.firstOnlyExecutables) {
        // The first filter is the one chosen when the dialog opens.
        shown->setExecutablesOnly(true);
        QFileDialog *filters = dialog;
        QObject::connect(dialog, &QFileDialog::filterSelected, shown, [filters, shown](const QString &filter) {
            shown->setExecutablesOnly(filter == filters->nameFilters().value(0));
        });
    }
    if (!request.initialName.isEmpty())
        dialog->selectFile(request.initialName);
    if (dialog->exec() != QDialog::Accepted || !dialog)
        return false;
    const QString path = dialog->chosenFile();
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
