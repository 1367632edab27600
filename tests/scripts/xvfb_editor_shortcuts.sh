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

if [ "${1:-}" = "--inside" ]; then
    start_window_manager
    out=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$2" "$3" --gtest_filter='ShortcutsOnScreen.*' 2>&1)
    rc=$?
    echo "$out" | grep -v "^QStandardPaths" | tail -n 40
    [ $rc = 0 ] || fail "the editor tests failed on the X server"
    echo "$out" | grep -q '\[  SKIPPED \]' && fail "the editor tests did not run on the X server"
    echo "$out" | grep -q '\[  PASSED  \] 2 tests' || fail "the editor tests did not pass"
    echo "PASS"
    exit 0
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
require_tools Xvfb xwininfo openbox xdotool
require_built "$tests"
make_work_folder
chmod 700 "$work"
run_inside_xvfb "$work" "$tests"
