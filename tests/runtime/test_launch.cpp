// The command launcher over every command kind, with a recorder in place of the shell; the
// missing-file search and its window; the viewer check and the error options. The end-to-end
// clicks through a fake desktop are in test_launch_desktop.cpp.
#include "launcher_fixture.h"

#include "frmsearch.h"

#include "../core/pe_fixtures.h"
#include "../platform/scratch_medium.h"

#include "DebugTrace.h"
#include "ZindleUtils.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// ---- The command kinds ----------------------------------------------------------------------------------
struct TLaunchCase {
    const char *name = "";
    // These are the button's command and argument fields, handed to setButton unchanged;
    // arguments_ further down holds the argument list the shell is expected to get.
    QByteArray command{}, arguments{};
    // The after-actions are passed to setButton in this order. In the table -1 switches one on;
    // for example exitMenu = -1 goes with hidden = true.
    int minimize = 0, exitMenu = 0, restore = 0, maximize = 0;
    // These answers are copied into the recorder's script before the run. An empty list leaves the
    // shell to open the file.
    std::vector<int> script{};      // shell answers
    QString browser{};              // the desktop's default browser
    bool pdxProgram = false;        // a program is registered for report.PDX
    // Expected: the launch (none when file is empty), paths beginning "~" are below the medium.
    QString file{}, parameters{}, directory{}, verb = "open";
    // This is compared with the recorded argument list after each "~" is replaced by the medium's
    // root. The underscore keeps it apart from the button's own arguments field.
    QStringList arguments_{};
    // This is the expected show value of the request. Most cases keep 1, the maximised case
    // expects 3 and the no-process case expects 0.
    int show = 1;
    QString box{};                  // the one message shown (none when empty)
    // Every case starts from main.mnu, so this stays main.mnu except where a sub-menu is loaded.
    QByteArray menuAfter = "main.mnu";
    // hidden and minimized are the window's state afterwards. armed means the restore poll timer
    // runs at 300 ms and LaunchedProcess holds the recorder's last process.
    bool hidden = false, minimized = false, armed = false;
};

// Each global is first set away from its start value, so the checks below can only pass if
// ResetRuntimeGlobals writes every one of them: Launching and LaunchedProcess go back to 0, both
// warnings back to on (1), and SearchCancelled and ClickPlayed back to 0.
TEST(LauncherGlobals, ResetGivesTheLauncherAndTheSoundsTheirStartValues)
{
    Launching = 1;
    LaunchedProcess = 4242;
    ShowFileNotFound = 0;
    ShowNoViewer = 0;
    SearchCancelled = 1;
    ClickPlayed = 1;

    ResetRuntimeGlobals();
    EXPECT_EQ(Launching, 0);
    EXPECT_EQ(LaunchedProcess, 0);
    EXPECT_EQ(ShowFileNotFound, 1);
    EXPECT_EQ(ShowNoViewer, 1);
    EXPECT_EQ(SearchCancelled, 0);
    EXPECT_EQ(ClickPlayed, 0);
}

TEST_F(Launcher, EachCommandKindReachesTheShellAsDesigned)
{
    showMenus();
    // The text is taken from strerror in the local 8-bit encoding, so it matches what the system
    // writes for the access-denied answer in the "any other failure" case.
    const QString denied = QString::fromLocal8Bit(strerror(EACCES));
    const std::vector<TLaunchCase> cases = {
        {.name = "no-process program with the drive placeholder", .command = "%NOPROC%%CD%:\\Menu\\Tools\\setup.exe",
         .arguments = "ignored", .maximize = -1, .file = "~/Menu/Tools/Setup.EXE", .directory = "~/Menu/Tools/", .show = 0},
        {.name = "no-process prefix is case-sensitive", .command = "%noproc%x.exe",
         .box = "Autorun Vireldo cannot find the specified file:\n\n~/Menu/noproc%x.exe"},
        {.name = "no action without noaction.wav", .command = "*"},
        {.name = "message with a line break and exit", .command = "$Hello\xB6World", .exitMenu = -1,
         .box = "Hello\nWorld", .hidden = true},
        {.name = "empty message", .command = "$", .box = " "},
        {.name = "sub-menu found", .command = "Sub.MNU", .minimize = -1, .menuAfter = "sub.mnu"},
        {.name = "sub-menu not found", .command = "Other.mnu", .box = "Could not find menu:\nother.mnu"},
        {.name = "exit button", .command = "", .exitMenu = -1, .hidden = true},
        {.name = "app-folder path with the drive in its arguments", .command = "%notes.TXT",
         .arguments = "%CD%:\\data", .file = "~/Menu/notes.txt", .parameters = "\"D:\\data\"",
         .directory = "~/Menu/", .arguments_ = {"D:\\data"}},
        {.name = "drive-relative path, maximised", .command = "\\DOCS\\manual.pdf", .maximize = 1,
         .file = "~/Docs/Manual.PDF", .directory = "~/Docs/", .show = 3},
        {.name = "slashes", .command = "/docs/MANUAL.pdf", .file = "~/Docs/Manual.PDF", .directory = "~/Docs/"},
        {.name = "another drive letter", .command = "Z:\\Docs\\Manual.pdf", .file = "~/Docs/Manual.PDF",
         .directory = "~/Docs/"},
        {.name = "folder", .command = "\\docs\\", .restore = -1, .file = "~/Docs/", .directory = "~/Docs/",
         .verb = "explore"},
        {.name = "folder named without its trailing backslash", .command = "%..\\docs", .restore = -1,
         .file = "~/Docs/", .directory = "~/Docs/", .verb = "explore"},
        {.name = "folder found by the search", .command = "\\old\\Deep", .file = "~/Menu/Sub/Deep/",
         .directory = "~/Menu/Sub/Deep/", .verb = "explore"},
        {.name = "web address with a browser", .command = "www.Example.org/x", .arguments = "ignored",
         .restore = -1, .browser = "/opt/web/browser", .file = "www.Example.org/x", .armed = true},
        {.name = "web address without a browser", .command = "http://example.org/", .file = "http://example.org/"},
        {.name = "mail", .command = "mailto:a@b.c?Subject=Hi", .arguments = "-q", .restore = -1,
         .file = "mailto:a@b.c?Subject=Hi", .parameters = "-q", .arguments_ = {"-q"}},
        {.name = "pdx document with its program", .command = "\\docs\\report.pdx", .arguments = "ignored",
         .pdxProgram = true, .file = "~/Docs/report.PDX", .directory = "/opt/px"},
        {.name = "pdx document without a program", .command = "\\docs\\report.pdx", .arguments = "ignored",
         .file = "~/Docs/report.PDX", .directory = "~/Docs/"},
        {.name = "moved file found in the program folder's tree", .command = "\\old\\place\\Moved.PDF",
         .file = "~/Menu/Sub/Deep/moved.pdf", .directory = "~/Menu/Sub/Deep/"},
        {.name = "moved file named in quotes, with arguments", .command = "\"\\old\\place\\Moved.PDF\"",
         .arguments = "my notes.txt", .file = "~/Menu/Sub/Deep/moved.pdf", .parameters = "my notes.txt",
         .directory = "~/Menu/Sub/Deep/", .arguments_ = {"my", "notes.txt"}},
        {.name = "missing file", .command = "\\gone\\missing.pdf", .minimize = -1,
         .box = "Autorun Vireldo cannot find the specified file:\n\n~/gone/missing.pdf"},
        {.name = "shell: file not found", .command = "\\docs\\manual.pdf", .minimize = -1, .script = {ShellFileNotFound},
         .file = "~/Docs/Manual.PDF", .directory = "~/Docs/",
         .box = "Autorun Vireldo cannot find the specified file:\n\n~/Docs/Manual.PDF"},
        {.name = "shell: no association, no viewer menu", .command = "\\docs\\manual.pdf", .minimize = -1,
         .script = {ShellNoAssociation}, .file = "~/Docs/Manual.PDF", .directory = "~/Docs/",
         .box = "You do not appear to have a suitable viewer (or version) able to open the file:\n\n~/Docs/Manual.PDF"},
        {.name = "shell: any other failure is not a success", .command = "\\docs\\manual.pdf", .exitMenu = -1,
         .script = {ShellAccessDenied}, .file = "~/Docs/Manual.PDF", .directory = "~/Docs/",
         .box = "Autorun Vireldo cannot start the specified file:\n\n~/Docs/Manual.PDF\n\n" + denied},
        {.name = "arguments that stay unquoted", .command = "%notes.txt", .arguments = "/s -q", .file = "~/Menu/notes.txt",
         .parameters = "/s -q", .directory = "~/Menu/", .arguments_ = {"/s", "-q"}},
        {.name = "arguments with a leading blank", .command = "%notes.txt", .arguments = " x", .file = "~/Menu/notes.txt",
         .parameters = " x", .directory = "~/Menu/", .arguments_ = {"x"}},
        {.name = "arguments with a leading backslash", .command = "%notes.txt", .arguments = "\\x",
         .file = "~/Menu/notes.txt", .parameters = "\\x", .directory = "~/Menu/", .arguments_ = {"\\x"}},
        {.name = "arguments that are quoted", .command = "%notes.txt", .arguments = "my notes.txt",
         .file = "~/Menu/notes.txt", .parameters = "\"my notes.txt\"", .directory = "~/Menu/",
         .arguments_ = {"my notes.txt"}},
        {.name = "restore and minimise after a launch", .command = "%NOTES.txt", .minimize = -1, .restore = -1,
         .file = "~/Menu/notes.txt", .directory = "~/Menu/", .minimized = true, .armed = true},
    };
    // One recorder serves all the cases; its launches, script, browser and programs are cleared or
    // set again at the start of each case.
    TScopedShellRecorder shell;
    for (const TLaunchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A sub-menu case leaves another menu current. Reloading main.mnu only when needed makes
        // every case start from the same menu.
        if (window->CurrentMenuFile != "main.mnu")
            window->LoadMenu("main.mnu");
        // The exit cases hide the window and the minimise cases minimise it; showNormal undoes
        // both before the next case.
        window->showNormal();
        // Both timers start at 0, so any nonzero interval afterwards can only have been set by
        // this case's command (checked against 200 and 300 below).
        window->Timer2->setInterval(0);
        window->tmrARstr->setInterval(0);
        // Clearing this keeps a program launched by an earlier case from being taken as this
        // case's launched program.
        LaunchedProgramRunning = nullptr;
        boxes.shown.clear();
        sounds.played.clear();
        shell.launches.clear();
        shell.script.assign(c.script.begin(), c.script.end());
        shell.browser = c.browser;
        shell.programs.clear();
        // Only the pdx case with a program registers one. Its expected directory "/opt/px" is the
        // folder of "/opt/px/viewer", not the document's folder.
        if (c.pdxProgram)
            shell.programs[root + "/Docs/report.PDX"] = "/opt/px/viewer";
        setButton(c.command, c.arguments, c.minimize, c.exitMenu, c.restore, c.maximize);

        RunButtonCommand(1);

        // Launching must be back at 0 however the command ends; otherwise the next click would be
        // dropped, as the test of a second command shows.
        EXPECT_EQ(Launching, 0);
        // An empty expected file means the shell must not be called at all.
        if (c.file.isEmpty()) {
            EXPECT_TRUE(shell.launches.empty());
        } else {
            ASSERT_EQ(shell.launches.size(), 1u);
            const TShellLaunch &launch = shell.launches[0];
            EXPECT_EQ(launch.request.file, local(c.file));
            EXPECT_EQ(launch.request.parameters, local(c.parameters));
            EXPECT_EQ(launch.arguments, QStringList(c.arguments_).replaceInStrings("~", root));
            EXPECT_EQ(launch.directory, local(c.directory));
            EXPECT_EQ(launch.request.verb, c.verb);
            EXPECT_EQ(launch.request.show, c.show);
        }
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The "empty message" case expects " ": trimmed, that is an empty text, while keeping
            // the expected box non-empty so this branch runs.
            EXPECT_EQ(boxes.shown[0].text, local(c.box).trimmed());
            EXPECT_EQ(boxes.shown[0].caption, "Autorun Vireldo");
            EXPECT_EQ(boxes.shown[0].buttons, mbOK);
        }
        EXPECT_EQ(window->CurrentMenuFile, c.menuAfter);
        EXPECT_EQ(window->isHidden(), c.hidden);
        // Only the exit cases, which hide the window, leave Timer2 at 200; it is set back to 0 at
        // the end of every case.
        EXPECT_EQ(window->Timer2->interval(), c.hidden ? 200 : 0);
        EXPECT_EQ(bool(window->windowState() & Qt::WindowMinimized), c.minimized);
        // A 300 ms tmrARstr is the restore poll that the restore-poll test drives by hand.
        EXPECT_EQ(window->tmrARstr->interval(), c.armed ? 300 : 0);
        if (c.armed) {
            // The recorder numbers its processes, so the launched process must be the last number
            // it handed out, nextProcess - 1.
            EXPECT_EQ(LaunchedProcess, shell.nextProcess - 1);
        }
        window->Timer2->setInterval(0);
        window->show();
    }
}

TEST_F(Launcher, TheMessagesShowThePathThatWasTriedAsTheSystemWritesIt)
{
    showMenus();
    TScopedShellRecorder shell;
    const QString notFound = "Autorun Vireldo cannot find the specified file:\n\n";
    const QString noViewer = "You do not appear to have a suitable viewer (or version) able to open the file:\n\n";
    struct TCase {
        const char *name;
        QByteArray command;
        int shellAnswer = 0;         // 0: the shell opens it
        bool requireViewer = false;  // a viewer is required that the desktop does not have
        QString box;                 // "~" is the medium's folder
    };
    const TCase cases[] = {
        {"missing, on the program's drive", "\\Gone\\missing.pdf", 0, false, notFound + "~/Gone/missing.pdf"},
        {"missing, on another drive", "Z:\\gone\\deeper\\missing.pdf", 0, false, notFound + "~/gone/deeper/missing.pdf"},
        {"missing, in the program folder", "%sub\\missing.pdf", 0, false, notFound + "~/Menu/Sub/missing.pdf"},
        {"missing, written with slashes", "/docs/missing.pdf", 0, false, notFound + "~/Docs/missing.pdf"},
        {"missing, a bare name", "missing.pdf", 0, false, notFound + "~/Menu/missing.pdf"},
        {"the shell does not find it", "\\docs\\manual.pdf", ShellFileNotFound, false, notFound + "~/Docs/Manual.PDF"},
        {"the shell cannot start it", "d:\\DOCS\\manual.pdf", ShellAccessDenied, false,
         "Autorun Vireldo cannot start the specified file:\n\n~/Docs/Manual.PDF\n\n" + QString::fromLocal8Bit(strerror(EACCES))},
        {"a program the shell does not find", "%NOPROC%%CD%:\\Menu\\Tools\\setup.exe", ShellFileNotFound, false,
         notFound + "~/Menu/Tools/Setup.EXE"},
        {"no application for the document", "\\docs\\manual.pdf", ShellNoAssociation, false, noViewer + "~/Docs/Manual.PDF"},
        {"found elsewhere, no application", "\\old\\moved.pdf", ShellNoAssociation, false,
         noViewer + "~/Menu/Sub/Deep/moved.pdf"},
        {"the required viewer is missing", "%notes.txt", 0, true, noViewer + "~/Menu/notes.txt"},
        {"the required viewer of an address", "http://example.org/a", 0, true, noViewer + "http://example.org/a"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        shell.launches.clear();
        shell.script.clear();
        // A zero answer queues nothing, so the shell opens the file and any box comes from the
        // launcher itself.
        if (c.shellAnswer)
            shell.answer(c.shellAnswer);
        setButton(c.command);
        // The required viewer named here is one the desktop does not have, so the check fails and
        // the no-viewer box shows without any shell answer.
        if (c.requireViewer) {
            button().RequireViewer = 1;
            button().RequiredViewer = "No Such Viewer";
            button().RequiredVersion = "1.0";
        }
        // The trace is cleared so the check below sees only this run's lines.
        ClearDebugTrace();
        RunButtonCommand(1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, local(c.box));
        // The box names the path in the system's form with slashes, never in the drive form such
        // as "D:\Docs".
        EXPECT_FALSE(boxes.shown[0].text.contains('\\'));
        // The trace names the document as the box does.
        if (c.box.startsWith(noViewer)) {
            // mid(noViewer.size()) keeps only the path after the lead text; for example
            // "~/Menu/notes.txt" becomes the medium's local path, and that path must appear in the
            // trace line.
            EXPECT_TRUE(DebugTraceLines().contains("Launch: no suitable viewer for " + local(c.box).mid(noViewer.size())))
                << DebugTraceLines().join('\n').toStdString();
        }
    }
}

TEST_F(Launcher, NoActionPlaysItsSoundOnlyAndNothingElse)
{
    showMenus();
    TScopedShellRecorder shell;
    // The sound file is put in the program folder; as the first command-kind case shows, "*" plays
    // nothing without it.
    touch(folder + "noaction.wav", "RIFF");
    // Minimise and exit are switched on only to show that "*" skips every after-action.
    setButton("*", {}, -1, -1);
    RunButtonCommand(1);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(QFileInfo(sounds.played[0].file).fileName(), "noaction.wav");
    // The sound is played with its wait flag set.
    EXPECT_TRUE(sounds.played[0].wait);
    EXPECT_TRUE(shell.launches.empty());
    EXPECT_FALSE(window->isHidden());                  // no after-actions
    EXPECT_EQ(window->Timer2->interval(), 0);
    // " *" is not the no-action command: it is a file, searched for and not found.
    setButton(" *");
    RunButtonCommand(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, fileNotFound("~/Menu/ *"));
}

TEST_F(Launcher, ANoViewerAnswerOpensThePackedViewerMenuOfTheFileNameExtension)
{
    // This test alone calls showMenus with true and relies on pdf.mnu being loadable afterwards.
    showMenus(true);
    TScopedShellRecorder shell;
    // The queued answer is used by the next launch only, so it is queued again before each later
    // run.
    shell.answer(ShellNoAssociation);
    setButton("\\docs\\manual.pdf", {}, -1, -1);
    RunButtonCommand(1);
    // For manual.pdf the extension "pdf" gives pdf.mnu, which is loaded in place of a box.
    EXPECT_EQ(window->CurrentMenuFile, "pdf.mnu");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(window->isHidden());
    EXPECT_TRUE(window->isEnabled());

    // A point in a folder name is not an extension; a name without one gives its extension
    // from its second character on.
    window->LoadMenu("main.mnu");
    touch(root + "/Docs.v2/readme");
    shell.answer(ShellNoAssociation);
    setButton("\\Docs.v2\\readme");
    RunButtonCommand(1);
    EXPECT_EQ(window->CurrentMenuFile, "eadme.mnu");
    EXPECT_TRUE(boxes.shown.empty());

    // Without a menu and with the warning off, nothing visible happens.
    window->LoadMenu("main.mnu");
    touch(root + "/Docs.v2/notes");
    // By the same rule the name here gives "otes.mnu", which this test never makes, so with the
    // warning off there is neither a menu nor a box.
    ShowNoViewer = 0;
    shell.answer(ShellNoAssociation);
    setButton("\\Docs.v2\\notes");
    RunButtonCommand(1);
    EXPECT_EQ(window->CurrentMenuFile, "main.mnu");
    EXPECT_TRUE(boxes.shown.empty());
    // With the warning back on, the same command shows the no-viewer box, ending in the full local
    // path.
    ShowNoViewer = 1;
    shell.answer(ShellNoAssociation);
    RunButtonCommand(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("\n\n" + root + "/Docs.v2/notes"));
    // The file-not-found message can be switched off too.
    boxes.shown.clear();
    ShowFileNotFound = 0;
    setButton("\\nothing\\here.pdf");
    RunButtonCommand(1);
    EXPECT_TRUE(boxes.shown.empty());
    // There are four launches in all: manual.pdf, readme and notes twice. The missing file never
    // reaches the shell.
    EXPECT_TRUE(shell.launches.size() == 4u);
}

TEST_F(Launcher, ASecondCommandWhileOneRunsIsDropped)
{
    showMenus();
    TScopedShellRecorder shell;
    setButton("%notes.txt");
    // Launching is set by hand as if a command were in progress; the click must be dropped before
    // the shell is called.
    Launching = 1;
    RunButtonCommand(1);
    EXPECT_TRUE(shell.launches.empty());
    Launching = 0;
    // A click arriving while the message box of a command is up is dropped as well.
    setButton("$first");
    boxes.script.push_back(1);
    int nested = 0;
    // This recorder runs a nested click from inside the first command's message box, that is,
    // while the box is up.
    class TNestingBox : public TMsgBoxRecorder {
    public:
        std::function<void()> inside;
        int show(const TMsgBoxRequest &request) override
        {
            if (inside)
                inside();
            return TMsgBoxRecorder::show(request);
        }
    } nestingBox;
    nestingBox.inside = [&] {
        ++nested;
        RunButtonCommand(1);
    };
    // The nesting recorder is swapped in and the fixture's recorder put back right after, so later
    // checks and tests use boxes again.
    SetMsgBoxProvider(&nestingBox);
    RunButtonCommand(1);
    SetMsgBoxProvider(&boxes);
    // The nested click ran once but showed no second box, and Launching is 0 again after the outer
    // command.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(nestingBox.shown.size(), 1u);
    EXPECT_EQ(Launching, 0);
}

TEST_F(Launcher, TheRestorePollBringsTheMenuBackWhenTheProgramEnds)
{
    showMenus();
    TScopedShellRecorder shell;
    // Minimise and restore are on and exit is off: the menu minimises and the restore poll is
    // armed.
    setButton("%notes.txt", {}, -1, 0, -1);
    RunButtonCommand(1);
    ASSERT_EQ(window->tmrARstr->interval(), 300);
    ASSERT_TRUE(window->windowState() & Qt::WindowMinimized);
    // While the recorded process has not finished, a poll leaves the menu minimised and the timer
    // at 300.
    window->PollLaunchedProgram();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);   // still running
    EXPECT_EQ(window->tmrARstr->interval(), 300);
    // finish marks the process ended; the next poll restores the menu and stops the timer by
    // setting its interval to 0.
    shell.finish(LaunchedProcess);
    window->PollLaunchedProgram();
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(window->tmrARstr->interval(), 0);
}

// ---- Missing files ------------------------------------------------------------------------------------------
TEST(ReversePos, FindsTheLastOccurrenceBeforeStart)
{
    // Positions are 1-based and 0 means none. Only a match before start counts: in "a\b\c" the
    // backslashes are at 2 and 4, so start 5 gives 4 and start 4 gives 2. Start -1 or a start past
    // the end searches the whole text, and "AB" matches "Ab", since matching ignores case.
    struct {
        int start;
        QString text, sub;
        int expected;
    } cases[] = {
        {5, "a\\b\\c", "\\", 4}, {4, "a\\b\\c", "\\", 2}, {2, "a\\b\\c", "\\", 0}, {-1, "A\\B", "\\", 2},
        {1, "\\\\", "\\", 0},    {0, "abc", "a", 0},      {-1, "xAbCab", "ab", 5}, {5, "xAbCab", "AB", 2},
        {99, "a\\b", "\\", 2},   {-1, "", "\\", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReversePos(c.start, c.text, c.sub), c.expected) << c.text.toStdString() << " " << c.start;
}

TEST_F(Launcher, LocateMissingFileTriesTheLikelyFoldersInOrder)
{
    showMenus();
    touch(root + "/Menu/InAppDir.pdf");
    touch(root + "/Cd/Docs/Deep.pdf");
    touch(root + "/Docs/.Hidden.pdf");
    touch(root + "/Elsewhere/Far/away.pdf");
    struct {
        QString path, expected;
    } cases[] = {
        {"Q:\\old\\inappdir.pdf", "D:\\Menu\\inappdir.pdf"},               // 1. the program folder
        {"Q:\\project\\cd\\docs\\deep.pdf", "D:\\cd\\docs\\deep.pdf"},     // 2. moved to this drive
        {"E:\\docs\\old\\manual.pdf", "E:\\docs\\manual.pdf"},             // 3. a parent folder
        {"Q:\\x\\moved.pdf", "D:\\Menu\\Sub\\Deep\\moved.pdf"},            // 4. the program's tree
        {"Q:\\x\\AWAY.pdf", "D:\\Elsewhere\\Far\\away.pdf"},               // 5. the whole medium
        {"Q:\\x\\.hidden.pdf", "Q:\\x\\.hidden.pdf"},                      // hidden: never found
        {"Q:\\x\\nowhere.pdf", "Q:\\x\\nowhere.pdf"},                      // unchanged
    };
    // The results keep the request's spelling and drive letter where the stage allows:
    // "inappdir.pdf" is found as InAppDir.pdf but named on D:, and the stage-3 hit keeps E:.
    for (const auto &c : cases) {
        EXPECT_EQ(LocateMissingFile(c.path), c.expected) << c.path.toStdString();
        // No search window is shown for these, so nothing can cancel and the flag stays 0.
        EXPECT_EQ(SearchCancelled, 0);
    }
    // A folder of the name is no hit for the likely folders (stages 1 to 3 take files only), but
    // the tree walks find it: deep in the program folder's tree, without a window.
    QDir().mkpath(root + "/Docs/folder.pdf");                 // the stage-3 candidate, a folder
    QDir().mkpath(root + "/Menu/Sub/Deep/folder.pdf");
    // Stage 3 would try Docs/folder.pdf, but that is a folder; the tree walk then finds the deeper
    // folder of the name.
    EXPECT_EQ(LocateMissingFile("E:\\docs\\old\\folder.pdf"), "D:\\Menu\\Sub\\Deep\\folder.pdf");
    EXPECT_EQ(SearchFolderTree("folder.pdf", false, "D:\\Menu\\Sub\\"), "D:\\Menu\\Sub\\Deep\\folder.pdf");
    // When nothing is found, "-1" is returned rather than an empty string.
    EXPECT_EQ(SearchFolderTree("nothing.pdf", false, "D:\\"), "-1");
    // No walk above was long enough to make the search window.
    EXPECT_EQ(frmSearchCls, nullptr);
}

TEST_F(Launcher, TheMediumWalkShowsItsWindowFromThe21stFolderAndCancelReportsNotFound)
{
    showMenus();
    // The thirty folders f00 to f29, with the target under the last one, make a walk long enough
    // to pass the 21st folder, where the window appears.
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(root + QString("/Walk/f%1").arg(i, 2, 10, QLatin1Char('0')));
    touch(root + "/Walk/f29/z/target.pdf");
    TScopedShellRecorder shell;
    QString firstFolderShown;
    QString caption;
    const QWidget *searchParent = nullptr;
    QRect searchPlace;
    Qt::WindowFlags searchFlags;
    // A zero-interval timer fires only while the walk lets the event loop run. The lambda acts
    // once, on the first tick that finds the window.
    QTimer clicker;
    clicker.setInterval(0);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (frmSearchCls && firstFolderShown.isEmpty()) {
            firstFolderShown = frmSearchCls->lblDir->text();
            caption = frmSearchCls->windowTitle();
            searchParent = frmSearchCls->parentWidget();
            searchPlace = frmSearchCls->geometry();
            searchFlags = frmSearchCls->windowFlags();
            // After Cancel is clicked, the button shows "Wait..." and is disabled until the walk
            // stops.
            frmSearchCls->Command1->click();
            EXPECT_EQ(frmSearchCls->Command1->text(), "Wait...");
            EXPECT_FALSE(frmSearchCls->Command1->isEnabled());
        }
    });
    clicker.start();
    setButton("\\x\\target.pdf", {}, -1);
    RunButtonCommand(1);
    clicker.stop();
    EXPECT_EQ(caption, " Target not found... searching:");
    // The folder in hand as this system names it: a folder of the medium, not a drive view.
    EXPECT_TRUE(firstFolderShown.startsWith(root + "/") && firstFolderShown.endsWith("/"))
        << firstFolderShown.toStdString();
    EXPECT_TRUE(QFileInfo(firstFolderShown).isDir()) << firstFolderShown.toStdString();
    // It opened over the menu window, centred on it, still without minimise and maximise buttons.
    EXPECT_EQ(searchParent, window.get());
    EXPECT_LE((searchPlace.center() - window->geometry().center()).manhattanLength(), 1)
        << searchPlace.x() << "," << searchPlace.y();
    EXPECT_TRUE(searchFlags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(searchFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // A cancel leaves SearchCancelled at 1 and reports the file as not found under the path the
    // button named.
    EXPECT_EQ(SearchCancelled, 1);
    EXPECT_EQ(frmSearchCls, nullptr);                // destroyed when the walk ends
    EXPECT_TRUE(shell.launches.empty());             // never a bare name
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, fileNotFound("~/x/target.pdf"));
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);

    // Without a cancel the same walk finds it, and the window has been and gone.
    boxes.shown.clear();
    // The clicker is stopped, so this run walks to the end and launches the file found in f29/z.
    RunButtonCommand(1);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.file, root + "/Walk/f29/z/target.pdf");
    EXPECT_EQ(frmSearchCls, nullptr);
}

TEST_F(Launcher, ClosingTheProgramDuringTheMediumWalkCancelsIt)
{
    showMenus();
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(root + QString("/Walk/f%1").arg(i, 2, 10, QLatin1Char('0')));
    touch(root + "/Walk/f29/z/target.pdf");
    TScopedShellRecorder shell;
    bool closed = false;
    QTimer closer;
    closer.setInterval(0);
    // The window is closed only once, on the first tick that finds the search window.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (frmSearchCls && !closed) {
            closed = true;
            window->close();   // as the window manager's close does
        }
    });
    closer.start();
    setButton("\\x\\target.pdf");
    RunButtonCommand(1);
    closer.stop();
    EXPECT_TRUE(closed);
    // After the close, the program counts as ending: the walk is cancelled, nothing launches and
    // no box appears.
    EXPECT_TRUE(ApplicationEnding());
    EXPECT_EQ(SearchCancelled, 1);
    EXPECT_EQ(frmSearchCls, nullptr);
    EXPECT_TRUE(shell.launches.empty());
    EXPECT_TRUE(boxes.shown.empty()) << "a closing program reports nothing";
    EXPECT_EQ(Launching, 0);
    // The rest of this test program runs on as if nothing had ended.
    ResetApplicationEnding();
    // The event loop runs until this zero-time exit, so events queued by the close are handled
    // here rather than in a later test.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// ---- Where the medium is ----------------------------------------------------------------------------------
// A launcher whose program folder is the disc's folder with the automatic medium root: the
// fixtures below put that folder on the system's disk or on a medium of its own.
class LauncherOnAutomaticMedium : public Launcher {
protected:
    // root and folder are replaced before the menus are shown, so the fixture's paths and the
    // expected "~" paths refer to the disc folder.
    void placeDisc(const QString &discRoot, const QString &programFolder)
    {
        root = discRoot;
        folder = programFolder;
        QDir().mkpath(folder);
        SetMediumRoot(QString());
    }
    // Runs button 1's command and tells whether the search window showed meanwhile.
    bool runWatchingForTheSearchWindow()
    {
        // shown latches: once the window has been seen it stays true, even though the window is
        // destroyed when the walk ends.
        bool shown = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] { shown = shown || frmSearchCls; });
        watcher.start();
        RunButtonCommand(1);
        return shown;
    }
};

// A disc folder copied onto the system's disk: its folder plays the drive's root, and nothing
// above it is the disc's, so programs of the same names elsewhere on the disk never run.
class LauncherOnTheSystemDisk : public LauncherOnAutomaticMedium {
protected:
    TSystemDiskFolder disk;
    void SetUp() override
    {
        Launcher::SetUp();
        ASSERT_TRUE(disk.isValid());
        // The program folder is the disc folder itself, so the program sees it as the drive's
        // root, "D:\".
        placeDisc(disk.path() + "/Disc", disk.path() + "/Disc/");
    }
};

TEST_F(LauncherOnTheSystemDisk, TheProgramFolderIsTheDrivesRootAndNothingAboveItIsSearched)
{
    // The disc folder must be on the device of "/" or of the home folder, that is on the system's
    // disk, not on a medium of its own.
    ASSERT_TRUE(DeviceOf(root) == DeviceOf("/") || DeviceOf(root) == DeviceOf(QDir::homePath()));
    touch(root + "/Docs/Manual.pdf");
    touch(root + "/setup.sh", "#!/bin/sh\n");
    // Programs and documents of the names the buttons use, next to the disc folder and above it.
    for (const char *stray : {"/tools/zz_setup.sh", "/zz_setup.sh", "/Docs/lost.pdf", "/lost.pdf"})
        touch(disk.path() + QLatin1String(stray), "#!/bin/sh\ntouch \"$0.ran\"\n");
    showMenus();
    // With the program folder as the root, the drive view is "D:\" with no folder below it.
    EXPECT_EQ(AppDirView(), "D:\\");
    TScopedShellRecorder shell;
    struct {
        QByteArray command;
        QString file;   // launched ("~" the disc folder); none when empty
    } cases[] = {
        {"\\docs\\manual.pdf", "~/Docs/Manual.pdf"},
        {"E:\\docs\\manual.pdf", "~/Docs/Manual.pdf"},
        {"%NOPROC%%CD%:\\setup.sh", "~/setup.sh"},
        {"%tools\\zz_setup.sh", ""},
        {"\\zz_setup.sh", ""},
        {"\\..\\docs\\lost.pdf", ""},
        {"C:\\Authoring\\Disc\\lost.pdf", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.constData());
        shell.launches.clear();
        boxes.shown.clear();
        setButton(c.command);
        // No case may walk long enough to show the window; the walk stays inside the disc folder.
        EXPECT_FALSE(runWatchingForTheSearchWindow()) << "a walk long enough to show the search window";
        if (c.file.isEmpty()) {
            // The launched file is streamed only when the expectation fails, and then launches is
            // not empty.
            EXPECT_TRUE(shell.launches.empty()) << shell.launches[0].request.file.toStdString();
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.startsWith("Autorun Vireldo cannot find the specified file:\n\n" + root + "/"))
                << boxes.shown[0].text.toStdString();
        } else {
            ASSERT_EQ(shell.launches.size(), 1u);
            EXPECT_EQ(shell.launches[0].request.file, local(c.file));
            EXPECT_TRUE(boxes.shown.empty());
        }
    }
}

// A disc on a medium of its own (here a mounted memory file system) is the whole drive, as
// always: a file moved anywhere on it is found by the walk, which shows its window.
class LauncherOnAMediumOfItsOwn : public LauncherOnAutomaticMedium {
protected:
    // The medium is held in an optional so it is made after Launcher::SetUp and removed only after
    // Launcher::TearDown.
    std::optional<TScratchMedium> medium;
    void SetUp() override
    {
        Launcher::SetUp();
        medium.emplace();
        // The test is skipped, with the medium's reason, when the memory file system cannot be
        // mounted.
        if (!medium->isMounted())
            GTEST_SKIP() << medium->whyNot();
        // Here the program folder is Menu/ below the medium's root, which gives the drive view
        // "D:\Menu\".
        placeDisc(medium->path(), medium->path() + "/Menu/");
    }
    void TearDown() override
    {
        Launcher::TearDown();
        medium.reset();
    }
};

TEST_F(LauncherOnAMediumOfItsOwn, TheWholeMediumIsTheDriveAndItsWalkFindsAMovedFile)
{
    touch(root + "/Docs/Manual.pdf");
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(root + QString("/Walk/f%1").arg(i, 2, 10, QLatin1Char('0')));
    touch(root + "/Walk/f29/z/target.pdf");
    showMenus();
    EXPECT_EQ(AppDirView(), "D:\\Menu\\");
    TScopedShellRecorder shell;
    setButton("\\docs\\manual.pdf");
    RunButtonCommand(1);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.file, root + "/Docs/Manual.pdf");

    shell.launches.clear();
    setButton("\\x\\target.pdf");
    // On a medium of its own the walk covers the whole drive, and its thirty folders are enough to
    // show the window.
    EXPECT_TRUE(runWatchingForTheSearchWindow());
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.file, root + "/Walk/f29/z/target.pdf");
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- Viewer check and options ----------------------------------------------------------------------------------
TEST(CompareVersions, ComparesPartByPartAsNumbers)
{
    struct {
        QString a, b;
        int order;
        bool ok;
    } cases[] = {
        {"7.10", "7.9", 1, true}, {"7.9", "7.10", -1, true}, {"7", "7.0", 0, true}, {"7.0.0", "7", 0, true},
        {"8.0", "7.99", 1, true}, {"6.9", "7.0", -1, true},  {"x", "7", 0, false}, {"", "7", 0, false},
        {"7.", "7", 0, false},    {"7.-1", "7", 0, false},   {" 7.5 ", "7.5", 0, true},
    };
    for (const auto &c : cases) {
        // ok starts as the opposite of the expected value, so each case must write it.
        bool ok = !c.ok;
        EXPECT_EQ(CompareVersions(c.a, c.b, &ok), c.order) << c.a.toStdString() << " vs " << c.b.toStdString();
        EXPECT_EQ(ok, c.ok) << c.a.toStdString() << " vs " << c.b.toStdString();
    }
}

TEST_F(Launcher, TheViewerCheckComparesNameAndVersionOfTheProgramThatOpensTheDocument)
{
    showMenus();
    pe::TVersionSpec spec;
    spec.major = 7;
    spec.minor = 10;
    spec.strings = {{"ProductName", "Adobe Reader"}, {"CompanyName", "Adobe"}};
    const QString viewer = root + "/Menu/Tools/AcroRd32.exe";
    // The viewer is a program file whose version resource gives 7.10 and the two name strings.
    touch(viewer, pe::ProgramFile(pe::VersionBlock(spec)));
    TScopedShellRecorder shell;
    // The recorder answers with this viewer as the program that opens Manual.PDF.
    shell.programs[root + "/Docs/Manual.PDF"] = viewer;
    struct {
        QByteArray name, version;
        int orLater;
        bool accepted;
    } cases[] = {
        {"adobe acrobat", "7.9", 1, true},    // 7.10 is newer than 7.9
        {"Adobe Acrobat", "7.10", 0, true},
        {"Adobe Acrobat", "7.1", 0, false},
        {"Adobe Acrobat", "7.0", 1, true},
        {"Adobe Acrobat", "8.0", 1, false},
        {"Other Viewer", "7.10", 1, false},
        {"Adobe Acrobat", "seven", 1, false},
    };
    // Versions compare numerically: 7.10 is at or above 7.9 and 7.0, so those are accepted; exact
    // 7.10 matches; exact 7.1 does not, because 1 is not 10; 8.0 or later is refused; and "seven"
    // is refused.
    for (const auto &c : cases) {
        button().RequiredViewer = c.name;
        button().RequiredVersion = c.version;
        button().VersionOrLater = c.orLater;
        EXPECT_EQ(CheckRequiredViewer(1, "D:\\Docs\\manual.pdf"), c.accepted) << c.name.data() << " " << c.version.data();
    }
    // No program for the document: compared as "N/A" and "0".
    EXPECT_FALSE(CheckRequiredViewer(1, "D:\\Docs\\report.pdx"));

    // A native program has no version resource: that the desktop has an application for the
    // document meets the requirement.
    const QString native = root + "/Menu/Tools/textview";
    // A shell script has no version resource; only its presence as the document's program decides
    // the check.
    touch(native, "#!/bin/sh\nexec cat \"$1\"\n");
    shell.programs[root + "/Menu/notes.txt"] = native;
    button().RequiredViewer = "Notepad";
    button().RequiredVersion = "5.1";
    ClearDebugTrace();
    EXPECT_TRUE(CheckRequiredViewer(1, "D:\\Menu\\notes.txt"));
    EXPECT_TRUE(DebugTraceLines().join('\n').contains("the native program " + native)) << "the decision is traced";
    // A program that does not exist fails the check, even without a version to compare.
    shell.programs[root + "/Menu/notes.txt"] = root + "/Menu/Tools/missing-program";
    EXPECT_FALSE(CheckRequiredViewer(1, "D:\\Menu\\notes.txt"));

    // In a command: a refused viewer is a missing viewer; the shell is not asked to open it.
    setButton("\\docs\\manual.pdf", {}, -1);
    // Requiring 8.0 or later refuses the 7.10 viewer, so the command shows the no-viewer box and
    // launches nothing.
    button().RequireViewer = 1;
    button().RequiredViewer = "Adobe Acrobat";
    button().RequiredVersion = "8.0";
    button().VersionOrLater = 1;
    RunButtonCommand(1);
    EXPECT_TRUE(shell.launches.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("You do not appear to have a suitable viewer"));
    // With 7.9 or later, the same viewer is accepted and the document is opened.
    button().RequiredVersion = "7.9";
    RunButtonCommand(1);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.file, root + "/Docs/Manual.PDF");
}

TEST_F(Launcher, TheDefaultBrowserIsAskedOfTheDesktopWithoutWritingAnyFile)
{
    showMenus();
    TScopedShellRecorder shell;
    shell.browser = "/usr/bin/some-browser";
    // The listing taken before and after, hidden entries included, shows that asking for programs
    // writes no file into the medium.
    const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(FindAssociatedProgram("http://x.org"), "/usr/bin/some-browser");
    // An empty address is answered with the browser too.
    EXPECT_EQ(FindAssociatedProgram(""), "/usr/bin/some-browser");
    shell.programs[root + "/Docs/Manual.PDF"] = "/usr/bin/pdf";
    EXPECT_EQ(FindAssociatedProgram("\\docs\\manual.pdf"), "/usr/bin/pdf");
    // No program is registered for report.PDX, so an empty string comes back.
    EXPECT_EQ(FindDocumentProgram("\\docs\\report.pdx"), QString());
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".htm").size(), 0);
}

TEST_F(Launcher, ErrOptionsSwitchTheTwoMessages)
{
    struct {
        const char *text;   // nullptr: no file
        int fileNotFound, noViewer;
    } cases[] = {
        {nullptr, 1, 1},          {"0\r\nfalse\r\n", 0, 0}, {"TRUE\n-1\n", 1, 1}, {"0", 0, 1},
        {"x\nFalse\nignored", 1, 0}, {"", 1, 1},            {"  0 \n 2 \n", 0, 1}, {"1\nmaybe\n0\n", 1, 1},
    };
    // In err.txt the first line sets ShowFileNotFound and the second ShowNoViewer. Only a trimmed
    // 0 or false, in any case, switches one off; anything else, a missing line or a missing file
    // leaves it at 1, and later lines are ignored.
    for (const auto &c : cases) {
        QFile::remove(folder + "err.txt");
        if (c.text)
            touch(folder + "err.txt", c.text);
        // AppDir points at the program folder, where ReadErrorOptions looks for the file.
        AppDir = folder;
        // The value 7 is neither result, so each case shows that both options were written, even
        // when the file is absent.
        ShowFileNotFound = 7;
        ShowNoViewer = 7;
        ReadErrorOptions();
        EXPECT_EQ(ShowFileNotFound, c.fileNotFound) << (c.text ? c.text : "(none)");
        EXPECT_EQ(ShowNoViewer, c.noViewer) << (c.text ? c.text : "(none)");
    }
    // The file's name on the medium may be in capitals.
    QFile::remove(folder + "err.txt");
    // The options are still read when the file is named ERR.TXT in capitals.
    touch(folder + "ERR.TXT", "0\n0\n");
    ReadErrorOptions();
    EXPECT_EQ(ShowFileNotFound, 0);
    EXPECT_EQ(ShowNoViewer, 0);
}

} // namespace
