// The formatting tools on the main window, driven by clicks on the formatting tool bar and its
// menus: which element they act on, fonts, sizes and styles, alignment, the clock and date, the
// colour tools with their swatch strips, the popularity badge, Screen Position, and the tools
// following the page in hand.
#include "format_test_support.h"

#include "formaticons.h"
#include "frmShadowSet.h"
#include "frmclrtrans.h"
#include "frmcolors.h"
#include "QtValues.h"
#include "colourfield.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

using namespace files_test;
using namespace format_test;
using colour_field::ColourOf;


class FormatToolsTest : public FilesTest {
protected:
    // The sample menu open in page 1, unmodified, its tools refreshed.
    TMDIForm1Cls *EditorWithSample()
    {
        TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
        TMDIForm1Cls *w = Editor();
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        EXPECT_EQ(w->CurrentMenu, 1);
        EXPECT_EQ(w->CurrentPage().Modified, 0);
        return w;
    }
    void TearDown() override
    {
        DeleteUndoFilesOfOpenPages(window_.get());
        FilesTest::TearDown();
    }
    TScopedMsgBoxRecorder boxes_;
};

TEST_F(FormatToolsTest, TheToolBarHoldsTheToolsInOrderWithTheirHints)
{
    TMDIForm1Cls *w = Editor();
    QStringList hints;
    for (QAction *action : w->ToolBar2->actions()) {
        if (action->isSeparator())
            continue;
        QWidget *widget = w->ToolBar2->widgetForAction(action);
        hints << (widget && widget->objectName() == QLatin1String("Panel2") ? QStringLiteral("[font boxes]") : action->toolTip());
    }
    // The availability tool's hint tells the popularity of the font in the box ("Arial").
    EXPECT_EQ(hints, (QStringList{"99% popularity", "[font boxes]", "Text Color", "Bold", "Italic", "Underline",
                                  "Align Left", "Center", "Align Right", "Shadow Color", "Shadow Depth",
                                  "Show/Hide Time", "Show/Hide Date", "Date/Time Color", "Transparent Color"}));
    EXPECT_EQ(w->cmbTB000->toolTip(), QStringLiteral("Font"));
    EXPECT_EQ(w->cmbTB001->toolTip(), QStringLiteral("Font Size"));
    for (QAction *dropDown : {w->ToolButton27, w->ToolButton40, w->ToolButton54, w->ToolButton39, w->ToolButton42}) {
        auto *button = qobject_cast<QToolButton *>(Tool(w, dropDown));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), dropDown->objectName());
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    }
    // The font box: the 13 popular fonts, the separator, then the machine's families without
    // their foundries.
    ASSERT_GT(w->cmbTB000->count(), 14);
    EXPECT_EQ(w->cmbTB000->itemText(0), QStringLiteral("Arial"));
    EXPECT_EQ(w->cmbTB000->itemText(12), QStringLiteral("Impact"));
    EXPECT_EQ(w->cmbTB000->itemText(13), QString(12, QChar(0x2014)));
    for (int k = 14; k < w->cmbTB000->count(); ++k)
        EXPECT_FALSE(w->cmbTB000->itemText(k).endsWith(QLatin1Char(']'))) << w->cmbTB000->itemText(k).toStdString();
    const QStringList positions{"&0 Center", "&1 Upper Left Corner", "&2 Upper Right Corner", "&3 Lower Left Corner",
                                "&4 Lower Right Corner", "&5 Middle Upper Left", "&6 Middle Upper Right",
                                "&7 Middle Lower Left", "&8 Middle Lower Right", "&9 Upper Middle Left",
                                "10 &Upper Middle Right"};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(w->ScreenPosItems[std::size_t(k)]->text(), positions[k]);
}

TEST_F(FormatToolsTest, TheToolsFollowThePageInHand)
{
    TMDIForm1Cls *w = EditorWithSample();
    // The sample: accessory Tahoma 14 bold underline centred in 0x563412, clock 0xEFCDAB shown,
    // date hidden, shadow 0x030201, no transparent colour, placement 9.
    EXPECT_EQ(w->cmbTB001->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(w->ToolButton29->isChecked());
    EXPECT_FALSE(w->ToolButton30->isChecked());
    EXPECT_TRUE(w->ToolButton31->isChecked());
    EXPECT_TRUE(w->ToolButton34->isChecked());
    EXPECT_FALSE(w->ToolButton33->isChecked());
    EXPECT_TRUE(w->ToolButton37->isChecked());
    EXPECT_FALSE(w->ToolButton38->isChecked());
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(w->ScreenPosItems[std::size_t(k)]->isChecked(), k == plUpperMiddleLeft) << k;
    EXPECT_EQ(w->SwatchColours[1], TColor(0x563412));
    EXPECT_EQ(w->SwatchColours[2], TColor(0xEFCDAB));
    EXPECT_EQ(w->SwatchColours[4], TColor(0x030201));
    EXPECT_EQ(StripColour(w->ToolButton27), QColor(0x12, 0x34, 0x56));
    // No transparent colour: the workspace colour, not black.
    EXPECT_EQ(StripColour(w->ToolButton42), QColorFromTColor(AppWorkspaceColour));
    EXPECT_NE(StripColour(w->ToolButton42), QColor(Qt::black));

    w->mnuMenu->popup(QPoint(0, 0));   // the Menu menu opens
    EXPECT_EQ(w->N8->text(), QStringLiteral("Hide Time"));
    EXPECT_EQ(w->ShowDate1->text(), QStringLiteral("Show Date"));
    w->mnuMenu->close();
}

TEST_F(FormatToolsTest, BoldWithTheClockSelectedChangesOnlyTheClock)
{
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();
    QFont plain = page.ShadowLabel->font();
    ApplyFontStyleBits(plain, 0);
    page.ShadowLabel->setFont(plain);
    const std::uint8_t accessoryStyle = FontStyleBits(page.AccessoryLabel->font());
    ASSERT_EQ(accessoryStyle, fsBold | fsUnderline);

    Click(page.TimeLabel);
    ASSERT_EQ(page.Selection, selTimeLabel);
    EXPECT_FALSE(w->ToolButton29->isChecked());   // the tools show the clock's font (italic)
    EXPECT_TRUE(w->ToolButton30->isChecked());
    const QSize before = page.TimeLabel->size();
    const int depth = page.UndoDepth;
    Click(Tool(w, w->ToolButton29));
    EXPECT_EQ(FontStyleBits(page.TimeLabel->font()), fsBold | fsItalic);
    EXPECT_EQ(FontStyleBits(page.DateLabel->font()), fsBold | fsItalic | fsUnderline);   // untouched
    EXPECT_EQ(FontStyleBits(page.AccessoryLabel->font()), accessoryStyle);
    // The shadow takes the accessory's style, whatever the target.
    EXPECT_EQ(FontStyleBits(page.ShadowLabel->font()), accessoryStyle);
    EXPECT_EQ(page.UndoDepth, depth + 1);
    // The outline follows the clock's new size.
    EXPECT_GE(page.TimeLabel->width(), before.width());
    EXPECT_EQ(w->shpHighlight200->geometry(), page.TimeLabel->geometry().adjusted(-2, -2, 2, 2));
}

TEST_F(FormatToolsTest, FontNamesAndSizesReachTheAccessoryTextAndItsShadow)
{
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();
    // The separator line gives "Arial" back, applied.
    ChooseEntry(w->cmbTB000, 13);
    EXPECT_EQ(w->cmbTB000->currentIndex(), 0);
    EXPECT_EQ(FontNameOf(page.AccessoryLabel), QByteArray("Arial"));
    EXPECT_EQ(FontNameOf(page.ShadowLabel), QByteArray("Arial"));
    EXPECT_EQ(page.UndoDepth, 1);

    ChooseEntry(w->cmbTB000, 4);   // "Verdana"
    EXPECT_EQ(FontNameOf(page.AccessoryLabel), QByteArray("Verdana"));
    EXPECT_EQ(FontNameOf(page.ShadowLabel), QByteArray("Verdana"));
    w->FormatFontItems[10]->trigger();   // Format > Font > "Trebuchet MS"
    EXPECT_EQ(FontNameOf(page.AccessoryLabel), QByteArray("Trebuchet MS"));
    EXPECT_EQ(w->cmbTB000->currentText(), QStringLiteral("Trebuchet MS"));

    w->FormatSizeItems[4]->trigger();   // Format > Size > 16
    EXPECT_EQ(MenuFontSize(page.AccessoryLabel->font()), 16);
    EXPECT_EQ(MenuFontSize(page.ShadowLabel->font()), 16);
    EXPECT_EQ(w->cmbTB001->currentText(), QStringLiteral("16"));
    TypeAndEnter(w->cmbTB001, QStringLiteral("100"));   // not an entry of the box, still a size
    EXPECT_EQ(MenuFontSize(page.AccessoryLabel->font()), 100);
    EXPECT_EQ(page.UndoDepth, 5);
    // The name stays the one chosen, whichever face draws it.
    EXPECT_EQ(FontNameOf(page.AccessoryLabel), QByteArray("Trebuchet MS"));
}

TEST_F(FormatToolsTest, ATypedSizeThatIsNoSizeChangesNothing)
{
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();
    for (const char *typed : {"abc", "0", "-3", "12.5", "501", "99999999999"}) {
        SCOPED_TRACE(typed);
        TypeAndEnter(w->cmbTB001, QLatin1String(typed));
        EXPECT_EQ(MenuFontSize(page.AccessoryLabel->font()), 14);
        EXPECT_EQ(w->cmbTB001->currentText(), QStringLiteral("14"));
        EXPECT_EQ(page.UndoDepth, 0);
        EXPECT_EQ(page.Modified, 0);
    }
}

TEST_F(FormatToolsTest, AlignmentAndScreenPositionAreEditsAskedAboutOnClose)
{
    struct TCase {
        const char *what;
        std::function<void(TMDIForm1Cls *)> edit;
    } cases[] = {
        {"Align Right", [](TMDIForm1Cls *w) { Click(Tool(w, w->ToolButton35)); }},
        {"Format > Align Left", [](TMDIForm1Cls *w) { w->LeftAlign1->trigger(); }},
        {"Screen Position 3", [](TMDIForm1Cls *w) { w->ScreenPosItems[3]->trigger(); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = EditorWithSample();
        TAVMenu &page = w->CurrentPage();
        c.edit(w);
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(page.UndoDepth, 1);
        boxes.answer(mrNo);
        w->mnuClose->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Do you want to save the changes")));
    }
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();
    Click(Tool(w, w->ToolButton35));
    EXPECT_EQ(StoredAlignmentOf(page.AccessoryLabel->alignment()), taRightJustify);
    EXPECT_EQ(StoredAlignmentOf(page.ShadowLabel->alignment()), taRightJustify);
    EXPECT_TRUE(w->ToolButton35->isChecked());
    EXPECT_FALSE(w->ToolButton34->isChecked());
    w->ScreenPosItems[3]->trigger();
    EXPECT_EQ(page.Placement, 3);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(w->ScreenPosItems[std::size_t(k)]->isChecked(), k == 3);
}

TEST_F(FormatToolsTest, ClockAndDateShowAndHide)
{
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();
    Click(Tool(w, w->ToolButton38));
    EXPECT_FALSE(page.DateLabel->isHidden());
    w->N8->trigger();   // Menu > Hide Time
    EXPECT_TRUE(page.TimeLabel->isHidden());
    EXPECT_FALSE(w->ToolButton37->isChecked());
    w->RelabelClockItems();
    EXPECT_EQ(w->N8->text(), QStringLiteral("Show Time"));
    EXPECT_EQ(w->ShowDate1->text(), QStringLiteral("Hide Date"));
    EXPECT_EQ(page.UndoDepth, 2);
}

TEST_F(FormatToolsTest, ColourToolsOpenTheirWindowsBelowThemAndApplyTheChoice)
{
    TMDIForm1Cls *w = EditorWithSample();
    TAVMenu &page = w->CurrentPage();

    // Text colour: the chooser starts from the accessory's colour; a palette swatch applies at once.
    Click(Tool(w, w->ToolButton27));
    TfrmColorsCls *chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->pos(), Tool(w, w->ToolButton27)->mapToGlobal(QPoint(0, Tool(w, w->ToolButton27)->height() + 1)));
    EXPECT_EQ(chooser->EditsColour(), TColor(0x563412));
    EXPECT_EQ(ColourTarget, 18);
    Click(chooser->findChild<QFrame *>(QStringLiteral("Color018")));   // lime
    Pump(20);
    EXPECT_EQ(TextColourOf(page.AccessoryLabel->palette()), ColourOf(0, 255, 0));
    EXPECT_EQ(page.UndoDepth, 1);
    // Lime itself is drawn on a magenta key, so the strip stays visible.
    EXPECT_EQ(StripColour(w->ToolButton27), QColor(0, 255, 0));

    // Shadow colour on a page without shadow gives a shadow one pixel off.
    page.ShadowOffset = 0;
    page.ShadowLabel->hide();
    auto *arrow = qobject_cast<QToolButton *>(Tool(w, w->ToolButton40));
    Click(arrow, QPoint(arrow->width() - 3, arrow->height() / 2));   // the drop-down arrow does the same
    chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ColourTarget, 4);
    Click(chooser->findChild<QFrame *>(QStringLiteral("Color003")));
    Pump(20);
    EXPECT_EQ(page.ShadowOffset, 1);
    EXPECT_EQ(page.ShadowLabel->geometry(), page.AccessoryLabel->geometry().translated(1, 1));
    EXPECT_FALSE(page.ShadowLabel->isHidden());
    EXPECT_EQ(TextColourOf(page.ShadowLabel->palette()), ColourOf(255, 0, 0));

    // A depth chosen in the shadow pop-up stays when the colour is applied again.
    Click(Tool(w, w->ToolButton54));
    TfrmShadowSets *depth = OpenWindow<TfrmShadowSets>();
    ASSERT_NE(depth, nullptr);
    Click(depth->Labels[4]);
    Pump(20);
    EXPECT_EQ(page.ShadowOffset, 4);
    ChooseSwatchWith(w, w->ToolButton40, "Color028");
    EXPECT_EQ(page.ShadowOffset, 4);
    EXPECT_EQ(TextColourOf(page.ShadowLabel->palette()), ColourOf(0, 0, 255));
    EXPECT_EQ(page.UndoDepth, 4);

    // A cancelled chooser leaves no undo step.
    Click(Tool(w, w->ToolButton39));
    chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_NE(chooser, nullptr);
    Click(chooser->Command1);
    Click(chooser->Command3001);
    Pump(20);
    EXPECT_EQ(page.UndoDepth, 4);
    // Each colour edit is one undo step: Undo gives the shadow its red back.
    w->UndoStep();
    EXPECT_EQ(TextColourOf(w->CurrentPage().ShadowLabel->palette()), ColourOf(255, 0, 0));
}

TEST_F(FormatToolsTest, AColourForAPageThatIsNoLongerInHandIsDropped)
{
    TMDIForm1Cls *w = EditorWithSample();
    Click(Tool(w, w->ToolButton27));
    QPointer<TfrmColorsCls> chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_FALSE(chooser.isNull());
    // Another page comes into hand before the colour is chosen.
    ASSERT_TRUE(w->CreateMenuPage(false));
    const TColor before = TextColourOf(w->CurrentPage().AccessoryLabel->palette());
    const int depth = w->CurrentPage().UndoDepth;
    ASSERT_FALSE(chooser.isNull());
    Click(chooser->findChild<QFrame *>(QStringLiteral("Color003")));
    Pump(20);
    EXPECT_TRUE(chooser.isNull());   // it delivered and closed
    EXPECT_EQ(TextColourOf(w->CurrentPage().AccessoryLabel->palette()), before);
    EXPECT_EQ(w->CurrentPage().UndoDepth, depth);
    EXPECT_EQ(TextColourOf(w->MenuRecords[1].AccessoryLabel->palette()), TColor(0x563412));
}

TEST_F(FormatToolsTest, ThePopularityBadgeTellsHowCommonTheFontIs)
{
    TMDIForm1Cls *w = EditorWithSample();
    // Rows for the other bands, and fonts to choose them by.
    w->ListBox1->addItem(QStringLiteral("Half Font|50"));
    w->ListBox1->addItem(QStringLiteral("Tenth Font|10"));
    w->ListBox1->addItem(QStringLiteral("Eleventh Font|11"));
    for (const char *name : {"Half Font", "Tenth Font", "Eleventh Font", "Missing Font"})
        w->cmbTB000->addItem(QLatin1String(name));
    // Pixels of the badge on the tool. The bar template is white in columns 3..12 with grey
    // (192) rows 3, 7 and 11; the bar fills the bottom trunc(p / 6.4) + 1 rows, its colour scaled
    // by the template (192 / 255 on a grey row); above the bar the template shows as it is. The
    // not-listed sign is a question mark over a brick-red bar in rows 13..15.
    constexpr QRgb Clear = 0;   // transparent
    constexpr QRgb White = 0xFFFFFFFF, Grey = 0xFFC0C0C0, Brick = 0xFFD04A3A;
    struct TPixel {
        int x, y;
        QRgb colour;
    };
    struct TCase {
        const char *font;
        int percent;
        const char *hint;
        const char *message;
        std::vector<TPixel> pixels;
    } cases[] = {
        {"Arial", 99, "99% popularity", "Around 99% of computers",   // 16 rows, red 5.1, green 192
         {{7, 0, qRgb(5, 192, 0)}, {7, 11, qRgb(3, 144, 0)}, {12, 15, qRgb(5, 192, 0)}, {2, 15, Clear}, {13, 0, Clear}}},
        {"Half Font", 50, "50% popularity", "Around 50% of computers",   // 8 rows, orange
         {{7, 6, White}, {7, 7, Grey}, {7, 8, qRgb(255, 192, 0)}, {7, 11, qRgb(192, 144, 0)}, {3, 15, qRgb(255, 192, 0)},
          {2, 15, Clear}}},
        {"Eleventh Font", 11, "11% popularity", "Around 11% of computers",   // 2 rows, green 42.24
         {{7, 11, Grey}, {7, 13, White}, {7, 14, qRgb(255, 42, 0)}, {12, 15, qRgb(255, 42, 0)}}},
        {"Tenth Font", 10, "10% popularity", "Less than 10% of computers",   // 2 rows, green 38.4
         {{7, 13, White}, {7, 14, qRgb(255, 38, 0)}, {3, 15, qRgb(255, 38, 0)}, {13, 15, Clear}}},
        {"Missing Font", 0, "Less than 10% popularity", "Less than 10% of computers",   // the sign
         {{7, 0, Clear}, {3, 13, Brick}, {7, 14, Brick}, {12, 15, Brick}, {2, 14, Clear}, {13, 15, Clear}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.font);
        boxes_.shown.clear();
        ChooseEntry(w->cmbTB000, w->cmbTB000->findText(QLatin1String(c.font)));
        EXPECT_EQ(w->ToolButton2->property("Tag").toInt(), c.percent);
        EXPECT_EQ(w->ToolButton2->toolTip(), QLatin1String(c.hint));
        const QImage badge = w->ToolButton2->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(badge.size(), QSize(16, 16));
        for (const TPixel &p : c.pixels) {
            if (p.colour == Clear)
                EXPECT_EQ(qAlpha(badge.pixel(p.x, p.y)), 0) << p.x << "," << p.y;
            else
                EXPECT_EQ(badge.pixel(p.x, p.y), p.colour) << p.x << "," << p.y << " is " << std::hex << badge.pixel(p.x, p.y);
        }
        Click(Tool(w, w->ToolButton2));
        ASSERT_EQ(boxes_.shown.size(), 1u);
        EXPECT_EQ(boxes_.shown[0].kind, 2);
        EXPECT_TRUE(boxes_.shown[0].text.startsWith(QLatin1String(c.message))) << boxes_.shown[0].text.toStdString();
        EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("substitute the font for one they do have.")));
    }
}

TEST_F(FormatToolsTest, RefreshingTheToolsLeavesTheTabOrderToolAsItIs)
{
    TMDIForm1Cls *w = EditorWithSample();
    TipFlags[7] = 1;   // the tab-order tip has been seen
    QWidget *tabOrderTool = w->ToolBar1->widgetForAction(w->ToolButton56);
    ASSERT_NE(tabOrderTool, nullptr);
    Click(tabOrderTool);
    ASSERT_TRUE(w->ToolButton56->isChecked());
    ASSERT_EQ(TabOrderPage, 1);

    w->RefreshFormatTools();
    EXPECT_TRUE(w->ToolButton56->isChecked());
    EXPECT_EQ(TabOrderPage, 1);
    // Another page comes into hand and page 1 comes back by its tab: each change refreshes the
    // tools, and the tool stays down while the badges are page 1's.
    ASSERT_TRUE(w->CreateMenuPage(false));
    EXPECT_TRUE(w->ToolButton56->isChecked());
    QTabBar *tabs = w->PageControl1->tabBar();
    Click(tabs, tabs->tabRect(0).center());
    ASSERT_EQ(w->CurrentMenu, 1);
    EXPECT_TRUE(w->ToolButton56->isChecked());
    EXPECT_EQ(TabOrderPage, 1);

    // Up stays up.
    Click(tabOrderTool);
    ASSERT_FALSE(w->ToolButton56->isChecked());
    w->RefreshFormatTools();
    EXPECT_FALSE(w->ToolButton56->isChecked());
    EXPECT_EQ(TabOrderPage, -1);
}
