// Frame animation, the accessory picture's frames, the title marquee and the restore poll of
// the menu window, driven by calling the timer handlers as the timers would.
#include "menu_package_fixture.h"

#include "Timer.h"

#include <QLabel>

#include <set>

using namespace menufixture;

namespace {

class MenuAnimation : public TMenuWindowTest {
protected:
    // One picture button per entry of modes, each with `frames` up frames; no timer runs.
    void showAnimatedMenu(const std::vector<int> &modes, int frames)
    {
        // Sets AnimationRate to 0 so the frame timer stays off and every frame step comes from the
        // test calling AnimationTick by hand.
        auto menu = NewMenu(Filled(200, 100, qRgb(0, 0, 90)));
        menu->AnimationRate = 0;
        TMenuLook look = NewLook();
        for (std::size_t i = 0; i < modes.size(); ++i) {
            // Buttons are stacked 12 pixels apart and numbered from 1. The first picture count
            // gives the up frames; the accessory count is 0, so these buttons have no accessory
            // frames.
            const int n = AddPictureButton(*menu, look, 10, 10 + 12 * int(i), {frames, 1, 1, 0});
            menu->Buttons[n].AnimationMode = modes[i];
        }
        showMenu(*menu, look);
        ASSERT_TRUE(boxes.shown.empty());
    }

    // Ticks `ticks` times and records the button's frame after each tick. Each check compares the
    // button's shown colour with PictureColour for that frame, so a frame index that changes
    // without the picture changing also fails.
    std::vector<int> frames(int button, int ticks)
    {
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            window->AnimationTick();
            shown.push_back(window->CurrentFrame[button]);
            // The picture shown is the frame's own.
            EXPECT_EQ(ShownColour(window->Menu.Buttons[button].ImgBtn),
                      PictureColour(button, psUp, window->CurrentFrame[button]));
        }
        return shown;
    }
};

TEST_F(MenuAnimation, EachModeStepsThroughTheFramesInItsOrder)
{
    struct TCase {
        int mode;
        std::vector<int> expected;
    };
    // Each mode runs over three frames, indices 0 to 2. Scroll once stops on 2, scroll loop wraps
    // to 0, cycle once goes up and back and stays on 0, and cycle loop bounces between the ends.
    const TCase cases[] = {
        {amNone, {0, 0, 0, 0}},
        {amScrollOnce, {1, 2, 2, 2, 2}},
        {amScrollLoop, {1, 2, 0, 1, 2, 0}},
        {amCycleOnce, {1, 2, 1, 0, 0, 0}},
        {amCycleLoop, {1, 2, 1, 0, 1, 2, 1, 0}},
        {9, {0, 0, 0}},   // an unknown mode keeps the frame
    };
    std::vector<int> modes;
    for (const TCase &c : cases)
        modes.push_back(c.mode);
    showAnimatedMenu(modes, 3);
    // FrameCount holds the last frame index, not the number of frames, so three up frames give 2.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(window->FrameCount[int(i) + 1][psUp], 2);

    std::vector<std::vector<int>> shown(std::size(cases));
    // All buttons take the same eight ticks together. Each tick is checked on every button,
    // including the ticks past its expected list.
    for (int tick = 0; tick < 8; ++tick) {
        window->AnimationTick();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const int n = int(i) + 1;
            shown[i].push_back(window->CurrentFrame[n]);
            EXPECT_EQ(ShownColour(window->Menu.Buttons[n].ImgBtn), PictureColour(n, psUp, window->CurrentFrame[n]));
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<int> &expected = cases[i].expected;
        // Compares only the first expected.size() entries, because each expected list is shorter
        // than the eight recorded ticks.
        EXPECT_EQ(std::vector<int>(shown[i].begin(), shown[i].begin() + qsizetype(expected.size())), expected)
            << "mode " << cases[i].mode;
    }
}

TEST_F(MenuAnimation, RandomFramesStayWithinTheFramesAndVary)
{
    showAnimatedMenu({amRandom}, 3);
    std::set<int> seen;
    // Sixty ticks must all stay within 0 to 2 and show at least two different frames, so a random
    // mode that sticks on one frame fails.
    for (int frame : frames(1, 60)) {
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 2);
        seen.insert(frame);
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(MenuAnimation, ASingleFrameNeverChangesAndNoneGoesBackToTheFirst)
{
    // With one frame, even the looping mode has nowhere to go and stays on 0.
    showAnimatedMenu({amScrollLoop, amNone}, 1);
    EXPECT_EQ(frames(1, 5), (std::vector<int>{0, 0, 0, 0, 0}));

    // Showing a new menu replaces the earlier one. The frame is forced to 2 to check that amNone
    // returns to 0 on the next tick instead of keeping the frame.
    showAnimatedMenu({amNone}, 3);
    window->CurrentFrame[1] = 2;
    window->AnimationTick();
    EXPECT_EQ(window->CurrentFrame[1], 0);
}

TEST_F(MenuAnimation, AChangeOfStateStartsFromTheNewStatesFirstFrame)
{
    auto menu = NewMenu(Filled(200, 100, qRgb(0, 0, 90)));
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    AddPictureButton(*menu, look, 10, 10, {3, 2, 1, 3});
    menu->Buttons[1].AnimationMode = amScrollLoop;
    showMenu(*menu, look);
    EXPECT_EQ(frames(1, 2), (std::vector<int>{1, 2}));
    // Button 1 is made current before SelectButton, so it is shown in its active state. The change
    // of state resets its frame to 0, and the next tick moves it to active frame 1.
    window->CurrentButton = 1;
    window->SelectButton(1);
    EXPECT_EQ(window->ShownState[1], psActive);
    EXPECT_EQ(window->CurrentFrame[1], 0);
    window->AnimationTick();
    EXPECT_EQ(window->CurrentFrame[1], 1);
    EXPECT_EQ(ShownColour(window->Menu.Buttons[1].ImgBtn), PictureColour(1, psActive, 1));

    // The accessory picture of the current button runs through its three frames. The menu has no
    // initial button, so no button was current before the test made button 1 current: the tick
    // above showed its accessory's frame 1.
    std::vector<int> accessory;
    // The accessory has three frames, 0 to 2. Starting from frame 1, reached on the earlier tick,
    // four ticks give 2, then wrap to 0, then 1 and 2.
    for (int i = 0; i < 4; ++i) {
        window->AnimationTick();
        accessory.push_back(window->AccessoryFrame);
        EXPECT_EQ(ShownColour(window->Menu.AccessoryImage), PictureColour(1, psAccessory, window->AccessoryFrame));
    }
    EXPECT_EQ(accessory, (std::vector<int>{2, 0, 1, 2}));
}

TEST_F(MenuAnimation, TheAnimationRateArmsTheFrameTimerAndZeroStopsIt)
{
    auto menu = NewMenu(Filled(50, 50, qRgb(0, 0, 90)));
    menu->AnimationRate = 70;
    showMenu(*menu, NewLook());
    EXPECT_EQ(window->Timer3->interval(), 70);
    EXPECT_TRUE(window->Timer3->isActive());
    // Showing a menu whose rate is 0 stops the timer that the previous menu's rate of 70 had
    // started.
    showAnimatedMenu({amScrollLoop}, 3);
    EXPECT_FALSE(window->Timer3->isActive());
}

TEST_F(MenuAnimation, TheMarqueeRotatesTheCaptionOneCharacterPerTick)
{
    auto menu = NewMenu(Filled(50, 50, qRgb(0, 0, 90)));
    menu->MenuCaption = "ABCD";
    menu->AnimateCaption = 1;
    menu->AnimationRate = 0;
    showMenu(*menu, NewLook());
    // Caption animation sets the title timer to 160 ms; the test then steps it by calling
    // ScrollTitle.
    ASSERT_EQ(window->Timer4->interval(), 160);
    std::vector<QString> titles;
    for (int i = 0; i < 10; ++i) {
        window->ScrollTitle();
        titles.push_back(window->windowTitle());
    }
    // "ABCD" is padded with five spaces to nine characters and rotated left by one character per
    // tick, so it comes round again after nine ticks.
    EXPECT_EQ(titles[0], QStringLiteral("ABCD     "));
    EXPECT_EQ(titles[1], QStringLiteral("BCD     A"));
    EXPECT_EQ(titles[4], QStringLiteral("     ABCD"));
    EXPECT_EQ(titles[8], QStringLiteral(" ABCD    "));
    EXPECT_EQ(titles[9], titles[0]);   // round after nine ticks
    EXPECT_EQ(std::set<QString>(titles.begin(), titles.end()).size(), 9u);
}

TEST_F(MenuAnimation, WithoutCaptionAnimationTheTitleStays)
{
    auto menu = NewMenu(Filled(50, 50, qRgb(0, 0, 90)));
    menu->MenuCaption = "Still";
    menu->AnimationRate = 0;
    showMenu(*menu, NewLook());
    EXPECT_EQ(window->Timer4->interval(), 0);
    window->ScrollTitle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Still"));
}

TEST_F(MenuAnimation, TheRestorePollBringsTheMenuBackWhenTheProgramHasEnded)
{
    showAnimatedMenu({amNone}, 1);
    bool running = true;
    // The hook reports the launched program as running while the local flag is true.
    LaunchedProgramRunning = [&] { return running; };
    // An interval of 300 marks a restore as pending; the poll clears it to 0 once the program has
    // ended.
    window->tmrARstr->setInterval(300);
    window->showMinimized();
    window->PollLaunchedProgram();
    EXPECT_EQ(window->tmrARstr->interval(), 300);   // still running: nothing
    running = false;
    window->PollLaunchedProgram();
    EXPECT_EQ(window->tmrARstr->interval(), 0);
    EXPECT_FALSE(window->isMinimized());
    // The hook is cleared because its lambda holds a reference to a local that is destroyed when
    // the test ends.
    LaunchedProgramRunning = nullptr;
}

} // namespace
