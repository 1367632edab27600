// Menu files written with the core's writer for the editor's tests.
#pragma once

#include "mdlfilebin.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace menu_file_fixtures {

// Writes folder + name as a menu file: the background picture and one graphical button at
// buttonAt whose up picture is up, with the accessory label in the lower left corner; exitMenu
// is the button's exit flag (-1: its command ends the menu).
inline void WriteOneButtonMenu(const QString &folder, const QString &name, const QByteArray &caption,
                               const QImage &background, const QImage &up, const QByteArray &buttonCaption,
                               QPoint buttonAt, int exitMenu = 0)
{
    auto menu = std::make_unique<TAVMenu>();
    TMenuLook look;
    menu->MenuCaption = caption;
    menu->AnimationRate = 100;
    menu->TransparentColour = -1;
    menu->Buttons[0].Pictures.set(psUp, 0, background);
    menu->ButtonCount = 1;
    TAVButton &button = menu->Buttons[1];
    button.ButtonType = btGraphical;
    button.Caption = buttonCaption;
    button.ExitMenu = exitMenu;
    button.Width = up.width();
    button.Height = up.height();
    button.ShortcutKey = "none";
    button.FontName = "Arial";
    button.FontSize = 10;
    button.Pictures.set(psUp, 0, up);
    look.ButtonPos[1] = buttonAt;
    look.AccessoryFont.Name = look.TimeFont.Name = look.DateFont.Name = "Arial";
    look.AccessoryLeft = 4;
    look.AccessoryTop = background.height() - 24;
    look.AccessoryWidth = 80;
    look.AccessoryHeight = 20;
    FileError = 0;
    ASSERT_TRUE(OpenMenuFile(name, folder, TMenuFileAccess::Write));
    WriteMenuBody(*menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    ASSERT_EQ(FileError, 0) << "writing " << name.toStdString();
}

} // namespace menu_file_fixtures
