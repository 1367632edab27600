#!/bin/bash
# A dialog opened by a shortcut while the editor's self-closing "Saving..." box is the active
# window, on a real X server with a window manager (openbox) and real X input (xdotool): the box
# is clicked, then Ctrl+O (Open's file dialog) or Ctrl+E (Create Autorun EXE's save question) is
# pressed; the dialog is owned by the main window and stays open, whole, while the box closes by
# its timer. The check is the editor test SavingBoxOnScreen.* (test_saving_box_onscreen.cpp),
# which is skipped off an X server; VIRELDO_ROUNDS repeats its rounds.
#
#   xvfb_editor_saving_box.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'SavingBoxOnScreen.*' 1 manager "$@"
