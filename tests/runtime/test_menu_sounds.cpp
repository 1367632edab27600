// Sound files beside the program replace the built-in sounds per program, menu and button.
#include "runtime_fixtures.h"

#include "launch.h"
#include "menusounds.h"
#include "packagereader.h"
#include "Sound.h"

#include <QResource>

using namespace fixtures;

namespace {
class MenuSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppDir = dir.path() + '/';
        LoadSounds();
        ResetRuntimeGlobals();
    }
    // Only the four bytes "RIFF" are written, because these tests check which file name is chosen
    // and not what the file holds.
    void touch(const QString &name) { ASSERT_TRUE(WriteBytes(AppDir + name, "RIFF")); }
    // A request with an empty file name stands for a built-in sound, so it is reported as
    // "built-in" rather than as a file name.
    QString played(const TSoundRequest &r) const { return r.file.isEmpty() ? "built-in" : QFileInfo(r.file).fileName(); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(MenuSounds, CandidatesFollowTheSearchOrder)
{
    // The per-menu name is the menu name up to its first dot plus a letter and the number, e.g.
    // "main.mnu" with button 3 gives "mains3.wav", followed by the numbered and then the plain
    // general name.
    EXPECT_EQ(SelectSoundCandidates("main.mnu", 3), (QStringList{"mains3.wav", "select3.wav", "select.wav"}));
    EXPECT_EQ(ClickSoundCandidates("main.mnu", 12), (QStringList{"mainc12.wav", "click12.wav", "click.wav"}));
    EXPECT_EQ(ChangeSoundCandidates("main.sub.mnu"), (QStringList{"main.wav", "change.wav"}));
    // Without a "." the per-menu names start with the letter (or ".wav") directly.
    EXPECT_EQ(SelectSoundCandidates("main", 1).first(), QStringLiteral("s1.wav"));
    // With no dot in "main", the per-menu prefix is empty, so the change sound's first candidate
    // is just ".wav".
    EXPECT_EQ(ChangeSoundCandidates("main").first(), QStringLiteral(".wav"));
}

TEST_F(MenuSounds, ClickPlaysTheFirstFileFoundAndOnlyOncePerCommand)
{
    touch("click.wav");
    touch("click2.wav");
    TScopedSoundRecorder sounds;
    struct Case { int button; int async; const char *expected; bool wait; };
    // Button 2 finds "click2.wav", while button 5 has no "click5.wav" and falls back to
    // "click.wav". An async value of 1 turns waiting off.
    const Case cases[] = {{2, 0, "click2.wav", true}, {5, 0, "click.wav", true}, {5, 1, "click.wav", false}};
    for (const Case &c : cases) {
        sounds.played.clear();
        // ClickPlayed is cleared before each case, because a click already played in the same
        // command keeps the second call below silent.
        ClickPlayed = 0;
        PlayClickSound("main.mnu", c.button, c.async);
        PlayClickSound("main.mnu", c.button, c.async);   // a second reach in the same command
        ASSERT_EQ(sounds.played.size(), 1u) << c.button;
        EXPECT_EQ(played(sounds.played[0]), QString::fromLatin1(c.expected));
        EXPECT_EQ(sounds.played[0].wait, c.wait);
    }
    // A per-menu file comes first.
    touch("mainc5.wav");
    sounds.played.clear();
    ClickPlayed = 0;
    PlayClickSound("main.mnu", 5, 0);
    EXPECT_EQ(played(sounds.played.at(0)), QStringLiteral("mainc5.wav"));
}

TEST_F(MenuSounds, BuiltInSoundsWhenNoFileAndTheirWaiting)
{
    TScopedSoundRecorder sounds;
    PlayStartSound();
    PlaySelectSound("main.mnu", 1);
    PlayClickSound("main.mnu", 1, 0);
    PlayChangeSound("sub.mnu");
    PlayExitSound();
    // Of the six calls, only five are recorded, since the no-action sound has no built-in sound
    // and stays silent when no file exists.
    PlayNoActionSound();   // no file: silence
    ASSERT_EQ(sounds.played.size(), 5u);
    const bool waits[] = {false, false, true, true, true};
    // Durations are in milliseconds, in call order, and may differ by up to 10 ms: start, select,
    // click, change and exit.
    const int lengths[] = {450, 100, 100, 100, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(sounds.played[i].file.isEmpty()) << i;
        EXPECT_EQ(sounds.played[i].wait, waits[i]) << i;
        EXPECT_NEAR(WaveDurationMs(sounds.played[i].data), lengths[i], 10) << i;
    }
    EXPECT_NE(sounds.played[0].data, sounds.played[4].data);
}

TEST_F(MenuSounds, BuiltInSoundsPlayStraightFromTheProgramImage)
{
    // The bytes handed to the player are those stored in the program: no copy, nothing unpacked.
    for (const char *name : {"START_WAV", "select_wav", "Click_Wav", "change_wav", "exit_wav"}) {
        SCOPED_TRACE(name);
        // The stored resource name is the lower-cased name, so the mixed-case names below still
        // reach the same bytes.
        const QResource stored(QStringLiteral(":/wave/") + QString::fromLatin1(name).toLower());
        ASSERT_TRUE(stored.isValid());
        const QByteArray wave = LoadResourceData(QString::fromLatin1(name), QStringLiteral("WAVE"));
        // Equal data pointers show that the player gets the resource's own memory and not a copy.
        EXPECT_EQ(static_cast<const void *>(wave.constData()), static_cast<const void *>(stored.data()));
        EXPECT_EQ(wave.size(), stored.size());
        EXPECT_TRUE(wave.startsWith("RIFF"));
    }
}

TEST_F(MenuSounds, FilesMatchWithoutRegardToCaseAndFoldersAreNoSounds)
{
    // A folder with a sound's name is skipped, so the built-in start sound plays.
    QDir(AppDir).mkdir("start.wav");
    TScopedSoundRecorder sounds;
    PlayStartSound();
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(sounds.played[0].file.isEmpty()) << "a folder named start.wav is not a sound";

    touch("EXIT.WAV");
    touch("Mains4.Wav");
    sounds.played.clear();
    PlayExitSound();
    // Names match in any case, and the returned path keeps the file's own spelling.
    EXPECT_EQ(PlaySelectSound("main.mnu", 4), AppDir + "Mains4.Wav");
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(played(sounds.played[0]), QStringLiteral("EXIT.WAV"));
    EXPECT_TRUE(sounds.played[0].wait);
    EXPECT_FALSE(sounds.played[1].wait);
}
