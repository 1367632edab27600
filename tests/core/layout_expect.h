// What the menu file tests of several folders share and that needs the test framework (so it is
// not in layout_fixtures.h, which the benchmark and the fuzz seed maker include): a test fixture
// with a scratch folder and no menu file left open, and a comparison of two menus value by value
// and pixel by pixel.
#pragma once

#include "layout_fixtures.h"

#include "MsgBoxProvider.h"
#include "mdlfilebin.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace layout_fixtures {

// A scratch folder, FileError cleared before and after, and the menu file closed after each
// test; message boxes are recorded, not shown (refused headers show one).
class TMenuFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        FileError = 0;
    }
    void TearDown() override
    {
        CloseMenuFile();
        FileError = 0;
    }
    QTemporaryDir dir;
    TScopedMsgBoxRecorder boxes;
};

// The same bytes; otherwise the sizes or the first offset at which they differ.
inline ::testing::AssertionResult SameBytes(const QByteArray &written, const QByteArray &expected)
{
    if (written.size() != expected.size())
        return ::testing::AssertionFailure() << written.size() << " bytes instead of " << expected.size();
    for (qsizetype i = 0; i < written.size(); ++i)
        if (written[i] != expected[i])
            return ::testing::AssertionFailure() << "first difference at offset " << i;
    return ::testing::AssertionSuccess();
}

// Every menu value, every look value, every button value and every picture of a and b agree.
inline void ExpectSameFont(const TFontValues &a, const TFontValues &b, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.Underline, b.Underline);
}

inline void ExpectSameMenu(const TAVMenu &a, const TMenuLook &la, const TAVMenu &b, const TMenuLook &lb)
{
    EXPECT_EQ(a.MenuCaption, b.MenuCaption);
    EXPECT_EQ(a.Placement, b.Placement);
    EXPECT_EQ(a.DefaultText, b.DefaultText);
    EXPECT_EQ(a.InitialButton, b.InitialButton);
    EXPECT_EQ(a.TransparentColour, b.TransparentColour);
    EXPECT_EQ(a.AnimationRate, b.AnimationRate);
    EXPECT_EQ(a.AnimateCaption, b.AnimateCaption);
    EXPECT_EQ(a.ShadowOffset, b.ShadowOffset);
    EXPECT_EQ(a.ButtonCount, b.ButtonCount);
    ExpectSameFont(la.AccessoryFont, lb.AccessoryFont, "accessory font");
    ExpectSameFont(la.TimeFont, lb.TimeFont, "clock font");
    ExpectSameFont(la.DateFont, lb.DateFont, "date font");
    EXPECT_EQ(la.AccessoryColour, lb.AccessoryColour);
    EXPECT_EQ(la.AccessoryLeft, lb.AccessoryLeft);
    EXPECT_EQ(la.AccessoryTop, lb.AccessoryTop);
    EXPECT_EQ(la.AccessoryWidth, lb.AccessoryWidth);
    EXPECT_EQ(la.AccessoryHeight, lb.AccessoryHeight);
    EXPECT_EQ(la.AccessoryAlignment, lb.AccessoryAlignment);
    EXPECT_EQ(la.TimeVisible, lb.TimeVisible);
    EXPECT_EQ(la.DateVisible, lb.DateVisible);
    EXPECT_EQ(la.ClockColour, lb.ClockColour);
    EXPECT_EQ(la.TimeLeft, lb.TimeLeft);
    EXPECT_EQ(la.TimeTop, lb.TimeTop);
    EXPECT_EQ(la.DateLeft, lb.DateLeft);
    EXPECT_EQ(la.DateTop, lb.DateTop);
    EXPECT_EQ(la.AccessoryImageLeft, lb.AccessoryImageLeft);
    EXPECT_EQ(la.AccessoryImageTop, lb.AccessoryImageTop);
    EXPECT_EQ(la.ShadowColour, lb.ShadowColour);
    for (int i = 1; i <= a.ButtonCount; ++i) {
        SCOPED_TRACE(testing::Message() << "button " << i);
        const TAVButton &x = a.Buttons[i], &y = b.Buttons[i];
        EXPECT_EQ(la.ButtonPos[i], lb.ButtonPos[i]);
        EXPECT_EQ(x.Command, y.Command);
        EXPECT_EQ(x.Arguments, y.Arguments);
        EXPECT_EQ(x.AccessoryText, y.AccessoryText);
        EXPECT_EQ(x.MinimizeMenu, y.MinimizeMenu);
        EXPECT_EQ(x.ExitMenu, y.ExitMenu);
        EXPECT_EQ(x.AnimationMode, y.AnimationMode);
        EXPECT_EQ(x.ShortcutKey, y.ShortcutKey);
        EXPECT_EQ(x.MaximizeWindow, y.MaximizeWindow);
        EXPECT_EQ(x.RestoreMenu, y.RestoreMenu);
        EXPECT_EQ(x.ButtonType, y.ButtonType);
        EXPECT_EQ(x.Caption, y.Caption);
        EXPECT_EQ(x.Width, y.Width);
        EXPECT_EQ(x.Height, y.Height);
        EXPECT_EQ(x.FontName, y.FontName);
        EXPECT_EQ(x.FontSize, y.FontSize);
        EXPECT_EQ(x.FontColour, y.FontColour);
        EXPECT_EQ(x.Alignment, y.Alignment);
        EXPECT_EQ(x.FontStyle, y.FontStyle);
        EXPECT_EQ(x.RequireViewer, y.RequireViewer);
        EXPECT_EQ(x.RequiredViewer, y.RequiredViewer);
        EXPECT_EQ(x.RequiredVersion, y.RequiredVersion);
        EXPECT_EQ(x.VersionOrLater, y.VersionOrLater);
    }
    for (int i = 0; i <= MaxButtons; ++i)
        for (int s = 0; s < PictureStates; ++s) {
            ASSERT_EQ(a.Buttons[i].Pictures.runLength(s), b.Buttons[i].Pictures.runLength(s)) << i << "/" << s;
            for (int f = 0; f < a.Buttons[i].Pictures.runLength(s); ++f)
                EXPECT_TRUE(SamePixels(a.Buttons[i].Pictures.at(s, f), b.Buttons[i].Pictures.at(s, f)))
                    << "button " << i << " state " << s << " frame " << f;
        }
}

} // namespace layout_fixtures
