// The folder and file name parts of a path, in one place for both programs. Linux paths use
// "/"; texts stored in menus and typed by authors may use "\" (Windows), so both separate.
#pragma once

#include <QString>

// The folder with a trailing separator: "/" is appended unless it is empty or already ends in
// "/" or "\".
QString WithTrailingSeparator(const QString &folder);
// The part after the last "/" or "\" (the whole text when it has none).
QString FileNamePart(const QString &path);
// The part up to and including the last "/" or "\" (empty when it has none).
QString FolderPart(const QString &path);
// A Windows command text's folder: up to and including its last "\" or ":" ("D:a.exe" -> "D:").
QString WindowsFolderPart(const QString &path);
// One spelling for every name of a file, to tell whether two paths name the same file: its
// canonical path (links and ".." resolved) while it exists, else its absolute, cleaned path.
QString SameFileKey(const QString &path);
