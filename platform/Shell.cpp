#include "Shell.h"

#include "DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
QString kindName(TLaunchKind kind)
{
    switch (kind) {
    case TLaunchKind::Program: return QStringLiteral("program");
    case TLaunchKind::Document: return QStringLiteral("document");
    case TLaunchKind::Folder: return QStringLiteral("folder");
    case TLaunchKind::WebAddress: return QStringLiteral("web address");
    case TLaunchKind::Mail: return QStringLiteral("mail address");
    }
    return QString();
}

QString quotedList(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << QLatin1Char('[') + item + QLatin1Char(']');
    return quoted.join(QLatin1Char(' '));
}

// ---- Targets ------------------------------------------------------------------------------------
bool isAddress(const QString &file, bool *mail = nullptr)
{
    const QString lower = file.toLower();
    if (lower.startsWith(QLatin1String("mailto:"))) {
        if (mail) *mail = true;
        return true;
    }
    if (mail) *mail = false;
    return lower.startsWith(QLatin1String("http:")) || lower.startsWith(QLatin1String("https:"))
        || lower.startsWith(QLatin1String("ftp:")) || lower.startsWith(QLatin1String("www"));
}

QString webAddress(const QString &file)
{
    return file.toLower().startsWith(QLatin1String("www")) ? QStringLiteral("http://") + file : file;
}

QString absoluteTarget(const QString &file, const QString &directory)
{
    if (file.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(file);
    const QString base = directory.isEmpty() ? QDir::currentPath() : directory;
    return QDir::cleanPath(QDir(base).absoluteFilePath(file));
}

// The first bytes of a file, for its program signature.
QByteArray fileStart(const QString &path, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(count);
}

bool isProgramFile(const QString &path)
{
    const QByteArray start = fileStart(path, 4);
    return start.startsWith("\x7f" "ELF") || start.startsWith("#!");
}

// A program request's file as a path: a file in the working folder, else a bare name in PATH.
QString programOrPath(const QString &file, const QString &directory, bool *fromPath = nullptr)
{
    const QString path = absoluteTarget(file, directory);
    if (fromPath) *fromPath = false;
    if (!QFileInfo::exists(path) && !file.contains(QLatin1Char('/'))) {
        const QString found = FindProgramInPath(file);
        if (!found.isEmpty()) {
            if (fromPath) *fromPath = true;
            return found;
        }
    }
    return path;
}

// ---- Processes ----------------------------------------------------------------------------------
struct TChildRegistry {
    std::mutex lock;
    std::map<pid_t, bool> running;
};

TChildRegistry &children()
{
    static TChildRegistry *registry = new TChildRegistry;   // outlives the waiting threads
    return *registry;
}

// Reaps the child as soon as it ends; its entry then reads "not running".
void watchChild(pid_t pid)
{
    {
        std::lock_guard<std::mutex> guard(children().lock);
        children().running[pid] = true;
    }
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> guard(children().lock);
        children().running[pid] = false;
    }).detach();
}

int codeOfErrno(int error)
{
    switch (error) {
    case ENOENT: case ENOTDIR: return ShellFileNotFound;
    case ENOMEM: case EAGAIN: return ShellOutOfMemory;
    default: return ShellAccessDenied;
    }
}

// The first line of a "#!" script as the system reads it: the interpreter, up to the first blank,
// tab or line end, so a carriage return (a script written on Windows) is part of it; and the rest
// of the line without the blanks and tabs around it, which the interpreter gets as one argument
// (empty when there is none). Empty when the file is no such script.
struct TScriptLine {
    QByteArray interpreter, argument;
};

TScriptLine scriptLine(const QString &path)
{
    const QByteArray head = fileStart(path, 256);
    if (!head.startsWith("#!"))
        return {};
    const auto blank = [&head](qsizetype at) { return head[at] == ' ' || head[at] == '\t'; };
    qsizetype begin = 2;
    while (begin < head.size() && blank(begin))
        ++begin;
    qsizetype end = begin;
    while (end < head.size() && !blank(end) && head[end] != '\n')
        ++end;
    TScriptLine line{head.mid(begin, end - begin), {}};
    qsizetype rest = end;
    while (rest < head.size() && blank(rest))
        ++rest;
    qsizetype last = head.indexOf('\n', rest);
    if (last < 0)
        last = head.size();
    while (last > rest && blank(last - 1))
        --last;
    line.argument = head.mid(rest, last - rest);
    return line;
}

QByteArray scriptInterpreter(const QString &path)
{
    return scriptLine(path).interpreter;
}

// Control characters as a terminal shows them ("^M" for a carriage return).
QString visibleText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            out += QLatin1Char('^');
            out += QLatin1Char(c.unicode() == 0x7f ? '?' : char(c.unicode() + 0x40));
        } else {
            out += c;
        }
    }
    return out;
}

// "Not found" for a script that is there: what is missing is the interpreter its first line
// names, and the reason says which. An interpreter that is there leaves the reason to the errno
// (then what is missing is further down: its own interpreter or loader).
void nameMissingInterpreter(const QString &script, const QString &directory, TShellResult &result)
{
    if (result.succeeded() || !result.reason.isEmpty() || (result.error != ENOENT && result.error != ENOTDIR)
        || !QFileInfo(script).isFile())
        return;
    const QByteArray interpreter = scriptInterpreter(script);
    if (interpreter.isEmpty())
        return;
    const QString path = QFile::decodeName(interpreter);
    if (QFileInfo::exists(path.startsWith(QLatin1Char('/')) ? path : absoluteTarget(path, directory)))
        return;
    result.reason = QStringLiteral("The interpreter %1 named on the first line of %2 is missing")
                        .arg(visibleText(path), script);
}

// A "#!" script whose interpreter is env runs the program env finds in PATH: when there is none,
// env would only say so on the script's own output, after a start that looked like a success.
// The reason names the missing program; empty when the script's interpreter is not env, or env
// finds its program.
QString missingProgramOfEnv(const QString &script)
{
    const TScriptLine line = scriptLine(script);
    if (QFileInfo(QFile::decodeName(line.interpreter)).fileName() != QLatin1String("env") || line.argument.isEmpty())
        return QString();
    const QString interpreter = QFile::decodeName(line.interpreter);
    const QString argument = QFile::decodeName(line.argument);
    // env gets the rest of the line as one word; with -S it splits that word itself.
    QStringList argv{interpreter};
    if (argument.startsWith(QLatin1String("-S")) || argument.startsWith(QLatin1String("--split-string="))) {
        const QString text = argument.mid(argument.startsWith(QLatin1String("-S")) ? 2 : 15);
        argv << text.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
    } else {
        argv << argument;
    }
    const QString program = ProgramOfCommand(argv);
    if (program == interpreter || !FindProgramInPath(program).isEmpty())
        return QString();
    return QStringLiteral("The interpreter %1 named on the first line of %2 is missing (%3 finds no program of that name)")
        .arg(visibleText(program), script, interpreter);
}

// Starts program with argv (argv[0] as the program sees it) in directory; no shell involved.
TShellResult spawnProgram(const QString &program, const QStringList &argv, const QString &directory)
{
    TShellResult result;
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> storage;
    storage.reserve(argv.size());
    for (const QString &arg : argv)
        storage.push_back(QFile::encodeName(arg));
    std::vector<char *> args;
    for (QByteArray &arg : storage)
        args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    QByteArray folder;
    if (!directory.isEmpty() && QFileInfo(directory).isDir()) {
        folder = QFile::encodeName(directory);
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own session: the program outlives the menu and is not hit by the menu's terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.constData(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        // "Not found" for a program that is there: what is missing is the interpreter of its
        // "#!" line (one ending in a carriage return, written on Windows); it cannot start.
        const bool there = QFileInfo(program).isFile();
        result.code = there && (error == ENOENT || error == ENOTDIR) ? ShellAccessDenied : codeOfErrno(error);
        result.error = error;
        nameMissingInterpreter(program, directory, result);
        OutputDebugString(QStringLiteral("Shell: could not start %1 (%2), code %3")
                              .arg(program, ShellFailureReason(result)).arg(result.code));
        return result;
    }
    watchChild(pid);
    result.code = ShellSuccess;
    result.process = pid;
    OutputDebugString(QStringLiteral("Shell: started %1 %2 in [%3], process %4")
                          .arg(program, quotedList(argv.mid(1)), directory).arg(pid));
    return result;
}

// A "#!" script that may not be executed starts through its interpreter.
bool interpreterCommand(const QString &script, QString &interpreter, QStringList &argv)
{
    const QByteArray head = fileStart(script, 256);
    if (!head.startsWith("#!"))
        return false;
    QByteArray line = head.mid(2);
    const int end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    line = line.trimmed();
    if (line.isEmpty())
        return false;
    const int blank = line.indexOf(' ') >= 0 ? line.indexOf(' ') : line.indexOf('\t');
    interpreter = QFile::decodeName(blank < 0 ? line : line.left(blank));
    argv = QStringList{interpreter};
    if (blank >= 0) {
        const QByteArray optional = line.mid(blank + 1).trimmed();
        if (!optional.isEmpty())
            argv << QFile::decodeName(optional);
    }
    argv << script;
    return true;
}

TShellResult startProgram(const QString &path, const QStringList &arguments, const QString &directory)
{
    QStringList argv{path};
    argv << arguments;
    TShellResult result;
    result.reason = missingProgramOfEnv(path);
    if (!result.reason.isEmpty()) {
        result.code = ShellAccessDenied;
        result.error = ENOENT;
        OutputDebugString(QStringLiteral("Shell: could not start %1 (%2), code %3").arg(path, result.reason).arg(result.code));
        return result;
    }
    QString interpreter;
    QStringList scriptArgv;
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0 && interpreterCommand(path, interpreter, scriptArgv))
        result = spawnProgram(interpreter, scriptArgv + arguments, directory);
    else
        result = spawnProgram(path, argv, directory);
    // A script started through the interpreter its first line names: when that is missing, the
    // script is still there and cannot start; it is not lost.
    if (result.code == ShellFileNotFound && QFileInfo(path).isFile())
        result.code = ShellAccessDenied;
    nameMissingInterpreter(path, directory, result);
    return result;
}

// The program a desktop entry's command line runs, found in PATH; empty when it or the wrapper
// in front of it (env) cannot be run.
QString entryProgram(const QStringList &argv)
{
    if (argv.isEmpty() || FindProgramInPath(argv.first()).isEmpty())
        return QString();
    return FindProgramInPath(ProgramOfCommand(argv));
}

// Opens target (a local path or an address) with the desktop entry of the first of types that
// has one.
TShellResult openWithHandler(const QStringList &types, const QString &target, const QString &directory)
{
    TShellResult result;
    QString entry;
    for (const QString &type : types) {
        entry = DefaultDesktopEntry(type);
        if (!entry.isEmpty())
            break;
    }
    if (entry.isEmpty()) {
        OutputDebugString(QStringLiteral("Shell: no application for %1").arg(types.join(QLatin1Char(','))));
        result.code = ShellNoAssociation;
        return result;
    }
    QStringList argv = DesktopEntryCommand(entry, target);
    const QString program = entryProgram(argv);
    const TDesktopEntryTraits traits = DesktopEntryTraits(entry);
    if (program.isEmpty()) {
        // No application after all; the reason names the program that is missing: the entry's
        // own, or the one its wrapper (env) runs.
        const QString missing = argv.isEmpty() ? QString()
            : FindProgramInPath(argv.first()).isEmpty() ? argv.first() : ProgramOfCommand(argv);
        result.code = ShellNoAssociation;
        if (!missing.isEmpty())
            result.reason = QStringLiteral("The program %1 that %2 runs is missing")
                                .arg(visibleText(missing), traits.name.isEmpty() ? QFileInfo(entry).fileName() : traits.name);
        OutputDebugString(QStringLiteral("Shell: the application of %1 cannot be run: %2").arg(entry, result.reason));
        return result;
    }
    if (traits.terminal) {
        const QStringList inTerminal = TerminalCommand(argv);
        if (inTerminal.isEmpty()) {
            result.code = ShellAccessDenied;
            result.reason = QStringLiteral("%1 runs in a terminal, and the desktop has no terminal emulator (x-terminal-emulator)")
                                .arg(traits.name.isEmpty() ? QFileInfo(program).fileName() : traits.name);
            OutputDebugString(QStringLiteral("Shell: %1 cannot start: %2").arg(entry, result.reason));
            return result;
        }
        argv = inTerminal;
    }
    OutputDebugString(QStringLiteral("Shell: %1 opens with %2").arg(target, entry));
    return spawnProgram(FindProgramInPath(argv.first()), argv, directory);
}

QStringList schemeTypes(const QString &address)
{
    const QString scheme = address.left(address.indexOf(QLatin1Char(':'))).toLower();
    QStringList types{QStringLiteral("x-scheme-handler/") + scheme};
    if (scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
        types << QStringLiteral("x-scheme-handler/http");
    if (scheme != QLatin1String("mailto"))
        types << QStringLiteral("text/html");   // the web browser where no scheme handler is named
    return types;
}

// The types to look up for a file: its own (and its aliases), then its ancestors; unknown data
// (application/octet-stream) has no application.
QStringList typesOfFile(const QString &path)
{
    QMimeDatabase db;
    const QMimeType type = QFileInfo(path).isDir() ? db.mimeTypeForName(QStringLiteral("inode/directory"))
                                                   : db.mimeTypeForFile(path);
    QStringList types;
    if (!type.isValid())
        return types;
    types << type.name() << type.aliases() << type.allAncestors();
    types.removeAll(QStringLiteral("application/octet-stream"));
    types.removeDuplicates();
    return types;
}
} // namespace

// ---- Public helpers -------------------------------------------------------------------------------
QString ShellFailureReason(const TShellResult &result)
{
    if (!result.reason.isEmpty())
        return result.reason;
    int error = result.error;
    if (error == 0) {
        switch (result.code) {
        case ShellFileNotFound: error = ENOENT; break;
        case ShellPathNotFound: error = ENOTDIR; break;
        case ShellOutOfMemory: error = ENOMEM; break;
        default: error = EACCES; break;
        }
    }
    return QString::fromLocal8Bit(strerror(error));
}

IShell &Shell()
{
    return TShellSeam::get();
}

void SetShell(IShell *shell)
{
    TShellSeam::set(shell);
}

QStringList SplitCommandLine(const QString &text)
{
    QStringList args;
    QString arg;
    bool inArg = false;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            int count = 0;
            while (i < text.size() && text[i] == QLatin1Char('\\')) {
                ++count;
                ++i;
            }
            inArg = true;
            if (i < text.size() && text[i] == QLatin1Char('"')) {
                arg += QString(count / 2, QLatin1Char('\\'));
                if (count % 2 == 1) {
                    arg += QLatin1Char('"');         // an escaped, literal quote
                    continue;
                }
                --i;                                 // the quote is read next, as a quote
                continue;
            }
            arg += QString(count, QLatin1Char('\\'));
            --i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inArg = true;
            if (quoted && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                arg += QLatin1Char('"');             // "" inside quotes: one literal quote
                ++i;
                continue;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArg) {
                args << arg;
                arg.clear();
                inArg = false;
            }
            continue;
        }
        arg += c;
        inArg = true;
    }
    if (inArg)
        args << arg;
    return args;
}

TLaunchKind ClassifyShellTarget(const TShellRequest &request)
{
    bool mail = false;
    if (isAddress(request.file, &mail))
        return mail ? TLaunchKind::Mail : TLaunchKind::WebAddress;
    if (request.verb == QLatin1String("explore"))
        return TLaunchKind::Folder;
    const QString path = programOrPath(request.file, request.directory);
    const QFileInfo info(path);
    if (info.isDir())
        return TLaunchKind::Folder;
    if (info.isFile() && isProgramFile(path))
        return TLaunchKind::Program;
    return TLaunchKind::Document;
}

QString MimeTypeOfFile(const QString &path)
{
    const QStringList types = typesOfFile(path);
    return types.isEmpty() ? QString() : types.first();
}

QString FindProgramInPath(const QString &name)
{
    if (name.isEmpty())
        return QString();
    auto runnable = [](const QString &path) {
        const QFileInfo info(path);
        return info.isFile() && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
    };
    if (name.contains(QLatin1Char('/')))
        return runnable(name) ? QFileInfo(name).absoluteFilePath() : QString();
    const QString path = qEnvironmentVariable("PATH", QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    for (const QString &dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!dir.startsWith(QLatin1Char('/')))
            continue;   // relative PATH entries would depend on the working folder
        const QString candidate = dir + QLatin1Char('/') + name;
        if (runnable(candidate))
            return candidate;
    }
    return QString();
}

// ---- The desktop implementation ---------------------------------------------------------------
TShellResult TDesktopShell::execute(const TShellRequest &request)
{
    const TLaunchKind kind = ClassifyShellTarget(request);
    OutputDebugString(QStringLiteral("Shell: %1 %2 [%3] parameters [%4] folder [%5] show %6")
                          .arg(request.verb, kindName(kind), request.file, request.parameters,
                               request.directory)
                          .arg(request.show));
    TShellResult result;
    switch (kind) {
    case TLaunchKind::WebAddress: {
        const QString address = webAddress(request.file);
        return openWithHandler(schemeTypes(address), address, request.directory);
    }
    case TLaunchKind::Mail:
        return openWithHandler(schemeTypes(request.file), request.file, request.directory);
    case TLaunchKind::Folder: {
        const QString path = absoluteTarget(request.file, request.directory);
        if (!QFileInfo(path).isDir()) {
            result.code = ShellFileNotFound;
            OutputDebugString(QStringLiteral("Shell: no folder %1").arg(path));
            return result;
        }
        return openWithHandler({QStringLiteral("inode/directory")}, path, request.directory);
    }
    case TLaunchKind::Program:
        return startProgram(programOrPath(request.file, request.directory),
                            SplitCommandLine(request.parameters), request.directory);
    case TLaunchKind::Document: {
        const QString path = absoluteTarget(request.file, request.directory);
        if (!QFileInfo(path).isFile()) {
            result.code = ShellFileNotFound;
            OutputDebugString(QStringLiteral("Shell: no file %1").arg(path));
            return result;
        }
        return openWithHandler(typesOfFile(path), path, request.directory);
    }
    }
    return result;
}

int TDesktopShell::findExecutable(const QString &document, const QString &directory, QString &program)
{
    QStringList types;
    QString target = document;
    if (isAddress(document)) {
        target = webAddress(document);
        types = schemeTypes(target);
    } else {
        bool fromPath = false;
        target = programOrPath(document, directory, &fromPath);
        const QFileInfo info(target);
        if (!info.exists()) {
            OutputDebugString(QStringLiteral("Shell: find program for %1: no such file").arg(target));
            return ShellFileNotFound;
        }
        if (info.isFile() && isProgramFile(target)) {
            program = target;
            OutputDebugString(QStringLiteral("Shell: find program for %1: itself").arg(target));
            return ShellSuccess;
        }
        types = typesOfFile(target);
    }
    for (const QString &type : types) {
        const QString entry = DefaultDesktopEntry(type);
        if (entry.isEmpty())
            continue;
        const QString found = entryProgram(DesktopEntryCommand(entry, target));
        if (found.isEmpty())
            break;
        program = found;
        OutputDebugString(QStringLiteral("Shell: find program for %1: %2").arg(target, found));
        return ShellSuccess;
    }
    OutputDebugString(QStringLiteral("Shell: find program for %1: none").arg(target));
    return ShellNoAssociation;
}

QString TDesktopShell::defaultBrowser()
{
    QString program;
    if (findExecutable(QStringLiteral("http://"), QString(), program) > 32) {
        OutputDebugString(QStringLiteral("Shell: default browser %1").arg(program));
        return program;
    }
    OutputDebugString(QStringLiteral("Shell: no default browser"));
    return QString();
}

bool TDesktopShell::isProcessRunning(qint64 process)
{
    if (process <= 0)
        return false;
    std::lock_guard<std::mutex> guard(children().lock);
    const auto it = children().running.find(pid_t(process));
    return it != children().running.end() && it->second;
}

// ---- The recorder -------------------------------------------------------------------------------
TShellResult TShellRecorder::execute(const TShellRequest &request)
{
    TShellLaunch launch;
    launch.request = request;
    launch.kind = ClassifyShellTarget(request);
    launch.program = request.file;
    launch.arguments = SplitCommandLine(request.parameters);
    launch.directory = request.directory;
    launches.push_back(launch);
    OutputDebugString(QStringLiteral("Shell (recorded): %1 %2 [%3] %4 folder [%5]")
                          .arg(request.verb, kindName(launch.kind), request.file,
                               quotedList(launch.arguments), request.directory));
    TShellResult result;
    result.code = ShellSuccess;
    if (!script.empty()) {
        result.code = script.front();
        script.pop_front();
    }
    if (result.succeeded()) {
        result.process = nextProcess++;
        running.insert(result.process);
    }
    return result;
}

int TShellRecorder::findExecutable(const QString &document, const QString &directory, QString &program)
{
    lookups.push_back(document);
    const auto it = programs.find(document);
    if (it == programs.end())
        return ShellNoAssociation;
    program = it->second;
    return ShellSuccess;
}

