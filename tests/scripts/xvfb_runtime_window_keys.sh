#!/bin/bash
# The keyboard in the built autorun program's windows under a window manager (openbox) with real
# X input (xdotool): what the window manager and the X server decide (which window is active and
# gets the keys, what the screen shows) seen as a user meets it.
#
#   xvfb_runtime_window_keys.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_window_keys_program.cpp: the menu
# "Window Keys" with picture button 1, the white text button 2 "&Text" at (120, 100) and the push
# button 3 "&Search", whose file is missing, so that the whole medium is walked with the search
# window; a select sound of each button beside the program tells which button is selected). The
# program answers its message boxes itself. Checked:
#   - the about box, opened from the popup with the keys, is the active window; Escape closes it,
#     and when opened again Return on its focused Close does;
#   - Tab onto the text button draws a focus mark on its label on the screen, and Tab on to
#     another button takes it away again;
#   - the search window takes the keyboard as it shows (it is the active window), and Alt+C typed
#     then ends the walk as its Cancel does ("cannot find the specified file" follows); the
#     second time Escape does.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"
    # The text button's label on the screen, with two pixels round it.
    label_look() { screen_region_look $((menu_left + 118)) $((menu_top + 98)) 84 29; }
    # Presses Tab up to 6 times until button $1 is selected (its select sound); $2 says why.
    tab_to() {
        for _ in 1 2 3 4 5 6; do
            mark
            xdotool key Tab
            wait_since_mark "select" || fail "Tab selected no button ($2)"
            seen_since_mark "select$1.wav" && return 0
        done
        fail "Tab never reached button $1 ($2)"
    }
    # The about box from the popup, opened with the keys; sets about_wid once it is the active
    # window.
    open_about_box() {
        mark
        xdotool mousemove --sync $((menu_left + 250)) $((menu_top + 60)) click 3
        wait_for_popup || fail "a right click on the menu opened no popup"
        xdotool key Down Return
        wait_since_mark "About box shown" || fail "the popup's About opened no about box"
        wait_for_window "About" "$trace"
        [ -n "$wid" ] || fail "the about box did not show"
        about_wid=$wid
        wait_until_active_window "$about_wid" || fail "the about box opened, but is not the active window"
    }
    # Starts the walk with Alt+S (the push button Search) and waits until its window shows and is
    # the active one, holding the keyboard.
    start_walk() {
        mark
        xdotool key alt+s
        wait_since_mark "Launch: button 3 command" || fail "Alt+S did not run Search"
        search_wid=""
        for _ in $(seq 1 300); do
            search_wid=$(xwininfo -name "$search" 2>/dev/null | awk '/Window id:/ {print $4}')
            [ -n "$search_wid" ] && xwininfo -id "$search_wid" 2>/dev/null | grep -q "Map State: IsViewable" && break
            search_wid=""
            seen_since_mark "Launch: cannot find" && fail "the walk ended before its search window showed"
            sleep 0.1
        done
        [ -n "$search_wid" ] || fail "the walk of the medium showed no search window"
        wait_until_active_window "$search_wid" \
            || fail "the search window opened without the keyboard: the active window is $(xdotool getactivewindow 2>/dev/null), not $((search_wid))"
        echo "the search window shows as the active window"
    }
    # Types $1 into the search window: the walk ends as Cancel ends it.
    key_cancels_walk() {
        xdotool key "$1"
        wait_since_mark "Search cancelled" || fail "$1 in the search window did not cancel the walk"
        wait_since_mark "Launch: cannot find" || fail "after $1 the command did not go on to its report"
        wait_until_no_window "$search" || fail "after $1 the search window stays"
        echo "$1 in the search window: the walk was cancelled"
    }

    start_menu_under_manager "Window Keys"
    menu_wid=$wid
    read_window_geometry "$menu_wid"
    menu_left=$left menu_top=$top
    wait_until_active_window "$menu_wid" || fail "the menu did not become the active window"
    search=" Target not found... searching:"

    # 1. The about box: Escape, and Return on its Close.
    open_about_box
    xdotool key Escape
    wait_until_no_window "About" || fail "Escape did not close the about box"
    echo "Escape closed the about box"
    wait_until_active_window "$menu_wid" || fail "the menu is not active again after the about box"
    open_about_box
    xdotool key Return
    wait_until_no_window "About" || fail "Return on the focused Close did not close the about box"
    echo "Return on the focused Close closed the about box"
    wait_until_active_window "$menu_wid" || fail "the menu is not active again after the about box"

    # 2. The text button's focus mark. The pointer stays away: only the keys select.
    xdotool mousemove 5 5
    tab_to 3 "to the push button"
    unfocused=$(label_look)
    tab_to 2 "to the text button"
    focused=""
    for _ in $(seq 1 30); do
        focused=$(label_look)
        [ "$focused" != "$unfocused" ] && break
        sleep 0.1
    done
    [ "$focused" != "$unfocused" ] || fail "the text button has the keyboard, but its label shows no focus mark"
    echo "Tab to the text button: its label shows the focus mark"
    mark
    xdotool key Tab
    wait_since_mark "select" || fail "Tab did not move on from the text button"
    now=""
    for _ in $(seq 1 30); do
        now=$(label_look)
        [ "$now" = "$unfocused" ] && break
        sleep 0.1
    done
    [ "$now" = "$unfocused" ] || fail "the focus has left the text button, but its label still differs"
    echo "Tab on: the focus mark is gone"

    # 3. The search window: Alt+C, then Escape.
    start_walk
    key_cancels_walk alt+c
    wait_until_active_window "$menu_wid" || fail "the menu is not active again after the walk"
    start_walk
    key_cancels_walk Escape
    pass
fi


prepare_runtime_check "${1:-}" xprop import convert xdotool openbox

write_program_in_work_folder VIRELDO_WINDOW_KEYS_OUT 'WindowKeysProgram.DISABLED_WriteAutorunProgramForTheWindowKeys'
# Folders enough beside the program that a walk of the medium lasts while the keys are typed.
mkdir -p "$work"/tree/{000..159}/{00..99}

run_inside_xvfb "$work"
