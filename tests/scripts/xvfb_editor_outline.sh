#!/bin/bash
# The accessory text box's outline on a real X server, under a window manager (openbox), with
# real X input (xdotool): a drag that starts on the outline moves the box, and after the release
# the mouse reaches the other controls again. The check is the editor test
# HandlesTest.OnScreenADragByTheOutlineEndsWithTheMouseFree, which is skipped off an X server.
#
#   xvfb_editor_outline.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'HandlesTest.OnScreenADragByTheOutlineEndsWithTheMouseFree' 1 manager "$@"
