// The search for a command's file when it is not where the command says: a few likely folders
// first, then the program folder's tree, then the whole medium with a window that can cancel.
// The medium is what the path resolver makes the drive: a medium of its own, or the program's
// own folder when the disc was copied onto the system's disk, so nothing above it is searched.
#include "launch.h"
#include "launch_support.h"

#include "frmmenu.h"
#include "frmsearch.h"

#include "DebugTrace.h"
#include "FileSearch.h"
#include "PathResolver.h"
#include "PathText.h"

#include <QLabel>

#include <memory>

using namespace launch_support;

namespace {
// The Windows view of a local file or folder on the medium; empty when it is not on it.
QString viewOfLocal(const QString &local)
{
    const QFileInfo info(local);
    const QString folder = WindowsViewOfFolder(info.absolutePath());
    return folder.isEmpty() ? QString() : folder + info.fileName();
}
} // namespace

int ReversePos(int start, const QString &text, const QString &sub)
{
    if (start == -1)
        start = int(text.size());
    if (start <= 1 || sub.isEmpty())
        return 0;
    const QString lowerText = text.toLower();
    const QString lowerSub = sub.toLower();
    for (int p = std::min(start - 1, int(lowerText.size())); p >= 1; --p)
        if (lowerText.mid(p - 1, lowerSub.size()) == lowerSub)
            return p;
    return 0;
}

QString SearchFolderTree(const QString &name, bool showWindow, const QString &root)
{
    SearchCancelled = 0;
    std::unique_ptr<TfrmSearchCls> searchWindow;
    const auto visit = [&](const QString &folder, int index) {
        // Closing the program cancels the walk as the Cancel button does.
        if (SearchCancelled == 1 || ApplicationEnding())
            return false;
        if (showWindow && index >= 20) {
            if (!searchWindow) {
                searchWindow = std::make_unique<TfrmSearchCls>(frmMenuCls);
                searchWindow->PlaceOverMenu();
                searchWindow->ShowWithKeyboard();
                OutputDebugString(QStringLiteral("Search: the walk of %1 shows its window").arg(LocalPath(root)));
            }
            // The folder as this system names it (the walk's own local path).
            searchWindow->lblDir->setText(folder);
        }
        // The search window waits for its own input (Cancel, Escape); the menu's waits.
        LetPendingMessagesRunFor(searchWindow.get());
        return SearchCancelled != 1 && !ApplicationEnding();
    };
    const TFileSearchResult result = FindFileInTree(name, LocalPath(root), visit, TTreeMatch::FilesAndFolders);
    searchWindow.reset();
    if (result.cancelled || SearchCancelled == 1) {
        SearchCancelled = 1;
        return name;
    }
    if (result.found.isEmpty())
        return QStringLiteral("-1");
    const QString view = viewOfLocal(result.found);
    return view.isEmpty() ? QStringLiteral("-1") : view;
}

QString LocateMissingFile(const QString &path)
{
    PumpMessages();
    SearchCancelled = 0;
    const QString appView = AppDirView();
    const QString name = FileNamePart(path).toLower();
    QString folder = WindowsFolderPart(path);
    if (folder.endsWith(QLatin1Char(':')))
        folder += QLatin1Char('\\');
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    folder = folder.toLower() + QLatin1Char('\\');
    const QString drive = appView.left(2);
    if (name.isEmpty())
        return path;

    auto hit = [&](const QString &candidate) {
        return !candidate.contains(QLatin1String("\\\\")) && IsNormalFile(LocalPath(candidate));
    };
    // 1. The program folder.
    if (hit(appView + name))
        return appView + name;
    // 2. The command's folders moved to the program's drive.
    for (int i = 0; i < folder.size(); ++i) {
        if (folder[i] != QLatin1Char('\\'))
            continue;
        const QString candidate = drive + folder.mid(i) + name;
        if (hit(candidate))
            return candidate;
    }
    // 3. The parent folders of the path, nearest first.
    int p = int(path.size());
    while ((p = ReversePos(p - 1, path, QStringLiteral("\\"))) > 0) {
        const QString candidate = path.left(p) + name;
        if (hit(candidate))
            return candidate;
    }
    // 4. The program folder's tree, 5. the whole medium.
    QString found = SearchFolderTree(name, false, appView);
    if (found != QLatin1String("-1"))
        return found;
    found = SearchFolderTree(name, true, drive + QLatin1Char('\\'));
    if (found != QLatin1String("-1"))
        return found;
    return path;
}
