// The sound plugin's one entry. The Qt Multimedia player (QtSound.h) is built into a plugin of
// its own, so that the programs do not load Qt Multimedia and the sound server's client at
// start; they load the plugin when the first sound is to play (platform/gui/DeferredSound.h).
//
// The plugin keeps its own copies of the code it is linked with, so what the player traces and
// the beeps it falls back to reach the program through the host's functions, never through the
// plugin's copies of the debug trace or the beep seam.
#pragma once

#include <QString>

class ISoundPlayer;

struct TSoundPluginHost {
    int version = 1;
    void (*trace)(const QString &line) = nullptr;
    void (*beep)() = nullptr;
};

// The entry's name, and its type: a new player, made on the program's thread, owned by the
// caller; it keeps the host's functions. Null for a host of another version.
#define VIRELDO_SOUND_PLUGIN_ENTRY "VireldoCreateSoundPlayer"
extern "C" {
using TCreateSoundPlayer = ISoundPlayer *(*)(const TSoundPluginHost *host);
}

// The plugin's file name (beside the program, in dist/ and where the editor is installed).
#define VIRELDO_SOUND_PLUGIN_FILE "vireldo-sound.so"
