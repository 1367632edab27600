// The command launcher: what a menu button does when it is clicked. RunButtonCommand copies the
// button's values, tells the command's kind by the core's command-text rules and hands it to the
// runner of that kind; every runner ends in the same after-actions. The search for missing files
// is in launch_search.cpp, the programs, viewers and options in launch_viewer.cpp.
#include "launch.h"
#include "launch_support.h"

#include "frmmenu.h"
#include "frmmenu_seams.h"
#include "menusounds.h"
#include "packagereader.h"

#include "CommandText.h"
#include "DebugTrace.h"
#include "PathResolver.h"
#include "PathText.h"
#include "Shell.h"
#include "Timer.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <cstdlib>

using namespace launch_support;

TLauncherGlobals LauncherGlobals;

void ResetRuntimeGlobals()
{
    LauncherGlobals = TLauncherGlobals();
    SoundGlobals = TSoundGlobals();
    ResetInputRule();
}

namespace {

// The path a stored text names once surrounding double quotes are dropped.
QString unquoted(const QString &path)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        return path.mid(1, path.size() - 2);
    return path;
}

// One command being run: the button's values (copied first, because a menu change replaces the
// record), the menu it belongs to and how its click sounds.
struct TCommandRun : TButtonValues {
    int button = 0;
    QByteArray menuFile;
    int clickMode = 0;                 // 0 waits for the click sound, 1 does not
    QString programFolder;             // the program folder's drive view ("D:\Menu\")

    void click(int mode) const { PlayClickSound(menuFile, button, mode); }
    QString driveLetter() const { return programFolder.left(1); }
};

// The working folder of a command's path: the local folder of its folder part, taken from the
// path without the double quotes around it.
QString workingFolderOf(const QString &path)
{
    const QString folder = WindowsFolderPart(unquoted(path));
    return folder.isEmpty() ? QString() : LocalPath(folder);
}

// What the shell is given for a command of kinds 6 to 12.
struct TLaunchTarget {
    QString commandText;     // the command as worked on (Windows form), for the viewer check
    QString target;          // the local file, folder, program or address handed to the shell
    QString shownPath;       // what the messages name: the local document, folder or program, or the address
    QString parameters;
    QString workingFolder;
    QString verb = QStringLiteral("open");
    int showMode = 1;
    bool restoreAllowed = true;
};

// Other commands may run again: input given from now on may start one (messagepump.h). The trace
// says so once per command.
void releaseLaunching()
{
    if (Launching != 1)
        return;
    Launching = 0;
    CommandEnded();
    OutputDebugString(QStringLiteral("Launch: the command is over"));
}

// Releases the busy byte on every way out, a failure raised inside a step included. The trace
// notes the command's own end too (after a menu change the busy byte went before it).
struct TLaunchGuard {
    int button = 0;
    ~TLaunchGuard()
    {
        releaseLaunching();
        OutputDebugString(QStringLiteral("Command of button %1 ended").arg(button));
    }
};

TCommandRun commandOfButton(const TfrmMenuCls &window, int N)
{
    const TAVButton &record = window.Menu.Buttons[N];
    TCommandRun run;
    static_cast<TButtonValues &>(run) = record.values();
    run.button = N;
    run.menuFile = window.CurrentMenuFile;
    run.programFolder = AppDirView();
    return run;
}

// The messages name the file that was tried as this system writes it (shownPath, a local path,
// or the address or program name as it was handed over). Both messages about a file, the missing
// one and the one that cannot start, are shown under the author's ShowFileNotFound switch, and
// the menu window takes input again after either.
void reportFile(const QString &trace, const QString &message)
{
    OutputDebugString(trace);
    if (ShowFileNotFound == 1)
        LastMsgResult = MsgBox(MsgCaption + message, mtInformation, mbOK, MsgCaption);
    if (frmMenuCls)
        frmMenuCls->setEnabled(true);
}

void showFileNotFound(const QString &shownPath)
{
    reportFile(QStringLiteral("Launch: cannot find %1").arg(shownPath),
               QStringLiteral(" cannot find the specified file:") + QStringLiteral("\r\r") + shownPath);
}

// A file that is there but could not be started, with the system's reason.
void showCannotStart(const QString &shownPath, const QString &reason)
{
    reportFile(QStringLiteral("Launch: cannot start %1 (%2)").arg(shownPath, reason),
               QStringLiteral(" cannot start the specified file:") + QStringLiteral("\r\r") + shownPath
                   + QStringLiteral("\r\r") + reason);
}

// No suitable viewer: the package's installation menu for the document's extension, else the
// warning (when switched on), with the reason when the desktop gave one (the program of its
// application is missing).
void noSuitableViewer(const QString &document, const QString &shownPath, const QString &reason = QString())
{
    QByteArray menu = ViewerMenuName(ToAnsi(document));
    OutputDebugString(QStringLiteral("Launch: no suitable viewer for %1").arg(shownPath));
    if (!menu.isEmpty() && PackageHasFile(menu) && frmMenuCls) {
        frmMenuCls->setEnabled(false);
        frmMenuCls->setEnabled(true);
        frmMenuCls->LoadMenu(menu);
        // From the moment the new menu shows it is the menu the user works with, also while its
        // change sound plays.
        releaseLaunching();
        PumpMessages();
        PlayChangeSound(menu);
        return;
    }
    if (ShowNoViewer == 1)
        LastMsgResult = MsgBox(QStringLiteral("You do not appear to have a suitable viewer (or version) able to open the file:\r\n\r\n")
                                   + shownPath + (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
                               mtWarning, mbOK, MsgCaption);
}

// Exit, minimise or stay, as the button says.
void afterActions(const TCommandRun &run)
{
    TfrmMenuCls *window = frmMenuCls;
    PumpMessages();
    if (run.ExitMenu != 0) {
        if (run.Command.isEmpty() && window)
            run.click(run.clickMode);   // silent: it sounded already
        if (window)
            window->hide();
        PumpMessages();
        releaseLaunching();
        if (window && window->Timer2)
            window->Timer2->setInterval(200);   // the delayed exit ends the run
        return;
    }
    if (run.MinimizeMenu != 0 && window)
        window->showMinimized();
    PumpMessages();
}

// ---- Commands that never reach the shell ----------------------------------------------------

void runNoAction()
{
    PlayNoActionSound();
}

void runMessage(TCommandRun &run)
{
    run.click(0);
    LastMsgResult = MsgBox(MessageFromCommand(run.Command), mtInformation, mbOK, MsgCaption);
    releaseLaunching();
    afterActions(run);
}

void runSubMenu(const TCommandRun &run, TfrmMenuCls &window)
{
    run.click(0);
    QByteArray name = run.Command;
    if (!PackageHasFile(name)) {
        LastMsgResult = MsgBox(QByteArray("Could not find menu:\r") + name, mtWarning, mbOK, MsgCaption);
        return;
    }
    window.LoadMenu(name);
    // From the moment the new menu shows it is the menu the user works with, also while its
    // change sound plays; input given before it was meant for the menu it replaced.
    releaseLaunching();
    PumpMessages();
    PlayChangeSound(name);
}

void runEmpty(TCommandRun &run)
{
    run.clickMode = 1;
    run.click(1);
    afterActions(run);
}

// ---- Commands the shell opens -----------------------------------------------------------------

// "%NOPROC%" and a program or document, used as it stands: hidden, without arguments.
TLaunchTarget noProcessTarget(const TCommandRun &run)
{
    TLaunchTarget launch;
    const QString program = ReplaceCurrentDrive(FromAnsi(run.Command).mid(int(qstrlen(NoProcPrefix))),
                                                run.programFolder);
    launch.commandText = program;
    // A bare program name is left to the shell (its folder, then PATH); paths are resolved.
    const bool hasFolder = program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char('/'))
        || program.contains(QLatin1Char(':'));
    launch.target = hasFolder ? LocalPath(program) : program;
    launch.shownPath = launch.target;
    launch.workingFolder = workingFolderOf(program);
    launch.showMode = 0;
    return launch;
}

// The button's arguments with "%CD%" replaced, quoted as a whole unless they look like
// switches or a path, or the command itself starts with a quote (commandQuoted).
QString quotedArguments(const TCommandRun &run, bool commandQuoted)
{
    QString arguments = ReplaceCurrentDrive(FromAnsi(run.Arguments), run.programFolder);
    if (!arguments.isEmpty() && !commandQuoted
        && !QStringLiteral("\\/ -").contains(arguments.front()))
        arguments = QLatin1Char('"') + arguments + QLatin1Char('"');
    return arguments;
}

int showModeOf(const TCommandRun &run)
{
    const int maximize = std::abs(run.MaximizeWindow);
    return maximize == 1 ? 3 : (maximize == 0 ? 1 : 0);
}

// A web address goes to the shell, which starts the desktop's web browser with it (the browser's
// whole desktop entry, the address in it as one argument), or answers that there is none; the
// button's arguments are not used. An e-mail link goes to the shell with the button's arguments.
TLaunchTarget addressTarget(const TCommandRun &run, TCommandKind kind)
{
    TLaunchTarget launch;
    launch.commandText = FromAnsi(run.Command);
    launch.shownPath = launch.commandText;
    launch.showMode = showModeOf(run);
    if (kind == ckEmail) {
        launch.target = launch.commandText;
        launch.parameters = quotedArguments(run, launch.commandText.startsWith(QLatin1Char('"')));
        launch.restoreAllowed = false;
        return launch;
    }
    launch.target = launch.commandText;
    return launch;
}

// The path a command of kinds 6, 9 to 12 names, in its Windows form: the "%" and "\" prefixes
// expanded, slashes read as backslashes; without the double quotes around it, which only hold
// it together.
QString expandedPath(const TCommandRun &run, TCommandKind kind)
{
    const QString text = unquoted(FromAnsi(run.Command));
    if (kind == ckAppFolderPath) {
        // After the program folder the text is read again: a "\" there is part of the path.
        return ExpandAppFolderPath(text, run.programFolder);
    }
    const QString path = SlashesToBackslashes(text);
    return path.startsWith(QLatin1Char('\\')) ? ExpandDrivePath(path, run.programFolder) : path;
}

enum class TPathOutcome { Found, NotFound, Abandoned };

// Where the file or folder of path is: as it stands, else searched for (the click sounds before
// a search). A name that exists as a folder is that folder, with its trailing "\".
TPathOutcome locatePath(const TCommandRun &run, QString &path)
{
    if (path.endsWith(QLatin1Char('\\')))
        return TPathOutcome::Found;
    const QString local = LocalPath(path);
    if (IsFolder(local)) {
        path += QLatin1Char('\\');
        return TPathOutcome::Found;
    }
    if (IsAnyFile(local))
        return TPathOutcome::Found;
    run.click(0);   // heard before a search that may take a while
    const QString located = LocateMissingFile(path);
    if (ApplicationEnding())
        return TPathOutcome::Abandoned;   // the program is closing: the search was cancelled by it
    const QString found = LocalPath(located);
    if (SearchCancelled == 1 || (!IsAnyFile(found) && !IsFolder(found)))
        return TPathOutcome::NotFound;   // never hand the shell a bare name or a missing path
    path = IsFolder(found) ? located + QLatin1Char('\\') : located;
    return TPathOutcome::Found;
}

// A located path as the shell gets it: a folder explored, any file opened. A ".pdx" document
// opens as every document does (its application's whole desktop entry, the document in it as
// one argument), without the button's arguments, and in the folder of the program that opens it
// where there is one.
TLaunchTarget pathTarget(const TCommandRun &run, const QString &path)
{
    TLaunchTarget launch;
    launch.commandText = path;
    launch.target = LocalPath(path);
    launch.shownPath = launch.target;
    launch.workingFolder = workingFolderOf(path);
    launch.parameters = quotedArguments(run, run.Command.startsWith('"'));
    launch.showMode = showModeOf(run);
    const TCommandKind kind = ClassifyPath(ToAnsi(path));
    if (kind == ckFolder) {
        launch.verb = QStringLiteral("explore");
        launch.restoreAllowed = false;
    } else if (kind == ckPdxFile) {
        launch.parameters.clear();
        const QString program = FindDocumentProgram(launch.target);
        if (!program.isEmpty())
            launch.workingFolder = QFileInfo(program).absolutePath();
    }
    return launch;
}

// Hands the target to the shell and answers what came of it: a missing file, a missing viewer,
// or the restore poll and the after-actions.
void launchAndFinish(TCommandRun &run, const TLaunchTarget &launch, TfrmMenuCls &window)
{
    TShellRequest request;
    request.verb = launch.verb;
    request.file = launch.target;
    request.parameters = launch.parameters;
    request.directory = launch.workingFolder;
    request.show = launch.showMode;
    // The window closed while the command was on its way (its file looked for, its viewer
    // checked): nothing starts once the run is ending.
    if (ApplicationEnding()) {
        OutputDebugString(QStringLiteral("Launch: not started, the run is ending"));
        return;
    }
    const TShellResult result = Shell().execute(request);
    PumpMessages();
    run.click(run.clickMode);

    if (result.code == ShellNoAssociation) {
        noSuitableViewer(launch.commandText, launch.shownPath, result.reason);
        return;
    }
    if (result.code == ShellFileNotFound || result.code == ShellPathNotFound) {
        showFileNotFound(launch.shownPath);
        return;
    }
    if (!result.succeeded()) {
        // Every other failure: reported with its reason, never taken for a success.
        showCannotStart(launch.shownPath, ShellFailureReason(result));
        return;
    }
    if (run.RestoreMenu == -1 && launch.restoreAllowed && result.process != 0) {
        LaunchedProcess = result.process;
        const qint64 process = result.process;
        LaunchedProgramRunning = [process] { return Shell().isProcessRunning(process); };
        if (window.tmrARstr)
            window.tmrARstr->setInterval(300);
        window.WatchKeyboardFrom(process);
    }
    afterActions(run);
}

// Kinds 6 to 12: a path, a web address or an e-mail link, checked for its viewer first.
void runTarget(TCommandRun &run, TCommandKind kind, TfrmMenuCls &window)
{
    TLaunchTarget launch;
    if (kind == ckWebAddress || kind == ckEmail) {
        launch = addressTarget(run, kind);
    } else {
        QString path = expandedPath(run, kind);
        const TPathOutcome outcome = locatePath(run, path);
        if (outcome == TPathOutcome::Abandoned)
            return;
        if (outcome == TPathOutcome::NotFound) {
            showFileNotFound(LocalPath(path));
            return;
        }
        launch = pathTarget(run, path);
    }
    if (run.RequireViewer == 1 && !CheckRequiredViewer(run.button, launch.commandText)) {
        noSuitableViewer(launch.commandText, launch.shownPath);
        return;
    }
    launchAndFinish(run, launch, window);
}

} // namespace

// ---- Paths ------------------------------------------------------------------------------------------
QString AppDirView()
{
    QString view = WindowsViewOfFolder(AppDir);
    if (view.isEmpty() && !AppDir.isEmpty()) {
        // A medium root chosen elsewhere does not hold the program: take the program's own medium.
        SetMediumRoot(MediumRootOf(AppDir));
        view = WindowsViewOfFolder(AppDir);
    }
    return view;
}

QString LocalPath(const QString &windowsPath)
{
    return ResolveStoredPath(unquoted(windowsPath), AppDir);
}

QByteArray PilcrowToLineBreak(const QByteArray &text)
{
    QByteArray out = text;
    return out.replace(PilcrowByte, '\r');
}

// ---- RunButtonCommand ---------------------------------------------------------------------------------
void RunButtonCommand(int N)
{
    // A command asked for while another runs is dropped before anything else happens: were the
    // pending messages let run first, a second click among them would run a whole command (a
    // menu change) inside this one, and this one would then go on with its button number on the
    // menu that replaced its own.
    if (Launching == 1 || ApplicationEnding())
        return;
    TfrmMenuCls *window = frmMenuCls;
    if (!window || N < 1 || N > window->Menu.ButtonCount)
        return;
    Launching = 1;
    TLaunchGuard guard{N};
    const int serial = MenuLoadSerial;
    PumpMessages();
    if (serial != MenuLoadSerial || N > window->Menu.ButtonCount)
        return;   // the menu was replaced meanwhile: N no longer names the button asked for
    if (ApplicationEnding())
        return;   // the window was closed meanwhile: nothing starts any more
    ClickPlayed = 0;
    TCommandRun run = commandOfButton(*window, N);
    OutputDebugString(QStringLiteral("Launch: button %1 command [%2] arguments [%3]")
                          .arg(N)
                          .arg(FromAnsi(run.Command), FromAnsi(run.Arguments)));

    const TCommandKind kind = ClassifyCommand(run.Command);
    switch (kind) {
    case ckNoProc: {
        TLaunchTarget launch = noProcessTarget(run);
        launchAndFinish(run, launch, *window);
        return;
    }
    case ckNoAction: runNoAction(); return;
    case ckMessage: runMessage(run); return;
    case ckSubMenu: runSubMenu(run, *window); return;
    case ckEmpty: runEmpty(run); return;
    default: runTarget(run, kind, *window); return;
    }
}
