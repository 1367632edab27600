// The programs' sound player: WAVE sounds (PCM, 8 or 16 bits) played through Qt Multimedia's
// audio output. Starting a sound stops the one still playing. A sound that is waited for returns
// when its own length (from its header) has passed, whether or not an audio device exists;
// pending events are processed meanwhile (user input excluded).
#pragma once

#include "Sound.h"

#include <memory>

class TQtSoundPlayer : public ISoundPlayer {
public:
    TQtSoundPlayer();
    ~TQtSoundPlayer() override;
    void play(const TSoundRequest &request) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Installs one player for the rest of the run (program entry).
void InstallQtSoundPlayer();
