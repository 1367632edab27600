// The sound plugin the autorun program carries in its own image, so that a disc plays its sounds
// on a machine where nothing of ours is installed (the plugin beside the program still comes
// first).
#pragma once

// Hands the carried copy to the deferred sound player; call before it is installed.
void CarrySoundPlugin();
