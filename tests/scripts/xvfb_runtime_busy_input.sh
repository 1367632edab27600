#!/bin/bash
# The built autorun program taking input given while it is busy (a button being selected, a click
# sound, a menu change), under a window manager (openbox) with real X input (xdotool). After each
# step under test no further input is given: what the program does is read from its trace.
#
#   xvfb_runtime_busy_input.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_busy_input_program.cpp: "Busy Menu",
# whose buttons 1 to 3 start a script each, 4 shows a message, 5 starts a file that is nowhere and
# 6 shows "Busy Sub"; buttons 4 to 6 have click sounds of 3 s, and "Busy Sub" a change sound of
# 3 s). Checked:
#   - a click given right as the pointer reaches a button, over and over on the three kinds of
#     button, and a digit typed right as the pointer reaches a button, run their command at once;
#   - a click on a button given while a message button's click sound plays selects that button,
#     and its command is turned away (the trace says so) and never runs later;
#   - on a menu that a command has just shown, a key and a click given while its change sound still
#     plays are the new menu's: the key selects its button, the click runs its button;
#   - the window closed (Alt+F4) while a click sound plays, on a message button, on a button whose
#     file is nowhere (a search follows) and on a button showing another menu: the program ends,
#     and nothing of the command shows or starts after the close;
#   - the menu window closed by the window manager (wmctrl) while a message box is open: the
#     program ends.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"

    # Starts the program and waits for "Busy Menu" to have the keyboard; sets wid, left, top.
    start_menu() {
        rm -f "$work/started.log"
        start_autorun_for 120000 answer "$work/Autorun.exe" "$trace"
        wait_for_window "Busy Menu" "$trace"
        [ -n "$wid" ] || fail "no window \"Busy Menu\" appeared"
        wait_in_trace "Sound: " || fail "the program did not finish its start"
        grep -qF "Input clock: the X server's" "$trace" || fail "the program does not judge its input by the X server's clock"
        wait_until_active_window "$wid" || fail "the menu did not become the active window"
        read_window_geometry "$wid"
    }
    # Waits for the command started since the mark to be over; $1 says what started it.
    command_over() {
        wait_since_mark "Launch: the command is over" || fail "$1: the command never ended"
    }
    # The line number of the last line of the trace holding $1 (0 when none).
    last_line_with() {
        grep -nF "$1" "$trace" | tail -n 1 | cut -d: -f1 | grep . || echo 0
    }
    # Holds the program while the sound file $1, asked for last, still plays, and sets playing
    # when it does: the input given before continue_program comes while the sound plays.
    hold_during_sound() {
        wait_since_mark "Sound: file $work/$1" || fail "the sound $1 was never asked for"
        kill -STOP "$pid"
        playing=""
        [ "$(last_line_with "Sound: waited")" -lt "$(last_line_with "Sound: file $work/$1")" ] && playing=1
    }
    continue_program() { kill -CONT "$pid"; }
    # Gives $1: "click X Y" (a click at that point of the menu, the pointer moved there first),
    # "key K", or "move X Y then W" (the pointer moved to that point, and W given at once).
    give() {
        set -- $1
        case $1 in
            click) xdotool mousemove --sync $((left + $2)) $((top + $3)) click 1 ;;
            key) xdotool key "$2" ;;
            move) xdotool mousemove $((left + $2)) $((top + $3)) "${@:5}" ;;
        esac
    }

    start_window_manager

    # 1. A click as the pointer reaches a button (picture, push, text button in turn), and a digit
    # typed as it reaches a button: each runs its command with nothing given after it.
    start_menu
    # What is given | the script it starts
    for round in "move 50 35 then click 1|one.sh" "move 60 112 then click 1|two.sh" "move 160 112 then click 1|three.sh" \
                 "move 50 35 then click 1|one.sh" "move 60 112 then click 1|two.sh" "move 160 112 then click 1|three.sh" \
                 "move 60 112 then key 3|three.sh" "move 50 35 then key 2|two.sh"; do
        given=${round%|*} script=${round#*|}
        mark
        give "$given"
        wait_since_mark "Shell: started $work/$script" \
            || fail "\"$given\" started nothing with no further input (it should start $script)"
        command_over "$given"
        echo "$given: started $script at once"
    done

    # Runs the round $1 (a function given the rest of the arguments) until it counts, three times
    # at most: a round whose input came only once its sound was over (a machine too loaded to
    # give it in time) does not count (returns 2).
    until_counted() {
        local attempt rc
        for attempt in 1 2 3; do
            "$@"
            rc=$?
            [ $rc = 0 ] && return 0
            echo "$2: the sound was over before the input was given (attempt $attempt), again"
        done
        fail "$2: the input never came while the sound played"
    }

    # 2. A click on Two while the click sound of Message plays (its box answered at once, so the
    # screen still shows the menu): it selects Two and is turned away, and never runs later.
    click_during_message() {
        mark
        xdotool key alt+m
        hold_during_sound tc4.wav
        give "click 60 112"
        continue_program
        if [ -z "$playing" ]; then
            command_over "Alt+M"
            return 2
        fi
        wait_since_mark "Launch: button 2 turned away" \
            || fail "the click on Two given during the click sound of Message was not turned away"
        seen_since_mark "Sound: file $work/ts2.wav" || fail "the click on Two given during the click sound of Message did not select it"
        seen_since_mark "Shell: started" && fail "the click given during the click sound of Message started Two"
        echo "a click during the click sound of Message: Two selected, its command turned away"
    }
    until_counted click_during_message "a click during the click sound of Message"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # 3. "Busy Sub" shown by Alt+G: a key and a click given while its change sound plays are its
    # own. $1 is given, $2 the trace then shows.
    during_change_sound() {
        start_menu
        mark
        xdotool key alt+g
        wait_since_mark "Menu shown: Busy Sub" || fail "Alt+G did not show Busy Sub"
        hold_during_sound s.wav
        # The manager gives the keyboard to the menu shown again.
        wait_until_active_window "$wid" || { continue_program; fail "Busy Sub did not become the active window"; }
        [ -n "$playing" ] && give "$1"
        continue_program
        if [ -n "$playing" ]; then
            wait_since_mark "$2" || fail "\"$1\" during the change sound of Busy Sub: no \"$2\""
            echo "$1 during the change sound: $2"
        fi
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        [ -n "$playing" ] || return 2
    }
    until_counted during_change_sound "key Down" "Sound: file $work/ss1.wav"
    until_counted during_change_sound "click 160 112" "Shell: started $work/two.sh"

    # 4. Alt+F4 while the click sound of a command plays ends the program, and nothing of the
    # command follows. $1 is the accelerator, $2 its click sound.
    close_during_click() {
        start_menu
        mark
        xdotool key "$1"
        hold_during_sound "$2"
        xdotool key alt+F4
        continue_program
        for _ in $(seq 1 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -z "$playing" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            return 2
        fi
        kill -0 "$pid" 2>/dev/null && fail "$1, then Alt+F4 during its click sound: the program runs on"
        after=$(sed -n "$(last_line_with "Sound: file $work/$2"),\$p" "$trace" \
            | grep -E "^MsgBox: |LoadMenu:|Menu shown|Shell: started|Search: |Launch: button")
        [ -z "$after" ] || { echo "$after"; fail "$1, then Alt+F4 during its click sound: the command went on"; }
        echo "$1, then Alt+F4 during its click sound: the program ended, nothing followed"
    }
    for round in "alt+m tc4.wav" "alt+f tc5.wav" "alt+g tc6.wav"; do
        until_counted close_during_click $round
    done

    # 5. The menu window closed by the window manager while Message's box is open (shown, not
    # answered by the program).
    start_autorun_for 120000 boxes "$work/Autorun.exe" "$trace"
    wait_for_window "Busy Menu" "$trace"
    [ -n "$wid" ] || fail "no window \"Busy Menu\" appeared for the box"
    menu_wid=$wid
    wait_in_trace "Sound: " || fail "the program did not finish its start"
    wait_until_active_window "$menu_wid" || fail "the menu did not become the active window"
    xdotool key alt+m
    wait_for_window "Autorun Vireldo" "$trace"
    [ -n "$wid" ] || fail "Alt+M showed no message box"
    wmctrl -i -c "$menu_wid"
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "the menu window closed while its message box was open: the program runs on"
    echo "the menu window closed while its message box was open: the program ended"
    pass
fi


prepare_runtime_check "${1:-}" xdotool openbox wmctrl

write_program_in_work_folder VIRELDO_BUSY_OUT 'BusyInputProgram.DISABLED_WriteAutorunProgramForInputWhileBusy'

run_inside_xvfb "$work"
