// The shell layer: Windows command-line splitting, the desktop's application lookup and Exec
// lines, and real launches through a fake desktop whose handlers record how they were started.
#include "Shell.h"

#include "DebugTrace.h"
#include "fake_desktop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace {

// Creates or truncates path and writes bytes into it. On a failed open the ASSERT leaves only this
// helper, so the calling test records the failure and goes on. The file is closed, and its bytes
// flushed, when f leaves scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Asks the shell every 10 ms whether the process still runs. It returns true once the shell
// reports it ended, and false once more than limitMs (10 s by default) has passed. The wait can
// overshoot the limit by one sleep.
bool waitUntilEnded(IShell &shell, qint64 process, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (shell.isProcessRunning(process)) {
        if (clock.elapsed() > limitMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// ---- Command-line splitting ----------------------------------------------------------------------
struct TSplitCase {
    // The command line as UTF-8 bytes; expected holds the arguments it must split into, in order,
    // with an empty list for blank input.
    const char *text;
    QStringList expected;
};

TEST(SplitCommandLine, FollowsTheWindowsRules)
{
    // Backslashes count only before a double quote. 2n of them give n backslashes, and the quote
    // opens or closes quoting: four then a quote give a\\b c. 2n+1 of them give n backslashes and
    // a literal quote: three then a quote give a\"b. A doubled quote inside quotes is one literal
    // quote, "" alone is one empty argument, and an unclosed quote runs to the end. Shell
    // characters mean nothing.
    const TSplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  trail  ", {"lead", "trail"}},
        {"\"a b c\" d e", {"a b c", "d", "e"}},
        {"\"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
        {"a\\\\\\b d\"e f\"g h", {"a\\\\\\b", "de fg", "h"}},
        {"a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
        {"a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
        {"\"\"", {""}},
        {"x \"\" y", {"x", "", "y"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"C:\\Program Files\\x.exe", {"C:\\Program", "Files\\x.exe"}},
        {"\"C:\\Program Files\\\\\" next", {"C:\\Program Files\\", "next"}},
        {"trailing\\", {"trailing\\"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"$(touch x); `y` 'z'", {"$(touch", "x);", "`y`", "'z'"}},
    };
    // Each case prints its text on failure so the failing line can be found among the seventeen.
    for (const TSplitCase &c : cases)
        EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// ---- Desktop entries --------------------------------------------------------------------------------
struct TExecCase {
    // exec is the Exec= value, extra holds further key lines appended to the entry (may be empty),
    // and expected is the resulting argument list.
    const char *exec;
    const char *extra;
    QStringList expected;
};

TEST(DesktopEntryCommand, FillsFieldCodesWithTheTargetAsOneArgument)
{
    TFakeDesktop desktop;
    const QString target = QStringLiteral("/m/a b;$(x) \"q\".txt");
    // All cases share this one entry file, so its path is what %k must expand to.
    const QString entry = desktop.root() + "/data/applications/t.desktop";
    const TExecCase cases[] = {
        {"prog %f", "", {"prog", target}},
        {"prog %F", "", {"prog", target}},
        {"prog --x %u --y", "", {"prog", "--x", target, "--y"}},
        {"prog %U %f", "", {"prog", target}},
        {"prog", "", {"prog", target}},
        {"prog --file=%f", "", {"prog", "--file=" + target}},
        {"prog 100%% %f", "", {"prog", "100%", target}},
        {"prog %i %f", "Icon=pic\n", {"prog", "--icon", "pic", target}},
        {"prog %i %f", "", {"prog", target}},
        {"prog %c %k %f", "", {"prog", "t.desktop", entry, target}},
        {"prog %d %D %n %N %v %m %f", "", {"prog", target}},
        {"\"/opt/my prog/run\" \"a \\\\\\\\ b\" \"\\\\$HOME\" %f", "", {"/opt/my prog/run", "a \\ b", "$HOME", target}},
        {"prog\\sx %f", "", {"prog", "x", target}},   // \s is a blank, and blanks separate
    };
    // Each case rewrites the same entry before reading it, so no case sees another's Exec line.
    for (const TExecCase &c : cases) {
        QFile f(entry);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Name= is set to t.desktop, so %c expands to that text in the %c %k case.
        f.write(QByteArray("[Desktop Entry]\nType=Application\nName=t.desktop\nExec=") + c.exec + "\n" + c.extra);
        f.close();
        // Only the first file or URL code takes the target (prog %U %f gives one target), and an
        // Exec with no such code gets it appended. %% gives %, and %i gives --icon plus the Icon
        // value, or nothing without an Icon key. The deprecated codes vanish. In the quoted case
        // the file holds four backslashes, and two levels of unescaping leave one.
        EXPECT_EQ(DesktopEntryCommand(entry, target), c.expected) << c.exec;
    }
}

// The program behind an "env" wrapper: its options (some with a value of their own) and its
// NAME=value settings are passed over.
TEST(ProgramOfCommand, IsTheProgramAnEnvWrapperRuns)
{
    // argv is a parsed Exec command; program is the name ProgramOfCommand must return, empty for
    // an empty argv.
    const struct {
        QStringList argv;
        QString program;
    } cases[] = {
        {{}, ""},
        {{"/opt/app/run", "--x", "%u"}, "/opt/app/run"},
        {{"env", "A=1", "B=x y", "/usr/bin/browser", "C=2"}, "/usr/bin/browser"},
        {{"/usr/bin/env", "-i", "-", "-u", "LANG", "--unset=LC_ALL", "-C", "/tmp", "--chdir", "/", "prog"}, "prog"},
        {{"env", "--", "A=1", "prog", "-u"}, "prog"},
        {{"env", "-S", "prog --x"}, "env"},
        {{"env", "--split-string=prog --x"}, "env"},
        {{"env", "A=1"}, "env"},
        {{"myenv", "A=1", "prog"}, "myenv"},
    };
    // -u, -C and --chdir take the next word as their value, and -- ends the options. With -S or
    // --split-string, or with only settings and no program, the answer stays env itself. A wrapper
    // only counts when its name is env, so myenv is returned as it stands.
    for (const auto &c : cases)
        EXPECT_EQ(ProgramOfCommand(c.argv), c.program) << c.argv.join(' ').toStdString();
}

TEST(DefaultDesktopEntry, FollowsTheOrderOfTheXdgLists)
{
    // Entries are added in the data folder's applications directory. hidden.desktop is marked
    // Hidden and tryexec.desktop names a program that is not installed, so neither may be chosen.
    TFakeDesktop desktop;
    const QString apps = desktop.root() + "/data/applications/";
    desktop.addEntry("one.desktop", "one %f");
    desktop.addEntry("two.desktop", "two %f");
    desktop.addEntry("three.desktop", "three %f");
    desktop.addEntry("hidden.desktop", "hidden %f", "Hidden=true\n");
    desktop.addEntry("tryexec.desktop", "nothere %f", "TryExec=vireldo-no-such-program\n");
    QDir(apps).mkpath("vendor");
    desktop.addEntry("vendor/app.desktop", "vendor %f");

    // Defaults in the config home win over those of the data folders; unusable ones are passed.
    desktop.setDefaults({{"application/x-a", "missing.desktop;hidden.desktop;two.desktop"},
                         {"application/x-e", "tryexec.desktop"},
                         {"application/x-v", "vendor-app.desktop"}},
                        "[Added Associations]\napplication/x-b=three.desktop;\n"
                        "[Removed Associations]\napplication/x-c=one.desktop;\n");
    // The data folder's own mimeapps.list, which answers only where the config home's list has
    // nothing usable (x-d).
    writeFile(apps + "mimeapps.list", "[Default Applications]\napplication/x-a=one.desktop\n"
                                      "application/x-d=one.desktop\n");
    // The cache is the last source here: x-c comes from it once one.desktop is removed, and x-e
    // falls back to it after tryexec.desktop fails.
    writeFile(apps + "mimeinfo.cache", "[MIME Cache]\napplication/x-c=one.desktop;two.desktop;\n"
                                       "application/x-e=three.desktop;\n");

    // The config list names missing, hidden and two in that order. The first usable one wins, and
    // it outranks the data folder's one.desktop.
    EXPECT_EQ(DefaultDesktopEntry("application/x-a"), apps + "two.desktop");
    EXPECT_EQ(DefaultDesktopEntry("application/x-b"), apps + "three.desktop");   // added association
    EXPECT_EQ(DefaultDesktopEntry("application/x-c"), apps + "two.desktop");     // one is removed
    EXPECT_EQ(DefaultDesktopEntry("application/x-d"), apps + "one.desktop");     // data folder list
    EXPECT_EQ(DefaultDesktopEntry("application/x-e"), apps + "three.desktop");   // TryExec fails
    EXPECT_EQ(DefaultDesktopEntry("application/x-v"), apps + "vendor/app.desktop");
    EXPECT_EQ(DefaultDesktopEntry("application/x-none"), QString());
}

// Without a mimeinfo.cache (no desktop-file-utils) the installed entries' own MimeType lists name
// the programs; where a folder has a cache, the cache answers for that folder.
TEST(DefaultDesktopEntry, ReadsTheEntriesThemselvesWhereNoCacheListsThem)
{
    // Every entry here carries its own MimeType list, and the data folder has no mimeinfo.cache,
    // so the lookup must read the entries.
    TFakeDesktop desktop;
    const QString apps = desktop.root() + "/data/applications/";
    // Removed associations apply to types found through entries as well, as x-gone shows below.
    desktop.setDefaults({}, "[Removed Associations]\napplication/x-gone=gone.desktop;\n");
    desktop.addEntry("pdfview.desktop", "pdfview %f", "MimeType=application/x-zz-pdf;application/x-zz-ps;\n");
    desktop.addEntry("editor.desktop", "editor %f", "MimeType=text/x-zz-plain;\n");
    desktop.addEntry("gone.desktop", "gone %f", "MimeType=application/x-gone;\n");
    QDir(apps).mkpath("vendor");
    desktop.addEntry("vendor/sub.desktop", "sub %f", "MimeType=application/x-sub;\n");
    desktop.addEntry("hidden.desktop", "hidden %f", "MimeType=application/x-hid;\nHidden=true\n");
    // A second folder with a cache: there the cache counts, not the entries.
    const QString cached = desktop.root() + "/cached/applications/";
    QDir().mkpath(cached);
    // Data folders are searched in this order: the fake data folder, then the cached folder, then
    // /usr/share.
    qputenv("XDG_DATA_DIRS", (desktop.root() + "/data:" + desktop.root() + "/cached:/usr/share").toUtf8());
    writeFile(cached + "listed.desktop", "[Desktop Entry]\nType=Application\nExec=listed %f\n");
    // early.desktop declares x-cached itself, yet the cache of its folder lists only
    // listed.desktop, and that is the one expected.
    writeFile(cached + "early.desktop", "[Desktop Entry]\nType=Application\nExec=early %f\n"
                                        "MimeType=application/x-cached;\n");
    writeFile(cached + "mimeinfo.cache", "[MIME Cache]\napplication/x-cached=listed.desktop;\n");

    EXPECT_EQ(DefaultDesktopEntry("application/x-zz-pdf"), apps + "pdfview.desktop");
    EXPECT_EQ(DefaultDesktopEntry("application/x-zz-ps"), apps + "pdfview.desktop");
    EXPECT_EQ(DefaultDesktopEntry("text/x-zz-plain"), apps + "editor.desktop");
    // A MimeType found in a sub-folder entry still maps to the file's real path below the
    // applications folder.
    EXPECT_EQ(DefaultDesktopEntry("application/x-sub"), apps + "vendor/sub.desktop");
    EXPECT_EQ(DefaultDesktopEntry("application/x-gone"), QString());     // a removed association
    EXPECT_EQ(DefaultDesktopEntry("application/x-hid"), QString());      // not usable
    EXPECT_EQ(DefaultDesktopEntry("application/x-cached"), cached + "listed.desktop");
    EXPECT_EQ(DefaultDesktopEntry("application/x-zz-none"), QString());
}

// The disc's documents find their programs that way: a PDF viewer and a text editor installed
// without any cache.
TEST(DefaultDesktopEntry, APdfViewerAndATextEditorAreFoundWithoutTheCache)
{
    // No defaults at all: the viewer and the editor can only be found through their MimeType
    // lines.
    TFakeDesktop desktop;
    desktop.setDefaults({});
    desktop.writeHandler("pdfviewer");
    desktop.writeHandler("editor");
    // The script path is quoted in Exec so a space in the fake desktop's root stays inside one
    // argument.
    desktop.addEntry("pdfviewer.desktop", "\"" + desktop.scriptPath("pdfviewer") + "\" %f", "MimeType=application/pdf;\n");
    desktop.addEntry("editor.desktop", "\"" + desktop.scriptPath("editor") + "\" %F", "MimeType=text/plain;\n");
    const QString docs = desktop.root() + "/docs";
    QDir().mkpath(docs);
    // The file starts with the %PDF- signature of a real PDF document.
    writeFile(docs + "/manual.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    writeFile(docs + "/readme.txt", "plain text\n");
    TDesktopShell shell;
    for (const auto &[document, handler] : {std::pair{QString("manual.pdf"), QString("pdfviewer")},
                                            std::pair{QString("readme.txt"), QString("editor")}}) {
        QString program;
        // findExecutable fills program with the script the chosen entry runs and returns
        // ShellSuccess.
        EXPECT_EQ(shell.findExecutable(docs + "/" + document, QString(), program), ShellSuccess) << document.toStdString();
        EXPECT_EQ(program, desktop.scriptPath(handler));
    }
}

// A desktop file id names a file in an applications folder, or in a sub-folder that a prefix of
// the id names ("vendor-app.desktop" for vendor/app.desktop). An empty prefix, "." and ".."
// name no sub-folder: the lookup never climbs out of the applications folder.
TEST(FindDesktopEntryInFolder, OnlyRealSubFoldersOfTheApplicationsFolder)
{
    // The layout has an entry at each depth: vendor/app, a/b/c, a top-level dash-name and a
    // top-level app.
    TFakeDesktop desktop;
    const QString root = desktop.root();
    const QString apps = root + "/data/applications";
    QDir(apps).mkpath("vendor");
    QDir(apps).mkpath("a/b");
    desktop.addEntry("vendor/app.desktop", "vendor %f");
    desktop.addEntry("a/b/c.desktop", "abc %f");
    desktop.addEntry("dash-name.desktop", "dash %f");
    desktop.addEntry("app.desktop", "top %f");
    // A usable entry outside every applications folder, where "..-..-elsewhere" would lead.
    QDir(root).mkpath("elsewhere");
    // A usable entry placed beside the applications folder. The climbing ids below must not reach
    // it.
    writeFile(root + "/elsewhere/evil.desktop", "[Desktop Entry]\nType=Application\nExec=evil %f\n");

    const struct {
        const char *id;
        const char *found;   // below the applications folder; empty: none
    } cases[] = {
        {"vendor-app.desktop", "/vendor/app.desktop"},
        {"a-b-c.desktop", "/a/b/c.desktop"},
        {"dash-name.desktop", "/dash-name.desktop"},
        {"..-..-elsewhere-evil.desktop", ""},
        {"..-applications-app.desktop", ""},
        {".-app.desktop", ""},
        {"-app.desktop", ""},
        {"vendor--app.desktop", ""},
        {"vendor-.-app.desktop", ""},
    };
    for (const auto &c : cases) {
        // An empty found string means no file may be returned. A non-empty one is appended to the
        // applications folder.
        const QString expected = *c.found ? apps + c.found : QString();
        EXPECT_EQ(FindDesktopEntryInFolder(apps, c.id), expected) << c.id;
    }

    // A default naming the climbing id yields nothing. The next call shows the planted file itself
    // parses, so the empty answer comes from the id lookup.
    desktop.setDefaults({{"application/x-evil", "..-..-elsewhere-evil.desktop"}});
    EXPECT_EQ(DefaultDesktopEntry("application/x-evil"), QString());
    EXPECT_EQ(DesktopEntryCommand(root + "/elsewhere/evil.desktop", "/m/a.txt"),
              QStringList({"evil", "/m/a.txt"}));   // the planted entry itself is usable
}

// Ids of many dashes (a damaged or hostile mimeapps.list) find nothing with little work: a folder
// name holds at most 255 bytes, so no folder is asked about more than that many prefixes.
TEST(FindDesktopEntryInFolder, LongDashedIdsTakeBoundedWork)
{
    // Each id is the prefix, then the dashes, then x.desktop. The longest, vendor- with 3200
    // dashes, is 3216 characters, yet at most 1000 examinations are allowed.
    TFakeDesktop desktop;
    const QString apps = desktop.root() + "/data/applications";
    QDir(apps).mkpath("vendor");
    const struct {
        const char *prefix;
        int dashes;
    } cases[] = {
        {"vendor-", 800},
        {"vendor-", 3200},
        {"", 800},
        {"-.-..-", 800},
    };
    for (const auto &c : cases) {
        const QString id = QString::fromLatin1(c.prefix) + QString(c.dashes, u'-') + "x.desktop";
        // Starts at -1, so a lookup that never writes its count fails the EXPECT_GT below.
        int examined = -1;
        EXPECT_EQ(FindDesktopEntryInFolder(apps, id, &examined), QString()) << c.prefix << c.dashes;
        EXPECT_GT(examined, 0) << c.prefix << c.dashes;
        EXPECT_LE(examined, 1000) << c.prefix << c.dashes;
    }
}

// ---- Real launches through the fake desktop -----------------------------------------------------------
class DesktopShell : public ::testing::Test {
protected:
    // Each test gets a fresh fake desktop and shell. The documents folder has a space in its name,
    // so every path handed on must survive as one argument.
    TFakeDesktop desktop;
    TDesktopShell shell;
    QString docs() const { return desktop.root() + "/disc docs"; }
    void SetUp() override { QDir(desktop.root()).mkpath("disc docs"); }
};

TEST_F(DesktopShell, OpensADocumentWithAHostileNameAsOneIntactArgument)
{
    // Quotes, a semicolon, command substitutions and an ampersand: any shell reading of this name
    // would split it or create PWNED files.
    const QString name = QStringLiteral("a \"b\" c; $(touch PWNED) `touch PWNED2` 'd' & e.txt");
    const QString path = docs() + "/" + name;
    writeFile(path, "plain text\n");

    TShellRequest request;
    request.file = path;
    // Parameters are given but must not reach a document's handler: the expected arguments below
    // hold only --view and the path.
    request.parameters = "--should-not-reach-a-document";
    request.directory = docs();
    ASSERT_EQ(ClassifyShellTarget(request), TLaunchKind::Document);
    const TShellResult result = shell.execute(request);
    ASSERT_TRUE(result.succeeded()) << result.code;
    ASSERT_GT(result.process, 0);
    ASSERT_TRUE(waitUntilEnded(shell, result.process));

    // Waits for the handler's record of its call. The handler writes this record into the calls
    // folder.
    const auto calls = desktop.waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "viewer");
    EXPECT_EQ(calls[0].arguments, QStringList({"--view", path}));
    EXPECT_EQ(calls[0].folder, docs());
    EXPECT_FALSE(QFile::exists(docs() + "/PWNED"));
    EXPECT_FALSE(QFile::exists(docs() + "/PWNED2"));
    EXPECT_FALSE(QFile::exists(desktop.root() + "/calls/PWNED"));
    // Exactly one record means the handler ran once, and no file created by a substituted command
    // turned up beside it.
    EXPECT_EQ(QDir(desktop.root() + "/calls").entryList(QDir::Files).size(), 1);

    QString program;
    EXPECT_EQ(shell.findExecutable(path, QString(), program), ShellSuccess);
    EXPECT_EQ(program, desktop.scriptPath("viewer"));
}

TEST_F(DesktopShell, ARelativeNameThatLooksLikeAnOptionReachesTheHandlerAsAPath)
{
    writeFile(docs() + "/-rf.txt", "x\n");
    TShellRequest request;
    // A bare name that would read as an option. It must arrive joined to the request's folder as
    // an absolute path.
    request.file = "-rf.txt";
    request.directory = docs();
    const TShellResult result = shell.execute(request);
    ASSERT_TRUE(result.succeeded());
    const auto calls = desktop.waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, QStringList({"--view", docs() + "/-rf.txt"}));
}

TEST_F(DesktopShell, ADocumentWithoutApplicationIsNoAssociationAndAMissingOneIsNotFound)
{
    // Bytes of no known type, under an unknown extension, so no application is associated.
    writeFile(docs() + "/blob.zzqq", QByteArray("\x00\x01\x02\x03\xff\xfe", 6));
    struct {
        QString file;
        int code;
    } cases[] = {
        {docs() + "/blob.zzqq", ShellNoAssociation},
        {docs() + "/missing.txt", ShellFileNotFound},
        {docs() + "/no folder/", ShellFileNotFound},
    };
    for (const auto &c : cases) {
        TShellRequest request;
        request.file = c.file;
        const TShellResult result = shell.execute(request);
        EXPECT_EQ(result.code, c.code) << c.file.toStdString();
        // A failed launch reports process 0, and findExecutable must leave program untouched on
        // failure.
        EXPECT_EQ(result.process, 0);
        QString program = "unchanged";
        EXPECT_EQ(shell.findExecutable(c.file, QString(), program), c.code);
        EXPECT_EQ(program, "unchanged");
    }
    // A desktop without a folder application cannot open folders.
    desktop.setDefaults({});
    TShellRequest folder;
    folder.verb = "explore";
    folder.file = docs() + "/";
    EXPECT_EQ(shell.execute(folder).code, ShellNoAssociation);
    EXPECT_TRUE(desktop.calls().empty());
}

TEST_F(DesktopShell, OpensFoldersWebAndMailAddressesWithTheirHandlers)
{
    struct {
        QString verb, file, handler, argument;
        TLaunchKind kind;
    } cases[] = {
        {"explore", docs() + "/", "folders", docs(), TLaunchKind::Folder},
        {"open", docs(), "folders", docs(), TLaunchKind::Folder},
        {"open", "www.example.org/a?b=1&c=$(id)", "browser", "http://www.example.org/a?b=1&c=$(id)", TLaunchKind::WebAddress},
        {"open", "HTTP://Example.org/x y", "browser", "HTTP://Example.org/x y", TLaunchKind::WebAddress},
        {"open", "https://example.org/", "browser", "https://example.org/", TLaunchKind::WebAddress},
        {"open", "mailto:a@b.c?Subject=Hi there", "mailer", "mailto:a@b.c?Subject=Hi there", TLaunchKind::Mail},
    };
    // Reset to zero at the end of every round, once the calls folder is emptied, so each round
    // waits for exactly one new call.
    size_t expectedCalls = 0;
    for (const auto &c : cases) {
        TShellRequest request;
        request.verb = c.verb;
        request.file = c.file;
        EXPECT_EQ(ClassifyShellTarget(request), c.kind) << c.file.toStdString();
        const TShellResult result = shell.execute(request);
        ASSERT_TRUE(result.succeeded()) << c.file.toStdString();
        ASSERT_TRUE(waitUntilEnded(shell, result.process));
        const auto calls = desktop.waitForCalls(++expectedCalls);
        ASSERT_EQ(calls.size(), expectedCalls);
        // Calls are named handler.pid; find the new one.
        bool seen = false;
        for (const auto &call : calls)
            if (call.handler == c.handler && call.arguments == QStringList{c.argument})
                seen = true;
        EXPECT_TRUE(seen) << c.file.toStdString();
        QDir(desktop.root() + "/calls").removeRecursively();
        QDir(desktop.root()).mkpath("calls");
        expectedCalls = 0;
    }
    EXPECT_EQ(shell.defaultBrowser(), desktop.scriptPath("browser"));
    QString program;
    EXPECT_EQ(shell.findExecutable("www.example.org", QString(), program), ShellSuccess);
    EXPECT_EQ(program, desktop.scriptPath("browser"));
}

TEST_F(DesktopShell, NoWebHandlerIsNoAssociation)
{
    // Only a plain-text default: nothing handles http or web pages, so the launch has no
    // association and no browser is reported.
    desktop.setDefaults({{"text/plain", "viewer.desktop"}});
    TShellRequest request;
    request.file = "http://example.org/";
    EXPECT_EQ(shell.execute(request).code, ShellNoAssociation);
    EXPECT_EQ(shell.defaultBrowser(), QString());

    // Without a handler of the scheme, the application for web pages is the browser, for the
    // address opened and for the browser asked about alike.
    desktop.setDefaults({{"text/html", "browser.desktop"}});
    const TShellResult result = shell.execute(request);
    ASSERT_TRUE(result.succeeded()) << result.code;
    const auto calls = desktop.waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "browser");
    EXPECT_EQ(calls[0].arguments, QStringList{"http://example.org/"});
    EXPECT_EQ(shell.defaultBrowser(), desktop.scriptPath("browser"));
}

// An entry starts whole: its environment wrapper, its own arguments and the target where its
// field code stands. The program the shell names for an address or a document is the program
// the entry runs, not the wrapper in front of it.
TEST_F(DesktopShell, AnEntryStartsItsWholeCommandLineAndNamesTheProgramItRuns)
{
    // A separate handler for the document, so the wrapped viewer can be told apart from the
    // default viewer.
    desktop.writeHandler("pdxview");
    // The http entry runs the browser through env with a setting and an option in front of its
    // field code.
    desktop.addEntry("wrapped-browser.desktop",
                     "env VIRELDO_HINT=web \"" + desktop.scriptPath("browser") + "\" --new-window %u");
    desktop.addEntry("wrapped-viewer.desktop", "env -u LANGUAGE VIRELDO_HINT=doc \"" + desktop.scriptPath("pdxview")
                                                   + "\" --page 1 %f");
    desktop.setDefaults({{"x-scheme-handler/http", "wrapped-browser.desktop"}, {"text/plain", "wrapped-viewer.desktop"}});
    writeFile(docs() + "/report.pdx", "text\n");
    const struct {
        QString file, handler, hint;
        QStringList arguments;
    } cases[] = {
        {"http://example.com/a b?x=1", "browser", "web", {"--new-window", "http://example.com/a b?x=1"}},
        {"www.example.org", "browser", "web", {"--new-window", "http://www.example.org"}},
        {docs() + "/report.pdx", "pdxview", "doc", {"--page", "1", docs() + "/report.pdx"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Each case empties the calls folder, so waitForCalls(1) sees only this case's launch.
        QDir(desktop.root() + "/calls").removeRecursively();
        QDir(desktop.root()).mkpath("calls");
        TShellRequest request;
        request.file = c.file;
        const TShellResult result = shell.execute(request);
        ASSERT_TRUE(result.succeeded()) << result.code;
        const auto calls = desktop.waitForCalls(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].handler, c.handler);
        // The hint equals the VIRELDO_HINT value in the entry, showing that the env wrapper itself
        // ran before the handler.
        EXPECT_EQ(calls[0].hint, c.hint);
        EXPECT_EQ(calls[0].arguments, c.arguments);
    }
    EXPECT_EQ(shell.defaultBrowser(), desktop.scriptPath("browser"));
    QString program;
    // Both lookups name the script behind env, not env.
    EXPECT_EQ(shell.findExecutable(docs() + "/report.pdx", QString(), program), ShellSuccess);
    EXPECT_EQ(program, desktop.scriptPath("pdxview"));
    EXPECT_EQ(shell.findExecutable("http://example.org/", QString(), program), ShellSuccess);
    EXPECT_EQ(program, desktop.scriptPath("browser"));

    // A wrapper whose program is missing opens nothing: no application, as if there were none;
    // the reason names the missing program (found in PATH or not, and without a wrapper too).
    desktop.addEntry("gone-browser.desktop", "env VIRELDO_HINT=web /nonexistent/vireldo-browser %u");
    // The missing program is looked up in PATH after env's -u option and its value are skipped.
    desktop.addEntry("gone-in-path.desktop", "/usr/bin/env -u LANG vireldo-no-such-browser %u");
    desktop.addEntry("gone-alone.desktop", "/nonexistent/vireldo-browser %u");
    const struct {
        QString entry, program;
    } gone[] = {
        {"gone-browser.desktop", "/nonexistent/vireldo-browser"},
        {"gone-in-path.desktop", "vireldo-no-such-browser"},
        {"gone-alone.desktop", "/nonexistent/vireldo-browser"},
    };
    for (const auto &c : gone) {
        SCOPED_TRACE(c.entry.toStdString());
        desktop.setDefaults({{"x-scheme-handler/http", c.entry}});
        TShellRequest request;
        request.file = "http://example.org/";
        const TShellResult result = shell.execute(request);
        EXPECT_EQ(result.code, ShellNoAssociation);
        // The reason names the program as written in the entry: an absolute path or a bare name.
        EXPECT_EQ(result.reason, "The program " + c.program + " that " + c.entry + " runs is missing");
        // An unusable http entry also leaves defaultBrowser empty.
        EXPECT_EQ(shell.defaultBrowser(), QString());
    }
}

// An entry with Terminal=true runs inside the desktop's terminal emulator: Debian's
// x-terminal-emulator with "-e", else xdg-terminal-exec with the command as it stands. Without
// either it does not start, and the reason says so.
TEST_F(DesktopShell, AnEntryForATerminalStartsInsideTheTerminalEmulator)
{
    // Exec runs the vim script with -R, and Terminal=true asks for a terminal.
    desktop.writeHandler("vim");
    desktop.addEntry("vim.desktop", "\"" + desktop.scriptPath("vim") + "\" -R %F", "Terminal=true\n");
    desktop.setDefaults({{"text/plain", "vim.desktop"}});
    const QString document = docs() + "/notes.txt";
    writeFile(document, "text\n");
    const QString terminals = desktop.root() + "/terminals";
    // The debian folder holds both launchers. Its case expects x-terminal-emulator, so that one is
    // tried first.
    desktop.writeHandler("x-terminal-emulator", true, terminals + "/debian");
    desktop.writeHandler("xdg-terminal-exec", true, terminals + "/debian");
    desktop.writeHandler("xdg-terminal-exec", true, terminals + "/xdg");
    QDir(terminals).mkpath("none");
    const struct {
        const char *path;      // below terminals/
        QString handler;       // empty: nothing starts
        QStringList arguments;
    } cases[] = {
        {"debian", "x-terminal-emulator", {"-e", desktop.scriptPath("vim"), "-R", document}},
        {"xdg", "xdg-terminal-exec", {desktop.scriptPath("vim"), "-R", document}},
        {"none", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QDir(desktop.root() + "/calls").removeRecursively();
        QDir(desktop.root()).mkpath("calls");
        // PATH is only the case's folder, so the launcher found depends on the case alone. The
        // none folder is empty.
        desktop.setPath({terminals + "/" + c.path});
        TShellRequest request;
        request.file = document;
        request.directory = docs();
        const TShellResult result = shell.execute(request);
        if (c.handler.isEmpty()) {
            // Without a terminal the failure is access denied rather than no association, with
            // process 0.
            EXPECT_EQ(result.code, ShellAccessDenied);
            EXPECT_EQ(result.process, 0);
            EXPECT_EQ(ShellFailureReason(result),
                      "vim.desktop runs in a terminal, and the desktop has no terminal emulator (x-terminal-emulator)");
            // Leaves time for a stray start to record itself before the check that none happened.
            QThread::msleep(50);
            EXPECT_TRUE(desktop.calls().empty());
            continue;
        }
        ASSERT_TRUE(result.succeeded()) << result.code;
        const auto calls = desktop.waitForCalls(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].handler, c.handler);
        EXPECT_EQ(calls[0].arguments, c.arguments);
        // The terminal itself starts in the request's folder.
        EXPECT_EQ(calls[0].folder, docs());
    }
}

TEST_F(DesktopShell, StartsProgramsDirectlyWithTheSplitArgumentsInTheirFolder)
{
    // One executable script, one without execute permission (a medium mounted without it); the
    // same two whose interpreter env finds in PATH.
    desktop.writeHandler("setup", true);
    desktop.writeHandler("install", false);
    // Scripts written with ReadWrite and seek(0): #!/usr/bin/env sh is 18 bytes against 10 for
    // #!/bin/sh, so overwriting from the start covers the whole old text without truncating.
    for (const QString name : {"setup", "install"}) {
        desktop.writeHandler("env" + name, name == "setup");
        QFile script(desktop.scriptPath("env" + name));
        ASSERT_TRUE(script.open(QIODevice::ReadWrite));
        const QByteArray text = script.readAll().replace("#!/bin/sh\n", "#!/usr/bin/env sh\n");
        script.seek(0);
        script.write(text);
    }
    for (const QString name : {"setup", "install", "envsetup", "envinstall"}) {
        TShellRequest request;
        request.file = desktop.scriptPath(name);
        // Split by the Windows rules: "a b" stays one argument, c\"d gives c"d, and the single
        // quotes and $( stay literal.
        request.parameters = "\"a b\" c\\\"d 'e' $(touch PWNED);x";
        request.directory = docs();
        // A path to a script is a program launch, whether or not it may be executed.
        EXPECT_EQ(ClassifyShellTarget(request), TLaunchKind::Program);
        const TShellResult result = shell.execute(request);
        ASSERT_TRUE(result.succeeded()) << name.toStdString() << " " << result.code;
        ASSERT_TRUE(waitUntilEnded(shell, result.process));
    }
    // Four launches: the two scripts, then their env versions. The one without execute permission
    // also started.
    const auto calls = desktop.waitForCalls(4);
    ASSERT_EQ(calls.size(), 4u);
    for (const auto &call : calls) {
        EXPECT_EQ(call.arguments, QStringList({"a b", "c\"d", "'e'", "$(touch", "PWNED);x"})) << call.handler.toStdString();
        EXPECT_EQ(call.folder, docs());
    }
    EXPECT_FALSE(QFile::exists(docs() + "/PWNED"));

    QString program;
    EXPECT_EQ(shell.findExecutable(desktop.scriptPath("setup"), QString(), program), ShellSuccess);
    EXPECT_EQ(program, desktop.scriptPath("setup"));
}

// A program that is there but cannot start is no missing file: the failure carries the system's
// reason (errno) out, and only a file that is not there is "not found".
TEST_F(DesktopShell, AProgramThatCannotStartIsReportedWithTheSystemsReason)
{
    // Builds the expected reason for a script whose first line names an interpreter that is not
    // there.
    const auto missingInterpreter = [&](const QString &interpreter, const QString &script) {
        return "The interpreter " + interpreter + " named on the first line of " + script + " is missing";
    };
    struct {
        const char *name;
        QByteArray bytes;
        // Qt permission flags: 0x7555 gives the owner rwx and the others r-x, while 0x6444 gives
        // only read and write, with no execute bit.
        int permissions;      // 0: the file is not written
        int code, error;
        QString reason;       // empty: the system's text of error
    } cases[] = {
        {"broken", QByteArray("\x7f" "ELF garbage", 11), 0x7555, ShellAccessDenied, ENOEXEC, {}},
        // A script written on Windows: its interpreter "/bin/sh\r" does not exist; the carriage
        // return is shown as a terminal shows it.
        {"crlf.sh", "#!/bin/sh\r\necho x\r\n", 0x7555, ShellAccessDenied, ENOENT,
         missingInterpreter("/bin/sh^M", docs() + "/crlf.sh")},
        {"gone-interpreter.sh", "#! /nonexistent/vireldo-sh -e\necho x\n", 0x7555, ShellAccessDenied, ENOENT,
         missingInterpreter("/nonexistent/vireldo-sh", docs() + "/gone-interpreter.sh")},
        // Not executable: started through the interpreter its first line names, which is missing.
        {"no-interpreter.sh", "#!/nonexistent/vireldo-sh\necho x\n", 0x6444, ShellAccessDenied, ENOENT,
         missingInterpreter("/nonexistent/vireldo-sh", docs() + "/no-interpreter.sh")},
        // The interpreter is a program env looks for in PATH: missing, it is named before env
        // starts (which would only tell its own output).
        {"env-gone.sh", "#!/usr/bin/env vireldo-no-such-sh\necho x\n", 0x7555, ShellAccessDenied, ENOENT,
         missingInterpreter("vireldo-no-such-sh", docs() + "/env-gone.sh") + " (/usr/bin/env finds no program of that name)"},
        {"env-gone-no-x.sh", "#!/usr/bin/env vireldo-no-such-sh\necho x\n", 0x6444, ShellAccessDenied, ENOENT,
         missingInterpreter("vireldo-no-such-sh", docs() + "/env-gone-no-x.sh") + " (/usr/bin/env finds no program of that name)"},
        {"env-split.sh", "#!/usr/bin/env -S VIRELDO=1 vireldo-no-such-sh -e\necho x\n", 0x7555, ShellAccessDenied, ENOENT,
         missingInterpreter("vireldo-no-such-sh", docs() + "/env-split.sh") + " (/usr/bin/env finds no program of that name)"},
        // Without -S env takes the rest of the line as one name, the carriage return of a script
        // written on Windows included.
        {"env-crlf.sh", "#!/usr/bin/env sh\r\necho x\r\n", 0x7555, ShellAccessDenied, ENOENT,
         missingInterpreter("sh^M", docs() + "/env-crlf.sh") + " (/usr/bin/env finds no program of that name)"},
        {"no-permission", QByteArray("\x7f" "ELF garbage", 11), 0x6444, ShellAccessDenied, EACCES, {}},
        {"missing", "", 0, ShellFileNotFound, ENOENT, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = docs() + "/" + c.name;
        // The missing case writes nothing, so the only check for it is that the code is not found
        // with process 0.
        if (c.permissions) {
            writeFile(path, c.bytes);
            QFile::setPermissions(path, QFile::Permissions(c.permissions));
        }
        TShellRequest request;
        request.file = path;
        const TShellResult result = shell.execute(request);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.process, 0);
        if (c.permissions) {
            EXPECT_EQ(result.error, c.error);
            // With no reason of its own in the case, the expected reason is the system's text for
            // its errno.
            EXPECT_EQ(ShellFailureReason(result), c.reason.isEmpty() ? QString::fromLocal8Bit(strerror(c.error)) : c.reason);
        }
    }
    // A document that is there, whose application cannot start: not a missing file either.
    writeFile(desktop.scriptPath("crlf-viewer"), "#!/bin/sh\r\necho x\r\n");
    QFile::setPermissions(desktop.scriptPath("crlf-viewer"), QFile::Permissions(0x7555));
    desktop.addEntry("crlf-viewer.desktop", "\"" + desktop.scriptPath("crlf-viewer") + "\" %f");
    desktop.setDefaults({{"text/plain", "crlf-viewer.desktop"}});
    writeFile(docs() + "/notes.txt", "text\n");
    TShellRequest document;
    document.file = docs() + "/notes.txt";
    const TShellResult result = shell.execute(document);
    // The document exists, so the failure is access denied with ENOENT, and the reason names the
    // handler's bad interpreter.
    EXPECT_EQ(result.code, ShellAccessDenied);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(ShellFailureReason(result), missingInterpreter("/bin/sh^M", desktop.scriptPath("crlf-viewer")));
    // Without an errno the reason follows the code.
    EXPECT_EQ(ShellFailureReason({ShellAccessDenied, 0, 0, {}}), QString::fromLocal8Bit(strerror(EACCES)));
    // With error 0, the reason maps the code onto an errno: access denied onto EACCES, out of
    // memory onto ENOMEM.
    EXPECT_EQ(ShellFailureReason({ShellOutOfMemory, 0, 0, {}}), QString::fromLocal8Bit(strerror(ENOMEM)));
}

TEST_F(DesktopShell, PollsTheProcessAndReapsItWhenItEnds)
{
    const QString go = desktop.root() + "/go";
    const QString waiter = docs() + "/waiter";
    // The script loops until the go file exists, so the test alone decides when the process ends.
    writeFile(waiter, QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n").arg(go).toUtf8());
    QFile::setPermissions(waiter, QFile::Permissions(0x7555));
    TShellRequest request;
    request.file = waiter;
    const TShellResult result = shell.execute(request);
    ASSERT_TRUE(result.succeeded());
    // Gives the script time to start before it is asked about.
    QThread::msleep(100);
    EXPECT_TRUE(shell.isProcessRunning(result.process));
    EXPECT_TRUE(shell.isProcessRunning(result.process));   // polling does not change it
    writeFile(go, "");
    ASSERT_TRUE(waitUntilEnded(shell, result.process));
    // Reaped, not a zombie: the process id no longer exists.
    EXPECT_EQ(::kill(pid_t(result.process), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    // Ids of zero or below never count as running.
    EXPECT_FALSE(shell.isProcessRunning(0));
    EXPECT_FALSE(shell.isProcessRunning(-5));
}

TEST_F(DesktopShell, EveryLaunchIsTraced)
{
    writeFile(docs() + "/t.txt", "x\n");
    ClearDebugTrace();
    TShellRequest request;
    request.file = docs() + "/t.txt";
    ASSERT_TRUE(shell.execute(request).succeeded());
    request.file = docs() + "/gone.txt";
    EXPECT_EQ(shell.execute(request).code, ShellFileNotFound);
    const QString trace = DebugTraceLines().join('\n');
    // Each launch leaves lines in the trace: the document asked for, the program started, and the
    // file not found.
    EXPECT_TRUE(trace.contains("Shell: open document [" + docs() + "/t.txt]"));
    EXPECT_TRUE(trace.contains("Shell: started " + desktop.scriptPath("viewer")));
    EXPECT_TRUE(trace.contains("Shell: no file " + docs() + "/gone.txt"));
    // Waits for the viewer's record of its call before the test ends.
    desktop.waitForCalls(1);
}

// ---- The recorder -------------------------------------------------------------------------------------
TEST(ShellRecorder, RecordsLaunchesAndAnswersFromItsScript)
{
    // While the recorder lives, Shell() returns it in place of the desktop shell.
    TScopedShellRecorder recorder;
    EXPECT_EQ(&Shell(), &recorder);
    // The scripted answer serves only the next launch; the second launch below succeeds without
    // one.
    recorder.answer(ShellFileNotFound);
    TShellRequest request;
    request.file = "/nowhere/setup";
    request.parameters = "\"x y\" -q";
    request.directory = "/nowhere/";
    const TShellResult first = Shell().execute(request);
    EXPECT_EQ(first.code, ShellFileNotFound);
    EXPECT_EQ(first.process, 0);
    request.file = "mailto:a@b";
    const TShellResult second = Shell().execute(request);
    EXPECT_TRUE(second.succeeded());
    EXPECT_TRUE(Shell().isProcessRunning(second.process));
    // finish marks the recorded process ended, which isProcessRunning then reports.
    recorder.finish(second.process);
    EXPECT_FALSE(Shell().isProcessRunning(second.process));

    // The failed launch is recorded too, with its parameters split into arguments and its kind
    // classified from the request.
    ASSERT_EQ(recorder.launches.size(), 2u);
    EXPECT_EQ(recorder.launches[0].kind, TLaunchKind::Document);
    EXPECT_EQ(recorder.launches[0].program, "/nowhere/setup");
    EXPECT_EQ(recorder.launches[0].arguments, QStringList({"x y", "-q"}));
    EXPECT_EQ(recorder.launches[0].directory, "/nowhere/");
    EXPECT_EQ(recorder.launches[1].kind, TLaunchKind::Mail);

    // findExecutable answers from this map, and a file not in it has no association.
    recorder.programs["/a.pdf"] = "/usr/bin/viewer";
    QString program;
    EXPECT_EQ(Shell().findExecutable("/a.pdf", QString(), program), ShellSuccess);
    EXPECT_EQ(program, "/usr/bin/viewer");
    EXPECT_EQ(Shell().findExecutable("/b.pdf", QString(), program), ShellNoAssociation);
}

TEST(ShellRecorder, TheScopeRestoresTheDesktopShell)
{
    IShell *before = &Shell();
    {
        TScopedShellRecorder recorder;
        // Inside the scope Shell() is the recorder, not the earlier shell.
        EXPECT_NE(&Shell(), before);
    }
    EXPECT_EQ(&Shell(), before);
    // After the scope the earlier shell returns, and it is a TDesktopShell.
    EXPECT_NE(dynamic_cast<TDesktopShell *>(&Shell()), nullptr);
}

} // namespace
