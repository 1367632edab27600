// The menu the scripted check of a quick user's input (tests/scripts/xvfb_editor_quick_user.sh)
// opens in the editor: a 480 x 320 background of one colour with one graphical button, which
// ends the menu (so a save asks nothing about an exit button). Written with the core's writer
// into the folder named by VIRELDO_MENU_FOLDER, as "quick.mnu".
#include "mdlfilebin.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QuickUserMenu, DISABLED_WriteMenuForTheScriptedCheck)
{
    QString folder = qEnvironmentVariable("VIRELDO_MENU_FOLDER");
    ASSERT_FALSE(folder.isEmpty()) << "VIRELDO_MENU_FOLDER names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    folder = QFileInfo(folder).absoluteFilePath() + QLatin1Char('/');

    auto menu = std::make_unique<TAVMenu>();
    TMenuLook look;
    menu->MenuCaption = "Quick menu";
    menu->AnimationRate = 100;
    menu->TransparentColour = -1;
    QImage background(480, 320, QImage::Format_RGB32);
    background.fill(QColor(70, 120, 90));
    menu->Buttons[0].Pictures.set(psUp, 0, background);
    menu->ButtonCount = 1;
    TAVButton &button = menu->Buttons[1];
    button.ButtonType = btGraphical;
    button.Caption = "Close";
    button.ExitMenu = -1;
    button.Width = 60;
    button.Height = 30;
    button.ShortcutKey = "none";
    button.FontName = "Arial";
    button.FontSize = 10;
    QImage up(60, 30, QImage::Format_RGB32);
    up.fill(QColor(200, 60, 40));
    button.Pictures.set(psUp, 0, up);
    look.ButtonPos[1] = QPoint(40, 40);
    look.AccessoryFont.Name = look.TimeFont.Name = look.DateFont.Name = "Arial";
    look.AccessoryLeft = 4;
    look.AccessoryTop = background.height() - 24;
    look.AccessoryWidth = 80;
    look.AccessoryHeight = 20;
    FileError = 0;
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("quick.mnu"), folder, TMenuFileAccess::Write));
    WriteMenuBody(*menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    ASSERT_EQ(FileError, 0);
}

} // namespace
