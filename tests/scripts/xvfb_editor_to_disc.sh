#!/bin/bash
# The road from the editor to the disc on a real X server: the editor opens two menus and its
# autorun application wizard builds "Autorun.exe" and "Autorun.inf" with the second menu as the
# default; the built program, started from that folder under Xvfb, shows the second menu's
# background in the middle of a 1024 x 768 screen.
#
#   xvfb_editor_to_disc.sh <build folder>
#
# The editor part is the end-to-end editor test ExeWizRoad.EditorToDisc, which writes into the
# folder named by VIRELDO_DISC_FOLDER. Its menus are 300 x 200 with one small button in the upper
# left corner: the first has the background 200,40,40, the second (the default) 30,60,200.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    disc="$2"

    start_autorun "$disc/Autorun.exe" "$disc/../trace.txt"
    wait_for_window "Second menu" "$disc/../trace.txt"
    [ -n "$wid" ] || { cat "$disc/../trace.txt"; fail "no window \"Second menu\" appeared"; }
    grep -q '^LoadMenu: second.mnu$' "$disc/../trace.txt" || fail "the first menu loaded was not second.mnu"

    # Placed in the middle: ((1024 - 300) / 2, (768 - 200) / 2).
    read_window_geometry "$wid"
    echo "window $wid at $left,$top"
    [ "$left" = 362 ] && [ "$top" = 284 ] || fail "window at $left,$top, expected 362,284"

    pixel() {
        convert "$disc/../shot.png" -format '%[pixel:p{'"$1,$2"'}]' info:
    }
    expected="srgb(30,60,200)"
    shoot_until pixel "$disc/../shot.png" 512 384 "$expected"
    [ "$shown" = "$expected" ] || fail "the middle of the menu shows $shown, expected the second menu's $expected"
    for point in "$((362 + 250)) $((284 + 30))" "$((362 + 150)) $((284 + 190))" "$((362 + 295)) $((284 + 195))"; do
        got=$(pixel $point)
        [ "$got" = "$expected" ] || fail "point ($point) of the menu shows $got, expected $expected"
    done
    # Outside the window: the root window, not a menu.
    got=$(pixel $((362 - 5)) 384)
    [ "$got" = "$expected" ] && fail "the background reaches beyond the window"
    [ "$got" = "srgb(200,40,40)" ] && fail "the first menu shows beside the window"
    echo "screenshot: the second menu's background fills its window in the middle of the screen"

    pass
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
require_tools Xvfb xwininfo import convert
require_built "$tests"

make_work_folder
mkdir -p "$work/disc"

VIRELDO_DISC_FOLDER="$work/disc" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tests" \
    --gtest_filter='ExeWizRoad.EditorToDisc' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; echo "FAIL: the editor did not build the program"; exit 1; }
[ -x "$work/disc/Autorun.exe" ] || { echo "FAIL: no program was written"; exit 1; }
printf '[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n' | cmp -s - "$work/disc/Autorun.inf" \
    || { echo "FAIL: Autorun.inf differs"; exit 1; }

run_inside_xvfb "$work/disc"
