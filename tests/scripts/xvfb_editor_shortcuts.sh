#!/bin/bash
# The editor's shortcut keys and the formatting tool bar's boxes on a real X server with a window
# manager. While the Font Size box has the keyboard (after a click on its edge, the wheel, or its
# list closed without a choice), Delete, Home, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z edit its
# text: the selected button stays, the menu file is not saved again, the page's undo and the
# button clipboard are left alone. After a font was chosen in the font box's list, or Escape in
# the size box, Ctrl+Z, Ctrl+S, F3 and Delete run the editor's commands again; F2 and Ctrl+Y run
# them from the box itself; Ctrl+Z typed into the font box's own text undoes the typing. The
# clicks, the wheel and the keys are real X input (xdotool), which the focused box sees as the
# author's. The checks are the editor tests ShortcutsOnScreen.*, which are skipped off an X server.
#
#   xvfb_editor_shortcuts.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

run_editor_tests_on_screen 'ShortcutsOnScreen.*' 3 manager "$@"
