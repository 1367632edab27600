#!/bin/bash
# The built autorun program under quick real input, with a window manager (openbox) and real X
# input (xdotool).
#
#   xvfb_runtime_quick_input.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_menu_change_program.cpp: "Menu A" and
# "Menu B", whose buttons 1 to 3 show each other and whose button 6 "&Run" starts "quick.sh").
# Checked:
#   - the pop-up menu closed by a click on the background while the pointer crosses the buttons,
#     opened again at once and its About chosen with the keys, all sent at once, 30 times in a
#     row: the program never stops answering (the pointer on a button selects it after each), and
#     none of that input runs inside Qt's closing of the pop-up (the about box never opens from
#     a pop-up menu still closing);
#   - closing the window (the window manager's Alt+F4) right after a click on a button that shows
#     the other menu, or together with Return on Run: once the run ends nothing more runs: no
#     command, no menu, no program, no box; the program ends;
#   - dragging the menu by its background in many small steps moves it by the pointer's whole move.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"

    # Starts the program, waits for Menu A to show and to have the keyboard; sets wid, left, top.
    start_menu() {
        rm -f "$work/quick.log"
        start_autorun_for 120000 answer "$work/Autorun.exe" "$trace"
        wait_for_window "Menu A" "$trace"
        [ -n "$wid" ] || fail "no window \"Menu A\" appeared"
        wait_in_trace "Sound: " || fail "the program did not finish its start"
        for _ in $(seq 1 300); do
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((wid))" ] && break
            sleep 0.05
        done
        read_window_geometry "$wid"
    }
    # Waits up to 15 s for the program to end; false when it still runs.
    program_ends() {
        for _ in $(seq 1 300); do
            kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
            sleep 0.05
        done
        return 1
    }
    # Checks that nothing ran after the trace's "EndApplication" ($1 says what was done).
    nothing_after_the_end() {
        grep -q "EndApplication" "$trace" || fail "$1: the program ended without its window closing"
        local after
        after=$(sed -n '/EndApplication/,$p' "$trace" | grep -E "Launch: button|LoadMenu:|Menu shown|Shell: started|^MsgBox: ")
        if [ -n "$after" ]; then
            echo "$after"
            fail "$1: after the window closed, the program went on"
        fi
    }
    # After the input $1 that closed the window during a command: the program ends and nothing
    # ran after the close. A close that came while the command had the window hidden (a menu
    # being changed, the menu minimised) closed nothing; the window is closed again once it is
    # back, and the round does not count (returns 1).
    ended_quietly() {
        if ! program_ends; then
            grep -q "EndApplication" "$trace" && fail "$1: the program still runs after its window was closed"
            wait_until_active_window "$wid" || fail "$1: the window did not come back after its command"
            xdotool key alt+F4
            program_ends || fail "$1: the window closed again, the program still runs"
            nothing_after_the_end "$1, then Alt+F4 again"
            return 1
        fi
        nothing_after_the_end "$1"
        return 0
    }

    start_window_manager

    # 1. The pop-up menu, closed and opened again at once, About chosen by the keys. The keyboard
    # is on a button (Down), to which the focus goes back as each pop-up closes.
    start_menu
    bx=$((left + 250)) by=$((top + 185))
    mark
    xdotool key Down
    wait_since_mark ".wav" || fail "Down selected no button"
    for round in $(seq 1 30); do
        mark
        # (A move with --sync to where the pointer already is would wait for a motion that
        # never comes: each round starts beside the point the last one ended on.)
        xdotool mousemove --sync $((bx - 5 + round % 2 * 10)) "$by" click 3
        wait_for_popup || fail "round $round: a right click on the background opened no pop-up"
        # All at once, as a quick user's input arrives while the pop-up closes: a left click on
        # the background closes it, the pointer crosses the buttons, a right click opens it
        # again, Down and Return choose About. The program is held while the input is sent, so
        # that all of it is waiting when the program takes the first click, on any machine.
        kill -STOP "$pid"
        xdotool click 1 mousemove $((left + 140)) $((top + 112)) mousemove $((left + 50)) $((top + 35)) \
            mousemove $((left + 250)) $((top + 112)) mousemove "$bx" "$by" click 3 key Down Return
        kill -CONT "$pid"
        # The about box shows (unless the keys came before the pop-up had opened again); Escape
        # closes it, and a second Escape closes what else may be open.
        wait_since_mark "About box shown" && wait_for_window "About" "$trace" && xdotool key Escape
        wait_until_no_window "About" || fail "round $round: the about box stays (the program no longer answers)"
        xdotool key Escape
        # The program answers: the pointer on picture button 1 selects it (its select sound).
        mark
        xdotool mousemove --sync $((left + 45 + round % 2 * 10)) $((top + 35))
        wait_since_mark "s1.wav" \
            || fail "round $round: the pointer on button 1 selects nothing: the program no longer answers ($(ps -o %cpu= -p "$pid")% of a core)"
        xdotool mousemove --sync $((left + 250)) $((top + 150))
    done
    # The input that came while the pop-up closed waited for the program's own loop: nothing of
    # it ran inside Qt's closing of the pop-up (where a window shown could hang the program).
    grep -q "About box asked for while the pop-up menu is still open" "$trace" \
        && fail "the about box was opened from inside the pop-up menu's closing ($(grep -c "still open" "$trace") times)"
    echo "30 rounds of the pop-up closed and opened again at once: the program always answered"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # 2. The window closed right after a click on Go (which shows Menu B), and together with
    # Return on Run, either way round.
    # Rounds count where the close reached the program while the command ran.
    counted=0
    for round in $(seq 1 8); do
        start_menu
        xdotool mousemove --sync $((left + 130)) $((top + 112)) click 1 key alt+F4
        ended_quietly "round $round: a click on Go, then Alt+F4" && counted=$((counted + 1))
        [ "$counted" -ge 4 ] && break
    done
    [ "$counted" -ge 1 ] || fail "no Alt+F4 after a click on Go reached the program while the menu changed"
    for keys in "Return alt+F4" "alt+F4 Return"; do
        counted=0
        for round in $(seq 1 6); do
            start_menu
            mark
            xdotool key shift+Tab
            wait_since_mark "as6.wav" || fail "Shift+Tab did not select Run"
            xdotool key --delay 0 $keys
            ended_quietly "round $round: $keys on Run" && counted=$((counted + 1))
            if [ -f "$work/quick.log" ] && ! grep -q "Shell: started" "$trace"; then
                fail "round $round: $keys on Run started the program without a trace of it"
            fi
            [ "$counted" -ge 3 ] && break
        done
        [ "$counted" -ge 1 ] || fail "no $keys on Run reached the program before it was minimised"
    done
    echo "closing the window during a command: nothing ran after the close"

    # 3. A drag of the background in small steps of 10 and 5 pixels: the window ends where the
    # pointer's whole move puts it (200 left, 100 up: the menu stands in the screen's lower right).
    start_menu
    xdotool mousemove --sync $((left + 250)) $((top + 185)) mousedown 1
    for _ in $(seq 1 20); do
        xdotool mousemove_relative --sync -- -10 -5
    done
    xdotool mouseup 1
    want_left=$((left - 200)) want_top=$((top - 100))
    for _ in $(seq 1 100); do
        read_window_geometry "$wid"
        [ "$left,$top" = "$want_left,$want_top" ] && break
        sleep 0.05
    done
    [ "$left,$top" = "$want_left,$want_top" ] || fail "a drag of -200,-100 moved the window to $left,$top, not $want_left,$want_top"
    echo "a drag of -200,-100 in 20 steps moved the window by -200,-100"
    pass
fi


prepare_runtime_check "${1:-}" xdotool openbox

write_program_in_work_folder VIRELDO_MENU_CHANGE_OUT 'MenuChangeProgram.DISABLED_WriteAutorunProgramForMenuChanges'

run_inside_xvfb "$work"
