// The Qt sound player: a waited sound holds the program for its own length and lets nothing
// else run meanwhile; a sound file it cannot play sounds the default beep and is not waited for.
#include "QtSound.h"
#include "packagereader.h"

#include "Beep.h"
#include "wave_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using wavefixture::Wave;

class QtSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { SetSoundPlayer(&player); }
    void TearDown() override { SetSoundPlayer(nullptr); }

    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    TQtSoundPlayer player;
    TScopedBeepRecorder beeps;
};

TEST_F(QtSoundPlayerTest, AWaitedSoundHoldsTheProgramForItsLengthAndNothingElseRuns)
{
    LoadSounds();
    bool ticked = false;
    QTimer::singleShot(20, [&] { ticked = true; });
    QElapsedTimer clock;
    clock.start();
    PlayMenuSound(seStart, 0);   // about 450 ms, waited for
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 440);
    EXPECT_LT(waited, 5000);
    EXPECT_FALSE(ticked) << "no timer runs while a sound is waited for";
    clock.restart();
    while (!ticked && clock.elapsed() < 2000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(ticked) << "the timer runs once the sound has ended";

    clock.restart();
    PlayMenuSound(seStart, 1);   // not waited for
    EXPECT_LT(clock.elapsed(), 400);
    PlaySoundFile(file("pcm16.wav", Wave(1, 16, 300)), true);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(QtSoundPlayerTest, AFileThePlayerCannotPlayBeepsAndIsNotWaitedFor)
{
    struct Case { const char *name; QByteArray bytes; };
    const Case cases[] = {
        {"pcm24.wav", Wave(1, 24, 3000)},
        {"float.wav", Wave(3, 32, 3000)},
        {"adpcm.wav", Wave(2, 4, 3000)},
        {"nodata.wav", Wave(1, 8, 3000).left(36)},
        {"text.wav", QByteArray("not a sound at all")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = beeps.count;
        QElapsedTimer clock;
        clock.start();
        PlaySoundFile(file(c.name, c.bytes), true);
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_EQ(beeps.count, before + 1);
    }
    // The programs' own sounds never fall back to the beep.
    PlaySoundData(Wave(3, 32, 3000), true);
    EXPECT_EQ(beeps.count, int(std::size(cases)));
}

} // namespace
