// The formatting tools end to end: a transparent colour chosen on the tool bar goes into the
// saved menu file with its window shape and comes back when the menu is opened again; a colour
// mixed in the chooser's extended view reaches the clock and date, and the custom colour added
// on the way survives a restart of the editor through its settings file.
#include "format_test_support.h"

#include "frmclrtrans.h"
#include "frmcolors.h"
#include "frmfutip.h"
#include "colourfield.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace files_test;
using namespace format_test;
using colour_field::ColourOf;

class FormatEndToEndTest : public FilesTest {
protected:
    void TearDown() override
    {
        DeleteUndoFilesOfOpenPages(window_.get());
        FilesTest::TearDown();
    }
};

TEST_F(FormatEndToEndTest, TransparentMagentaIsSavedWithItsShapeAndOpensAgain)
{
    TSampleMenu sample;
    QImage background = MakePicture(160, 120, 1);
    for (int y = 10; y < 40; ++y)
        for (int x = 20; x < 70; ++x)
            background.setPixel(x, y, qRgb(255, 0, 255));
    sample.menu.Buttons[0].Pictures.set(psUp, 0, background);
    sample.write(dir_, QStringLiteral("shape.mnu"));

    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("shape.mnu"), folder_, TLoadTarget::NewPage));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    // The first use shows its tip; then the pop-up opens below the tool.
    int tips = 0;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&tips](TfrmFUTipCls *tip) {
        ++tips;
        Click(tip->Command1);
    });
    Click(Tool(w, w->ToolButton42));
    EXPECT_EQ(tips, 1);
    TfrmClrTransCls *popup = OpenWindow<TfrmClrTransCls>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedRow, 0);   // no transparency yet
    Click(popup->findChild<QLabel *>(QStringLiteral("Label2005")));   // "Magenta"
    Pump(20);
    EXPECT_EQ(w->CurrentPage().TransparentColour, 13);
    EXPECT_EQ(StripColour(w->ToolButton42), QColor(255, 0, 255));

    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    Pump(20);
    EXPECT_EQ(w->CurrentPage().Modified, 0);

    TAVMenu saved;
    TMenuLook look;
    const TReadOutcome read = ReadMenuBytes(FileBytes(folder_ + QStringLiteral("shape.mnu")), saved, look);
    ASSERT_TRUE(read.headerAccepted);
    EXPECT_EQ(saved.TransparentColour, 13);
    // The window shape is cut on magenta, not on any other colour.
    QByteArray magenta, red;
    MakeShapeString(saved.background(), 13, magenta);
    MakeShapeString(saved.background(), 12, red);
    EXPECT_EQ(look.ShapeString, magenta);
    EXPECT_NE(look.ShapeString, red);
    EXPECT_NE(look.ShapeString, QByteArray("null"));

    // Opened again: the tool shows magenta.
    boxes.answer(mrNo);
    w->mnuClose->trigger();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("shape.mnu"), folder_, TLoadTarget::NewPage));
    EXPECT_EQ(w->CurrentPage().TransparentColour, 13);
    EXPECT_EQ(w->SwatchColours[3], QBColor(13));
    EXPECT_EQ(StripColour(w->ToolButton42), QColor(255, 0, 255));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormatEndToEndTest, AMixedClockColourAndItsCustomColourSurviveARestart)
{
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    w->LoadEditorSettings();   // the start-up's settings: default custom colours
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
    SaturationPosition = 100;

    Click(Tool(w, w->ToolButton39));
    TfrmColorsCls *chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->EditsColour(), TColor(0xEFCDAB));   // the clock's colour
    Click(chooser->Command1);
    ASSERT_EQ(chooser->ChooserExpanded, 1);
    Click(chooser->Picture1, QPoint(40, 70));
    EXPECT_EQ(chooser->EditsColour(), ColourOf(248, 255, 0));
    Click(chooser->Command2);
    EXPECT_EQ(chooser->SwatchColour(36), ColourOf(248, 255, 0));
    Click(chooser->Command3000);
    Pump(20);

    TAVMenu &page = w->CurrentPage();
    EXPECT_EQ(TextColourOf(page.TimeLabel->palette()), ColourOf(248, 255, 0));
    EXPECT_EQ(TextColourOf(page.DateLabel->palette()), ColourOf(248, 255, 0));
    EXPECT_EQ(w->SwatchColours[2], ColourOf(248, 255, 0));
    EXPECT_EQ(page.UndoDepth, 1);
    EXPECT_EQ(CustomColours[0], ColourOf(248, 255, 0));

    // The editor closes (its question about the page answered No) and starts again.
    boxes.answer(mrNo);
    w->close();
    Pump(20);
    ASSERT_FALSE(w->isVisible());
    ResetEditorGlobals();
    ASSERT_EQ(CustomColours[0], 0);
    TMDIForm1Cls *again = Editor();
    again->LoadEditorSettings();
    EXPECT_EQ(CustomColours[0], ColourOf(248, 255, 0));
    EXPECT_EQ(CustomColours[1], ColourOf(212, 212, 212));
    QWidget anchor;
    anchor.show();
    TfrmColorsCls *next = OpenColourChooser(-150, 0, &anchor);
    EXPECT_EQ(next->SwatchColour(36), ColourOf(248, 255, 0));
    next->close();
}
