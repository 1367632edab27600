// Button command texts: the one agreement between editor and runtime about what a button does.
// The kind of a command is a function of its text alone, decided by a fixed order of tests.
#pragma once

#include <QByteArray>
#include <QString>

enum TCommandKind : int {
    ckNoProc, ckNoAction, ckMessage, ckSubMenu, ckEmpty, ckAppFolderPath,
    ckWebAddress, ckEmail, ckDrivePath, ckFolder, ckPdxFile, ckFile
};

constexpr char NoProcPrefix[] = "%NOPROC%";
constexpr char CurrentDrivePlaceholder[] = "%CD%";
constexpr char PilcrowByte = char(0xB6);

// The first kind whose test matches the text as stored (tests 1 to 12 in order).
TCommandKind ClassifyCommand(const QByteArray &command);
// Kinds 10 to 12 for a path whose "%" or "\" prefix has been replaced.
TCommandKind ClassifyPath(const QByteArray &path);

// Replaces every "%CD%" by the drive letter (first character of appDir, no colon).
QByteArray ReplaceCurrentDrive(const QByteArray &text, const QByteArray &appDir);
// "%" prefix: appDir (ending in "\") + the rest. "/" becomes "\" in path texts.
QByteArray ExpandAppFolderPath(const QByteArray &command, const QByteArray &appDir);
QByteArray SlashesToBackslashes(const QByteArray &path);
// "\" prefix: the first two characters of appDir (drive and colon) + the path.
QByteArray ExpandDrivePath(const QByteArray &path, const QByteArray &appDir);
// The same expansions on text: the runtime's program folder view may hold letters Windows-1252
// cannot spell ("D:\Меню\"), so it works on QString; the results are the same.
QString ReplaceCurrentDrive(const QString &text, const QString &appDir);
QString ExpandAppFolderPath(const QString &command, const QString &appDir);
QString SlashesToBackslashes(const QString &path);
QString ExpandDrivePath(const QString &path, const QString &appDir);
// Message text for display: each pilcrow byte becomes a carriage return.
QByteArray MessageFromCommand(const QByteArray &command);
// Editor side: "$" + message with carriage returns turned into pilcrows and line feeds dropped.
QByteArray CommandFromMessage(const QByteArray &message);
// The viewer installation menu of a document: the extension of its file name (the text after
// the last point; for a name without a point, the name from its second character on) + ".mnu";
// empty when the path names no file.
QByteArray ViewerMenuName(const QByteArray &documentPath);
// The editor refuses a command holding "%CD%" without "%NOPROC%".
bool CommandMisusesCurrentDrive(const QByteArray &command);
