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

if [ "${1:-}" = "--inside" ]; then
    disc="$2"
    fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

    QT_QPA_PLATFORM=xcb VIRELDO_AUTO_ANSWER=1 VIRELDO_EXIT_AFTER_MS=60000 VIRELDO_TRACE=1 \
        "$disc/Autorun.exe" 2>"$disc/../trace.txt" &
    pid=$!

    wid=""
    for _ in $(seq 1 100); do
        wid=$(xwininfo -name "Second menu" 2>/dev/null | awk '/Window id:/ {print $4}')
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$disc/../trace.txt"; fail "the program ended before showing its menu"; }
        sleep 0.1
    done
    [ -n "$wid" ] || { cat "$disc/../trace.txt"; fail "no window \"Second menu\" appeared"; }
    grep -q '^LoadMenu: second.mnu$' "$disc/../trace.txt" || fail "the first menu loaded was not second.mnu"

    # Placed in the middle: ((1024 - 300) / 2, (768 - 200) / 2).
    info=$(xwininfo -id "$wid")
    left=$(echo "$info" | awk '/Absolute upper-left X:/ {print $4}')
    top=$(echo "$info" | awk '/Absolute upper-left Y:/ {print $4}')
    echo "window $wid at $left,$top"
    [ "$left" = 362 ] && [ "$top" = 284 ] || fail "window at $left,$top, expected 362,284"

    pixel() {
        convert "$disc/../shot.png" -format '%[pixel:p{'"$1,$2"'}]' info:
    }
    expected="srgb(30,60,200)"
    shown=""
    for _ in $(seq 1 50); do
        import -window root "$disc/../shot.png" 2>/dev/null
        shown=$(pixel 512 384)
        [ "$shown" = "$expected" ] && break
        sleep 0.1
    done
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

    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "PASS"
    exit 0
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
for tool in xvfb-run xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
[ -x "$tests" ] || { echo "FAIL: $tests is not built"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/disc"

VIRELDO_DISC_FOLDER="$work/disc" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tests" \
    --gtest_filter='ExeWizRoad.EditorToDisc' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; echo "FAIL: the editor did not build the program"; exit 1; }
[ -x "$work/disc/Autorun.exe" ] || { echo "FAIL: no program was written"; exit 1; }
printf '[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n' | cmp -s - "$work/disc/Autorun.inf" \
    || { echo "FAIL: Autorun.inf differs"; exit 1; }

xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$work/disc"
