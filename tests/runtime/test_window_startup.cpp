// The menu window's own start-up pieces in process: the per-button controls and their names,
// a first menu read out of a built program, and the end of the run.
#include "runtime_fixtures.h"

#include "ControlIndex.h"
#include "Sound.h"
#include "Timer.h"
#include "frmabout.h"
#include "frmmenu.h"
#include "packagereader.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace fixtures;

TEST(WindowStartup, ButtonControlsCarryTheirNumberAndDefaults)
{
    TfrmMenuCls window;
    window.CreateMenuControls();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
    EXPECT_EQ(window.Menu.TransparentColour, -1);
    EXPECT_EQ(window.Menu.AnimationRate, 100);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);

    window.BuildButtonControls(12);
    const TAVButton &button = window.Menu.Buttons[12];
    ASSERT_TRUE(button.WinBtn && button.LblBtn && button.ImgBtn && button.KeyBtn);
    const QWidget *controls[] = {button.WinBtn, button.LblBtn, button.ImgBtn, button.KeyBtn};
    const char *names[] = {"WinBtn012", "LblBtn012", "ImgBtn012", "KeyBtn012"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(controls[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(ControlIndexFromName(controls[i]), 12);
        EXPECT_EQ(controls[i]->parentWidget(), &window);
    }
    EXPECT_EQ(button.KeyBtn->geometry(), QRect(-40, -40, 20, 20));
    EXPECT_EQ(button.WinBtn->geometry(), QRect(200, 60, 97, 25));
    EXPECT_EQ(button.WinBtn->text(), QStringLiteral("Button &12"));
    EXPECT_EQ(button.LblBtn->text(), QStringLiteral("Button 12"));
    EXPECT_EQ(button.LblBtn->textFormat(), Qt::PlainText);
    EXPECT_EQ(button.Caption, QByteArray("Button &12"));
    EXPECT_EQ(button.ShortcutKey, QByteArray("0"));
    EXPECT_EQ(button.Width, 97);

    // Making them again replaces them; releasing forgets them.
    window.BuildButtonControls(12);
    EXPECT_EQ(window.findChildren<QPushButton *>("WinBtn012").size() >= 1, true);
    window.ReleaseButtonControls(12);
    EXPECT_EQ(window.Menu.Buttons[12].WinBtn, nullptr);
    EXPECT_EQ(window.Menu.Buttons[12].KeyBtn, nullptr);
}

TEST(WindowStartup, LoadMenuShowsAPackedMenuAndUnloadStopsTheTimersBeforeTheExitSound)
{
    TBuildFolder folder;
    folder.installEditor(QByteArray(64, 'R'));
    writeMenuFile(folder.path(), "one.mnu", "One", 1, 100, 80);
    writeMenuFile(folder.path(), "Two.mnu", "Two", 3, 150, 110);
    setPackFiles({folder.path() + "one.mnu", folder.path() + "Two.mnu"});
    {
        TScopedMsgBoxRecorder quiet;
        ASSERT_TRUE(build(folder.path(), "prog.exe"));
    }
    setPackFiles({});
    AppDir = folder.path();
    ProgramFileName = "prog.exe";
    MsgCaption = "Autorun Vireldo";
    LoadSounds();
    ReadPackageDirectory(ProgramFileName);
    ASSERT_EQ(FileError, 0);

    TScopedSoundRecorder sounds;
    TScopedMsgBoxRecorder boxes;
    auto window = std::make_unique<TfrmMenuCls>();
    window->CreateMenuControls();
    window->LoadMenu("TWO.mnu");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->CurrentMenuFile, QByteArray("TWO.mnu"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Two"));
    EXPECT_EQ(window->Menu.ButtonCount, 3);
    EXPECT_EQ(window->size(), QSize(150, 110));
    EXPECT_EQ(window->MenuReady, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->MarqueeText, QByteArray("Two     "));
    for (int b = 1; b <= 3; ++b) {
        EXPECT_TRUE(window->Menu.Buttons[b].ImgBtn->isVisible()) << b;
        EXPECT_EQ(window->Menu.Buttons[b].ImgBtn->pos(), QPoint(5 + b, 5 + b)) << b;
    }

    // A menu that is not packed, after one was shown: the messages, and the old menu stays.
    window->LoadMenu("three.mnu");
    EXPECT_EQ(texts(boxes), (QStringList{"Could not locate specified package:\n\nthree.mnu", "Menu could not be read."}));
    EXPECT_FALSE(ApplicationEnding());
    EXPECT_EQ(window->Menu.ButtonCount, 3);

    // A new menu replaces the controls of the old one.
    window->LoadMenu("one.mnu");
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    EXPECT_EQ(window->Menu.Buttons[2].ImgBtn, nullptr);

    window->StartupDone = 1;
    sounds.played.clear();
    window->Form_Unload();
    for (TTimer *timer : {window->Timer1, window->Timer2, window->Timer3, window->Timer4, window->Timer5,
                          window->tmrARstr})
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    window.reset();   // destroying the window does not play it again
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(sounds.played[0].wait);
    EXPECT_EQ(WaveDurationMs(sounds.played[0].data), 100);
}

TEST(WindowStartup, TheProgramHasAnIconOfItsOwnThatAnIconFileBesideItReplaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AppDir = dir.path() + QLatin1Char('/');
    ProgramFileName = "Autorun.exe";
    QApplication::setWindowIcon(QIcon());
    TfrmMenuCls window;
    frmMenuCls = &window;
    struct TReset {
        ~TReset()
        {
            frmMenuCls = nullptr;
            QApplication::setWindowIcon(QIcon());
        }
    } reset;
    // Pictures compared as Qt keeps them on the screen (premultiplied alpha).
    auto premultiplied = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    auto shown = [&] { return premultiplied(window.imgAboutIcon->pixmap().toImage()); };

    // Without an icon file: the program's own icon, a disc with a clear corner.
    window.LoadProgramIcon();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    const QImage icon = shown();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(8, 16)), 255);
    EXPECT_NE(icon.pixel(8, 16), icon.pixel(26, 16));   // the disc and its play mark
    const QImage own(QStringLiteral(":/runtime/autorun-32.png"));
    ASSERT_FALSE(own.isNull()) << "the program carries its icon";
    EXPECT_EQ(icon, premultiplied(own));
    EXPECT_EQ(premultiplied(QApplication::windowIcon().pixmap(32, 32).toImage()), icon);

    // The about box shows the same picture.
    QPointer<TfrmAboutCls> about = ShowAboutBox(&window);
    ASSERT_TRUE(about);
    EXPECT_EQ(premultiplied(about->Image1->pixmap().toImage()), icon);
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A readable icon file named after the program replaces it; an unreadable one does not.
    QImage replacement(32, 32, QImage::Format_ARGB32);
    replacement.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(replacement.save(AppDir + "Autorun.ico", "ICO"));
    window.LoadProgramIcon();
    EXPECT_EQ(shown().pixel(16, 16), qRgb(10, 200, 30));
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage().pixel(16, 16), qRgb(10, 200, 30));
    WriteBytes(AppDir + "Autorun.ico", "not an icon");
    window.LoadProgramIcon();
    EXPECT_EQ(shown(), icon);
}
