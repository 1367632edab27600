// The launcher's tests share this fixture: a medium in a scratch folder (Docs/, Menu/ as the
// program folder, a few files) with a packed menu of one button whose command a test sets, the
// message boxes and sounds recorded.
#pragma once

#include "launch.h"

#include "menu_package_fixture.h"
#include "menusounds.h"

#include "PathResolver.h"
#include "Shell.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace menufixture;


inline void touch(const QString &path, const QByteArray &bytes = "x\n")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A packed menu with one picture button and one text button.
inline QByteArray OneButtonMenu(const QString &folder, QRgb background)
{
    auto menu = NewMenu(Filled(120, 90, background));
    TMenuLook look = NewLook();
    AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
    return MenuFileBytes(*menu, look, folder);
}

class Launcher : public TMenuWindowTest {
protected:
    QString root;   // the medium: Docs/, Menu/ (the program folder) and more

    void SetUp() override
    {
        TMenuWindowTest::SetUp();
        ButtonCommandHook = nullptr;   // commands run through the real launcher
        root = QFileInfo(dir.path()).canonicalFilePath() + "/Disc";
        QDir().mkpath(root + "/Menu");
        folder = root + "/Menu/";
        SetMediumRoot(root);
        MsgCaption = "Autorun Vireldo";
        touch(root + "/Docs/Manual.PDF");
        touch(root + "/Docs/report.PDX");
        touch(root + "/Menu/notes.txt");
        touch(root + "/Menu/Tools/Setup.EXE", "MZ");
        touch(root + "/Menu/Sub/Deep/moved.pdf");
    }

    void TearDown() override
    {
        if (window) {
            window->Timer2->setInterval(0);
            window->tmrARstr->setInterval(0);
        }
        LaunchedProgramRunning = nullptr;
        SetMediumRoot(QString());
        TMenuWindowTest::TearDown();
    }

    void showMenus(bool withViewerMenu = false)
    {
        std::vector<std::pair<QByteArray, QByteArray>> files{{"Main.mnu", OneButtonMenu(folder, qRgb(1, 2, 3))},
                                                             {"Sub.mnu", OneButtonMenu(folder, qRgb(4, 5, 6))}};
        if (withViewerMenu) {
            files.push_back({"PDF.mnu", OneButtonMenu(folder, qRgb(7, 8, 9))});
            files.push_back({"EADME.mnu", OneButtonMenu(folder, qRgb(7, 8, 10))});   // for "readme"
        }
        install(files);
        window->LoadMenu("main.mnu");
        ASSERT_EQ(window->CurrentMenuFile, "main.mnu");
    }

    TAVButton &button() { return window->Menu.Buttons[1]; }

    void setButton(const QByteArray &command, const QByteArray &arguments = {}, int minimize = 0, int exitMenu = 0,
                   int restore = 0, int maximize = 0)
    {
        button().Command = command;
        button().Arguments = arguments;
        button().MinimizeMenu = minimize;
        button().ExitMenu = exitMenu;
        button().RestoreMenu = restore;
        button().MaximizeWindow = maximize;
        button().RequireViewer = 0;
    }

    // An expected text with "~" standing for the medium's folder.
    QString local(QString text) const { return text.replace("~", root); }

    // The message about a missing file, which names it as a local path ("~" the medium's folder).
    QString fileNotFound(const QString &path) const
    {
        return "Autorun Vireldo cannot find the specified file:\n\n" + local(path);
    }
};

} // namespace
