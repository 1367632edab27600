// Showing menus one after the other: what a menu load releases and starts again, and what the
// window does when a later menu cannot be read.
#include "focusmark.h"
#include "menu_package_fixture.h"
#include "../core/layout_fixtures.h"

#include "FontSubstitution.h"
#include "QtValues.h"

#include "Timer.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

using namespace menufixture;

namespace {

// Builds one mouse event at a point given in the control's own coordinates, with its screen
// position mapped from that point, and sends it at once with sendEvent, so the window's handler
// has finished when this returns and the test can check the result on the next line.
void mouse(QWidget *control, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // Only a press reports the button as held; a move or a release reports no button held, as a
    // real release does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// Tests of loading one menu after another in the same window; the fixture supplies the window, the
// installed files, the shown message boxes and the recorded commands.
class MenuLoad : public TMenuWindowTest {
protected:
    // "main.mnu" with three picture buttons, "sub.mnu" with one text button.
    void installTwoMenus(int initialButton = 0)
    {
        // The main menu has a 200 by 120 dark blue background, and its initial button comes from
        // the caller so that the initial-button test can reuse it.
        auto main = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
        main->MenuCaption = "Main";
        main->DefaultText = "Choose";
        main->AnimationRate = 0;
        main->InitialButton = initialButton;
        TMenuLook look = NewLook();
        // Three picture buttons stacked 20 pixels apart, at y 10, 30 and 50; the index
        // AddPictureButton returns picks the entry whose animation mode is set.
        for (int i = 0; i < 3; ++i) {
            const int n = AddPictureButton(*main, look, 10, 10 + 20 * i, {2, 2, 1, 1}, "Button text");
            main->Buttons[n].AnimationMode = amScrollLoop;
        }
        auto sub = NewMenu(Filled(150, 100, qRgb(90, 0, 0)));
        sub->MenuCaption = "Sub";
        sub->AnimationRate = 0;
        TMenuLook subLook = NewLook();
        AddPushButton(*sub, subLook, 10, 10, btText, "&Back");
        // Registers the four files by name. The last two are raw 11-byte files that only the first
        // test loads, as menus that cannot be read.
        install({{"main.mnu", MenuFileBytes(*main, look, folder)}, {"sub.mnu", MenuFileBytes(*sub, subLook, folder)},
                 {"oldformat.mnu", QByteArray("MENU\x01\x05\x01\x00\x00\x00\x00", 11)},
                 {"toomany.mnu", QByteArray("MENU\x01\x07\x01\x00\x65\x00\x00", 11)}});
    }

    // Collects the text of every box shown, in order. A test can then compare the whole list with
    // a one-element vector, which also proves that exactly one box came up.
    std::vector<QString> boxTexts() const
    {
        std::vector<QString> texts;
        for (const TMsgBoxRequest &box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }
};

// Each unreadable file must leave the window exactly as it was: same widgets, same file name, same
// selection and same title.
TEST_F(MenuLoad, AMenuThatCannotBeReadLeavesThePreviousMenuOnTheScreen)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    ASSERT_TRUE(boxes.shown.empty());
    // Keeps the label pointer of button 1, so the test can later prove that a failed load keeps
    // this very widget instead of building new ones.
    QLabel *firstImage = window->Menu.Buttons[1].ImgBtn;
    // Moving over button 1 selects it; this selection is part of the state that a failed load must
    // keep.
    mouse(firstImage, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    ASSERT_EQ(window->SelectedButton, 1);

    struct TCase {
        QByteArray name;
        QString lastBox;
    };
    // Three different ways to fail, all ending with the same last box.
    const TCase cases[] = {
        {"missing.mnu", QStringLiteral("Menu could not be read.")},
        {"oldformat.mnu", QStringLiteral("Menu could not be read.")},   // major 5
        {"toomany.mnu", QStringLiteral("Menu could not be read.")},   // 101 buttons
    };
    for (const TCase &c : cases) {
        // Cleared so that back() can only be the box raised by this one load.
        boxes.shown.clear();
        window->LoadMenu(c.name);
        // ASSERT rather than EXPECT, because back() on an empty list must not be reached.
        ASSERT_FALSE(boxes.shown.empty()) << c.name.constData();
        EXPECT_EQ(boxes.shown.back().text, c.lastBox) << c.name.constData();
        EXPECT_TRUE(window->isVisible()) << c.name.constData();
        EXPECT_EQ(window->Menu.ButtonCount, 3);
        EXPECT_EQ(window->Menu.Buttons[1].ImgBtn, firstImage);
        EXPECT_EQ(window->CurrentMenuFile, QByteArray("main.mnu"));
        EXPECT_EQ(window->SelectedButton, 1);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Main"));
    }
    // The menu still works.
    mouse(window->Menu.Buttons[2].ImgBtn, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    // Moving over button 2 still changes the selection, so the kept menu still takes input after
    // the failures.
    EXPECT_EQ(window->SelectedButton, 2);
}

// A menu file whose picture record of button `button`, state and frame holds a block that cannot
// be inflated: the record's framing stays whole, so that every other record reads.
QByteArray WithDamagedPicture(QByteArray bytes, int button, int state, int frame)
{
    // Builds the head bytes that start this picture's record and finds their first place in the
    // file.
    const std::array<unsigned char, 8> head = ImageRecordHeadBytes(1, std::uint8_t(button), std::uint8_t(state), frame);
    const qsizetype at = bytes.indexOf(QByteArray(reinterpret_cast<const char *>(head.data()), qsizetype(head.size())));
    // The head, then width, height, the block's length and the size of its pixels: the stream
    // after them is made garbage.
    const qsizetype stream = at + qsizetype(head.size()) + 16;
    // indexOf gives -1 when the head is absent, and offset 0 would be the file's own header. The
    // check at 117 repeats both EXPECTs, so a missing head leaves the bytes untouched instead of
    // writing at a negative or too-large offset.
    EXPECT_GT(at, 0);
    EXPECT_LT(stream + 8, bytes.size());
    if (at > 0 && stream + 8 < bytes.size())
        bytes.replace(stream, 8, QByteArray(8, '\x77'));
    return bytes;
}

// A menu whose background could not be read is a menu that could not be read: the warning
// about the damage, and the menu shown before stays as it was, at its size, still working. So is
// a whole menu file that holds no background at all (the editor refuses to open one), with the
// editor's message. A damaged picture of a button only leaves that picture out and the menu shows.
TEST_F(MenuLoad, ASubMenuWhoseBackgroundCouldNotBeReadLeavesThePreviousMenuInPlace)
{
    // The main menu is 200 by 120. Every failed load below must leave exactly this size, place,
    // title and background.
    auto main = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
    main->MenuCaption = "Main";
    main->AnimationRate = 0;
    TMenuLook look = NewLook();
    for (int i = 0; i < 3; ++i)
        AddPictureButton(*main, look, 10, 10 + 20 * i, {1, 1, 1, 0}, "Button text");
    auto sub = NewMenu(Filled(150, 100, qRgb(90, 0, 0)));
    sub->MenuCaption = "Sub";
    sub->AnimationRate = 0;
    TMenuLook subLook = NewLook();
    AddPictureButton(*sub, subLook, 10, 10, {1, 1, 0, 0});
    // The sub menu's bytes are the source of three broken files: one cut short and two with one
    // damaged picture each.
    const QByteArray subBytes = MenuFileBytes(*sub, subLook, folder);
    // The header and a few values: the body ends early.
    const QByteArray cut = subBytes.left(40);
    // A null background image, so the file written for this menu has no background record at all.
    auto bare = NewMenu(QImage());
    bare->MenuCaption = "Bare";
    TMenuLook bareLook = NewLook();
    AddPictureButton(*bare, bareLook, 10, 10, {1, 1, 0, 0});
    // Button 0's up picture, frame 0, serves as the background. Damaging it gives
    // "nobackground.mnu", while damaging button 1's active picture gives "nobuttonpicture.mnu".
    install({{"main.mnu", MenuFileBytes(*main, look, folder)},
             {"cut.mnu", cut},
             {"nobackground.mnu", WithDamagedPicture(subBytes, 0, psUp, 0)},
             {"nobuttonpicture.mnu", WithDamagedPicture(subBytes, 1, psActive, 0)},
             {"bare.mnu", MenuFileBytes(*bare, bareLook, folder)}});
    window->LoadMenu("main.mnu");
    ASSERT_TRUE(boxes.shown.empty());
    // Size and position are recorded so the loop can show that a failed load neither resizes nor
    // moves the window.
    ASSERT_EQ(window->size(), QSize(200, 120));
    const QPoint place = window->pos();
    QLabel *firstImage = window->Menu.Buttons[1].ImgBtn;
    mouse(firstImage, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    ASSERT_EQ(window->SelectedButton, 1);

    const struct {
        const char *name;
        QString box;
    } cases[] = {
        {"cut.mnu", QStringLiteral("Error loading binary menu data.")},
        {"nobackground.mnu", QStringLiteral("Error loading binary menu data.")},
        {"bare.mnu", QStringLiteral("No background image could be found, menu could not be loaded.")},
    };
    // The three files that must be refused, each with exactly one box and with the main menu left
    // intact.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        window->LoadMenu(c.name);
        EXPECT_EQ(boxTexts(), std::vector<QString>{c.box});
        // A failing later menu does not end the application, unlike a failing first menu in the
        // next test.
        EXPECT_FALSE(ApplicationEnding());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(200, 120));
        EXPECT_EQ(window->pos(), place);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Main"));
        EXPECT_EQ(window->CurrentMenuFile, QByteArray("main.mnu"));
        ASSERT_EQ(window->Menu.ButtonCount, 3);
        ASSERT_EQ(window->Menu.Buttons[1].ImgBtn, firstImage);
        EXPECT_EQ(window->SelectedButton, 1);
        // The background still shows main's colour at main's size, so it was not swapped for a
        // broken one.
        EXPECT_EQ(ShownColour(window->Menu.BackgroundImage), qRgb(0, 0, 90));
        EXPECT_EQ(window->Menu.BackgroundImage->size(), QSize(200, 120));
        // Button 3 is not selected, so it must still be visible and show its up picture, frame 0.
        EXPECT_FALSE(window->Menu.Buttons[3].ImgBtn->isHidden());
        EXPECT_EQ(ShownColour(window->Menu.Buttons[3].ImgBtn), PictureColour(3, psUp, 0));
        // The menu still works.
        mouse(window->Menu.Buttons[2].ImgBtn, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
        EXPECT_EQ(window->SelectedButton, 2);
        mouse(window->Menu.Buttons[1].ImgBtn, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    }

    // A damaged button picture is only a warning: the box still appears, but the sub menu loads
    // and takes over the window.
    boxes.shown.clear();
    window->LoadMenu("nobuttonpicture.mnu");
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Error loading binary menu data.")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(window->size(), QSize(150, 100));
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    // The damaged active picture is left out, while the same button's up picture is still shown.
    EXPECT_FALSE(window->HasButtonPicture(1, psActive, 0));
    EXPECT_EQ(ShownColour(window->Menu.Buttons[1].ImgBtn), PictureColour(1, psUp, 0));
}

// A first menu whose background could not be read, or that has none, ends the run after its
// warning, as a first menu that is missing does: there is no menu to show.
TEST_F(MenuLoad, AFirstMenuWhoseBackgroundCouldNotBeReadEndsTheRun)
{
    // Two files come from the same menu: the full bytes, and the bytes written after button 0's up
    // picture, the background, is cleared.
    auto menu = NewMenu(Filled(150, 100, qRgb(90, 0, 0)));
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    AddPictureButton(*menu, look, 10, 10, {1, 1, 0, 0});
    const QByteArray bytes = MenuFileBytes(*menu, look, folder);
    menu->Buttons[0].Pictures.set(psUp, 0, QImage());
    const QByteArray bare = MenuFileBytes(*menu, look, folder);
    const QString damaged = QStringLiteral("Error loading binary menu data.");
    const struct {
        const char *name;
        QByteArray bytes;
        QString box;
    } cases[] = {
        {"a damaged background record", WithDamagedPicture(bytes, 0, psUp, 0), damaged},
        {"a body cut short", bytes.left(40), damaged},
        {"no background record", bare, QStringLiteral("No background image could be found, menu could not be loaded.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case installs only "first.mnu", replacing the files of the case before.
        install({{"first.mnu", c.bytes}});
        boxes.shown.clear();
        window->LoadMenu("first.mnu");
        EXPECT_EQ(boxTexts(), std::vector<QString>{c.box});
        EXPECT_TRUE(ApplicationEnding()) << "the run goes on with no menu to show";
        EXPECT_FALSE(window->isVisible());
        // MenuReady stays 0 because no menu was ever fully shown.
        EXPECT_EQ(window->MenuReady, 0);
        // Clears the ending flag, so the next case's check at 229 sees only its own load.
        ResetApplicationEnding();
    }
}

TEST_F(MenuLoad, TheInitialButtonIsSelectedOnlyWhenTheMenuHasIt)
{
    // The main menu has three buttons, so 0 means none, 2 and 3 are valid, and 4, 100 and -5 are
    // out of range.
    for (int initial : {0, 2, 3, 4, 100, -5}) {
        installTwoMenus(initial);
        window->LoadMenu("main.mnu");
        // Only 1 to 3 exist. For example, initial 4 fails the check and expects SelectedButton 0,
        // while initial 2 expects button 2 selected.
        const bool exists = initial >= 1 && initial <= 3;
        EXPECT_EQ(window->SelectedButton, exists ? initial : 0) << initial;
        if (exists) {
            // The selected button shows its active picture, frame 0, right after the load.
            EXPECT_EQ(ShownColour(window->Menu.Buttons[initial].ImgBtn), PictureColour(initial, psActive, 0));
            // The accessory shows the default text although a button is selected.
            EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Choose"));
        }
    }
}

TEST_F(MenuLoad, ASubMenuStartedFromAButtonsOwnEventReplacesTheMenuSafely)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    // onCommand runs inside the clicked control's own event handler, so the sub menu is loaded
    // while a main-menu control is still handling its event.
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };

    // From the picture button's release.
    QPointer<QLabel> image = window->Menu.Buttons[1].ImgBtn;
    // Move, press and release on the same label; the release runs command 1.
    mouse(image, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    mouse(image, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(image, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(commands, std::vector<int>{1});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(window->SelectedButton, 0);
    EXPECT_TRUE(window->isVisible());
    // The old controls went once their events were over.
    QCoreApplication::processEvents();
    EXPECT_TRUE(image.isNull());

    // From the shortcut button of a picture button, whose handler goes on after the command.
    onCommand = nullptr;
    window->LoadMenu("main.mnu");
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };
    commands.clear();
    QPointer<QPushButton> key = window->Menu.Buttons[3].KeyBtn;
    window->ShortcutButtonClicked(key);
    EXPECT_EQ(commands, std::vector<int>{3});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    EXPECT_EQ(window->SelectedButton, 0);
    // The sub menu's button starts at rest, even though the old handler went on running after the
    // command.
    EXPECT_EQ(window->ShownState[1], psUp);

    // Enter on the shortcut button.
    onCommand = nullptr;
    window->LoadMenu("main.mnu");
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };
    commands.clear();
    // 13 is the carriage-return code of the Enter key.
    window->RunByEnterOrDigit(window->Menu.Buttons[2].KeyBtn, 13);
    EXPECT_EQ(commands, std::vector<int>{2});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
}

TEST_F(MenuLoad, AClickWaitingForItsTimerDoesNotRunInTheNextMenu)
{
    installTwoMenus();
    window->LoadMenu("sub.mnu");
    // A click on a text button's caption does not run its command at once. It arms Timer5 with a
    // 10 ms interval.
    window->CaptionButtonClicked(window->Menu.Buttons[1].LblBtn);
    ASSERT_EQ(window->Timer5->interval(), 10);
    window->LoadMenu("main.mnu");
    // Loading another menu resets the waiting timer to 0.
    EXPECT_EQ(window->Timer5->interval(), 0);
    // Runs the pending command by hand. Nothing is recorded, so the click was dropped with the old
    // menu.
    window->RunPendingCommand();
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuLoad, TheNextMenuStartsItsButtonsAtRest)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    // Selects button 1 and advances one animation tick, putting it in its active state at frame 1
    // before the reload.
    window->CurrentButton = 1;
    window->SelectButton(1);
    window->AnimationTick();
    ASSERT_EQ(window->ShownState[1], psActive);
    ASSERT_EQ(window->CurrentFrame[1], 1);
    // Reloading even the same file resets every button's state, frame and accessory frame.
    window->LoadMenu("main.mnu");
    EXPECT_EQ(window->ShownState[1], psUp);
    EXPECT_EQ(window->CurrentFrame[1], 0);
    EXPECT_EQ(window->AccessoryFrame, 0);
    // The accessory picture is shown afresh from the new menu's button.
    window->SelectButton(1);
    EXPECT_FALSE(window->Menu.AccessoryImage->isHidden());
    EXPECT_EQ(ShownColour(window->Menu.AccessoryImage), PictureColour(1, psAccessory, 0));
    EXPECT_EQ(ShownColour(window->Menu.Buttons[1].ImgBtn), PictureColour(1, psActive, 0));
}

TEST_F(MenuLoad, LabelsShowPlainTextWithTheAcceleratorRules)
{
    auto menu = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
    // && must show as a single &, the lone & before "bold" is dropped, and the tags stay as
    // literal text because the label is plain text.
    menu->DefaultText = "Tom && Jerry <b>&bold</b>";
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    AddPushButton(*menu, look, 10, 10, btText, "Save && &Quit");
    showMenu(*menu, look);
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Tom & Jerry <b>bold</b>"));
    EXPECT_EQ(window->Menu.AccessoryLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->Menu.Buttons[1].LblBtn->text(), QStringLiteral("Save & Quit"));
    EXPECT_EQ(window->Menu.Buttons[1].LblBtn->textFormat(), Qt::PlainText);
    // The push button keeps the raw caption, because it reads the & marks itself.
    EXPECT_EQ(window->Menu.Buttons[1].KeyBtn->text(), QStringLiteral("Save && &Quit"));
}

// The dark pixels of a picture.
std::set<std::pair<int, int>> InkOf(const QImage &picture)
{
    // Pixels whose grey level is below 128 count as ink. A sorted set lets std::set_difference
    // compare two pictures.
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                ink.insert({x, y});
    return ink;
}

// A text button shows the letter of its accelerator underlined, as a push button does and as a
// label with an accelerator shows it; "&&" shows "&" and underlines nothing. The label's text
// stays the caption's shown text. Checked on the window's own picture of the label against the
// same text drawn by a label without an accelerator.
TEST_F(MenuLoad, TextButtonsShowTheLetterOfTheirAcceleratorUnderlined)
{
    // A white background, so the text is the only dark ink in each label's area.
    auto menu = NewMenu(Filled(300, 200, qRgb(255, 255, 255)));
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    const struct {
        const char *caption;
        const char *shown;
        const char *before;   // the shown text before the underlined letter; null: none is
        const char *letter;
    } cases[] = {
        {"&Back", "Back", "", "B"},
        {"Save && &Load", "Save & Load", "Save & ", "L"},
        {"Tom && Jerry", "Tom & Jerry", nullptr, nullptr},
        {"No key", "No key", nullptr, nullptr},
    };
    // The keyboard starts on a picture button, so that no text button shows its focus mark.
    AddPictureButton(*menu, look, 250, 170, {1, 1, 1, 0});
    for (const auto &c : cases) {
        // The y position follows ButtonCount. After the picture button the four text buttons land
        // at y 50, 90, 130 and 170, each 200 by 30.
        const int n = AddPushButton(*menu, look, 10, 10 + 40 * menu->ButtonCount, btText, c.caption);
        menu->Buttons[n].Width = 200;
        menu->Buttons[n].Height = 30;
    }
    showMenu(*menu, look);
    ASSERT_EQ(window->Menu.ButtonCount, 5);
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    // The text buttons are numbers 2 to 5, matching cases 0 to 3.
    for (int n = 2; n <= 5; ++n) {
        const auto &c = cases[n - 2];
        SCOPED_TRACE(c.caption);
        QLabel *label = window->Menu.Buttons[n].LblBtn;
        ASSERT_TRUE(label->isVisible());
        ASSERT_FALSE(ShowsFocusMark(label));
        EXPECT_EQ(label->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window->Menu.Buttons[n].Caption, QByteArray(c.caption)) << "the stored caption stays";
        // Grabs the window's own pixels under the label, so the test sees the label as drawn over
        // the menu.
        const QImage shown = window->grab(label->geometry()).toImage();

        // A stand-alone label with the same font, alignment, wrapping, size and plain text, on a
        // white fill: the same text with no underline.
        QLabel plain;
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        plain.setPalette(palette);
        plain.setAutoFillBackground(true);
        plain.setFont(label->font());
        plain.setAlignment(label->alignment());
        plain.setWordWrap(label->wordWrap());
        plain.setTextFormat(Qt::PlainText);
        plain.setText(label->text());
        plain.resize(label->size());
        const QImage reference = plain.grab().toImage();
        ASSERT_EQ(shown.size(), reference.size());

        // added holds ink found only in the window's picture, and lost holds ink found only in the
        // reference.
        const std::set<std::pair<int, int>> ink = InkOf(shown), plainInk = InkOf(reference);
        ASSERT_FALSE(plainInk.empty());
        std::vector<std::pair<int, int>> added, lost;
        std::set_difference(ink.begin(), ink.end(), plainInk.begin(), plainInk.end(), std::back_inserter(added));
        std::set_difference(plainInk.begin(), plainInk.end(), ink.begin(), ink.end(), std::back_inserter(lost));
        // Every pixel of the plain text must appear, so the underline adds ink and removes none.
        EXPECT_TRUE(lost.empty()) << lost.size() << " pixels of the text are missing";
        if (!c.letter) {
            EXPECT_TRUE(added.empty()) << added.size() << " pixels drawn besides the text";
            continue;
        }
        // The underline: a run of pixels below the baseline, under the letter only.
        const QFontMetrics metrics(label->font());
        // The letter starts after the advance of the text before it. For "Save & Load", the text
        // before is "Save & " and the letter is "L".
        const int left = label->contentsRect().left() + metrics.horizontalAdvance(QString::fromLatin1(c.before));
        const int right = left + metrics.horizontalAdvance(QString::fromLatin1(c.letter));
        ASSERT_FALSE(added.empty()) << "no underline under \"" << c.letter << "\"";
        std::set<int> columns;
        for (const auto &[x, y] : added) {
            // One pixel of slack on each side allows for anti-aliasing at the line's ends.
            EXPECT_GE(x, left - 1);
            EXPECT_LE(x, right + 1);
            // Underline ink may only lie at or below the baseline, which is the contents top plus
            // the font's ascent.
            EXPECT_GE(y, label->contentsRect().top() + metrics.ascent()) << "above the baseline";
            columns.insert(x);
        }
        // The line must cover at least two thirds of the letter's width. For example, a letter 9
        // pixels wide needs 9 × 2 / 3 = 6 columns.
        EXPECT_GE(int(columns.size()), (right - left) * 2 / 3) << "the line spans the letter";
    }
}

} // namespace

// ---- The menu's look --------------------------------------------------------------------------

namespace look_test {

using namespace layout_fixtures;

// Tests that each label takes its look from the menu file.
class MenuLook : public TMenuWindowTest {};

TEST_F(MenuLook, TheWindowTakesEveryLabelsFontColourBoundsAndAlignmentFromTheMenu)
{
    auto menu = NewMenu(Filled(240, 180, qRgb(0, 0, 90)));
    menu->DefaultText = "Choose";
    menu->ShadowOffset = 4;
    TMenuLook look = NewLook();
    // The three flags are bold, italic and underline, in that order, as the expected MenuFont
    // styles show: Verdana is bold and italic, Georgia underlined and Courier New bold.
    look.AccessoryFont = {"Verdana", 14, true, true, false};
    look.AccessoryColour = 0x00336699;
    look.AccessoryLeft = 30;
    look.AccessoryTop = 100;
    look.AccessoryWidth = 150;
    look.AccessoryHeight = 50;
    look.AccessoryAlignment = taRightJustify;
    look.ShadowColour = TColor(0x80000010);   // button shadow, a system colour
    look.TimeVisible = true;
    look.DateVisible = false;
    look.ClockColour = 0x000000FF;
    look.TimeLeft = 5;
    look.TimeTop = 160;
    look.DateLeft = 100;
    look.DateTop = 161;
    look.TimeFont = {"Georgia", 9, false, false, true};
    look.DateFont = {"Courier New", 12, true, false, false};
    const int text = AddPushButton(*menu, look, 20, 30, btText, "&Go");
    menu->Buttons[text].FontName = "Comic Sans MS";
    menu->Buttons[text].FontSize = 11;
    menu->Buttons[text].FontStyle = fsItalic | fsUnderline;
    menu->Buttons[text].FontColour = TColor(0xFF00000D);   // highlight, newer mark
    menu->Buttons[text].Alignment = taCenter;
    menu->Buttons[text].Width = 80;
    menu->Buttons[text].Height = 33;
    const int push = AddPushButton(*menu, look, 20, 70, btWindows, "&Quit");
    menu->Buttons[push].FontName = "Times New Roman";
    menu->Buttons[push].FontSize = 12;
    menu->Buttons[push].FontStyle = fsBold;
    showMenu(*menu, look);
    ASSERT_TRUE(boxes.shown.empty());
    const TAVMenu &shown = window->Menu;

    const QLabel *accessory = shown.AccessoryLabel;
    EXPECT_EQ(accessory->geometry(), QRect(30, 100, 150, 50));
    EXPECT_FALSE(accessory->isHidden());
    EXPECT_EQ(accessory->font(), MenuFont("Verdana", 14, fsBold | fsItalic));
    // The size is held as a pixel size; size 14 is expected as 19 pixels.
    EXPECT_EQ(accessory->font().pixelSize(), 19);
    EXPECT_EQ(accessory->palette().color(QPalette::WindowText), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(int(accessory->alignment()), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_TRUE(accessory->wordWrap());
    EXPECT_EQ(accessory->text(), "Choose");

    const QLabel *shadow = shown.ShadowLabel;
    // The shadow is the accessory rectangle moved by ShadowOffset, from (30, 100) to (34, 104).
    EXPECT_EQ(shadow->geometry(), QRect(34, 104, 150, 50));
    EXPECT_FALSE(shadow->isHidden());
    EXPECT_EQ(shadow->font(), accessory->font());
    // The system-colour value is resolved to a concrete colour on the shadow's palette.
    EXPECT_EQ(shadow->palette().color(QPalette::WindowText), QColor(160, 160, 160));
    EXPECT_EQ(int(shadow->alignment()), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(shadow->text(), "Choose");

    const QLabel *time = shown.TimeLabel;
    EXPECT_EQ(time->pos(), QPoint(5, 160));
    EXPECT_FALSE(time->isHidden());
    EXPECT_EQ(time->font(), MenuFont("Georgia", 9, fsUnderline));
    EXPECT_EQ(time->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(time->size(), time->sizeHint());   // sized to its text in its font
    const QLabel *date = shown.DateLabel;
    EXPECT_EQ(date->pos(), QPoint(100, 161));
    // The date is hidden because DateVisible is false, yet it still gets its position and font.
    EXPECT_TRUE(date->isHidden());
    EXPECT_EQ(date->font(), MenuFont("Courier New", 12, fsBold));
    EXPECT_EQ(date->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    const TAVButton &t = shown.Buttons[text];
    EXPECT_EQ(t.LblBtn->geometry(), QRect(20, 30, 80, 33));
    EXPECT_FALSE(t.LblBtn->isHidden());
    EXPECT_EQ(t.LblBtn->font(), MenuFont("Comic Sans MS", 11, fsItalic | fsUnderline));
    // The family actually in use is the one SubstituteFontFamily maps "Comic Sans MS" to.
    EXPECT_EQ(QFontInfo(t.LblBtn->font()).family(), SubstituteFontFamily("Comic Sans MS"));
    EXPECT_EQ(t.LblBtn->palette().color(QPalette::WindowText), QColor(51, 153, 255));
    EXPECT_EQ(int(t.LblBtn->alignment()), int(Qt::AlignHCenter | Qt::AlignTop));
    EXPECT_EQ(t.LblBtn->text(), "Go ");   // italic: one space after the caption
    const TAVButton &p = shown.Buttons[push];
    EXPECT_FALSE(p.WinBtn->isHidden());
    // Width and Height are not set for this button, so its geometry is 60 by 20.
    EXPECT_EQ(p.WinBtn->geometry(), QRect(20, 70, 60, 20));
    EXPECT_EQ(p.WinBtn->font(), MenuFont("Times New Roman", 12, fsBold));

    // Without a shadow offset the shadow is hidden.
    menu->ShadowOffset = 0;
    // The same menu is reloaded with ShadowOffset 0.
    install({{"plain.mnu", MenuFileBytes(*menu, look, folder)}});
    window->LoadMenu("plain.mnu");
    EXPECT_TRUE(window->Menu.ShadowLabel->isHidden());
    // The hidden shadow sits at the accessory's own rectangle, with no offset.
    EXPECT_EQ(window->Menu.ShadowLabel->geometry(), QRect(30, 100, 150, 50));
}

TEST_F(MenuLook, AHiddenClockOrDateIsSizedToItsTextOnlyOnceItShows)
{
    auto menu = NewMenu(Filled(200, 150, qRgb(0, 0, 90)));
    TMenuLook look = NewLook();
    look.TimeVisible = false;
    look.DateVisible = false;
    look.TimeFont = {"Georgia", 30, false, false, false};
    look.DateFont = {"Georgia", 30, true, false, false};
    showMenu(*menu, look);
    ASSERT_TRUE(boxes.shown.empty());
    // Both labels keep their creation size, 60 by 17, while hidden.
    const QSize created(60, 17);   // as the window made them
    for (const QLabel *label : {window->Menu.TimeLabel, window->Menu.DateLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(label->isHidden());
        EXPECT_EQ(label->size(), created) << "a hidden label lays out no text";
    }
    // A clock tick with a new text leaves them as they are.
    window->Menu.TimeLabel->setText(QStringLiteral("a stale time"));
    window->Menu.DateLabel->setText(QStringLiteral("a stale date"));
    // A clock update on hidden labels changes their text but not their size.
    window->ShowClock();
    EXPECT_EQ(window->Menu.TimeLabel->size(), created);
    EXPECT_EQ(window->Menu.DateLabel->size(), created);

    // The next menu shows them: each is sized to its text in its font.
    look.TimeVisible = true;
    look.DateVisible = true;
    install({{"clock.mnu", MenuFileBytes(*menu, look, folder)}});
    window->LoadMenu("clock.mnu");
    for (const QLabel *label : {window->Menu.TimeLabel, window->Menu.DateLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->size(), label->sizeHint());
        // Georgia at size 30 is taller than the 17 pixels the labels had at creation.
        EXPECT_GT(label->height(), created.height());
    }
}

TEST_F(MenuLook, AVersion6MenusButtonsKeepTheWindowsFont)
{
    // Value 11 of the button record holds its type and value 12 its caption.
    std::vector<TValue> button = SampleButtonValues(1, true);
    button[11] = I(btText);
    button[12] = S("&Old style");
    TMenuBytes file;
    // A hand-built file with header version 6: menu values, one button's values, the background
    // picture, and one final byte.
    file.header(6, 1, 1).values(SampleMenuValues(true)).values(button).picture(0, psUp, 0, Filled(320, 200, qRgb(5, 6, 7)), true).u8(0);
    install({{"old.mnu", file.bytes}});
    window->LoadMenu("old.mnu");
    // The streamed message is evaluated only when the assertion fails, so front() is only reached
    // when a box exists.
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    const TAVButton &b = window->Menu.Buttons[1];
    // The button still records Arial at size 10, but its controls show the window's own font
    // instead.
    EXPECT_EQ(b.FontName, "Arial");
    EXPECT_EQ(b.FontSize, 10);
    EXPECT_EQ(b.LblBtn->font(), window->font());
    EXPECT_EQ(b.WinBtn->font(), window->font());
    // The window's font is Tahoma at 11 pixels; this is the font the version-6 buttons keep.
    EXPECT_EQ(window->font(), MenuFontOfPixels("Tahoma", 11));
    EXPECT_EQ(b.LblBtn->text(), "Old style");
    EXPECT_FALSE(b.LblBtn->isHidden());
    // The menu's own labels do take the file's fonts.
    EXPECT_EQ(window->Menu.AccessoryLabel->font(), MenuFont("Tahoma", 14, fsBold | fsUnderline));
}

} // namespace look_test
