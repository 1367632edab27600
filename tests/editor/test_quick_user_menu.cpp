// The menu the scripted check of a quick user's input (tests/scripts/xvfb_editor_quick_user.sh)
// opens in the editor: a 480 x 320 background of one colour with one graphical button, which
// ends the menu (so a save asks nothing about an exit button). Written with the core's writer
// into the folder named by VIRELDO_MENU_FOLDER, as "quick.mnu".
#include "menu_file_fixtures.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(QuickUserMenu, DISABLED_WriteMenuForTheScriptedCheck)
{
    QString folder = qEnvironmentVariable("VIRELDO_MENU_FOLDER");
    ASSERT_FALSE(folder.isEmpty()) << "VIRELDO_MENU_FOLDER names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    folder = QFileInfo(folder).absoluteFilePath() + QLatin1Char('/');

    QImage background(480, 320, QImage::Format_RGB32);
    background.fill(QColor(70, 120, 90));
    QImage up(60, 30, QImage::Format_RGB32);
    up.fill(QColor(200, 60, 40));
    menu_file_fixtures::WriteOneButtonMenu(folder, QStringLiteral("quick.mnu"), "Quick menu", background, up, "Close",
                                           QPoint(40, 40), -1);
}

} // namespace
