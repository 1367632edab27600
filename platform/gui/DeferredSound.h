// The programs' sound player as they start: Qt Multimedia and the sound server's client are
// loaded only when the first sound is to play, from the sound plugin (platform/sound/), so that
// a window shows without waiting for them.
//
// The first sound starts the loading once the program's event loop turns (the window that asked
// for it shows first); the libraries are loaded on a helper thread, the player is made on the
// program's thread. Sounds asked for meanwhile wait in order and are played once the player is
// ready, each as long after the first as it was asked for after it, so none is lost and none
// comes out of order; a sound asked for while earlier ones still wait goes behind them. A sound
// that is waited for cannot wait for the event loop: it finishes the loading at once, plays what
// waits before it and then itself.
//
// Without a player (no plugin found, or it does not load) every sound is skipped with a trace
// line; a waited sound then returns at once.
#pragma once

#include "Sound.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

// What loading yields: a maker of the player, run on the program's thread, or why there is none.
struct TSoundPlayerMaker {
    std::function<std::unique_ptr<ISoundPlayer>()> make;   // empty when there is no player
    QString source;                                        // where it came from (traced)
    QString error;                                         // why there is none
};
// Loads what the player needs. It runs on a helper thread: it touches no widget and no object of
// the program's thread.
using TSoundPlayerLoad = std::function<TSoundPlayerMaker()>;

class TDeferredSoundPlayer : public ISoundPlayer {
public:
    explicit TDeferredSoundPlayer(TSoundPlayerLoad load);
    ~TDeferredSoundPlayer() override;   // waits for a load under way; plays nothing more
    TDeferredSoundPlayer(const TDeferredSoundPlayer &) = delete;
    TDeferredSoundPlayer &operator=(const TDeferredSoundPlayer &) = delete;

    void play(const TSoundRequest &request) override;

    bool ready() const { return player_ != nullptr; }
    bool failed() const { return state_ == State::Loaded && !player_; }
    // Sounds asked for that have not been handed to the player yet.
    size_t waiting() const { return queue_.size(); }

private:
    // Once Loaded, player_ says whether there is a player.
    enum class State { Idle, Scheduled, Loading, Loaded };
    struct TWaiting {
        TSoundRequest request;
        qint64 askedAt = 0;   // ms on clock_
    };

    void startLoading();    // on the event loop's turn: the helper thread begins
    void finishLoading();   // on the program's thread: waits for the helper, makes the player
    void playDue();         // hands over the waiting sounds that are due
    void playNow(const TSoundRequest &request);

    TSoundPlayerLoad load_;
    State state_ = State::Idle;
    std::thread helper_;
    TSoundPlayerMaker loaded_;           // written by the helper before it posts back
    std::unique_ptr<ISoundPlayer> player_;
    std::deque<TWaiting> queue_;
    qint64 shift_ = 0;                   // how much later than asked the waiting sounds play
    QElapsedTimer clock_;
    QObject context_;                    // on the program's thread: receives the helper's call
    QTimer next_;                        // the next waiting sound's turn
};

// A copy of the plugin carried inside the program's own file: the autorun program carries one,
// so that a disc plays its sounds on a machine where nothing of ours is installed. The bytes stay
// where they are (the program image); they are written to an anonymous in-memory file only when
// the first sound is to play.
void SetCarriedSoundPlugin(const unsigned char *data, std::size_t size);
// How the carried copy is named among the candidates (never a file name: it starts with a colon).
QString CarriedSoundPluginCandidate();

// The places the sound plugin is looked for, in order: the file named by VIRELDO_SOUND_PLUGIN
// alone when it is set; else beside the program, the copy the program carries (when it carries
// one), where the build put it and where it was installed.
QStringList SoundPluginCandidates();
// Loads the first candidate that exists (on any thread); the maker calls its entry.
TSoundPlayerMaker LoadSoundPlugin(const QStringList &candidates);

// Installs one deferred player with the sound plugin for the rest of the run (program entry).
void InstallDeferredSoundPlayer();
