#!/bin/bash
# Ctrl+V with nothing on the clipboard: on an X server of its own, on which no program has copied
# anything, real Ctrl+V keys (xdotool) in every multi-line text box of the editor paste nothing and
# the editor goes on. The check is the editor test EmptyClipboardOnScreen.*, which is skipped off
# an X server.
#
#   xvfb_editor_empty_clipboard.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'EmptyClipboardOnScreen.*' 1 manager "$@"
