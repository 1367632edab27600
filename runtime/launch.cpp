// The command launcher (RunButtonCommand), the search for missing files, the programs that open
// documents and web addresses, the required-viewer check and the error options.
#include "launch.h"

#include "frmmenu.h"
#include "frmmenu_seams.h"
#include "frmsearch.h"
#include "menusounds.h"
#include "packagereader.h"

#include "CommandText.h"
#include "DebugTrace.h"
#include "FileSearch.h"
#include "PathResolver.h"
#include "Shell.h"
#include "Timer.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <sys/stat.h>

#include <cstdlib>

std::uint8_t Launching = 0;
qint64 LaunchedProcess = 0;
std::uint8_t ShowFileNotFound = 1;
std::uint8_t ShowNoViewer = 1;
std::uint8_t SearchCancelled = 0;


namespace {

void pumpMessages()
{
    QCoreApplication::processEvents();
}

bool startsWithLower(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// A regular file that is not hidden (its name does not begin with a point).
bool isNormalFile(const QString &local)
{
    const QFileInfo info(local);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

// Any file (hidden ones too), not a folder.
bool isAnyFile(const QString &local)
{
    return QFileInfo(local).isFile();
}

QString fileNamePart(const QString &path)
{
    const int at = int(path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(at + 1);
}

// The path a stored text names once surrounding double quotes are dropped.
QString unquoted(const QString &path)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        return path.mid(1, path.size() - 2);
    return path;
}

// The button's values the launcher uses; copied first, because a menu change replaces the record.
struct TButtonCommand {
    QByteArray Command, Arguments;
    std::int32_t MinimizeMenu = 0, RestoreMenu = 0, MaximizeWindow = 0, ExitMenu = 0, RequireViewer = 0;
};

// Releases the busy byte on every way out, a failure raised inside a step included.
struct TLaunchGuard {
    ~TLaunchGuard() { Launching = 0; }
};

void showFileNotFound(const QByteArray &command)
{
    OutputDebugString(QStringLiteral("Launch: cannot find %1").arg(FromAnsi(command)));
    if (ShowFileNotFound == 1)
        LastMsgResult = MsgBox(MsgCaption + QStringLiteral(" cannot find the specified file:") + QStringLiteral("\r\r")
                                   + FromAnsi(command),
                               mtInformation, mbOK, MsgCaption);
    if (frmMenuCls)
        frmMenuCls->setEnabled(true);
}

// No suitable viewer: the package's installation menu for the document's extension, else the
// warning (when switched on).
void noSuitableViewer(const QString &document, const QByteArray &command)
{
    QByteArray menu = ViewerMenuName(ToAnsi(document));
    OutputDebugString(QStringLiteral("Launch: no suitable viewer for %1").arg(document));
    if (!menu.isEmpty() && PackageHasFile(menu) && frmMenuCls) {
        frmMenuCls->setEnabled(false);
        frmMenuCls->setEnabled(true);
        frmMenuCls->LoadMenu(menu);
        pumpMessages();
        PlayChangeSound(menu);
        return;
    }
    if (ShowNoViewer == 1)
        LastMsgResult = MsgBox(QByteArray("You do not appear to have a suitable viewer (or version) able to open the file:\r\n\r\n")
                                   + command,
                               mtWarning, mbOK, MsgCaption);
}

void afterActions(const TButtonCommand &button, int clickMode)
{
    TfrmMenuCls *window = frmMenuCls;
    pumpMessages();
    if (button.ExitMenu != 0) {
        if (button.Command.isEmpty() && window)
            PlayClickSound(window->CurrentMenuFile, 0, clickMode);   // silent: it sounded already
        if (window)
            window->hide();
        pumpMessages();
        Launching = 0;
        if (window && window->Timer2)
            window->Timer2->setInterval(200);   // the delayed exit ends the run
        return;
    }
    if (button.MinimizeMenu != 0 && window)
        window->showMinimized();
    pumpMessages();
}

QString viewOfLocal(const QString &local)
{
    const QFileInfo info(local);
    const QString folder = WindowsViewOfFolder(info.absolutePath());
    return folder.isEmpty() ? QString() : folder + info.fileName();
}

} // namespace

// ---- Paths ------------------------------------------------------------------------------------------
QString AppDirView()
{
    QString view = WindowsViewOfFolder(AppDir);
    if (view.isEmpty() && !AppDir.isEmpty()) {
        // A medium root chosen elsewhere does not hold the program: take the program's own medium.
        SetMediumRoot(MountPointOf(AppDir));
        view = WindowsViewOfFolder(AppDir);
    }
    return view;
}

QString LocalPath(const QString &windowsPath)
{
    return ResolveStoredPath(unquoted(windowsPath), AppDir);
}

QString FolderPart(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('\\')));
    const int colon = int(path.lastIndexOf(QLatin1Char(':')));
    return path.left(std::max(slash, colon) + 1);
}

QString QuoteArgument(const QString &text)
{
    QString out = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            out += QString(backslashes * 2 + 1, QLatin1Char('\\')) + c;
        } else {
            out += QString(backslashes, QLatin1Char('\\')) + c;
        }
        backslashes = 0;
    }
    out += QString(backslashes * 2, QLatin1Char('\\')) + QLatin1Char('"');
    return out;
}

QByteArray PilcrowToLineBreak(const QByteArray &text)
{
    QByteArray out = text;
    return out.replace(PilcrowByte, '\r');
}

// ---- RunButtonCommand ---------------------------------------------------------------------------------
void RunButtonCommand(int N)
{
    pumpMessages();
    if (Launching == 1)
        return;
    TfrmMenuCls *window = frmMenuCls;
    if (!window || N < 1 || N > window->Menu.ButtonCount)
        return;
    Launching = 1;
    TLaunchGuard guard;
    int clickMode = 0;
    ClickPlayed = 0;

    TButtonCommand button;
    {
        const TAVButton &record = window->Menu.Buttons[N];
        button.Command = record.Command;
        button.Arguments = record.Arguments;
        button.MinimizeMenu = record.MinimizeMenu;
        button.RestoreMenu = record.RestoreMenu;
        button.MaximizeWindow = record.MaximizeWindow;
        button.ExitMenu = record.ExitMenu;
        button.RequireViewer = record.RequireViewer;
    }
    const QByteArray menuFile = window->CurrentMenuFile;
    auto click = [&](int mode) { PlayClickSound(menuFile, N, mode); };
    OutputDebugString(QStringLiteral("Launch: button %1 command [%2] arguments [%3]")
                          .arg(N)
                          .arg(FromAnsi(button.Command), FromAnsi(button.Arguments)));

    const QString appView = AppDirView();
    const QString driveLetter = appView.left(1);
    QString T = FromAnsi(button.Command);
    QString A, D, V = QStringLiteral("open");
    int S = 0;
    bool isPath = false, isFolder = false, restoreAllowed = true;
    QString document;   // the file the command names (for the viewer menu)
    QString file;       // what the shell is given

    const TCommandKind kind = ClassifyCommand(button.Command);
    if (kind == ckNoProc) {
        T = T.mid(int(qstrlen(NoProcPrefix)));
        T.replace(QLatin1String(CurrentDrivePlaceholder), driveLetter);
        D = FolderPart(T);
        // A bare program name is left to the shell (its folder, then PATH); paths are resolved.
        file = T.contains(QLatin1Char('\\')) || T.contains(QLatin1Char('/')) || T.contains(QLatin1Char(':'))
            ? LocalPath(T) : T;
        document = T;
        D = D.isEmpty() ? QString() : LocalPath(D);
    } else if (kind == ckNoAction) {
        PlayNoActionSound();
        return;
    } else if (kind == ckMessage) {
        click(0);
        LastMsgResult = MsgBox(MessageFromCommand(button.Command), mtInformation, mbOK, MsgCaption);
        Launching = 0;
        afterActions(button, clickMode);
        return;
    } else if (kind == ckSubMenu) {
        click(0);
        QByteArray name = button.Command;
        if (PackageHasFile(name)) {
            window->LoadMenu(name);
            Launching = 0;
            pumpMessages();
            PlayChangeSound(name);
        } else {
            LastMsgResult = MsgBox(QByteArray("Could not find menu:\r") + name, mtWarning, mbOK, MsgCaption);
        }
        return;
    } else if (kind == ckEmpty) {
        clickMode = 1;
        click(1);
        afterActions(button, clickMode);
        return;
    } else {
        A = FromAnsi(button.Arguments);
        A.replace(QLatin1String(CurrentDrivePlaceholder), driveLetter);
        if (T.startsWith(QLatin1Char('%')))
            T = appView + T.mid(1);
        const bool webOrMail = startsWithLower(T, "http") || startsWithLower(T, "www")
            || startsWithLower(T, "mailto") || startsWithLower(T, "ftp");
        isPath = !webOrMail;
        if (isPath) {
            T.replace(QLatin1Char('/'), QLatin1Char('\\'));
            if (T.startsWith(QLatin1Char('\\')))
                T = appView.left(2) + T;
            isFolder = T.endsWith(QLatin1Char('\\'));
            if (!isFolder && !isAnyFile(LocalPath(T))) {
                click(0);   // heard before a search that may take a while
                const QString located = LocateMissingFile(T);
                if (SearchCancelled == 1 || !isAnyFile(LocalPath(located))) {
                    // Nothing to open: never hand the shell a bare name or a missing path.
                    showFileNotFound(button.Command);
                    return;
                }
                T = located;
            }
            D = FolderPart(T);
        }
        document = T;

        if (button.RequireViewer == 1 && !CheckRequiredViewer(N, T)) {
            noSuitableViewer(document, button.Command);
            return;
        }

        file = isPath ? LocalPath(T) : T;
        if (isPath && !D.isEmpty())
            D = LocalPath(D);
        // The button's arguments are quoted as a whole unless they look like switches or a
        // path; the command itself decides with its stored form.
        if (!A.isEmpty() && !T.startsWith(QLatin1Char('"')) && !A.startsWith(QLatin1Char('\\'))
            && !A.startsWith(QLatin1Char('/')) && !A.startsWith(QLatin1Char(' ')) && !A.startsWith(QLatin1Char('-')))
            A = QLatin1Char('"') + A + QLatin1Char('"');
        if (!isPath && !startsWithLower(T, "mailto")) {
            // A web address: the default browser with the address as its one argument.
            const QString browser = FindAssociatedProgram(T);
            if (!browser.isEmpty()) {
                file = browser;
                A = QuoteArgument(T);
                D.clear();
            } else {
                file = T;
                A.clear();
            }
        } else if (isPath && !isFolder && T.right(3).toLower() == QLatin1String("pdx")) {
            // A ".pdx" document: the program registered for it, with the document's path.
            const QString program = FindDocumentProgram(file);
            if (!program.isEmpty()) {
                A = QuoteArgument(file);
                file = program;
                D = QFileInfo(program).absolutePath();
            } else {
                A.clear();
            }
        }
        if (startsWithLower(T, "mailto") || isFolder)
            restoreAllowed = false;
        V = isFolder ? QStringLiteral("explore") : QStringLiteral("open");
        const int maximize = std::abs(button.MaximizeWindow);
        S = maximize == 1 ? 3 : (maximize == 0 ? 1 : 0);
    }

    // The shell call.
    TShellRequest request;
    request.verb = V;
    request.file = file;
    request.parameters = A;
    request.directory = D;
    request.show = S;
    const TShellResult result = Shell().execute(request);
    pumpMessages();
    click(clickMode);

    if (result.code == ShellNoAssociation) {
        noSuitableViewer(document, button.Command);
        return;
    }
    if (!result.succeeded()) {
        // File not found, and every other failure: reported, never taken for a success.
        showFileNotFound(button.Command);
        return;
    }

    if (button.RestoreMenu == -1 && restoreAllowed && result.process != 0) {
        LaunchedProcess = result.process;
        const qint64 process = result.process;
        LaunchedProgramRunning = [process] { return Shell().isProcessRunning(process); };
        if (window->tmrARstr)
            window->tmrARstr->setInterval(300);
    }
    afterActions(button, clickMode);
}

// ---- Missing files --------------------------------------------------------------------------------------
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
    const TFileSearchResult result = FindFileInTree(name, LocalPath(root), [&](const QString &folder, int index) {
        if (SearchCancelled == 1)
            return false;
        if (showWindow && index >= 20) {
            if (!searchWindow) {
                searchWindow = std::make_unique<TfrmSearchCls>();
                searchWindow->show();
                pumpMessages();
            }
            const QString view = WindowsViewOfFolder(folder);
            searchWindow->lblDir->setText(view.isEmpty() ? folder : view);
        }
        pumpMessages();
        return true;
    });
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
    pumpMessages();
    SearchCancelled = 0;
    const QString appView = AppDirView();
    const QString name = fileNamePart(path).toLower();
    QString dir = FolderPart(path);
    if (dir.endsWith(QLatin1Char(':')))
        dir += QLatin1Char('\\');
    while (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    dir = dir.toLower() + QLatin1Char('\\');
    const QString drive = appView.left(2);
    if (name.isEmpty())
        return path;

    auto hit = [&](const QString &candidate) {
        return !candidate.contains(QLatin1String("\\\\")) && isNormalFile(LocalPath(candidate));
    };
    // 1. The program folder.
    if (hit(appView + name))
        return appView + name;
    // 2. The command's folders moved to the program's drive.
    for (int i = 0; i < dir.size(); ++i) {
        if (dir[i] != QLatin1Char('\\'))
            continue;
        const QString candidate = drive + dir.mid(i) + name;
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

// ---- Programs, viewers and options ---------------------------------------------------------------------
QString FindDocumentProgram(const QString &document)
{
    if (document.isEmpty())
        return QString();
    const QString local = document.startsWith(QLatin1Char('/')) ? document : LocalPath(document);
    QString program;
    if (Shell().findExecutable(local, QString(), program) <= 32)
        return QString();
    return program;
}

QString FindAssociatedProgram(const QString &document)
{
    if (!document.isEmpty() && !startsWithLower(document, "http") && !startsWithLower(document, "www")
        && !startsWithLower(document, "ftp") && !startsWithLower(document, "mailto")) {
        const QString local = document.startsWith(QLatin1Char('/')) ? document : LocalPath(document);
        if (QFileInfo::exists(local))
            return FindDocumentProgram(local);
    }
    // The default web browser, asked of the desktop (no file is written to find it).
    return Shell().defaultBrowser();
}

int CompareVersions(const QString &a, const QString &b, bool *ok)
{
    auto parts = [](const QString &text, bool &good) {
        QList<qulonglong> numbers;
        good = !text.trimmed().isEmpty();
        for (const QString &part : text.trimmed().split(QLatin1Char('.'))) {
            bool isNumber = !part.isEmpty();
            for (const QChar c : part)
                if (c.unicode() < '0' || c.unicode() > '9')
                    isNumber = false;
            const qulonglong value = isNumber ? part.toULongLong(&isNumber) : 0;
            if (!isNumber) {
                good = false;
                return numbers;
            }
            numbers << value;
        }
        return numbers;
    };
    bool goodA = false, goodB = false;
    QList<qulonglong> x = parts(a, goodA), y = parts(b, goodB);
    if (ok)
        *ok = goodA && goodB;
    if (!goodA || !goodB)
        return 0;
    while (x.size() < y.size()) x << 0;
    while (y.size() < x.size()) y << 0;
    for (int i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

bool CheckRequiredViewer(int N, const QString &command)
{
    TfrmMenuCls *window = frmMenuCls;
    if (!window || N < 1 || N > window->Menu.ButtonCount)
        return false;
    const TAVButton &record = window->Menu.Buttons[N];
    QString foundName = QStringLiteral("N/A"), foundVersion = QStringLiteral("0");
    if (!command.isEmpty()) {
        QString program;
        if (startsWithLower(command, "htt") || startsWithLower(command, "www") || startsWithLower(command, "ftp"))
            program = FindAssociatedProgram(command);
        else
            program = FindDocumentProgram(command);
        if (!program.isEmpty()) {
            QString version, name;
            GetVersionNumber(program, 3, version);
            GetVersionName(program, false, name);
            name = NormaliseProductName(name);
            if (!version.isEmpty() && !name.isEmpty()) {
                foundName = name;
                foundVersion = version;
            }
        }
    }
    OutputDebugString(QStringLiteral("Launch: viewer found [%1] %2, required [%3] %4%5")
                          .arg(foundName, foundVersion, FromAnsi(record.RequiredViewer), FromAnsi(record.RequiredVersion),
                               record.VersionOrLater == 1 ? QStringLiteral(" or later") : QString()));
    if (foundName.toLower() != FromAnsi(record.RequiredViewer).toLower())
        return false;
    bool ok = false;
    const int order = CompareVersions(FromAnsi(record.RequiredVersion), foundVersion, &ok);
    if (!ok)
        return false;
    return record.VersionOrLater == 1 ? order <= 0 : order == 0;
}

bool ParseBooleanText(const QString &line, bool &value)
{
    const QString text = line.trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return false;
    value = number != 0;
    return true;
}

void ReadErrorOptions()
{
    ShowFileNotFound = 1;
    ShowNoViewer = 1;
    const QString entry = FindEntryIgnoringCase(AppDir, QStringLiteral("err.txt"));
    if (entry.isEmpty())
        return;
    QFile file(QDir(AppDir).filePath(entry));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (int i = 0; i < 2 && i < lines.size(); ++i) {
        bool value = true;
        if (!ParseBooleanText(FromAnsi(lines[i]), value))
            continue;
        (i == 0 ? ShowFileNotFound : ShowNoViewer) = value ? 1 : 0;
    }
    OutputDebugString(QStringLiteral("Error options: file not found %1, no viewer %2").arg(ShowFileNotFound).arg(ShowNoViewer));
}
