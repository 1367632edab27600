#!/bin/bash
# The editor's small pop-ups and dialogs on a real X server, under a window manager (openbox),
# with real X input (xdotool): a quick click on any row of the transparency pop-up picks it; in the
# transparency and shadow pop-ups the arrows move the highlight (as the screen shows), Enter or
# Space choose and Escape closes them unchanged; Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab walk
# Button Properties as the platform delivers the keys. The checks are the editor tests
# OnScreenPopup*.* and OnScreenDialogKeysTest.*, which send the input themselves and are skipped
# off an X server.
#
#   xvfb_editor_popups.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'OnScreenPopup*:OnScreenDialogKeysTest.*' 4 manager "$@"
