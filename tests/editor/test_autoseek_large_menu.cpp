// A menu with a large background, as AutoSeek meets it after a photo was taken as the
// background: 3000 x 2000 pixels of one colour (70, 120, 90) with a 200 x 100 mark at (300, 200)
// whose right 20 columns are noise, and one graphical button at (40, 40) whose up picture is the
// mark with 3 more red (so no position matches exactly, and every position is compared over most
// of its pixels before the noise tells them apart: a search of several seconds on every core).
// The menu file, written with the core's writer, must open from the command line with its
// background and button whole.
//
// With VIRELDO_SEEK_FOLDER set, the file ("Large.mnu") is written into that folder and kept: the
// scripted check under Xvfb (xvfb_editor_autoseek.sh) opens it in the editor and runs AutoSeek on
// it with real input.
#include "editor_test_support.h"

#include "menu_file_fixtures.h"
#include "seek_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

constexpr int Width = 3000, Height = 2000;
const QPoint MarkAt(300, 200);
constexpr int MarkWidth = 200, MarkHeight = 100, NoiseColumns = 20;
const QPoint ButtonAt(40, 40);

TBmpArray LargeBackground()
{
    const TBmpArray noise = seek_fixtures::NoiseBackground(NoiseColumns, MarkHeight, 4242);
    return seek_fixtures::MakeArray(Width, Height, [&](int x, int y) -> std::uint32_t {
        const int i = x - MarkAt.x() - (MarkWidth - NoiseColumns), j = y - MarkAt.y();
        if (i >= 0 && i < NoiseColumns && j >= 0 && j < MarkHeight)
            return noise.Pixels[std::size_t(i)][std::size_t(j)];
        return 70u << 16 | 120u << 8 | 90u;
    });
}

class AutoSeekLargeMenu : public EditorTest {};

TEST_F(AutoSeekLargeMenu, OpensFromTheCommandLineWithItsBackgroundAndButtonWhole)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QString folder = qEnvironmentVariable("VIRELDO_SEEK_FOLDER");
    if (folder.isEmpty())
        folder = temp.path();
    ASSERT_TRUE(QDir().mkpath(folder));
    folder = QFileInfo(folder).canonicalFilePath() + '/';

    const TBmpArray background = LargeBackground();
    const QImage backgroundImage = seek_fixtures::ToImage(background);
    const QImage up = seek_fixtures::ToImage(
        seek_fixtures::Cut(background, MarkAt.x(), MarkAt.y(), MarkWidth, MarkHeight, 3));
    menu_file_fixtures::WriteOneButtonMenu(folder, QStringLiteral("Large.mnu"), "Large menu", backgroundImage, up, "Seek",
                                           ButtonAt);

    TMDIForm1Cls *w = NewEditor(folder + "Large.mnu");
    ASSERT_TRUE(WaitForStartup(w));
    ASSERT_EQ(w->CurrentMenu, 1);
    TAVMenu &page = w->CurrentPage();
    EXPECT_TRUE(page.background().convertToFormat(QImage::Format_RGB32) == backgroundImage);
    ASSERT_EQ(page.ButtonCount, 1);
    EXPECT_EQ(page.Buttons[1].ButtonType, btGraphical);
    EXPECT_TRUE(page.Buttons[1].Pictures.at(psUp, 0).convertToFormat(QImage::Format_RGB32) == up);
    EXPECT_EQ(page.Buttons[1].ImgBtn->pos(), ButtonAt);
}

} // namespace
