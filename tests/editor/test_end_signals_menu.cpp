// The small menu that the scripted check xvfb_editor_end_signals.sh opens in the editors it ends
// by signals: 320 x 200, one graphical button. Written ("Small.mnu") into the folder named by
// VIRELDO_SIGNAL_FOLDER, only when the check asks for it.
#include "menu_file_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(DISABLED_EndSignalsMenu, WriteTheMenu)
{
    const QString folder = qEnvironmentVariable("VIRELDO_SIGNAL_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    QImage background(320, 200, QImage::Format_RGB32);
    background.fill(QColor(60, 90, 140));
    QImage up(80, 30, QImage::Format_RGB32);
    up.fill(QColor(200, 200, 60));
    menu_file_fixtures::WriteOneButtonMenu(folder + QLatin1Char('/'), QStringLiteral("Small.mnu"), "Small menu",
                                           background, up, "Go", QPoint(20, 20));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Small.mnu")));
}

} // namespace
