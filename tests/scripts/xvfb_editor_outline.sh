#!/bin/bash
# The accessory text box's outline on a real X server, under a window manager (openbox), with
# real X input (xdotool): a drag that starts on the outline moves the box, and after the release
# the mouse reaches the other controls again. The check is the editor test
# HandlesTest.OnScreenADragByTheOutlineEndsWithTheMouseFree, which is skipped off an X server.
#
#   xvfb_editor_outline.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    start_window_manager
    out=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$2" "$3" \
        --gtest_filter='HandlesTest.OnScreenADragByTheOutlineEndsWithTheMouseFree' 2>&1)
    rc=$?
    echo "$out" | tail -n 20
    [ $rc = 0 ] || fail "the editor test failed on the X server"
    echo "$out" | grep -q '\[  SKIPPED \]' && fail "the editor test did not run on the X server"
    echo "$out" | grep -q '\[  PASSED  \] 1 test' || fail "the editor test did not pass"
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
