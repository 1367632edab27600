#!/bin/bash
# The keyboard in the editor's windows on a real X server with a window manager: every Tab stop of
# the main window, Menu Properties, Button Properties, each stage of the Background Wizard, the
# Button Command Wizard and the autorun wizard, the Menu Creation Wizard, the colour chooser and
# the image browser shows the focus on the screen, from the moment the window opens or the stage
# changes; the Background Wizard's bars and Button Properties' width bars take the arrows, Page Up,
# Page Down, Home and End as a slider does, and the value shown follows; Menu Properties'
# background tools run on Space and Enter; Enter in Button Properties' font size box and in the
# Background Wizard's title font and size boxes takes the value and the dialog stays open. The
# keys are real X input (xdotool) and the checks look at screenshots of the X server. The checks
# are the editor tests KeyboardOnScreen.*, which are skipped off an X server.
#
#   xvfb_editor_keyboard.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'KeyboardOnScreen.*' 6 manager "$@"
