#include "QtFolderBrowser.h"

#include <QApplication>
#include <QFileDialog>

bool TQtFolderBrowser::browse(const TFolderBrowseRequest &request, QString &chosen)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title,
                                                             request.initialPath);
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
