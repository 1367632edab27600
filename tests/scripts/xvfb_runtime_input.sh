#!/bin/bash
# The built autorun program under a window manager (openbox) with real X input (xdotool): what
# the platform itself raises on real input.
#
#   xvfb_runtime_input.sh <build folder>
#
# The runtime tests write the program (a copy of AutorunVireldo with the packed 300 x 200 menu
# "Input Menu": a picture button at (20, 20) whose command shows "Picture one", push buttons "One"
# and "Two" at (20, 100) and (120, 100)); the program is started under Xvfb, traces and answers
# its message boxes itself. Checked:
#   - a right press and release on the picture button runs its command (no popup takes it);
#   - the push button with the keyboard focus looks different from the other, and the look
#     follows the focus when the arrow keys move it;
#   - a right click on the background opens the popup, whose "About" opens the about box over
#     the menu window (centred on it), showing the program's icon.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"

    start_menu_under_manager "Input Menu"
    read_window_geometry "$wid"
    menu_left=$left menu_top=$top
    echo "menu at $menu_left,$menu_top size ${width}x$height"

    # 1. A right press and release on the picture button.
    # The pointer comes onto the button, then presses there (a move with --sync to where the
    # pointer already is would wait for a motion that never comes).
    xdotool mousemove --sync $((menu_left + 25)) $((menu_top + 30))
    press_in_window "$wid" 30 35 3 0.1
    wait_in_trace 'Launch: button 1 command [$Picture one]' \
        || fail "a right press and release on the picture button did not run its command"
    grep -q "About box shown" "$trace" && fail "the right press on the picture button opened the about box"
    echo "right press on the picture button: its command ran"

    # 2. The keyboard focus on a push button shows. Looks are compared on the buttons' left 12
    # columns, which their captions do not reach.
    looks() {
        import -window root -depth 8 "$work/shot.png" 2>/dev/null
        local x
        for x in 20 120; do
            convert "$work/shot.png" -crop 12x25+$((menu_left + x))+$((menu_top + 100)) +repage rgb:- | md5sum | cut -c1-12
        done | paste -sd' '
    }
    # Takes screenshots for up to 15 s until the looks (one, two) pass the test $1; sets one and two.
    wait_for_looks() {
        for _ in $(seq 1 150); do
            read -r one two <<<"$(looks)"
            "$1" && return 0
            sleep 0.1
        done
        return 1
    }
    read -r one two <<<"$(looks)"
    [ "$one" = "$two" ] || fail "the push buttons differ before either has the focus"
    unfocused=$one
    differ() { [ "$one" != "$two" ]; }
    xdotool key Down
    wait_for_looks differ || fail "Down moved the focus to push button One, but it looks like Two"
    focused=$one
    [ "$two" = "$unfocused" ] || fail "Two changed its look when One took the focus"
    swapped() { [ "$one" = "$unfocused" ] && [ "$two" = "$focused" ]; }
    xdotool key Down
    wait_for_looks swapped || fail "Down moved the focus on to Two, but the looks did not follow (One $one, Two $two)"
    echo "push buttons: the focused one looks different, and the look follows the focus"

    # 3. A right click on the background opens the popup menu (a window of the program's own
    # class straight on the root window); its first item is "About".
    click_in_window "$wid" 250 170 3
    popup=""
    for _ in $(seq 1 150); do
        popup=$(xwininfo -root -children | grep -F '("Autorun.exe"' | grep -oE '\+[0-9]+\+[0-9]+$' | head -n 1)
        [ -n "$popup" ] && break
        sleep 0.1
    done
    [ -n "$popup" ] || fail "a right click on the background opened no popup menu"
    IFS=+ read -r _ popup_x popup_y <<<"$popup"
    xdotool mousemove --sync $((popup_x + 30)) $((popup_y + 11)) click 1
    wait_in_trace "About box shown" || fail "the popup's About opened no about box"
    wait_for_window "About" "$trace"
    [ -n "$wid" ] || fail "no window \"About\" appeared"
    read_window_geometry "$wid"
    echo "about box at $left,$top size ${width}x$height"
    dx=$(((left + width / 2) - (menu_left + 150)))
    dy=$(((top + height / 2) - (menu_top + 100)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] \
        || fail "the about box is not centred on the menu window (its centre is off by $dx,$dy)"

    # The icon at (14, 16) in the box: its disc left of the middle is no part of the gradient.
    pixel_red() {
        convert "$work/about.png" -format "%[fx:int(255*p{$1,$2}.r)]" info:
    }
    red=255
    for _ in $(seq 1 150); do
        import -window root -depth 8 "$work/about.png" 2>/dev/null
        red=$(pixel_red $((left + 14 + 8)) $((top + 16 + 16)))
        [ "$red" -lt 220 ] && break
        sleep 0.1
    done
    [ "$red" -lt 220 ] || fail "the about box shows no icon at (14, 16) (red $red there)"
    echo "about box: centred on the menu, with the program's icon"
    pass
fi


prepare_runtime_check "${1:-}" import convert xdotool openbox

write_program_in_work_folder VIRELDO_INPUT_OUT 'InputProgram.DISABLED_WriteAutorunProgramForRealInput'

run_inside_xvfb "$work"
