#!/bin/bash
# A menu made from nothing, on a real X server: the end-to-end editor test WholeRoad.NewMenuToDisc
# makes a new menu through Menu Properties and the Background Wizard (single red, a bevelled
# border of 4 rings, no banner), adds one graphical button by AutoFill (up picture 0,200,0) whose
# command opens "readme.txt", saves it and builds "Autorun.exe" into the folder named by
# VIRELDO_DISC_FOLDER, with "road.txt" telling where the button stands. The built program, started
# from there under Xvfb with a fake desktop whose viewer for text files records its calls, must
# show its window in the top left corner with the rendered background and the button's up
# picture, and a click on the button must open the document through that viewer.
#
#   xvfb_new_menu_to_disc.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

# A fake desktop below $1: text files open with a viewer script that writes its arguments, one
# a line, into $1/calls/viewer.txt.
make_fake_desktop() {
    mkdir -p "$1/config" "$1/etc" "$1/datahome" "$1/data/applications" "$1/calls"
    cat >"$1/viewer.sh" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$1/calls/viewer.tmp"
mv "$1/calls/viewer.tmp" "$1/calls/viewer.txt"
EOF
    chmod +x "$1/viewer.sh"
    printf '[Desktop Entry]\nType=Application\nName=Road viewer\nExec="%s" %%f\nMimeType=text/plain;\n' \
        "$1/viewer.sh" >"$1/data/applications/roadviewer.desktop"
    printf '[Default Applications]\ntext/plain=roadviewer.desktop;\n' >"$1/config/mimeapps.list"
    export XDG_CONFIG_HOME="$1/config" XDG_CONFIG_DIRS="$1/etc" XDG_DATA_HOME="$1/datahome" \
        XDG_DATA_DIRS="$1/data:/usr/share" XDG_CURRENT_DESKTOP=
}

# Moves the pointer to ($1, $2) on the screen and clicks the left button there, through the X
# server's test extension.
click_at() {
    python3 - "$1" "$2" <<'EOF'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
if not display:
    sys.exit("no display")
x, y = int(sys.argv[1]), int(sys.argv[2])
xtst.XTestFakeMotionEvent(display, 0, x, y, 0)
x11.XFlush(display)
time.sleep(0.3)
xtst.XTestFakeButtonEvent(display, 1, 1, 0)
x11.XFlush(display)
time.sleep(0.1)
xtst.XTestFakeButtonEvent(display, 1, 0, 0)
x11.XFlush(display)
x11.XCloseDisplay(display)
EOF
}

if [ "${1:-}" = "--inside" ]; then
    disc="$2"
    desktop="$disc/../desktop"
    make_fake_desktop "$desktop"
    read -r bx by bw bh <"$disc/road.txt"

    start_autorun "$disc/Autorun.exe" "$disc/../trace.txt"
    wait_for_window "Road Menu" "$disc/../trace.txt"
    [ -n "$wid" ] || { cat "$disc/../trace.txt"; fail "no window \"Road Menu\" appeared"; }

    # "Top Left Corner": at (0, 0), the background's size.
    read_window_geometry "$wid"
    echo "window $wid at $left,$top, $width x $height"
    [ "$left" = 0 ] && [ "$top" = 0 ] || fail "window at $left,$top, expected 0,0"
    [ "$width" = 440 ] && [ "$height" = 320 ] || fail "window of $width x $height, expected 440 x 320"

    shot="$disc/../shot.png"
    pixel() {
        convert "$shot" -format '%[pixel:p{'"$1,$2"'}]' info:
    }
    # The fill, then each side of the four bevelled rings: lightened top and left at 0.5 (255,127,127),
    # darkened bottom and right (127,0,0), the top-left corner lightened twice (255,191,191).
    shoot_until pixel "$shot" 220 160 "srgb(255,0,0)"
    [ "$shown" = "srgb(255,0,0)" ] || fail "the middle of the menu shows $shown, expected srgb(255,0,0)"
    for check in "220 0 srgb(255,127,127)" "220 3 srgb(255,127,127)" "220 4 srgb(255,0,0)" \
                 "0 100 srgb(255,127,127)" "220 319 srgb(127,0,0)" "220 316 srgb(127,0,0)" \
                 "439 100 srgb(127,0,0)" "0 0 srgb(255,191,191)" "300 250 srgb(255,0,0)"; do
        set -- $check
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] || fail "point ($1, $2) of the menu shows $got, expected $3"
    done
    # The button's up picture where the editor placed it.
    for point in "$((bx + 2)) $((by + 2))" "$((bx + bw / 2)) $((by + bh / 2))" "$((bx + bw - 3)) $((by + bh - 3))"; do
        got=$(pixel $point)
        [ "$got" = "srgb(0,200,0)" ] || fail "point ($point) of the button shows $got, expected its up picture srgb(0,200,0)"
    done
    echo "screenshot: the rendered background and the button's up picture"

    # A click on the button opens the document with the desktop's viewer.
    click_at "$((bx + bw / 2))" "$((by + bh / 2))"
    for _ in $(seq 1 100); do
        [ -f "$desktop/calls/viewer.txt" ] && break
        sleep 0.1
    done
    [ -f "$desktop/calls/viewer.txt" ] || { cat "$disc/../trace.txt"; fail "the click opened nothing"; }
    opened=$(head -n 1 "$desktop/calls/viewer.txt")
    [ "$opened" = "$disc/readme.txt" ] || fail "the viewer was given $opened, expected $disc/readme.txt"
    echo "click: the viewer opened $opened"

    pass
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
require_tools Xvfb xwininfo import convert python3
require_built "$tests"

make_work_folder
mkdir -p "$work/disc"
work=$(cd "$work" && pwd -P)

VIRELDO_DISC_FOLDER="$work/disc" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tests" \
    --gtest_filter='WholeRoad.NewMenuToDisc' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; echo "FAIL: the editor did not make the disc"; exit 1; }
[ -x "$work/disc/Autorun.exe" ] || { echo "FAIL: no program was written"; exit 1; }
[ -f "$work/disc/road.txt" ] || { echo "FAIL: the editor test did not say where the button is"; exit 1; }

run_inside_xvfb "$work/disc"
