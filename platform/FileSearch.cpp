/*
 * Walks the folder tree below root breadth first and stops at the first regular file (or folder,
 * when asked) whose name matches without regard to case. The names in each folder are sorted
 * before they are checked, so the winner is the first in that order at the shallowest depth.
 * Subfolders are queued only after the current folder's entries have been checked, and the visit
 * callback can cancel the walk before any folder is opened.
 */
#include "FileSearch.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

TFileSearchResult FindFileInTree(const QString &name, const QString &root, const TFolderVisit &visit,
                                 TTreeMatch match)
{
    TFileSearchResult result;
    if (name.isEmpty())
        return result;
    // A trailing slash lets every path be built by plain concatenation: "/media/a" becomes
    // "/media/a/", and a folder found below it becomes "/media/a/B/".
    QString start = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    struct stat rootSt;
    if (::stat(QFile::encodeName(start).constData(), &rootSt) != 0 || !S_ISDIR(rootSt.st_mode))
        return result;
    // Folders on any other device are neither entered nor matched, which keeps the walk on the
    // root's medium.
    const dev_t medium = rootSt.st_dev;

    std::deque<QString> folders{start};
    int index = 0;
    while (!folders.empty()) {
        const QString folder = folders.front();
        folders.pop_front();
        if (visit && !visit(folder, index)) {
            result.cancelled = true;
            return result;
        }
        // After this increment the root has index 1, so only the folders below it are opened with
        // O_NOFOLLOW.
        ++index;
        // The root may be reached through a link; folders below it were taken as real folders
        // and are opened without following one that has been swapped for a link since.
        const int fd = ::open(QFile::encodeName(folder).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC | (index > 1 ? O_NOFOLLOW : 0));
        if (fd < 0)
            continue;                       // unreadable folders are passed over
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            continue;
        }
        ++result.foldersListed;
        std::vector<std::string> names;
        while (dirent *entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')    // ".", "..", and hidden entries
                continue;
            names.emplace_back(entry->d_name);
        }
        // Sorting makes the order of the walk, and so which of several matches wins, independent
        // of the directory's own order.
        std::sort(names.begin(), names.end());
        std::vector<QString> subfolders;
        for (const std::string &entryName : names) {
            struct stat st;
            if (::fstatat(::dirfd(dir), entryName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const QString decoded = QFile::decodeName(QByteArray::fromStdString(entryName));
            const bool isFile = S_ISREG(st.st_mode);
            const bool isFolder = S_ISDIR(st.st_mode) && st.st_dev == medium;
            if ((isFile || (isFolder && match == TTreeMatch::FilesAndFolders))
                && decoded.compare(name, Qt::CaseInsensitive) == 0) {
                ::closedir(dir);
                result.found = folder + decoded;
                return result;
            }
            if (isFolder)
                subfolders.push_back(folder + decoded + QLatin1Char('/'));
        }
        ::closedir(dir);
        for (QString &sub : subfolders)
            folders.push_back(std::move(sub));
    }
    return result;
}
