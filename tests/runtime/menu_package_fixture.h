// Test helpers of the runtime: menus made in the test, written with the core's own writer,
// packed behind a stand-in program image like the autorun builder does, and a menu window that
// reads them from that program file.
#pragma once

#include "frmmenu.h"
#include "frmmenu_seams.h"
#include "launch.h"
#include "mdlfilebin.h"
#include "packagereader.h"

#include "MsgBoxProvider.h"
#include "Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace menufixture {

// Lets the program's events run until done holds or limitMs have passed; whether it holds.
inline bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

inline QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A colour that names a button, a state and a frame, so a test can tell which picture shows.
inline QRgb PictureColour(int button, int state, int frame)
{
    return qRgb(20 + button, 40 * state + 10, 20 + 10 * frame);
}

inline QRgb ShownColour(const QLabel *label)
{
    if (!label)
        return 0;
    const QImage image = label->pixmap().toImage();
    return image.isNull() ? 0 : (image.pixel(0, 0) | 0xFF000000u);
}

// A menu record with a background picture and no buttons; the look gets usable fonts.
inline std::unique_ptr<TAVMenu> NewMenu(const QImage &background)
{
    auto menu = std::make_unique<TAVMenu>();
    menu->Buttons[0].Pictures.set(psUp, 0, background);
    menu->AnimationRate = 100;
    menu->TransparentColour = -1;
    return menu;
}

inline TMenuLook NewLook()
{
    TMenuLook look;
    look.AccessoryFont.Name = "Arial";
    look.TimeFont.Name = "Arial";
    look.DateFont.Name = "Arial";
    look.AccessoryWidth = 120;
    look.AccessoryHeight = 40;
    return look;
}

// The menu a scripted check drives on the screen: a 300 x 200 background of one colour, the
// caption the check finds its window by, placed by placement, no frame animation, and (in look)
// neither clock nor date.
inline std::unique_ptr<TAVMenu> NewScreenMenu(const QByteArray &caption, QRgb background, int placement,
                                              TMenuLook &look)
{
    auto menu = NewMenu(Filled(300, 200, background));
    menu->MenuCaption = caption;
    menu->Placement = placement;
    menu->AnimationRate = 0;
    look = NewLook();
    look.TimeVisible = false;
    look.DateVisible = false;
    return menu;
}

// Adds a picture button at (x, y) with the given number of frames per state (up, active, down,
// accessory), each a 20 x 10 picture of PictureColour.
inline int AddPictureButton(TAVMenu &menu, TMenuLook &look, int x, int y, std::array<int, 4> frames,
                            const QByteArray &accessoryText = QByteArray())
{
    const int n = ++menu.ButtonCount;
    TAVButton &button = menu.Buttons[n];
    button.ButtonType = btGraphical;
    button.ShortcutKey = "none";
    button.AccessoryText = accessoryText;
    button.FontName = "Arial";
    button.FontSize = 10;
    for (int state = 0; state < 4; ++state)
        for (int frame = 0; frame < frames[state]; ++frame)
            button.Pictures.set(state, frame, Filled(20, 10, PictureColour(n, state, frame)));
    look.ButtonPos[n] = QPoint(x, y);
    return n;
}

// Adds the picture button the scripted checks look at on the screen: 60 x 30 at (x, y), red
// when up, yellow when active, blue when pressed.
inline int AddScreenPictureButton(TAVMenu &menu, TMenuLook &look, int x, int y,
                                  const QByteArray &accessoryText = QByteArray())
{
    const int n = AddPictureButton(menu, look, x, y, {1, 1, 1, 0}, accessoryText);
    const QRgb states[3] = {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    for (int state = psUp; state <= psDown; ++state)
        menu.Buttons[n].Pictures.set(state, 0, Filled(60, 30, states[state]));
    return n;
}

inline int AddPushButton(TAVMenu &menu, TMenuLook &look, int x, int y, int type, const QByteArray &caption)
{
    const int n = ++menu.ButtonCount;
    TAVButton &button = menu.Buttons[n];
    button.ButtonType = type;
    button.Caption = caption;
    button.ShortcutKey = "none";
    button.Width = 60;
    button.Height = 20;
    button.FontName = "Arial";
    button.FontSize = 10;
    look.ButtonPos[n] = QPoint(x, y);
    return n;
}

// The bytes of the menu as the editor saves it.
inline QByteArray MenuFileBytes(const TAVMenu &menu, const TMenuLook &look, const QString &folder)
{
    FileError = 0;
    const QString name = QStringLiteral("fixture-written.mnu");
    OpenMenuFile(name, folder, TMenuFileAccess::Write);
    WriteMenuBody(menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    EXPECT_EQ(FileError, 0);
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    file.close();
    file.remove();
    return bytes;
}

inline void AppendU32(QByteArray &bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The program image followed by a package of the files, as the autorun builder lays it out.
inline QByteArray AutorunProgram(const QByteArray &image, const std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    QByteArray out = image;
    const quint32 start = quint32(out.size());
    out += "FPAK";
    out.append(char(2)).append(char(0)).append(char(0));
    out.append(char(TagString));
    AppendU32(out, 0);
    out.append(char(TagByte));
    AppendU32(out, 1);
    out.append(char(0));
    out.append(char(files.size()));
    const qsizetype directory = out.size();
    for (const auto &file : files) {
        QByteArray name = file.first.left(PackageEntryNameSize);
        name.append(QByteArray(PackageEntryNameSize - name.size(), ' '));
        out += name;
        AppendU32(out, 0);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const quint32 at = quint32(out.size()) + 1;
        for (int b = 0; b < 4; ++b)
            out[directory + qsizetype(i) * PackageEntrySize + PackageEntryNameSize + b] = char((at >> (8 * b)) & 0xFF);
        out += files[i].second;
    }
    AppendU32(out, start + 1);
    return out;
}

// For the disabled tests that make a program for a script: the output folder the script names
// in the environment variable, made.
inline void MakeScriptOutputFolder(const char *variable, QString &out)
{
    out = qEnvironmentVariable(variable);
    ASSERT_FALSE(out.isEmpty()) << variable << " names the output folder";
    ASSERT_TRUE(QDir().mkpath(out));
}

// Writes bytes as folder/name, made executable for its owner when asked; false when it fails.
inline bool WriteFileBeside(const QString &folder, const QString &name, const QByteArray &bytes, bool executable = false)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Writes folder/name, executable: the real autorun program with the files packed behind it.
inline void WriteRealAutorunProgram(const QString &folder, const std::vector<std::pair<QByteArray, QByteArray>> &files,
                                    const QString &name = QStringLiteral("Autorun.exe"))
{
    QFile runtime(QStringLiteral(VIRELDO_RUNTIME_PROGRAM));
    ASSERT_TRUE(runtime.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WriteFileBeside(folder, name, AutorunProgram(runtime.readAll(), files), true));
}

// A menu window over a program file of the test's own making. Commands are recorded, not run;
// message boxes and sounds are recorded.
class TMenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        ResetRuntimeGlobals();
        ButtonCommandHook = [this](int n) {
            commands.push_back(n);
            if (onCommand)
                onCommand(n);
        };
    }

    void TearDown() override
    {
        ButtonCommandHook = nullptr;
        window.reset();
        CloseMenuFile();
    }

    // Writes the program with the packed menus and makes the window (not yet showing a menu).
    void install(const std::vector<std::pair<QByteArray, QByteArray>> &files)
    {
        QFile program(folder + QStringLiteral("Autorun.exe"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(AutorunProgram(QByteArray(64, 'x'), files));
        program.close();
        AppDir = folder;
        ProgramFileName = QStringLiteral("Autorun.exe");
        FileError = 0;
        ReadPackageDirectory(ProgramFileName);
        ASSERT_EQ(FileError, 0);
        try {
            LoadSounds();   // the built-in sounds, so that every request is recorded
        } catch (const EResourceError &) {
        }
        window = std::make_unique<TfrmMenuCls>();
        frmMenuCls = window.get();
        window->CreateMenuControls();
    }

    // One packed menu "main.mnu", loaded.
    void showMenu(const TAVMenu &menu, const TMenuLook &look)
    {
        install({{"Main.mnu", MenuFileBytes(menu, look, folder)}});
        window->LoadMenu("main.mnu");
    }

    QTemporaryDir dir;
    QString folder;
    TScopedMsgBoxRecorder boxes;
    TScopedSoundRecorder sounds;
    std::unique_ptr<TfrmMenuCls> window;
    std::vector<int> commands;
    std::function<void(int)> onCommand;
};

} // namespace menufixture
