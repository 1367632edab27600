// The deferred sound player: sounds asked for before the player is loaded wait in order and none
// is lost; the loading waits for the event loop and runs off the program's thread; without a
// player sounds are skipped with a trace line; the built sound plugin is found and traces and
// beeps through the program that loaded it.
#include "Beep.h"
#include "DebugTrace.h"
#include "DeferredSound.h"
#include "tests/core/core_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// What the player was given, and when.
struct TPlayLog {
    QStringList sounds;        // the file, with " (wait)" for a waited sound
    std::vector<qint64> at;    // ms on clock
    QElapsedTimer clock;
    TPlayLog() { clock.start(); }
};

class TLoggingPlayer : public ISoundPlayer {
public:
    explicit TLoggingPlayer(TPlayLog &log) : log_(log) {}
    void play(const TSoundRequest &request) override
    {
        log_.sounds << request.file + (request.wait ? QStringLiteral(" (wait)") : QString());
        log_.at.push_back(log_.clock.elapsed());
    }

private:
    TPlayLog &log_;
};

// A loading that waits at a gate until the test opens it, then makes a logging player (or none).
class TGatedLoad {
public:
    explicit TGatedLoad(TPlayLog &log, bool succeed = true) : log_(log), succeed_(succeed) {}

    TSoundPlayerLoad load()
    {
        return [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            ++calls_;
            thread_ = std::this_thread::get_id();
            gate_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
            TSoundPlayerMaker maker;
            if (succeed_) {
                maker.source = QStringLiteral("the test's loader");
                maker.make = [this] { return std::make_unique<TLoggingPlayer>(log_); };
            } else {
                maker.error = QStringLiteral("no plugin in this test");
            }
            return maker;
        };
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        gate_.notify_all();
    }
    int calls()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::thread::id thread()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_;
    }

private:
    TPlayLog &log_;
    bool succeed_;
    std::mutex mutex_;
    std::condition_variable gate_;
    bool open_ = false;
    int calls_ = 0;
    std::thread::id thread_;
};

TSoundRequest Sound(const char *file, bool wait = false)
{
    TSoundRequest request;
    request.file = QString::fromLatin1(file);
    request.wait = wait;
    return request;
}

// How long the event loop is run for a state to come (QTest::qWaitFor).
constexpr int PatienceMs = 10000;

QStringList Sounds(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

TEST(DeferredSound, SoundsAskedForBeforeThePlayerIsReadyPlayInOrderAndNoneIsLost)
{
    TPlayLog log;
    TGatedLoad gated(log);
    TDeferredSoundPlayer player(gated.load());

    player.play(Sound("start.wav"));
    player.play(Sound("select1.wav"));
    player.play(Sound("select2.wav"));
    QThread::msleep(200);   // time enough for a helper thread to begin, were one started
    EXPECT_EQ(gated.calls(), 0) << "nothing is loaded before the event loop turns";
    EXPECT_TRUE(log.sounds.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return gated.calls() == 1; }, PatienceMs)) << "the event loop starts the loading";
    EXPECT_NE(gated.thread(), std::this_thread::get_id()) << "the libraries load off the program's thread";
    player.play(Sound("select3.wav"));   // while the loading is under way
    QTest::qWait(50);
    EXPECT_TRUE(log.sounds.isEmpty()) << "nothing plays before the player is ready";
    EXPECT_EQ(player.waiting(), 4u);

    gated.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.sounds.size() == 4; }, PatienceMs)) << log.sounds.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(log.sounds, Sounds({"start.wav", "select1.wav", "select2.wav", "select3.wav"}));
    EXPECT_TRUE(player.ready());

    // Once ready and nothing waits, a sound goes straight to the player.
    player.play(Sound("click1.wav"));
    EXPECT_EQ(log.sounds.last(), QStringLiteral("click1.wav"));
    EXPECT_EQ(gated.calls(), 1);
}

TEST(DeferredSound, WaitingSoundsKeepTheirSpacingAndANewOneGoesBehindThem)
{
    TPlayLog log;
    TGatedLoad gated(log);
    gated.open();
    TDeferredSoundPlayer player(gated.load());

    player.play(Sound("start.wav"));
    QThread::msleep(300);   // no event runs meanwhile: the loading has not begun
    player.play(Sound("select1.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.sounds.isEmpty(); }, PatienceMs));
    // The second still waits for its turn: a sound asked for now goes behind it.
    ASSERT_EQ(log.sounds.size(), 1);
    player.play(Sound("select2.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.sounds.size() == 3; }, PatienceMs));
    EXPECT_EQ(log.sounds, Sounds({"start.wav", "select1.wav", "select2.wav"}));
    EXPECT_GE(log.at[1] - log.at[0], 290) << "the select sound comes as long after the start sound as it was asked for";
}

TEST(DeferredSound, AWaitedSoundFinishesTheLoadingAndPlaysAfterThoseBeforeIt)
{
    struct Case {
        const char *name;
        bool loadingBegun;   // the helper is loading when the waited sound comes
    };
    for (const Case &c : {Case{"before the loading begins", false}, Case{"while the helper loads", true}}) {
        SCOPED_TRACE(c.name);
        TPlayLog log;
        TGatedLoad gated(log);
        TDeferredSoundPlayer player(gated.load());
        player.play(Sound("start.wav"));
        player.play(Sound("select1.wav"));
        std::thread opener;
        if (c.loadingBegun) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return gated.calls() == 1; }, PatienceMs));
            opener = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                gated.open();
            });
        } else {
            gated.open();
        }

        player.play(Sound("exit.wav", true));   // no event runs in here
        EXPECT_EQ(log.sounds, Sounds({"start.wav", "select1.wav", "exit.wav (wait)"}));
        EXPECT_EQ(player.waiting(), 0u);
        if (opener.joinable())
            opener.join();

        // The loading the event loop would have started is not done again; nothing plays twice.
        QTest::qWait(100);
        EXPECT_EQ(gated.calls(), 1);
        EXPECT_EQ(log.sounds.size(), 3);
    }
}

TEST(DeferredSound, WithoutAPlayerEverySoundIsSkippedWithATraceLine)
{
    TPlayLog log;
    TGatedLoad gated(log, false);
    gated.open();
    ClearDebugTrace();
    {
        TDeferredSoundPlayer player(gated.load());
        player.play(Sound("start.wav"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.failed(); }, PatienceMs));
        player.play(Sound("select1.wav"));
        QElapsedTimer clock;
        clock.start();
        player.play(Sound("exit.wav", true));
        EXPECT_LT(clock.elapsed(), 1000) << "a waited sound without a player returns at once";
        EXPECT_EQ(player.waiting(), 0u);
    }
    const QStringList trace = DebugTraceLines();
    EXPECT_EQ(trace.filter(QStringLiteral("Sound player: none, sounds are skipped (no plugin in this test)")).size(), 1)
        << trace.join(QLatin1Char('\n')).toStdString();
    for (const char *file : {"start.wav", "select1.wav", "exit.wav"})
        EXPECT_EQ(trace.filter(QStringLiteral("Sound: skipped %1, no player").arg(QLatin1String(file))).size(), 1) << file;
    EXPECT_EQ(gated.calls(), 1);
}

TEST(SoundPlugin, TheBuiltPluginIsFoundAndTracesAndBeepsThroughTheProgram)
{
    const QStringList candidates = SoundPluginCandidates();
    const TSoundPlayerMaker maker = LoadSoundPlugin(candidates);
    ASSERT_TRUE(maker.make) << maker.error.toStdString();
    EXPECT_TRUE(maker.source.endsWith(QStringLiteral("/vireldo-sound.so"))) << maker.source.toStdString();
    std::unique_ptr<ISoundPlayer> player = maker.make();
    ASSERT_TRUE(player);

    // A file the player cannot play: the beep and the trace line reach this program's seams.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.wav"));
    ASSERT_TRUE(fixtures::WriteWholeFile(text, "not a sound at all"));
    TScopedBeepRecorder beeps;
    ClearDebugTrace();
    player->play(Sound(text.toLatin1().constData(), true));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(DebugTraceLines().filter(QStringLiteral("Sound: cannot play %1, default beep").arg(text)).size(), 1)
        << DebugTraceLines().join(QLatin1Char('\n')).toStdString();
}

TEST(SoundPlugin, APluginThatCannotBeLoadedGivesNoPlayerAndSaysWhy)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("vireldo-sound.so"));
    ASSERT_TRUE(fixtures::WriteWholeFile(notALibrary, "not a library"));
    const QString missing = dir.filePath(QStringLiteral("missing/vireldo-sound.so"));
    struct Case {
        QStringList candidates;
        QString said;
    };
    const Case cases[] = {
        {{missing}, missing + QStringLiteral(": no such file")},
        {{notALibrary}, notALibrary},
        {{}, QStringLiteral("nowhere to look")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        const TSoundPlayerMaker maker = LoadSoundPlugin(c.candidates);
        EXPECT_FALSE(maker.make);
        EXPECT_TRUE(maker.error.contains(c.said)) << maker.error.toStdString();
    }
}

TEST(SoundPlugin, TheEnvironmentNamesTheOnlyPlaceToLook)
{
    const QByteArray before = qgetenv("VIRELDO_SOUND_PLUGIN");
    qputenv("VIRELDO_SOUND_PLUGIN", "/nowhere/vireldo-sound.so");
    const QStringList named = SoundPluginCandidates();
    if (before.isEmpty())
        qunsetenv("VIRELDO_SOUND_PLUGIN");
    else
        qputenv("VIRELDO_SOUND_PLUGIN", before);
    EXPECT_EQ(named, QStringList{QStringLiteral("/nowhere/vireldo-sound.so")});

    const QStringList usual = SoundPluginCandidates();
    ASSERT_FALSE(usual.isEmpty());
    EXPECT_EQ(usual.first(), QCoreApplication::applicationDirPath() + QStringLiteral("/vireldo-sound.so"))
        << "beside the program first";
}

// The copy a program carries in its image is loaded from memory when nothing is beside the
// program; bytes that are no library give no player and say why; nothing is written anywhere.
TEST(SoundPlugin, TheCarriedCopyLoadsFromMemoryAndABadOneSaysWhy)
{
    // The built plugin's bytes, as the autorun program carries them.
    const TSoundPlayerMaker found = LoadSoundPlugin(SoundPluginCandidates());
    ASSERT_TRUE(found.make) << found.error.toStdString();
    QFile built(found.source);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << found.source.toStdString();
    const QByteArray plugin = built.readAll();
    const QByteArray garbage("not a library at all");

    struct Case {
        const char *what;
        const QByteArray *bytes;
        bool loads;
        QString said;
    };
    const Case cases[] = {
        {"the plugin", &plugin, true, {}},
        {"bytes that are no library", &garbage, false, QStringLiteral("/proc/self/fd/")},
        {"nothing carried", nullptr, false, QStringLiteral("the program carries no plugin")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes)
            SetCarriedSoundPlugin(reinterpret_cast<const unsigned char *>(c.bytes->constData()), std::size_t(c.bytes->size()));
        else
            SetCarriedSoundPlugin(nullptr, 0);
        const QStringList candidates = SoundPluginCandidates();
        EXPECT_EQ(candidates.contains(CarriedSoundPluginCandidate()), c.bytes != nullptr)
            << candidates.join(QLatin1Char(' ')).toStdString();
        const TSoundPlayerMaker maker = LoadSoundPlugin({CarriedSoundPluginCandidate()});
        SetCarriedSoundPlugin(nullptr, 0);
        EXPECT_EQ(bool(maker.make), c.loads) << maker.error.toStdString();
        if (c.loads) {
            EXPECT_EQ(maker.source, QStringLiteral("the copy carried in the program"));
            EXPECT_TRUE(maker.make()) << "the carried plugin makes a player";
        } else {
            EXPECT_TRUE(maker.error.contains(c.said)) << maker.error.toStdString();
        }
    }
}

} // namespace
