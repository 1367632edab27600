// The launcher end to end: real clicks on a packed menu that open documents, web addresses and
// programs through a desktop of the test's own (its home, XDG folders, desktop entries, PATH),
// whose stand-in programs record how they were started.
#include "launcher_fixture.h"

#include "../platform/fake_desktop.h"

#include "ZindleUtils.h"

#include <QMouseEvent>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

class LauncherOnDesktop : public Launcher {
protected:
    std::optional<TFakeDesktop> desktop;
    void SetUp() override
    {
        desktop.emplace();
        Launcher::SetUp();
    }
    void TearDown() override
    {
        Launcher::TearDown();
        desktop.reset();
    }
    void click(int N)
    {
        QWidget *image = window->Menu.Buttons[N].ImgBtn;
        ASSERT_NE(image, nullptr);
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)), button,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(image, &event);
        }
    }
};

TEST_F(LauncherOnDesktop, AClickOpensTheDocumentWithItsApplicationAndTheMenuComesBackAfter)
{
    showMenus();
    const QByteArray name = "a \"b\"; $(touch PWNED) & `id` c.txt";
    touch(root + "/My Docs/" + QString::fromLatin1(name), "text\n");
    setButton("\\my docs\\" + name, {}, -1, 0, -1);
    click(1);

    const auto calls = desktop->waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "viewer");
    EXPECT_EQ(calls[0].arguments, QStringList({"--view", root + "/My Docs/" + QString::fromLatin1(name)}));
    EXPECT_EQ(calls[0].folder, root + "/My Docs");
    EXPECT_FALSE(QFile::exists(root + "/My Docs/PWNED"));
    EXPECT_FALSE(QFile::exists(root + "/Menu/PWNED"));
    EXPECT_TRUE(boxes.shown.empty());

    // The menu went to the task bar and comes back once the viewer has ended.
    EXPECT_EQ(window->tmrARstr->interval(), 300);
    EXPECT_TRUE(waitFor([&] { return !(window->windowState() & Qt::WindowMinimized); }));
    EXPECT_EQ(window->tmrARstr->interval(), 0);
    EXPECT_EQ(desktop->calls().size(), 1u);   // nothing else ran
}

TEST_F(LauncherOnDesktop, AMovedFileIsFoundAndAMissingOneReported)
{
    showMenus();
    touch(root + "/Menu/Extras/Guide.TXT", "guide\n");
    setButton("C:\\Authoring\\cd\\guide.txt");
    click(1);
    const auto calls = desktop->waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, QStringList({"--view", root + "/Menu/Extras/Guide.TXT"}));

    setButton("C:\\Authoring\\cd\\lost.txt");
    click(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, fileNotFound("~/Authoring/cd/lost.txt"));

    // A document of a type without an application: the missing-viewer warning.
    touch(root + "/Docs/data.zzqq", QByteArray("\x00\x01\x02\xff", 4));
    boxes.shown.clear();
    setButton("\\docs\\data.zzqq");
    click(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("You do not appear to have a suitable viewer"));
    QThread::msleep(50);
    EXPECT_EQ(desktop->calls().size(), 1u);
}

// What a button starts through the desktop, exactly: a web address and a ".pdx" document start
// their entry's whole command line (its environment wrapper and its own arguments kept), the
// document's program in its own folder; an entry for a terminal starts inside the desktop's
// terminal emulator, and without one the user is told; a command in double quotes starts in its
// own folder.
TEST_F(LauncherOnDesktop, AButtonStartsTheWholeDesktopEntryInTheRightFolder)
{
    showMenus();
    const QString bin = desktop->root() + "/fake bin";
    const QString terminal = desktop->root() + "/terminal";
    const QString noTerminal = desktop->root() + "/no terminal";
    QDir().mkpath(noTerminal);
    desktop->writeHandler("x-terminal-emulator", true, terminal);
    desktop->writeHandler("pdxview");
    desktop->writeHandler("vim");
    desktop->writeHandler("prog.sh", true, root + "/Tools");
    desktop->addEntry("wrapped-browser.desktop", "env VIRELDO_HINT=web \"" + bin + "/browser\" %u");
    desktop->addEntry("new-window.desktop", "\"" + bin + "/browser\" --new-window %u");
    desktop->addEntry("pdxview.desktop", "env VIRELDO_HINT=pdx \"" + bin + "/pdxview\" --page 1 %f");
    desktop->addEntry("vim.desktop", "\"" + bin + "/vim\" %F", "Terminal=true\n");
    desktop->addEntry("gone-viewer.desktop", "env VIRELDO_HINT=doc vireldo-no-such-viewer %f");
    const QString systemPath = qEnvironmentVariable("PATH");
    struct {
        const char *name;
        QByteArray command, arguments;
        QString handlerOfType;          // the default entry for text/plain and the web
        QString path;                   // PATH while the button runs
        QString handler, hint;          // what starts; none when handler is empty
        QStringList startedWith;        // "~" the disc's folder
        QString folder;                 // its working folder ("~" the disc's folder)
        QString box;                    // the message shown; none when empty
    } cases[] = {
        {"wrapped browser", "http://example.com/a b?x=1", "ignored", "wrapped-browser.desktop", systemPath,
         "browser", "web", {"http://example.com/a b?x=1"}, QDir::currentPath(), {}},
        {"browser with its own arguments", "www.example.org/x", {}, "new-window.desktop", systemPath,
         "browser", "", {"--new-window", "http://www.example.org/x"}, QDir::currentPath(), {}},
        {"wrapped program of a .pdx document", "\\docs\\report.pdx", "ignored", "pdxview.desktop", systemPath,
         "pdxview", "pdx", {"--page", "1", "~/Docs/report.PDX"}, bin, {}},
        {"entry for a terminal", "%notes.txt", {}, "vim.desktop", terminal,
         "x-terminal-emulator", "", {"-e", bin + "/vim", "~/Menu/notes.txt"}, "~/Menu", {}},
        {"entry for a terminal without one", "%notes.txt", {}, "vim.desktop", noTerminal, {}, {}, {}, {},
         "Autorun Vireldo cannot start the specified file:\n\n~/Menu/notes.txt\n\n"
         "vim.desktop runs in a terminal, and the desktop has no terminal emulator (x-terminal-emulator)"},
        {"program in double quotes", "\"\\Tools\\prog.sh\"", {}, "", systemPath, "prog.sh", "", {}, "~/Tools", {}},
        {"hidden program in double quotes", "%NOPROC%\"\\Tools\\prog.sh\"", {}, "", systemPath, "prog.sh", "", {},
         "~/Tools", {}},
        {"wrapped program that is missing", "%notes.txt", {}, "gone-viewer.desktop", systemPath, {}, {}, {}, {},
         "You do not appear to have a suitable viewer (or version) able to open the file:\n\n~/Menu/notes.txt\n\n"
         "The program vireldo-no-such-viewer that gone-viewer.desktop runs is missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(desktop->root() + "/calls").removeRecursively();
        QDir(desktop->root()).mkpath("calls");
        boxes.shown.clear();
        desktop->setDefaults({{"text/plain", c.handlerOfType}, {"x-scheme-handler/http", c.handlerOfType}});
        desktop->setPath({c.path});
        setButton(c.command, c.arguments);
        click(1);
        desktop->setPath({systemPath});
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        } else {
            EXPECT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown.empty() ? QString() : boxes.shown[0].text, local(c.box));
        }
        if (c.handler.isEmpty()) {
            QThread::msleep(50);
            EXPECT_TRUE(desktop->calls().empty());
            continue;
        }
        const auto calls = desktop->waitForCalls(1);
        EXPECT_EQ(calls.size(), 1u);
        if (calls.size() != 1u)
            continue;
        EXPECT_EQ(calls[0].handler, c.handler);
        EXPECT_EQ(calls[0].hint, c.hint);
        EXPECT_EQ(calls[0].arguments, QStringList(c.startedWith).replaceInStrings("~", root));
        EXPECT_EQ(calls[0].folder, local(c.folder));
    }
}

// A program on the disc that is there but cannot start: its message names it and gives the
// system's reason, under the author's switch for the missing-file message.
TEST_F(LauncherOnDesktop, AProgramThatCannotStartIsReportedWithItsReasonNotAsMissing)
{
    showMenus();
    touch(root + "/Menu/Tools/crlf.sh", "#!/bin/sh\r\ntouch \"$0.ran\"\r\n");   // written on Windows
    QFile::setPermissions(root + "/Menu/Tools/crlf.sh", QFile::Permissions(0x7555));
    touch(root + "/Menu/Tools/plain", QByteArray("\x7f" "ELF", 4));                   // not executable
    touch(root + "/Menu/Tools/run.sh", "#!/opt/vireldo-no-such/bash\ntouch \"$0.ran\"\n");    // not executable
    touch(root + "/Menu/Tools/env.sh", "#!/usr/bin/env vireldo-no-such-bash\ntouch \"$0.ran\"\n");
    QFile::setPermissions(root + "/Menu/Tools/env.sh", QFile::Permissions(0x7555));
    struct {
        QByteArray command;
        QString box;   // "~" is the medium's folder
    } cases[] = {
        {"%Tools\\crlf.sh", "Autorun Vireldo cannot start the specified file:\n\n~/Menu/Tools/crlf.sh\n\n"
                                 "The interpreter /bin/sh^M named on the first line of ~/Menu/Tools/crlf.sh is missing"},
        {"%Tools\\run.sh", "Autorun Vireldo cannot start the specified file:\n\n~/Menu/Tools/run.sh\n\n"
                                "The interpreter /opt/vireldo-no-such/bash named on the first line of ~/Menu/Tools/run.sh "
                                "is missing"},
        {"%Tools\\env.sh", "Autorun Vireldo cannot start the specified file:\n\n~/Menu/Tools/env.sh\n\n"
                               "The interpreter vireldo-no-such-bash named on the first line of ~/Menu/Tools/env.sh "
                               "is missing (/usr/bin/env finds no program of that name)"},
        {"%Tools\\plain", "Autorun Vireldo cannot start the specified file:\n\n~/Menu/Tools/plain\n\n"
                               + QString::fromLocal8Bit(strerror(EACCES))},
        {"%Tools\\gone.sh", fileNotFound("~/Menu/Tools/gone.sh")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.constData());
        boxes.shown.clear();
        setButton(c.command, {}, -1);
        click(1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, local(c.box));
        EXPECT_EQ(boxes.shown[0].kind, int(mtInformation));
        EXPECT_EQ(boxes.shown[0].buttons, mbOK);
        EXPECT_EQ(boxes.shown[0].caption, "Autorun Vireldo");
        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);   // a failed start has no after-actions
    }
    // The author's switch silences it as it silences the missing-file message.
    ShowFileNotFound = 0;
    boxes.shown.clear();
    setButton("%Tools\\crlf.sh");
    click(1);
    EXPECT_TRUE(boxes.shown.empty());
    ShowFileNotFound = 1;
    EXPECT_FALSE(QFile::exists(root + "/Menu/Tools/crlf.sh.ran"));
}

} // namespace
