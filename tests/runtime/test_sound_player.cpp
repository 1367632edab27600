// The Qt sound player waits for a sound's own length, with or without an audio device.
#include "QtSound.h"
#include "packagereader.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtSoundPlayer, WaitingEndsAfterTheSoundsLengthAndEventsRunMeanwhile)
{
    LoadSounds();
    TQtSoundPlayer player;
    SetSoundPlayer(&player);
    bool ticked = false;
    QTimer::singleShot(20, [&] { ticked = true; });
    QElapsedTimer clock;
    clock.start();
    PlayMenuSound(seStart, 0);   // about 450 ms, waited for
    const qint64 waited = clock.elapsed();
    SetSoundPlayer(nullptr);
    EXPECT_GE(waited, 440);
    EXPECT_LT(waited, 5000);
    EXPECT_TRUE(ticked) << "timers run while a sound is waited for";

    clock.restart();
    SetSoundPlayer(&player);
    PlayMenuSound(seStart, 1);   // not waited for
    SetSoundPlayer(nullptr);
    EXPECT_LT(clock.elapsed(), 400);
}
