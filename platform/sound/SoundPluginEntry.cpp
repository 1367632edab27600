// The sound plugin's entry (SoundPlugin.h): the Qt Multimedia player, tracing and beeping
// through the program that loaded it.
#include "QtSound.h"
#include "SoundPlugin.h"

extern "C" __attribute__((visibility("default"))) ISoundPlayer *VireldoCreateSoundPlayer(const TSoundPluginHost *host)
{
    if (!host || host->version != TSoundPluginHost{}.version || !host->trace || !host->beep)
        return nullptr;
    return new TQtSoundPlayer(TSoundPlayerHost{host->trace, host->beep});
}

// The entry must keep the type the program calls it through.
static_assert(std::is_same_v<decltype(&VireldoCreateSoundPlayer), TCreateSoundPlayer>);
