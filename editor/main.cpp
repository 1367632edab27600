// The editor program's entry: the application titled "Autorun Vireldo Menu Editor", its
// message box, the signals that end it, the removal of the snapshot folders that editors no longer
// running left, the main window (maximised) and the message loop. A first argument names a menu
// file to open instead of showing the start dialog.
#include "endsignals.h"
#include "mdiform1.h"
#include "snapshotfolder.h"

#include "MsgBoxProvider.h"
#include "QtMsgBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Autorun Vireldo Menu Editor"));
    InstallQtMsgBox();
    InstallEndSignals();
    RemoveAbandonedSnapshotFolders();   // of this user's editors that no longer run

    auto *window = new TMDIForm1Cls;
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window->StartupArgument = arguments.at(1);
    window->showMaximized();
    return app.exec();
}
