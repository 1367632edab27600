#!/bin/bash
# AutoSeek in the editor on a real X server with a window manager, on a menu with a large
# background (3000 x 2000, written by the editor test AutoSeekLargeMenu into the folder named by
# VIRELDO_SEEK_FOLDER: one colour, a 200 x 100 mark at (300, 200) whose right 20 columns are
# noise, and one graphical button at (40, 40) whose picture is the mark with 3 more red; a
# search of several seconds).
#
# With real input (xdotool): the button is selected, AutoSeek started from its tool button, its
# first-use tip closed with OK. While the search runs, screenshots must show the progress box
# mapped and painted (its caption) with its bar at two different values, and where the tip stood
# the editor as it was before (no pieces of the closed tip). A press of Delete and a click on the
# design surface meanwhile must not reach the editor (either would keep the button from being
# placed). At the end the button stands on the mark.
#
#   xvfb_editor_autoseek.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

# The id of the one visible window named exactly $1, empty when there is none.
visible_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Waits up to $2 seconds for a visible window named $1; sets wid (empty when none came). Fails
# when the editor ends first.
wait_for_visible() {
    wid=""
    local tries=$(($2 * 10))
    for _ in $(seq 1 "$tries"); do
        wid=$(visible_window "$1")
        [ -n "$wid" ] && return 0
        kill -0 "$pid" 2>/dev/null || { cat "$work/editor.txt"; fail "the editor ended"; }
        sleep 0.1
    done
}

# Screenshots are of the whole 1024 x 768 screen, read as rows of red, green, blue bytes.
#   inspect origin SHOT: where the design surface starts (the first row with a run of 200 pixels
#     of the background colour 70,120,90), as "x y", or "none".
#   inspect pixel SHOT X Y: "r,g,b".
#   inspect search BEFORE BOX_LEFT BOX_TOP TIP_LEFT TIP_TOP TIP_WIDTH TIP_HEIGHT SHOT...: for each
#     shot that shows the box's caption (dark pixels of its text), one line: the shot, the dark
#     pixels, the filled part of the bar along its middle row (the bar colour is blue), and how
#     many pixels where the tip stood (the box left out) differ from BEFORE, of how many.
inspect() {
    python3 - "$@" <<'PYTHON'
import subprocess, sys
W, H = 1024, 768
def load(name):
    return subprocess.run(["convert", name, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
def rgb(p, x, y):
    i = 3 * (y * W + x)
    return tuple(p[i:i + 3])
command, shot = sys.argv[1], sys.argv[2]
if command == "origin":
    p = load(shot)
    run = bytes((70, 120, 90)) * 200
    for y in range(H):
        row = p[3 * y * W:3 * (y + 1) * W]
        x = row.find(run)
        while x >= 0 and x % 3:
            x = row.find(run, x + 1)
        if x >= 0:
            print(x // 3, y)
            break
    else:
        print("none")
elif command == "pixel":
    print("%d,%d,%d" % rgb(load(shot), int(sys.argv[3]), int(sys.argv[4])))
elif command == "search":
    before = load(shot)
    bl, bt, tl, tt, tw, th = (int(v) for v in sys.argv[3:9])
    for name in sys.argv[9:]:
        p = load(name)
        dark = sum(1 for y in range(bt + 2, bt + 31) for x in range(bl + 2, bl + 238) if max(rgb(p, x, y)) < 90)
        if dark < 100:
            continue   # taken as the box went away
        filled = sum(1 for x in range(bl + 5, bl + 235) if rgb(p, x, bt + 45)[2] > rgb(p, x, bt + 45)[0] + 60)
        differ = compared = 0
        for y in range(max(0, tt), min(H, tt + th)):
            for x in range(max(0, tl), min(W, tl + tw)):
                if bl <= x < bl + 240 and bt <= y < bt + 57:
                    continue
                compared += 1
                i = 3 * (y * W + x)
                differ += p[i:i + 3] != before[i:i + 3]
        print(name, dark, filled, differ, compared)
PYTHON
}

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    editor="$3"
    start_window_manager
    mkdir -p "$work/config" "$work/tmp" "$work/shots"
    XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
        "$editor" "$work/Large.mnu" >"$work/editor.txt" 2>&1 &
    pid=$!

    wait_for_visible "Autorun Vireldo Menu Editor" 30
    [ -n "$wid" ] || fail "the editor's window did not appear"
    main=$wid

    # The design surface shows the background from its top left corner with the button at
    # (40, 40), its picture's plain part 73,120,90 against the background's 70,120,90.
    origin=""
    for _ in $(seq 1 300); do
        import -window root -depth 8 "$work/start.png" 2>/dev/null
        origin=$(inspect origin "$work/start.png")
        if [ "$origin" != none ] && [ -n "$origin" ]; then
            read -r ox oy <<<"$origin"
            [ "$(inspect pixel "$work/start.png" $((ox + 60)) $((oy + 60)))" = "73,120,90" ] && break
        fi
        origin=""
        sleep 0.1
    done
    [ -n "$origin" ] || fail "the design surface with the button did not show"
    echo "design surface at $ox,$oy"

    # Select the button, then AutoSeek from its tool button ("AutoSeek Button Placement").
    xdotool mousemove --sync $((ox + 60)) $((oy + 60)) click 1
    sleep 0.5
    import -window root -depth 8 "$work/before.png"
    click_in_window "$main" 426 33

    wait_for_visible " Tip" 30
    [ -n "$wid" ] || fail "AutoSeek's first-use tip did not appear"
    read_window_geometry "$wid"
    # The tip with its frame (title bar above, borders around).
    tip_left=$((left - 4)) tip_top=$((top - 24)) tip_width=$((width + 8)) tip_height=$((height + 28))
    click_in_window "$wid" 277 132   # OK

    # The progress box: mapped while the search runs.
    wait_for_visible AutoSeek 30
    [ -n "$wid" ] || fail "the progress box did not appear"
    box=$wid
    appeared=$(date +%s%N)
    read_window_geometry "$box"
    box_left=$left box_top=$top
    echo "progress box mapped at $box_left,$box_top, ${width}x$height"

    # Screenshots while the box is up; after the first, Delete and a click on the design surface.
    shots=0
    tried_input=""
    for _ in $(seq 1 2400); do
        xwininfo -id "$box" 2>/dev/null | grep -q "Map State: IsViewable" || break
        taken=$(date +%s%N)
        if import -window root -depth 8 "$work/shots/$shots.png" 2>/dev/null; then
            echo $(((taken - appeared) / 1000000)) >"$work/shots/$shots.ms"
            shots=$((shots + 1))
        fi
        if [ -z "$tried_input" ]; then
            xdotool key Delete
            xdotool mousemove --sync $((ox + 800)) $((oy + 500)) click 1
            tried_input=1
        fi
        kill -0 "$pid" 2>/dev/null || { cat "$work/editor.txt"; fail "the editor ended during the search"; }
        # A few shots a second: more would take the processor from the search (minutes long in
        # the sanitizer build beside other checks) and make hundreds of shots to judge.
        sleep 0.2
    done
    xwininfo -id "$box" 2>/dev/null | grep -q "Map State: IsViewable" && fail "the search did not end"
    echo "$shots screenshots while the box was up"

    inspect search "$work/before.png" "$box_left" "$box_top" "$tip_left" "$tip_top" "$tip_width" "$tip_height" \
        $(for n in $(seq 0 $((shots - 1))); do echo "$work/shots/$n.png"; done) >"$work/search.txt"
    values=""
    counted=0
    clean=0
    while read -r name dark filled differ compared; do
        counted=$((counted + 1))
        ms=$(cat "${name%.png}.ms")
        echo "$(basename "$name") at $ms ms: caption $dark dark pixels, bar $filled filled, $differ of $compared pixels where the tip stood differ"
        # The editor repaints what the tip uncovered as soon as its event loop turns: from a
        # second after the box appeared on, nothing of the tip may be left.
        if [ $((differ * 100)) -le "$compared" ]; then
            clean=$((clean + 1))
        else
            [ "$ms" -lt 1000 ] || fail "$(basename "$name"): pieces of the closed tip stay on the screen"
        fi
        case " $values " in *" $filled "*) ;; *) values="$values $filled" ;; esac
    done <"$work/search.txt"
    [ "$counted" -ge 2 ] || fail "only $counted screenshots showed the painted box"
    [ "$clean" -ge 1 ] || fail "no screenshot showed the editor where the tip stood"
    set -- $values
    [ $# -ge 2 ] || fail "the bar showed only the values:$values"
    echo "the bar showed:$values"

    # The button on the mark, gone from where it stood: neither Delete nor the click got through.
    placed=""
    for _ in $(seq 1 50); do
        import -window root -depth 8 "$work/after.png" 2>/dev/null
        if [ "$(inspect pixel "$work/after.png" $((ox + 350)) $((oy + 250)))" = "73,120,90" ] &&
           [ "$(inspect pixel "$work/after.png" $((ox + 60)) $((oy + 60)))" = "70,120,90" ]; then
            placed=1
            break
        fi
        sleep 0.1
    done
    [ -n "$placed" ] || fail "the button was not placed on the mark"
    echo "screenshot: the button stands on the mark"
    pass
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
editor="$build/editor/VireldoEditor"
require_tools Xvfb xwininfo import convert python3 xdotool
require_built "$tests"
require_built "$editor"

make_work_folder
VIRELDO_SEEK_FOLDER="$work" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tests" \
    --gtest_filter='AutoSeekLargeMenu.*' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; echo "FAIL: the editor test did not write the menu"; exit 1; }
[ -f "$work/Large.mnu" ] || { echo "FAIL: no menu was written"; exit 1; }

run_inside_xvfb "$work" "$editor"
