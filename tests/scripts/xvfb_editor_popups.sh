#!/bin/bash
# The editor's small pop-ups on a real X server, under a window manager (openbox), with real X
# input (xdotool): a quick click on any row of the transparency pop-up picks it. The checks are
# the editor tests OnScreenPopupTest.*, which send the input themselves and are skipped off an X
# server.
#
#   xvfb_editor_popups.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    start_window_manager
    out=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$2" "$3" --gtest_filter='OnScreenPopupTest.*' 2>&1)
    rc=$?
    echo "$out" | tail -n 30
    [ $rc = 0 ] || fail "the editor's on-screen pop-up tests failed"
    echo "$out" | grep -q '\[  SKIPPED \]' && fail "the editor's on-screen pop-up tests did not run on the X server"
    echo "$out" | grep -qE '\[  PASSED  \] [1-9][0-9]* tests?\.' || fail "the editor's on-screen pop-up tests did not pass"
    echo "PASS"
    exit 0
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
require_tools Xvfb xwininfo xdotool openbox
require_built "$tests"
make_work_folder
chmod 700 "$work"
run_inside_xvfb "$work" "$tests"
