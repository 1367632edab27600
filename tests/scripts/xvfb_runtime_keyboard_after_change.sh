#!/bin/bash
# The built autorun program for a keyboard user after menu changes, under a window manager
# (openbox) with real X keys and clicks (xdotool), checked on the screen.
#
#   xvfb_runtime_keyboard_after_change.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_menu_change_program.cpp: "Menu A", no
# initial button, and "Menu B", initial button 2, whose buttons 1 to 3 show each other; button 6
# "&Run" starts "quick.sh" and minimises the menu until it ends; every button shows an accessory
# text and has a select sound of its own). Checked:
#   - a menu without an initial button starts with nothing selected: Return runs nothing, picture
#     button 1 shows its up picture; the arrows then start from button 1 (Down) and the last
#     button (Shift+Tab);
#   - after every menu change, by Return, by an accelerator and by a click, many times in a row,
#     each Tab selects the next button as on a fresh start: its select sound, its accessory text
#     on the screen, the picture button's active picture; Return then runs the button shown;
#   - after a menu change, the button that started a program with "minimise, then restore" has the
#     keyboard when the menu comes back: Return runs it again.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"
    changes=0
    # Waits for the next menu change to end (wait_for_changes); $1 says what made it.
    change_ends() {
        changes=$((changes + 1))
        wait_for_changes "$changes" && return 0
        kill -0 "$pid" 2>/dev/null || fail "$1: the program died"
        fail "$1: the menu did not change"
    }
    # Waits up to 15 s for the menu window to be mapped and to have the keyboard focus: keys typed
    # before the window manager has given the window shown again the focus go nowhere.
    wait_until_focused() {
        for _ in $(seq 1 300); do
            xwininfo -id "$wid" 2>/dev/null | grep -q "Map State: IsViewable" \
                && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((wid))" ] && return 0
            sleep 0.05
        done
        fail "$1: the menu window does not have the keyboard focus"
    }
    # What the screen shows of the accessory text (at 180, 20 in the window) and the colour of
    # picture button 1 (at 20, 20).
    accessory_look() { screen_region_look $((left + 180)) $((top + 20)) 110 40; }
    picture_colour() {
        import -window root -depth 8 "$work/pixel.png" 2>/dev/null
        convert "$work/pixel.png" -crop "1x1+$((left + 50))+$((top + 35))" +repage -format '%[hex:p{0,0}]' info:- 2>/dev/null
    }
    # Waits up to 5 s until the accessory text on the screen differs from $1; sets look.
    wait_for_new_accessory() {
        for _ in $(seq 1 50); do
            look=$(accessory_look)
            [ "$look" != "$1" ] && return 0
            sleep 0.1
        done
        return 1
    }
    # Waits up to 5 s until picture button 1 shows the colour $1 (FF0000 up, FFFF00 active).
    wait_for_picture() {
        local colour=""
        for _ in $(seq 1 50); do
            colour=$(picture_colour)
            [ "${colour:0:6}" = "$1" ] && return 0
            sleep 0.1
        done
        echo "picture button 1 shows $colour"
        return 1
    }
    # Presses $1 (Tab or shift+Tab) and checks that it selects button $2 of menu $3 (a or b) on
    # the screen: its select sound, a new accessory text, and for button 1 its active picture.
    key_selects() {
        local before
        before=$(accessory_look)
        mark
        xdotool key "$1"
        wait_since_mark "$3s$2.wav" || fail "$4: $1 did not select button $2 of menu $3 (no select sound of it)"
        wait_for_new_accessory "$before" || fail "$4: $1 selected button $2 of menu $3, but the accessory text on the screen did not change"
        if [ "$2" = 1 ]; then
            wait_for_picture FFFF00 || fail "$4: $1 selected picture button 1, but it does not show its active picture"
        fi
    }
    # Presses Return and checks that it runs button $1 ($2: the command) as the next command.
    return_runs() {
        local before
        before=$(count_in_trace "Launch: button")
        xdotool key Return
        wait_for_count "Launch: button" 10 $((before + 1)) || fail "$3: Return ran nothing"
        local launched
        launched=$(grep -F "Launch: button" "$trace" | sed -n "$((before + 1))p")
        [ "$launched" = "Launch: button $1 command [$2] arguments []" ] || fail "$3: Return ran \"$launched\", not button $1"
    }

    start_window_manager
    start_autorun_for 170000 answer "$work/Autorun.exe" "$trace"
    wait_for_window "Menu A" "$trace"
    [ -n "$wid" ] || fail "no window \"Menu A\" appeared"
    wait_in_trace "Sound: " || fail "the program did not finish its start"
    xdotool mousemove 5 5
    wait_until_focused "the start"
    read_window_geometry "$wid"

    # 1. A menu without an initial button: nothing shown selected, and Return runs nothing. The
    # arrows start from the first button: Down Down reach button 2, whose Return is then the
    # first command.
    wait_for_picture FF0000 || fail "at the start picture button 1 shows itself selected"
    xdotool key Return
    key_selects Down 1 a "Down after Return at the start"
    key_selects Down 2 a "the second Down at the start"
    return_runs 2 b.mnu "Return at the start, then Down Down"
    echo "at the start Return ran nothing; Down Down and Return ran button 2"
    change_ends "Return on button 2"
    wait_until_focused "after the first change"

    # 2. Round after round, the menu changes by Return, by an accelerator or by a click, and the
    # keyboard then selects visibly. Menu B starts on its initial button 2; Menu A with nothing.
    menu=b
    for round in $(seq 1 11); do
        read_window_geometry "$wid"
        if [ "$menu" = b ]; then
            key_selects Tab 3 b "round $round on B"
            key_selects Tab 4 b "round $round on B"
            key_selects shift+Tab 3 b "round $round on B"
            case $((round % 3)) in
                0) return_runs 3 a.mnu "round $round on B"; how="Return" ;;
                1) xdotool key alt+b; how="Alt+B" ;;   # "&Back", button 2
                2) xdotool mousemove --sync $((left + 130)) $((top + 112)) click 1; how="a click on Go" ;;
            esac
            menu=a
        else
            key_selects Tab 1 a "round $round on A"
            key_selects Tab 2 a "round $round on A"
            key_selects Tab 3 a "round $round on A"
            case $((round % 3)) in
                0) return_runs 3 b.mnu "round $round on A"; how="Return" ;;
                1) xdotool key alt+n; how="Alt+N" ;;   # "&Next", button 2
                2) xdotool mousemove --sync $((left + 130)) $((top + 112)) click 1; how="a click on Go" ;;
            esac
            menu=b
        fi
        change_ends "round $round ($how)"
        xdotool mousemove 5 5
        wait_until_focused "round $round ($how)"
        echo "round $round: Tab selected on the screen, then $how changed the menu"
    done

    # 3. On Menu A, changed to: Shift+Tab reaches the last button, Run; its program minimises the
    # menu, and once it has ended Return runs Run again.
    [ "$menu" = a ] || fail "the rounds did not end on Menu A"
    read_window_geometry "$wid"
    key_selects shift+Tab 6 a "Shift+Tab on A"
    for time in 1 2; do
        return_runs 6 '\quick.sh' "Return on Run ($time)"
        wait_for_count "Menu restored" 20 "$time" || fail "the menu did not come back after quick.sh ($time)"
        wait_until_focused "the menu restored ($time)"
    done
    [ "$(wc -l <"$work/quick.log")" = 2 ] || fail "quick.sh started $(wc -l <"$work/quick.log") times, not twice"
    echo "after the menu came back, Return ran Run again"
    pass
fi


prepare_runtime_check "${1:-}" xdotool openbox import convert

write_program_in_work_folder VIRELDO_MENU_CHANGE_OUT 'MenuChangeProgram.DISABLED_WriteAutorunProgramForMenuChanges'

run_inside_xvfb "$work"
