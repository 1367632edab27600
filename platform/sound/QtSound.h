// The programs' sound player: WAVE sounds (PCM, 8 or 16 bits) played through Qt Multimedia's
// audio output, which lives on a thread of its own. Starting a sound stops the one still
// playing.
//
// A sound that is waited for blocks the caller for its own length (from its header), whether or
// not an audio device exists, and nothing else of the caller's thread runs meanwhile: no timer,
// no click, no other event; the audio thread keeps the device fed. So a waited sound is heard to
// its end on every path, also when the program is already ending.
//
// A sound file the player cannot play (another encoding than 8 or 16-bit PCM, a broken header, a
// format the device refuses) sounds the desktop's default beep instead and is not waited for.
// The programs' own built-in sounds never fall back to the beep.
//
// The programs load it from the sound plugin (SoundPlugin.h) on first use; tests link it.
#pragma once

#include "Sound.h"

#include <QString>

#include <memory>

// Where the player's trace lines and beeps go: by default the debug trace and the beep seam of
// the code it is linked with.
struct TSoundPlayerHost {
    void (*trace)(const QString &line);
    void (*beep)();
};
TSoundPlayerHost DefaultSoundPlayerHost();

class TQtSoundPlayer : public ISoundPlayer {
public:
    explicit TQtSoundPlayer(TSoundPlayerHost host = DefaultSoundPlayerHost());
    ~TQtSoundPlayer() override;
    void play(const TSoundRequest &request) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// True when the player can play the samples of this WAVE image (8 or 16-bit PCM).
bool PlayableWave(const TWaveInfo &info);
