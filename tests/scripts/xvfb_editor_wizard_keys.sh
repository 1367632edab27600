#!/bin/bash
# The keys in the editor's wizards on a real X server with a window manager: Enter after Enter
# goes forward in the Button Command Wizard and in Create Autorun Application (the forward button
# keeps the focus and the default once its step is hidden), Alt with Back's letter goes back, and
# on the last page of Create Autorun Application Enter closes it. After Finish in the Background
# Wizard, Menu Properties has the keyboard at once (the window manager and the editor agree) and
# Enter presses its OK. The keys are real X input (xdotool) to the window the window manager put
# in front. The checks are the editor tests *.OnScreenEnter* and *.OnScreenKeys*, which are
# skipped off an X server.
#
#   xvfb_editor_wizard_keys.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen '*.OnScreenEnter*:*.OnScreenKeys*' 3 manager "$@"
