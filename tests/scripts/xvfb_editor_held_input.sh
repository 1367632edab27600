#!/bin/bash
# Input that comes while an editor command lets pending messages run, on a real X server without a
# window manager (whose events would wake the program and hide input left waiting) and real X
# input (xdotool): Ctrl+N, or a click on the New tool button, sent before the command lets messages
# run, does not start New inside the command, and starts it as soon as the program's loop turns
# again, without any further event. The check is the editor test HeldInputOnScreen.*
# (test_held_input_onscreen.cpp), which is skipped off an X server; VIRELDO_ROUNDS repeats its
# rounds.
#
#   xvfb_editor_held_input.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'HeldInputOnScreen.*' 1 bare "$@"
