// Menu pages and the button controls of the design surface.
#include "editor_test_support.h"

#include "Beep.h"
#include "MsgBoxProvider.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

using namespace editor_test;

// Fixture for tests that drive one main window directly, calling its page and button methods in
// the order a user's actions would.
class PagesTest : public EditorTest {
protected:
    // A main window after its creation, without running the start-up sequence.
    TMDIForm1Cls *Editor()
    {
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        // CurrentMenu is forced to -1 here, so every value the tests later read from it was set by
        // the page calls they make.
        w->CurrentMenu = -1;
        return w;
    }
};

// Pages 1 and 2 are created and page 1 is closed. The next page is numbered 3, not 1, and takes
// tab index 1 beside page 2. Its control names carry the number padded to three digits, as in
// TimLbl003.
TEST_F(PagesTest, PagesAreNumberedInCreationOrderAndClosedNumbersAreNotReused)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    ASSERT_TRUE(w->CreateMenuPage(false));
    // Close the first page: make its tab active by a click on the tab bar.
    QTabBar *bar = w->PageControl1->tabBar();
    // Switching tabs by a click, not by setting the index, runs the same path a user takes. That
    // path also sets ToolsEnabled, as the next test shows.
    Click(bar, bar->tabRect(0).center());
    ASSERT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(w->ToolsEnabled, 1);
    // Closing keeps the record in MenuRecords with Closed set and PageTab cleared, which is why
    // its number is never handed out again. The remaining page becomes current.
    w->CloseMenuPage();
    EXPECT_EQ(w->MenuRecords[1].Closed, 1);
    EXPECT_EQ(w->MenuRecords[1].PageTab, nullptr);
    EXPECT_EQ(w->CurrentMenu, 2);
    ASSERT_TRUE(w->CreateMenuPage(false));

    ASSERT_EQ(w->PageControl1->count(), 2);
    EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("Menu 3"));
    EXPECT_EQ(w->CurrentMenu, 3);
    EXPECT_EQ(w->PageControl1->currentWidget()->property("Tag").toInt(), 3);
    TAVMenu &page = w->MenuRecords[3];
    ASSERT_NE(page.TimeLabel, nullptr);
    EXPECT_EQ(page.TimeLabel->objectName(), QStringLiteral("TimLbl003"));
    EXPECT_EQ(page.DateLabel->objectName(), QStringLiteral("DatLbl003"));
    EXPECT_EQ(page.TimeLabel->pos(), QPoint(20, 200));
    EXPECT_EQ(page.DateLabel->pos(), QPoint(95, 200));
    EXPECT_FALSE(page.TimeLabel->text().isEmpty());
    EXPECT_EQ(page.AccessoryLabel->geometry(), QRect(40, 120, 120, 45));
    // The shadow label exists from creation but stays hidden until something shows it.
    EXPECT_FALSE(page.ShadowLabel->isVisibleTo(page.MenuPanel));
    // The values a new page starts with.
    EXPECT_EQ(page.MenuName, QByteArray("Menu 3"));
    // A fresh page counts as modified and fileless, so it differs from a page loaded from disk.
    EXPECT_EQ(page.Modified, 1);
    EXPECT_EQ(page.HasFile, 0);
    EXPECT_EQ(page.TransparentColour, -1);
    EXPECT_EQ(page.Selection, selNone);
    EXPECT_EQ(page.AnimationRate, 100);
    EXPECT_EQ(page.ButtonCount, 0);
    // No background yet: the frame is hidden.
    EXPECT_FALSE(page.FramePanel->isVisibleTo(page.PageScrollBox));
}

// Creating a page alone leaves ToolsEnabled at 0. The tools and the Save menu item are turned on
// only by the tab change that follows.
TEST_F(PagesTest, CreatingAPageDoesNotEnableTheToolsButSwitchingTabsDoes)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    EXPECT_EQ(w->ToolsEnabled, 0);
    ASSERT_TRUE(w->CreateMenuPage(false));
    QTabBar *bar = w->PageControl1->tabBar();
    Click(bar, bar->tabRect(0).center());
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(w->ToolsEnabled, 1);
    EXPECT_TRUE(w->mnuSave->isEnabled());
    Click(bar, bar->tabRect(1).center());
    EXPECT_EQ(w->CurrentMenu, 2);
}

TEST_F(PagesTest, ClosingTheLastPageDisablesTheToolsAndAnEmptyCloseOnlyBeeps)
{
    // Both recorders capture beeps and message boxes for the scope of this test, so the test
    // counts them instead of showing them.
    TScopedMsgBoxRecorder boxes;
    TScopedBeepRecorder beeps;
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    // The tools are turned on by hand, because creating a page never does so. This lets the close
    // show that it turns them off again.
    w->EnableEditingTools(true);
    w->CloseMenuPage();
    EXPECT_EQ(beeps.count, 0);
    EXPECT_EQ(w->PageControl1->count(), 0);
    EXPECT_EQ(w->CurrentMenu, 0);
    EXPECT_EQ(w->ToolsEnabled, 0);
    EXPECT_FALSE(w->mnuSave->isEnabled());
    EXPECT_FALSE(w->ToolButton4->isEnabled());
    // With no tab left, the close only beeps once and shows no message box. CurrentMenu stays 0.
    w->CloseMenuPage();   // nothing to close
    EXPECT_EQ(w->CurrentMenu, 0);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PagesTest, AHundredAndFirstPageIsRefusedWithAMessage)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    // Every even-numbered page is closed right after it is made, leaving 50 tabs. MenuPageCount
    // still reaches 100, because it counts every page ever created.
    for (int n = 1; n <= MaxMenuPages; ++n) {
        ASSERT_TRUE(w->CreateMenuPage(false)) << n;
        if (n % 2 == 0)
            w->CloseMenuPage();   // closed pages count too
    }
    ASSERT_EQ(MenuPageCount, 100);
    const int tabs = w->PageControl1->count();
    const int current = w->CurrentMenu;
    // The refused creation changes nothing: not the count, the tabs or the current page. It shows
    // a single message box.
    EXPECT_FALSE(w->CreateMenuPage(false));
    EXPECT_EQ(MenuPageCount, 100);
    EXPECT_EQ(w->PageControl1->count(), tabs);
    EXPECT_EQ(w->CurrentMenu, current);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("at most 100 menus")));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Autorun Vireldo Menu Editor"));
}

TEST_F(PagesTest, ButtonControlsAreNamedByPageAndButton)
{
    TMDIForm1Cls *w = Editor();
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(w->CreateMenuPage(false));
    TAVMenu &page = w->CurrentPage();
    // New button controls are placed at this offset on both axes, so button 12 lands at (30, 30).
    NextButtonOffset = 30;
    // Button 100 is created before button 12, to show that buttons need not be created in order.
    // Names join the three-digit page number and the three-digit button number: page 3, button 100
    // gives WinBtn003100.
    w->CreateButtonControls(100);
    w->CreateButtonControls(12);
    EXPECT_EQ(page.Buttons[100].WinBtn->objectName(), QStringLiteral("WinBtn003100"));
    EXPECT_EQ(page.Buttons[100].ImgBtn->objectName(), QStringLiteral("ImgBtn003100"));
    EXPECT_EQ(page.Buttons[100].LblBtn->objectName(), QStringLiteral("LblBtn003100"));
    const TAVButton &b12 = page.Buttons[12];
    EXPECT_EQ(b12.Caption, QByteArray("Button &12"));
    EXPECT_EQ(b12.WinBtn->text(), QStringLiteral("Button &12"));
    EXPECT_EQ(b12.ShortcutKey, QByteArray("none"));
    EXPECT_EQ(b12.VersionOrLater, -1);
    EXPECT_EQ(b12.FontName, QByteArray("Arial"));
    EXPECT_EQ(b12.FontSize, 10);
    EXPECT_EQ(b12.Width, 97);
    EXPECT_EQ(b12.Height, 25);
    EXPECT_EQ(b12.WinBtn->geometry(), QRect(30, 30, 97, 25));
    EXPECT_EQ(b12.LblBtn->geometry(), QRect(30, 30, 97, 25));
    EXPECT_EQ(b12.ImgBtn->pos(), QPoint(30, 30));
    // All three controls of a new button stay hidden until RefreshButtons picks the one matching
    // its type.
    EXPECT_FALSE(b12.WinBtn->isVisibleTo(page.MenuPanel));
    EXPECT_FALSE(b12.LblBtn->isVisibleTo(page.MenuPanel));
    EXPECT_FALSE(b12.ImgBtn->isVisibleTo(page.MenuPanel));
}

TEST_F(PagesTest, RefreshButtonsShowsTheControlOfEachType)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    TAVMenu &page = w->CurrentPage();
    for (int b = 1; b <= 4; ++b)
        w->CreateButtonControls(b);
    // ButtonCount is set directly, so RefreshButtons covers buttons 1 to 4.
    page.ButtonCount = 4;
    // The value 5 matches none of the named types and is expected to fall back to a text button.
    const int types[4] = {btGraphical, btWindows, btText, 5};
    for (int b = 1; b <= 4; ++b) {
        page.Buttons[b].ButtonType = types[b - 1];
        page.Buttons[b].Caption = "Play";
        page.Buttons[b].Width = 120;
        page.Buttons[b].Height = 30;
    }
    page.Buttons[3].FontStyle = fsItalic;
    QImage up(40, 20, QImage::Format_RGB32);
    up.fill(Qt::red);
    // Button 1 is graphical and gets only an Up picture. Its image control takes that picture's 40
    // by 20 size, not the 120 by 30 given as Width and Height.
    w->SetButtonPicture(1, psUp, 0, up);
    w->RefreshButtons();

    EXPECT_TRUE(page.Buttons[1].ImgBtn->isVisibleTo(page.MenuPanel));
    EXPECT_EQ(page.Buttons[1].ImgBtn->size(), QSize(40, 20));
    EXPECT_FALSE(page.Buttons[1].WinBtn->isVisibleTo(page.MenuPanel));
    EXPECT_TRUE(page.Buttons[2].WinBtn->isVisibleTo(page.MenuPanel));
    EXPECT_EQ(page.Buttons[2].WinBtn->size(), QSize(120, 30));
    EXPECT_FALSE(page.Buttons[2].LblBtn->isVisibleTo(page.MenuPanel));
    // A text button in italic: one space after the caption in its label only.
    EXPECT_TRUE(page.Buttons[3].LblBtn->isVisibleTo(page.MenuPanel));
    EXPECT_EQ(page.Buttons[3].LblBtn->text(), QStringLiteral("Play "));
    EXPECT_EQ(page.Buttons[3].WinBtn->text(), QStringLiteral("Play"));
    // A type the editor never writes is shown as a text button.
    EXPECT_TRUE(page.Buttons[4].LblBtn->isVisibleTo(page.MenuPanel));
    EXPECT_FALSE(page.Buttons[4].ImgBtn->isVisibleTo(page.MenuPanel));
}

TEST_F(PagesTest, ButtonPicturesAndTheSharedPicture)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    SharedPicture = QImage(3, 3, QImage::Format_RGB32);
    SharedPicture.fill(Qt::blue);
    // Storing a null image leaves the slot empty, so a later Get returns false. It also leaves
    // SharedPicture alone.
    w->SetButtonPicture(2, psActive, 4, QImage());
    EXPECT_FALSE(w->GetButtonPicture(2, psActive, 4, true));
    EXPECT_EQ(SharedPicture.size(), QSize(3, 3));   // unchanged

    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::green);
    w->SetButtonPicture(2, psActive, 4, picture);
    picture.fill(Qt::black);   // the slot holds its own copy
    // With false, Get only reports whether the slot holds a picture. Only the true call copies it
    // into SharedPicture.
    EXPECT_TRUE(w->GetButtonPicture(2, psActive, 4, false));
    EXPECT_EQ(SharedPicture.size(), QSize(3, 3));
    EXPECT_TRUE(w->GetButtonPicture(2, psActive, 4, true));
    EXPECT_EQ(SharedPicture.size(), QSize(7, 5));
    EXPECT_EQ(SharedPicture.pixel(3, 3), QColor(Qt::green).rgb());
}

TEST_F(PagesTest, ApplyMenuToPageSizesTheFrameToTheBackground)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->CreateMenuPage(false));
    TAVMenu &page = w->CurrentPage();
    page.DefaultText = "Choose";
    // Without a background, the default text is not put into the accessory label.
    w->ApplyMenuToPage();   // no background: nothing but hiding
    EXPECT_TRUE(page.AccessoryLabel->text().isEmpty());

    QImage background(300, 200, QImage::Format_RGB32);
    background.fill(Qt::darkCyan);
    // Button 0's Up picture serves as the page background.
    w->SetButtonPicture(0, psUp, 0, background);
    w->ApplyMenuToPage();
    // The resize and the event pump let the layout settle before geometry is read.
    w->PageControl1->resize(900, 700);
    Pump(20);
    // The frame is the 300 by 200 background plus 2 pixels on each side, giving 304 by 204 at (8,
    // 8). The shape sits 3 pixels further in, at (11, 11), with the same size.
    EXPECT_EQ(page.FramePanel->geometry(), QRect(8, 8, 304, 204));
    EXPECT_EQ(page.FrameShape->geometry(), QRect(11, 11, 304, 204));
    EXPECT_EQ(page.MenuPanel->size(), QSize(300, 200));
    EXPECT_EQ(page.BackgroundImage->size(), QSize(300, 200));
    EXPECT_TRUE(page.FramePanel->isVisibleTo(page.PageScrollBox));
    EXPECT_EQ(page.AccessoryLabel->text(), QStringLiteral("Choose"));
    EXPECT_EQ(page.ShadowLabel->text(), QStringLiteral("Choose"));
    EXPECT_EQ(TransparentIndex, -1);
}
