// The editor's 500 ms timer (clock labels, the outline's blink, Flash Button) and AutoSeek
// through the main window.
#include "surface_test_support.h"

#include "frmsearchn.h"
#include "seek_fixtures.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QLocale>

using namespace surface_test;

namespace {

QImage Shown(QLabel *image)
{
    return image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Rgb32(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

QByteArray Pen(TMDIForm1Cls *w)
{
    return w->shpHighlight200->property("PenStyle").toByteArray();
}

class TimerTest : public SurfaceTest {
protected:
    TMDIForm1Cls *OpenTwo()
    {
        TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {30, 40}, {40, 20}}, {btWindows, {100, 100}, {97, 25}}}));
        w->Timer1->setInterval(0);   // the ticks below are the test's own
        return w;
    }
};

TEST_F(TimerTest, ATickWithoutAnOpenPageChangesNothing)
{
    TMDIForm1Cls *w = Editor();
    w->Timer1->setInterval(0);
    const std::uint8_t phase = BlinkPhase;
    w->ClockAndBlinkTick();
    EXPECT_EQ(BlinkPhase, phase);
    EXPECT_EQ(w->CurrentMenu, -1);
}

TEST_F(TimerTest, ClockLabelsAreWrittenOnEveryTickAlsoWhileHidden)
{
    TMDIForm1Cls *w = OpenTwo();
    struct Row { const char *what; bool hidden; };
    for (const Row &r : {Row{"shown", false}, Row{"hidden", true}}) {
        Page().TimeLabel->setVisible(!r.hidden);
        Page().DateLabel->setVisible(!r.hidden);
        // (tried again should the second turn over between the tick and the reading)
        bool current = false;
        for (int tries = 0; tries < 3 && !current; ++tries) {
            Page().TimeLabel->setText(QStringLiteral("stale"));
            Page().DateLabel->setText(QStringLiteral("stale"));
            Page().TimeLabel->resize(5, 5);
            Page().DateLabel->resize(5, 5);
            w->ClockAndBlinkTick();
            current = Page().TimeLabel->text() == LongTimeText() && Page().DateLabel->text() == ShortDateText();
        }
        EXPECT_TRUE(current) << r.what;
        // A new text sizes its label to the text in the label's font.
        for (QLabel *label : {Page().TimeLabel, Page().DateLabel}) {
            const QSize text = label->fontMetrics().size(0, label->text());
            EXPECT_GE(label->width(), text.width()) << r.what;
            EXPECT_GE(label->height(), text.height()) << r.what;
        }
    }
    // A closed page is left alone.
    Page().TimeLabel->setText(QStringLiteral("stale"));
    Page().Closed = 1;
    w->ClockAndBlinkTick();
    EXPECT_EQ(Page().TimeLabel->text(), QStringLiteral("stale"));
    Page().Closed = 0;
}

// The clock texts in the system's formats: the long time (with seconds, without the time zone
// the locale's long format adds) and the short date, read back with the locale's own formats.
TEST_F(TimerTest, ClockTextsAreTheLocalesLongTimeAndShortDate)
{
    const QLocale locale = QLocale::system();
    // (read again should the second turn over between the readings)
    bool timeMatched = false;
    QString time, expected;
    for (int tries = 0; tries < 3 && !timeMatched; ++tries) {
        const QDateTime before = QDateTime::currentDateTime();
        time = LongTimeText();
        const QTime now = before.time();
        // The locale's long time names the zone; the clock leaves it out.
        expected = locale.toString(QTime(now.hour(), now.minute(), now.second()), QLocale::LongFormat);
        expected.remove(before.timeZoneAbbreviation());
        expected = expected.trimmed();
        timeMatched = time == expected;
    }
    EXPECT_TRUE(timeMatched) << time.toStdString() << " / " << expected.toStdString();
    EXPECT_FALSE(time.isEmpty());

    bool dateMatched = false;
    QString date;
    for (int tries = 0; tries < 3 && !dateMatched; ++tries) {
        const QDate today = QDate::currentDate();
        date = ShortDateText();
        const QDate read = locale.toDate(date, QLocale::ShortFormat);
        // A two-digit year reads back in the last century.
        dateMatched = read.isValid() && read.month() == today.month() && read.day() == today.day() &&
                      read.year() % 100 == today.year() % 100;
    }
    EXPECT_TRUE(dateMatched) << date.toStdString();
}

TEST_F(TimerTest, TheOutlineOfASelectedButtonBlinksAndOfAClockLabelDoesNot)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenTwo();
    ClickAt(Button(1).ImgBtn, {2, 2});
    std::vector<QByteArray> pens;
    for (int k = 0; k < 4; ++k) {
        w->ClockAndBlinkTick();
        pens.push_back(Pen(w));
        EXPECT_TRUE(w->shpHighlight200->isVisible());
    }
    EXPECT_NE(pens[0], pens[1]);
    EXPECT_EQ(pens[0], pens[2]);
    EXPECT_EQ(pens[1], pens[3]);
    for (const QByteArray &pen : pens)
        EXPECT_TRUE(pen == "dot" || pen == "clear");

    ClickAt(Page().TimeLabel, {2, 2});
    ASSERT_EQ(Page().Selection, selTimeLabel);
    const QByteArray pen = Pen(w);
    const std::uint8_t phase = BlinkPhase;
    w->ClockAndBlinkTick();
    w->ClockAndBlinkTick();
    w->ClockAndBlinkTick();
    EXPECT_EQ(Pen(w), pen);
    EXPECT_EQ(BlinkPhase, phase);
}

TEST_F(TimerTest, TheRealTimerTicksEveryHalfSecond)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {30, 40}, {40, 20}}}));
    EXPECT_EQ(w->Timer1->interval(), 500);
    ASSERT_TRUE(w->Timer1->isActive());
    ClickAt(Button(1).ImgBtn, {2, 2});
    const QByteArray first = Pen(w);
    EXPECT_TRUE(WaitFor([&] { return Pen(w) != first; }, 2000));
    const QByteArray second = Pen(w);
    EXPECT_TRUE(WaitFor([&] { return Pen(w) != second; }, 2000));
}

TEST_F(TimerTest, FlashAlternatesUpPictureAndTheBackgroundBehindWithoutTouchingTheRecord)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenTwo();
    const QImage up = Button(1).Pictures.at(psUp, 0);
    const QImage behind = Rgb32(Page().background().copy(QRect(30, 40, 40, 20)));
    // Selected by the tool after a press on the 97 x 25 push button: the size noted at the last
    // press is not the image's.
    ClickAt(Button(2).WinBtn, {2, 2});
    ClickTool(w->ToolBar3, w->tbPrevious);
    ASSERT_EQ(Page().Selection, 1);
    ASSERT_EQ(QSize(SurfaceDrag.DragWidth, SurfaceDrag.DragHeight), QSize(97, 25));
    ClickTool(w->ToolBar1, w->ToolButton20);
    ASSERT_EQ(FlashEnabled, 1);
    EXPECT_TRUE(w->FlashButton1->isChecked());

    std::vector<QImage> frames;
    for (int k = 0; k < 4; ++k) {
        w->ClockAndBlinkTick();
        frames.push_back(Shown(Button(1).ImgBtn));
        EXPECT_FALSE(w->shpHighlight200->isVisible());
        EXPECT_EQ(Button(1).ImgBtn->size(), QSize(40, 20));
    }
    // Every other tick the patch of background, else the up picture.
    const int patchFirst = frames[0] == behind ? 0 : 1;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(frames[std::size_t(k)], (k % 2 == patchFirst) ? behind : Rgb32(up)) << k;
    EXPECT_EQ(Button(1).Pictures.at(psUp, 0), up);

    // Leaving the flashed button gives it its picture back.
    if (Shown(Button(1).ImgBtn) != behind)
        w->ClockAndBlinkTick();
    ASSERT_EQ(Shown(Button(1).ImgBtn), behind);
    ClickTool(w->ToolBar3, w->tbNext);
    EXPECT_EQ(Page().Selection, 2);
    EXPECT_EQ(Shown(Button(1).ImgBtn), Rgb32(up));

    // The push button has no picture: its outline stays as the last tick before Flash left it.
    const bool visible = w->shpHighlight200->isVisible();
    const QByteArray pen = Pen(w);
    w->ClockAndBlinkTick();
    w->ClockAndBlinkTick();
    EXPECT_EQ(w->shpHighlight200->isVisible(), visible);
    EXPECT_EQ(Pen(w), pen);

    // Flash off while the patch shows: the next tick brings the picture back.
    ClickTool(w->ToolBar3, w->tbPrevious);
    w->ClockAndBlinkTick();
    if (Shown(Button(1).ImgBtn) != behind)
        w->ClockAndBlinkTick();
    ASSERT_EQ(Shown(Button(1).ImgBtn), behind);
    w->FlashButton1->trigger();
    EXPECT_EQ(FlashEnabled, 0);
    EXPECT_FALSE(w->ToolButton20->isChecked());
    w->ClockAndBlinkTick();
    EXPECT_EQ(Shown(Button(1).ImgBtn), Rgb32(up));
    EXPECT_TRUE(w->shpHighlight200->isVisible());
}

// ---- AutoSeek ---------------------------------------------------------------------------------

// Notes what the editor looks like while the progress box is up.
class TProgressBoxSpy : public QObject {
public:
    TProgressBoxSpy() { qApp->installEventFilter(this); }
    ~TProgressBoxSpy() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<TfrmSearchnCls *>(watched)) {
                ++shown;
                caption = box->Panel1->text();
                timerInterval = MDIForm1Cls ? MDIForm1Cls->Timer1->interval() : -1;
            }
        }
        return false;
    }
    int shown = 0;
    QString caption;
    int timerInterval = -1;
};

class AutoSeekTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        tipsSeen_ = {3};
        background_ = seek_fixtures::NoiseBackground(400, 300);
    }
    // A 400 x 300 noise background; button 1 carries the 40 x 20 piece cut at (120, 80) and
    // stands at (10, 10); button 2 is a text button.
    TMDIForm1Cls *OpenCut()
    {
        TSurfaceMenu m({400, 300}, {{btGraphical, {10, 10}, {40, 20}}, {btText, {10, 200}, {80, 20}}});
        m.menu.Buttons[0].Pictures.set(psUp, 0, seek_fixtures::ToImage(background_));
        m.menu.Buttons[1].Pictures.set(psUp, 0, seek_fixtures::ToImage(seek_fixtures::Cut(background_, 120, 80, 40, 20)));
        TMDIForm1Cls *w = Open(m);
        AutoPlaceButtons = 0;
        return w;
    }
    TBmpArray background_;
};

TEST_F(AutoSeekTest, TheButtonGoesWhereItsPictureMatchesTheBackground)
{
    TScopedMsgBoxRecorder boxes;
    TProgressBoxSpy spy;
    TMDIForm1Cls *w = OpenCut();
    ClickTool(w->ToolBar3, w->tbFirst);
    ASSERT_EQ(Page().UndoDepth, 0);
    TScopedBeepRecorder beeps;
    ClickTool(w->ToolBar1, w->tbAutoSeek);
    EXPECT_EQ(ImagePos(1), QPoint(120, 80));
    EXPECT_EQ(PushPos(1), QPoint(120, 80));
    EXPECT_EQ(Button(1).LblBtn->pos(), QPoint(120, 80));
    EXPECT_EQ(w->shpHighlight200->geometry(), QRect(118, 78, 44, 24));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L 120, T 80, W 40, H 20"));
    EXPECT_EQ(Page().UndoDepth, 1);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(spy.shown, 1);
    EXPECT_EQ(spy.caption, QStringLiteral("Searching for best location..."));
    EXPECT_EQ(spy.timerInterval, 0);
    EXPECT_EQ(w->Timer1->interval(), 500);
    EXPECT_TRUE(boxes.shown.empty());

    w->UndoClick();
    EXPECT_EQ(ImagePos(1), QPoint(10, 10));
}

TEST_F(AutoSeekTest, TheEventLoopTurnsWhileTheBoxIsUpAndTheEditorTakesNoInput)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenCut();
    ClickTool(w->ToolBar3, w->tbFirst);
    // A timer of the test's own, with nothing else to wait for: it fires whenever the GUI
    // thread's event loop turns.
    struct Seen { int turns = 0; bool modal = true; } seen;
    QTimer spy;
    spy.setInterval(0);
    QObject::connect(&spy, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<TfrmSearchnCls *>(top);
            if (!box || !box->isVisible())
                continue;
            ++seen.turns;
            // Qt keeps input from every window but the modal one in front.
            seen.modal = seen.modal && QApplication::activeModalWidget() == box;
        }
    });
    spy.start();
    ClickTool(w->ToolBar1, w->tbAutoSeek);
    spy.stop();
    EXPECT_EQ(ImagePos(1), QPoint(120, 80));
    EXPECT_GT(seen.turns, 0);
    EXPECT_TRUE(seen.modal);
}

TEST_F(AutoSeekTest, FlashIsSwitchedOffAndShownOff)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenCut();
    ClickAt(Button(1).ImgBtn, {2, 2});
    w->FlashButton1->trigger();
    ASSERT_EQ(FlashEnabled, 1);
    ASSERT_TRUE(w->ToolButton20->isChecked());
    w->mnuAutoSeek->trigger();
    EXPECT_EQ(FlashEnabled, 0);
    EXPECT_FALSE(w->ToolButton20->isChecked());
    EXPECT_FALSE(w->FlashButton1->isChecked());
    EXPECT_EQ(Shown(Button(1).ImgBtn), Rgb32(Button(1).Pictures.at(psUp, 0)));
}

TEST_F(AutoSeekTest, WhatCannotBeSearchedSaysSoAndChangesNothing)
{
    struct Row { const char *what; int select; QImage picture; const char *message; };
    const Row rows[] = {
        {"nothing selected", 0, {}, "There is currently no button selected."},
        {"a selection past the last button", 3, {}, "There is currently no button selected."},
        {"a text button", 2, {}, "This function only works on graphical buttons."},
        {"a picture as wide as the background", 1, MakePicture(400, 10, 3),
         "AutoSeek needs a button picture smaller than the background picture; this button's picture is as wide "
         "or as high as the background."},
        {"no picture", 1, QImage(), "AutoSeek needs the button's up picture, and this button has none."},
    };
    for (const Row &r : rows) {
        TScopedMsgBoxRecorder boxes;
        TScopedBeepRecorder beeps;
        TMDIForm1Cls *w = OpenCut();
        if (r.select == 1) {
            Button(1).Pictures.clear(psUp, 0);
            if (!r.picture.isNull())
                Button(1).Pictures.set(psUp, 0, r.picture);
        }
        if (r.select > 0)
            Page().Selection = r.select;
        w->Timer1->setInterval(500);
        w->mnuAutoSeek->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u) << r.what;
        EXPECT_EQ(boxes.shown[0].text, QLatin1String(r.message)) << r.what;
        EXPECT_EQ(Page().UndoDepth, 0) << r.what;
        EXPECT_EQ(Page().Modified, 0) << r.what;
        EXPECT_EQ(ImagePos(1), QPoint(10, 10)) << r.what;
        EXPECT_EQ(beeps.count, 0) << r.what;
        EXPECT_EQ(w->Timer1->interval(), 500) << r.what;
    }
}

TEST_F(AutoSeekTest, ANewGraphicalButtonIsPlacedAutomaticallyWithinItsOneUndoStep)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TMDIForm1Cls *w = OpenCut();
    AutoPlaceButtons = 1;
    NextButtonOffset = 0;
    dialogs.answerButtonOk(btGraphical, seek_fixtures::ToImage(seek_fixtures::Cut(background_, 200, 150, 30, 30)));
    TScopedBeepRecorder beeps;
    w->mnuAddButton->trigger();
    ASSERT_EQ(Page().ButtonCount, 3);
    EXPECT_EQ(ImagePos(3), QPoint(200, 150));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(Page().UndoDepth, 1);

    // Too big a picture after Add: placed where Add put it, without a word.
    dialogs.answerButtonOk(btGraphical, MakePicture(400, 300, 8));
    w->mnuAddButton->trigger();
    ASSERT_EQ(Page().ButtonCount, 4);
    EXPECT_EQ(ImagePos(4), QPoint(16, 16));
    EXPECT_TRUE(boxes.shown.empty());

    w->UndoClick();
    w->UndoClick();
    EXPECT_EQ(Page().ButtonCount, 2);
}

TEST_F(AutoSeekTest, ANewGraphicalButtonWithoutAPictureStaysWhereAddPutItWithoutAWord)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TProgressBoxSpy spy;
    TMDIForm1Cls *w = OpenCut();
    AutoPlaceButtons = 1;
    NextButtonOffset = 0;
    dialogs.answerButtonOk(btGraphical);   // no up picture
    TScopedBeepRecorder beeps;
    w->mnuAddButton->trigger();
    ASSERT_EQ(Page().ButtonCount, 3);
    EXPECT_TRUE(Button(3).Pictures.at(psUp, 0).isNull());
    EXPECT_EQ(ImagePos(3), QPoint(8, 8));
    EXPECT_EQ(PushPos(3), QPoint(8, 8));
    EXPECT_EQ(Button(3).LblBtn->pos(), QPoint(8, 8));
    EXPECT_EQ(Page().UndoDepth, 1);   // the Add's own step, no other
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(beeps.count, 0);
    EXPECT_EQ(spy.shown, 0);
    EXPECT_EQ(w->Timer1->interval(), 500);
    w->UndoClick();
    EXPECT_EQ(Page().ButtonCount, 2);
}

TEST_F(AutoSeekTest, ItsFirstUseTipShowsUntilTheAuthorTicksItOff)
{
    TScopedMsgBoxRecorder boxes;
    tipsSeen_.clear();
    TMDIForm1Cls *w = OpenCut();
    ASSERT_EQ(TipFlags[3], 0);
    TTipAnswers tips;
    ClickTool(w->ToolBar3, w->tbFirst);
    ASSERT_TRUE(tips.shown.empty());
    // OK without the tick: the search runs, and the tip comes again next time.
    ClickTool(w->ToolBar1, w->tbAutoSeek);
    EXPECT_EQ(tips.shown, std::vector<int>{3});
    EXPECT_EQ(ImagePos(1), QPoint(120, 80));
    EXPECT_EQ(TipFlags[3], 0);
    tips.tick = true;
    w->mnuAutoSeek->trigger();
    EXPECT_EQ(tips.shown, (std::vector<int>{3, 3}));
    EXPECT_EQ(TipFlags[3], 1);
    // Ticked off: neither the tool nor the menu shows it again.
    ClickTool(w->ToolBar1, w->tbAutoSeek);
    w->mnuAutoSeek->trigger();
    EXPECT_EQ(tips.shown.size(), 2u);
    EXPECT_EQ(ImagePos(1), QPoint(120, 80));
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
