#!/bin/bash
# The editor's shortcut keys on a real X server with a window manager: after a font was chosen
# in the formatting tool bar's font box, or the size box's list was opened and closed, Ctrl+Z,
# Ctrl+Y, Ctrl+S, F2, F3 and Delete run the editor's commands, while Ctrl+Z typed into the font
# box's own text still undoes the typing. The clicks and keys are real X input (xdotool), which
# the focused box sees as the author's. The checks are the editor tests ShortcutsOnScreen.*,
# which are skipped off an X server.
#
#   xvfb_editor_shortcuts.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'ShortcutsOnScreen.*' 2 manager "$@"
