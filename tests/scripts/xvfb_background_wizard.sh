#!/bin/bash
# The Background Wizard on a real X server: its preview window at the screen's corner, as large
# as the picture, must not stay in front of the wizard it overlaps (the author could no longer
# reach the wizard's controls). The check is the editor test
# BackWizTest.OnScreenTheWizardStaysInFrontOfItsPreview, which is skipped off an X server.
#
#   xvfb_background_wizard.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    out=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$2" "$3" \
        --gtest_filter='BackWizTest.OnScreenTheWizardStaysInFrontOfItsPreview' 2>&1)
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
require_tools Xvfb xwininfo
require_built "$tests"
make_work_folder
chmod 700 "$work"
run_inside_xvfb "$work" "$tests"
