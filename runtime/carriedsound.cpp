#include "carriedsound.h"

#include "DeferredSound.h"

#include <cstddef>

// The plugin's bytes, stripped of its debugging sections (a source the build writes).
extern const unsigned char CarriedSoundPlugin[];
extern const std::size_t CarriedSoundPluginSize;

void CarrySoundPlugin()
{
    SetCarriedSoundPlugin(CarriedSoundPlugin, CarriedSoundPluginSize);
}
