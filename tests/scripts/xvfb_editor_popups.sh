#!/bin/bash
# The editor's small pop-ups on a real X server, under a window manager (openbox), with real X
# input (xdotool): a quick click on any row of the transparency pop-up picks it. The checks are
# the editor tests OnScreenPopupTest.*, which send the input themselves and are skipped off an X
# server.
#
#   xvfb_editor_popups.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'OnScreenPopupTest.*' 1 manager "$@"
