// The command launcher: what a menu button does when it is clicked (RunButtonCommand, declared
// with the menu window), the search for a command's file when it is not where the command says,
// the program that opens a document or a web address, the required-viewer check and the two
// message switches of "err.txt".
//
// Paths. Commands are Windows texts ("\docs\a.pdf", "%setup.exe", "D:\x\y.doc"). The launcher
// keeps them in that form while it works on them, with the program folder in its drive view
// (AppDirView(), e.g. "D:\Menu\"; see platform/PathResolver.h), and turns them into local paths
// (LocalPath) only to test for files and to hand them to the shell. So "%CD%" is the drive
// view's letter and every drive letter leads to the medium the program runs from.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// ---- Unit globals -----------------------------------------------------------------------------
// Each is declared once, here, with its value at program start; ResetRuntimeGlobals() puts the
// whole record back. The references below give each its own name.
struct TLauncherGlobals {
    std::uint8_t Launching = 0;          // 1 while a command runs; other commands are dropped
    qint64 LaunchedProcess = 0;          // the last process started with RestoreMenu set
    std::uint8_t ShowFileNotFound = 1;   // 1: show " cannot find the specified file:"
    std::uint8_t ShowNoViewer = 1;       // 1: show the missing-viewer warning
    std::uint8_t SearchCancelled = 0;    // set by the search window's Cancel
};
extern TLauncherGlobals LauncherGlobals;
inline std::uint8_t &Launching = LauncherGlobals.Launching;
inline qint64 &LaunchedProcess = LauncherGlobals.LaunchedProcess;
inline std::uint8_t &ShowFileNotFound = LauncherGlobals.ShowFileNotFound;
inline std::uint8_t &ShowNoViewer = LauncherGlobals.ShowNoViewer;
inline std::uint8_t &SearchCancelled = LauncherGlobals.SearchCancelled;

// Puts the globals of the launcher and of the sound players back to their values at program
// start, and the input rule's memory (tests show menus one after another in one process).
void ResetRuntimeGlobals();

// The program folder in its Windows drive view ("D:\Menu\"), with a trailing "\".
QString AppDirView();
// A Windows path of a command as a local path (case-insensitive lookup on the medium); relative
// paths are taken in the program folder.
QString LocalPath(const QString &windowsPath);

// Each byte 0xB6 of a message text becomes a carriage return.
QByteArray PilcrowToLineBreak(const QByteArray &text);

// ---- Missing files ----------------------------------------------------------------------------
// Where the file of path (a Windows path) is: the path of a file of the same name found in the
// likely folders, the program folder's tree or the whole medium; path unchanged when there is
// none; the bare lower-case name when the user cancelled the medium walk (SearchCancelled = 1).
QString LocateMissingFile(const QString &path);
// Walks the tree below root (a Windows folder ending in "\") for a file or folder named name
// (lower case). Answers the found entry's Windows path (a folder without its trailing "\"), name
// itself after a cancel (the search window's Cancel, or the program ending), "-1" when there is
// none. showWindow allows the search window from the 21st folder on.
QString SearchFolderTree(const QString &name, bool showWindow, const QString &root);
// Case-insensitive search backwards: the largest 1-based position p, 1 <= p <= start - 1, at
// which sub occurs in text; 0 when none or start <= 1. start -1 stands for the length of text.
int ReversePos(int start, const QString &text, const QString &sub);

// ---- Programs, viewers and options --------------------------------------------------------------
// The program registered for a document (a Windows path or a local one): the program its
// application's desktop entry runs; empty when none.
QString FindDocumentProgram(const QString &document);
// For an existing file or folder: as FindDocumentProgram. For anything else (a web address) the
// program of the desktop's default web browser, asked of the desktop directly; empty when none.
QString FindAssociatedProgram(const QString &document);
// True when the program that would open command is the viewer button N of the menu shown
// requires: the same product name (case ignored) and the required version, or with
// VersionOrLater 1 a version not older. Versions compare as numbers part by part. The product
// name and version come from a Windows program's version resource; a native program carries
// none, so when the document's application is a native program the requirement is met by the
// desktop having an application for the document at all (the decision is traced).
bool CheckRequiredViewer(int N, const QString &command);
// Compares two version texts part by part as whole numbers ("7.10" is newer than "7.9"; missing
// parts count as 0). False in ok when either is not a version (empty, or a part not a number).
int CompareVersions(const QString &a, const QString &b, bool *ok);
// A boolean text of "err.txt": a number (0 false, others true) or "True"/"False" in any case.
bool ParseBooleanText(const QString &line, bool &value);
