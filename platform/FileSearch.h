// Folder-tree search for a file whose name is known but whose folder is not (a menu's file that
// moved on the medium). Breadth first from a root; each folder is listed once.
//
// What it never does: match a folder unless asked to (by default only regular files count),
// follow or match a symbolic link, step onto another medium (a folder whose device differs from the root's is not entered),
// or look at entries whose name begins with "." (hidden entries, and everything below them).
#pragma once

#include <QString>

#include <functional>

struct TFileSearchResult {
    QString found;          // full path of the entry (in its own case, no trailing "/"); empty when none
    bool cancelled = false; // the folder callback asked to stop
    int foldersListed = 0;
};

// Called before each folder is listed: the folder (ending in "/") and its number in the walk
// (0 for root). Returning false stops the walk (a cancel).
using TFolderVisit = std::function<bool(const QString &folder, int index)>;

enum class TTreeMatch { Files, FilesAndFolders };

// Looks below root for a regular file (or, with FilesAndFolders, a regular file or a folder)
// whose name equals name without regard to case; the first match in the walk's order.
TFileSearchResult FindFileInTree(const QString &name, const QString &root, const TFolderVisit &visit = {},
                                 TTreeMatch match = TTreeMatch::Files);
