// The shell seam: opening documents, programs, folders, web and mail addresses the way the
// desktop would, and asking which program opens a document. The programs use the desktop
// implementation (TDesktopShell); tests install a recorder (TShellRecorder) that notes every
// request and answers from a script, so that nothing is started.
//
// How the desktop implementation opens a target (never through a command shell):
//   - a program (a file that starts with the ELF signature or with "#!") starts directly, with
//     the argument vector split from the request's parameters by the Windows command-line rules
//     (SplitCommandLine). A "#!" script that may not be executed (media mounted without execute
//     permission) is started through the interpreter its first line names. A name without any
//     folder that is not a file in the working folder is looked for in PATH.
//   - a document opens with the desktop's default application for its MIME type (the type from
//     its name and content, then the type's ancestors): the default desktop entry from the
//     mimeapps.list files, defaults.list and mimeinfo.cache of the XDG folders (in a folder
//     without a cache, the MimeType lists of its desktop entries themselves), started
//     directly from its whole Exec line (an "env NAME=value" wrapper and the entry's own
//     arguments included) with the document as one absolute-path argument. Parameters are not
//     passed to documents' applications. An entry with Terminal=true starts inside the desktop's
//     terminal emulator (TerminalCommand).
//   - a folder (or the verb "explore") opens with the application for inode/directory.
//   - a web address ("http:", "https:", "ftp:", or "www..." which gains "http://") opens with
//     the handler of its scheme (x-scheme-handler/http for "www"), else with the application
//     for text/html; "mailto:" with the handler of x-scheme-handler/mailto. Each is started as
//     a document's application is.
// Every started process is the caller's direct child and is reaped as soon as it ends (a
// waiting thread per child), so none is left as a zombie; its id is the handle that
// isProcessRunning polls. Every request and its outcome go to the debug trace ("Shell: ...").
//
// Results use the shell's codes: above 32 is success; ShellFileNotFound (2) when the file or
// folder does not exist; ShellNoAssociation (31) when no application is registered for the
// document's type or the address's scheme, or the program its desktop entry runs (itself or
// through env) is missing, which the reason then names; ShellAccessDenied (5) when a program
// that is there could not be started (not executable, not a program the system can run, a "#!"
// script whose interpreter is missing, also one that env would look for in PATH, which is looked
// up before the start, or an application for a terminal where the desktop has no terminal
// emulator), with the system's errno in the result's error and, where the errno alone would not
// say it, the reason in words. The show mode is traced only: the desktop places its windows
// itself.
#pragma once

#include "Seam.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <set>
#include <vector>

enum : int {
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellOutOfMemory = 8,
    ShellNoAssociation = 31,
    ShellSuccess = 42,
};

enum class TLaunchKind { Program, Document, Folder, WebAddress, Mail };

struct TShellRequest {
    QString verb = QStringLiteral("open"); // "open" or "explore"
    QString file;                          // a local path (absolute where possible) or an address
    QString parameters;                    // command-line text, split for programs
    QString directory;                     // working folder; empty: the caller's
    int show = 1;                          // 0 hidden, 1 normal, 3 maximised
};

struct TShellResult {
    int code = 0;            // above 32: success
    qint64 process = 0;      // the started process's handle (0 when none was started)
    int error = 0;           // the errno of a start that failed; 0 when the system gave none
    QString reason;          // why it failed where the errno would not tell (the missing
                             // interpreter or application program, no terminal emulator);
                             // empty otherwise
    bool succeeded() const { return code > 32; }
};

// Why a request failed: its reason where it has one, else as the system words it: the text of its
// errno, else of the errno that stands for its code.
QString ShellFailureReason(const TShellResult &result);

class IShell {
public:
    virtual ~IShell() = default;
    // Opens the request's target; see above.
    virtual TShellResult execute(const TShellRequest &request) = 0;
    // The program that would open document (relative names are taken in directory): a program
    // is its own answer; for a desktop entry, the program its Exec line runs (ProgramOfCommand).
    // Returns a code as execute() does; program is set on success only.
    virtual int findExecutable(const QString &document, const QString &directory, QString &program) = 0;
    // The program the default web browser's entry runs; empty when the desktop names none.
    virtual QString defaultBrowser() = 0;
    // True while the process of a handle from execute() runs (a poll; never waits).
    virtual bool isProcessRunning(qint64 process) = 0;
};

// The shell in use; never null (without one installed, the desktop implementation).
IShell &Shell();
void SetShell(IShell *shell);    // nullptr restores the desktop implementation

// Splits a command-line text into arguments by the Windows rules: blanks and tabs separate;
// double quotes group (a "" inside a quoted part gives one literal quote); 2n backslashes before
// a quote give n backslashes and the quote groups, 2n+1 give n backslashes and a literal quote;
// other backslashes are literal.
QStringList SplitCommandLine(const QString &text);

// The kind of target a request names, decided as the desktop implementation decides it (looks
// at the file system for folders and programs).
TLaunchKind ClassifyShellTarget(const TShellRequest &request);

// ---- Desktop lookups, exposed for tests and diagnostics --------------------------------------
// The MIME type of a local file (inode/directory for folders).
QString MimeTypeOfFile(const QString &path);
// The desktop entry file (full path) of the default application for a MIME type or a scheme
// handler type ("x-scheme-handler/http"); empty when none. Reads the XDG variables each call.
QString DefaultDesktopEntry(const QString &mimeType);
// The argument vector (program first, as written in the entry) of a desktop entry's Exec line
// with target put in for its field codes (%f %F %u %U: target as one argument; %i the icon, %c
// the name, %k the entry file, %% a percent sign; deprecated codes dropped). A target the line
// has no code for is added at the end. Empty when the entry has no usable Exec line.
QStringList DesktopEntryCommand(const QString &entryFile, const QString &target);
// The keys of a desktop entry that tell how it runs besides its Exec line: its Name, and whether
// it runs in a terminal (Terminal=true).
struct TDesktopEntryTraits {
    QString name;
    bool terminal = false;
};
TDesktopEntryTraits DesktopEntryTraits(const QString &entryFile);
// The program a command line runs: its first word, or, when that is env, the first word after
// env's options and NAME=value settings (env itself when there is none, or when the command is
// in a string that env splits itself, -S).
QString ProgramOfCommand(const QStringList &argv);
// argv as the desktop's terminal emulator runs it: "x-terminal-emulator -e" in front where
// Debian's alternative is installed, else "xdg-terminal-exec" (the terminal the desktop names)
// in front. Empty when there is neither in PATH.
QStringList TerminalCommand(const QStringList &argv);
// The file of a desktop file id in one applications folder: the file of that name, or, as
// "a-b.desktop" may stand for "a/b.desktop", the file in the sub-folder a prefix of the id
// names. Empty when there is none. pathsExamined, when given, receives the number of paths
// looked at (a measure of the search's work).
QString FindDesktopEntryInFolder(const QString &folder, const QString &id, int *pathsExamined = nullptr);
// A program name as a runnable path: names holding "/" as they are, other names through PATH;
// empty when there is no such executable file.
QString FindProgramInPath(const QString &name);

// ---- The desktop implementation --------------------------------------------------------------
class TDesktopShell : public IShell {
public:
    TShellResult execute(const TShellRequest &request) override;
    int findExecutable(const QString &document, const QString &directory, QString &program) override;
    QString defaultBrowser() override;
    bool isProcessRunning(qint64 process) override;
};

// ---- The recorder (tests) ---------------------------------------------------------------------
struct TShellLaunch {
    TShellRequest request;
    TLaunchKind kind = TLaunchKind::Document;   // ClassifyShellTarget of the request
    QString program;                            // the file or address as requested
    QStringList arguments;                      // SplitCommandLine(parameters)
    QString directory;
};

class TShellRecorder : public IShell {
public:
    TShellResult execute(const TShellRequest &request) override;
    int findExecutable(const QString &document, const QString &directory, QString &program) override;
    QString defaultBrowser() override { return browser; }
    bool isProcessRunning(qint64 process) override { return running.count(process) != 0; }

    // Scripted answers of execute(), in order; when empty, success with a new handle. A
    // successful answer's process runs until finish() is called with its handle.
    void answer(int code) { script.push_back(code); }
    void finish(qint64 process) { running.erase(process); }

    std::vector<TShellLaunch> launches;
    std::deque<int> script;
    std::set<qint64> running;
    // findExecutable answers: document (as asked) -> program; anything else gives 31.
    std::map<QString, QString> programs;
    std::vector<QString> lookups;   // documents asked about
    QString browser;
    qint64 nextProcess = 1000;
};

// The seam (the desktop's shell while none is installed), and a recorder installed for the
// lifetime of the object (Seam.h).
using TShellSeam = TSeam<IShell, TDesktopShell>;
using TScopedShellRecorder = TScopedSeam<TShellSeam, TShellRecorder>;
