// Window timers: interval 0 is idle, a new non-zero interval restarts the count, a disabled
// timer never fires.
#include "Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {
// Lets events run for about ms milliseconds.
void pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
} // namespace

TEST(Timer, IntervalZeroIsIdleAndANonZeroIntervalTicks)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.isActive());
    pump(60);
    EXPECT_EQ(ticks, 0);
    timer.setInterval(10);
    EXPECT_TRUE(timer.isActive());
    pump(150);
    EXPECT_GE(ticks, 3);
    timer.setInterval(0);
    EXPECT_FALSE(timer.isActive());
    const int stopped = ticks;
    pump(60);
    EXPECT_EQ(ticks, stopped);
}

TEST(Timer, SettingTheIntervalAgainRestartsTheCount)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.setInterval(200);
    // Re-armed every 50 ms, a 200 ms timer never comes due.
    for (int i = 0; i < 8; ++i) {
        pump(50);
        timer.setInterval(200);
    }
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, DisabledTimersDoNotFireAndAHandlerMayStopItsOwnTimer)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        timer.setInterval(0);   // one shot, as the deferred-launch timer does
    };
    timer.setEnabled(false);
    timer.setInterval(5);
    pump(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(timer.interval(), 5);
    timer.setEnabled(true);
    pump(80);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.interval(), 0);
}
