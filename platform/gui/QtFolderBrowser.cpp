#include "QtFolderBrowser.h"

#include "DialogOwner.h"

#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>

bool TQtFolderBrowser::browse(const TFolderBrowseRequest &request, QString &chosen)
{
    // Qt's folder dialog, on the heap under the owner the one rule picks (DialogOwner.h), as the
    // file dialog is: a browser that went with its owner answers Cancel.
    QPointer<QFileDialog> dialog = new QFileDialog(DialogOwner(), request.title, request.initialPath);
    const auto freeDialog = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog->exec() != QDialog::Accepted || !dialog)
        return false;
    const QString folder = dialog->selectedFiles().value(0);
    if (folder.isEmpty())
        return false;
    chosen = folder;
    return true;
}

void InstallQtFolderBrowser()
{
    static TQtFolderBrowser browser;
    SetFolderBrowser(&browser);
}
