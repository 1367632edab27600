// The sound plugin's entry (SoundPlugin.h): the Qt Multimedia player, tracing and beeping
// through the program that loaded it.
#include "QtSound.h"
#include "SoundPlugin.h"

namespace {
const TSoundPluginHost *pluginHost = nullptr;

void hostTrace(const QString &line)
{
    pluginHost->trace(line);
}

void hostBeep()
{
    pluginHost->beep();
}
} // namespace

extern "C" __attribute__((visibility("default"))) ISoundPlayer *VireldoCreateSoundPlayer(const TSoundPluginHost *host)
{
    if (!host || host->version != TSoundPluginHost{}.version || !host->trace || !host->beep)
        return nullptr;
    pluginHost = host;
    return new TQtSoundPlayer(TSoundPlayerHost{hostTrace, hostBeep});
}

// The entry must keep the type the program calls it through.
static_assert(std::is_same_v<decltype(&VireldoCreateSoundPlayer), TCreateSoundPlayer>);
