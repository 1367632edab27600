#!/bin/bash
# The built autorun program's keyboard under a window manager (openbox) with real X keys
# (xdotool): the accelerators, and the keys once a launched program has ended and the menu is back.
#
#   xvfb_runtime_keyboard.sh <build folder>
#
# The runtime tests write the program (a copy of AutorunVireldo with the packed 300 x 200 menu
# "Keys Menu": picture button 1 with the shortcut key S, push button 2 "&Run" that starts
# "wait.sh" beside the program (it ends after a second), minimises the menu and restores it when
# the program ends, text button 3 "&Text", push button 4 "&Push"; every button has a select and a
# click sound of its own beside the program, so that the trace names the button of each sound).
# The program is started under Xvfb, traces and answers its message boxes itself. Checked:
#   - each kind of button's accelerator (Alt+T text button, Alt+S picture button, Alt+P push
#     button) selects its button, with its select sound, before it runs its command;
#   - two arrow keys sent at once leave the selection and the keyboard on the same button;
#   - once the program started by the push button the keyboard was on has ended, the menu is
#     back as the active window, and Return runs that button again, Down moves on from it to the
#     next button (Return then runs that one) and the accelerators work.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"
    # Lines of the trace written after the last mark (mark and wait_since_mark: lib/xvfb.sh).
    since_mark() { tail -n +"$((marked + 1))" "$trace"; }
    # The number of the first trace line after the mark holding the text $1 (empty: none).
    line_since_mark() { since_mark | grep -nF "$1" | head -n 1 | cut -d: -f1; }
    # Presses the keys $1 and checks that they select button $2 (its select sound) and then run
    # its command; $3 says what was pressed. Returns once the command's message has been answered:
    # keys pressed while a command runs go to its message box.
    key_selects_and_runs() {
        mark
        xdotool key "$1"
        wait_since_mark "Launch: button $2 command" || fail "$3 did not run button $2"
        local selected launched
        selected=$(line_since_mark "select$2.wav")
        launched=$(line_since_mark "Launch: button $2 command")
        [ -n "$selected" ] || fail "$3 ran button $2 without selecting it (no select sound of it)"
        [ "$selected" -lt "$launched" ] || fail "$3 selected button $2 only after running it"
        wait_since_mark "MsgBox answer:" || fail "$3: the message of button $2 was not answered"
        echo "$3: button $2 selected, then run"
    }
    # Waits up to 15 s for the menu window to be shown and the active one again.
    wait_until_active() {
        for _ in $(seq 1 150); do
            xprop -id "$wid" WM_STATE 2>/dev/null | grep -q "window state: Normal" \
                && [ "$(xdotool getactivewindow 2>/dev/null)" = "$((wid))" ] && return 0
            sleep 0.1
        done
        return 1
    }
    # Presses Return on push button 2, which starts "wait.sh" and minimises the menu, and waits
    # until the program has ended and the menu is back.
    run_and_come_back() {
        mark
        xdotool key Return
        wait_since_mark "Launch: button 2 command" || fail "$1: Return did not run the focused push button Run"
        wait_since_mark "Shell: started" || fail "$1: the push button Run started no program"
        local minimised=""
        for _ in $(seq 1 150); do
            xprop -id "$wid" WM_STATE 2>/dev/null | grep -q "window state: Iconic" && minimised=1 && break
            sleep 0.1
        done
        [ -n "$minimised" ] || fail "$1: the menu was not minimised while the program ran"
        wait_since_mark "Menu restored" || fail "$1: the menu did not come back when the program ended"
        wait_until_active || fail "$1: the menu is back, but not shown as the active window"
        echo "$1: the program ran, the menu came back as the active window"
    }

    start_window_manager
    start_autorun "$work/Autorun.exe" "$trace"
    wait_for_window "Keys Menu" "$trace"
    [ -n "$wid" ] || fail "no window \"Keys Menu\" appeared"
    # The menu takes input once it is built; the start sound follows that.
    marked=0
    wait_since_mark "Sound: " || fail "the program did not finish its start"
    wait_until_active || fail "the menu did not become the active window"
    # The pointer stays away from the menu: only the keys select.
    xdotool mousemove 5 5

    # 1. The accelerators of the three kinds of button, each from another button's selection.
    key_selects_and_runs alt+t 3 "Alt+T (text button)"
    key_selects_and_runs alt+s 1 "Alt+S (picture button)"
    key_selects_and_runs alt+p 4 "Alt+P (push button)"

    # 2. The keyboard on push button Run (from Push: Up to Text, Up to Run), which starts a program.
    # The two keys come at once, so that the second arrives while the first one's selection is
    # being shown; the selection and the keyboard must still end on Run together.
    mark
    xdotool key --delay 0 Up Up
    wait_since_mark "select2.wav" || fail "Up Up from Push did not reach Run"
    run_and_come_back "first run"
    run_and_come_back "Return once the menu was back"
    mark
    xdotool key Down
    wait_since_mark "select3.wav" || fail "Down once the menu was back did not move on from Run to Text"
    echo "Down once the menu was back: on from Run to Text"
    mark
    xdotool key Return
    wait_since_mark "Launch: button 3 command" || fail "Return after Down did not run Text, which Down moved to"
    key_selects_and_runs alt+p 4 "Alt+P once the menu was back"
    pass
fi


prepare_runtime_check "${1:-}" xprop xdotool openbox

write_program_in_work_folder VIRELDO_KEYBOARD_OUT 'KeyboardProgram.DISABLED_WriteAutorunProgramForRealKeys'

run_inside_xvfb "$work"
