#!/bin/bash
# The menu's return once a program it launched has ended, under a window manager (openbox) with
# real X input (xdotool): who has the keyboard then, and a return while a message box is open.
#
#   xvfb_runtime_restore.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_restore_program.cpp): "Restore Menu"
# with "&Run" (starts "wait.sh", minimise, then restore), "&Note" (a message), "&Stay" (starts
# "wait.sh", restore; the menu stays on the screen) and "&Window" (starts "window.sh", whose
# program shows "Launched Menu"; minimise, then restore). A launched program ends once the check
# puts "go" beside it. Beside the menu run the same program showing "Other Menu" (another program
# the user may move to, which traces the keys it is given) and xlogo (a program that tells nothing
# of its user's input). Each case starts the restore menu afresh, Other Menu having had the
# keyboard last before it (so the window manager gives Other Menu the keyboard when the menu goes
# to the task bar). After the program's end the check gives no input until it has seen what the
# screen shows. Checked:
#   - the user did nothing meanwhile: the menu comes back with the keyboard, on the button whose
#     program it was (Return runs it again);
#   - the user typed into Other Menu, which the window manager had given the keyboard: the menu
#     comes back without the keyboard, asking for attention, and the next digit goes to Other Menu;
#   - the user clicked into xlogo: the menu comes back without the keyboard, asking for attention;
#   - the user clicked and typed into the launched program's window: the menu takes the keyboard;
#   - the menu stayed on the screen and the user clicked into xlogo (and paused a second, as a user
#     does: the window manager itself keeps the keyboard where the user has just given input): the
#     keyboard stays with xlogo;
#   - the program's end came while a message box of the menu was open (the window manager held
#     while the menu went to the task bar and a digit opened the box): once the box is answered
#     the menu is back on the screen.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"

    # The window manager's state of window $1: Normal or Iconic (empty: none).
    wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
    # Waits up to 15 s until window $1 is in the state $2 and, when Normal, on the screen.
    wait_for_wm_state() {
        for _ in $(seq 1 150); do
            if [ "$(wm_state "$1")" = "$2" ]; then
                [ "$2" != Normal ] && return 0
                xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
            fi
            sleep 0.1
        done
        return 1
    }
    # Waits up to 15 s until window $1 is marked as asking for attention.
    wait_for_attention() {
        for _ in $(seq 1 150); do
            xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION && return 0
            sleep 0.1
        done
        return 1
    }
    # Waits up to 15 s until $2 lines of the file $1 hold the text $3.
    wait_for_lines() {
        for _ in $(seq 1 150); do
            [ "$(grep -cF "$3" "$1")" -ge "$2" ] && return 0
            sleep 0.1
        done
        return 1
    }
    # The window named $1 once it shows; fails saying $2 when none does.
    window_named() {
        local id=""
        for _ in $(seq 1 300); do
            id=$(xwininfo -name "$1" 2>/dev/null | awk '/Map State: IsViewable/ {v=1} /Window id:/ {w=$4} END {if (v) print w}')
            [ -n "$id" ] && break
            sleep 0.1
        done
        [ -n "$id" ] || fail "$2"
        echo "$id"
    }
    # A click into window $1 (at 150, 50 of it: the background of a menu here, beside its
    # buttons) and until it has the keyboard.
    click_into() {
        click_in_window "$1" 150 50
        wait_until_active_window "$1" || fail "$2: a click into it did not give it the keyboard"
    }
    # The restore menu afresh, given the keyboard after Other Menu had it (every case leaves no
    # launched program running): ends the one before; sets pid and wid. $1 "boxes": its boxes
    # wait for real input.
    start_restore() {
        if [ -n "${pid:-}" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
        rm -f "$work/go"
        click_into "$other" "Other Menu"
        : >"$trace"
        start_autorun_for 120000 "${1:-answer}" "$work/Autorun.exe" "$trace" restore.mnu
        wait_for_window "Restore Menu" "$trace"
        [ -n "$wid" ] || fail "no window \"Restore Menu\" appeared"
        wait_in_trace "Sound: " || fail "the restore menu did not finish its start"
        wait_until_active_window "$wid" || fail "the restore menu did not take the keyboard as it showed"
    }
    # Alt and the key $1 run the restore menu's button $2, which starts a program; $3 says what.
    launch() {
        mark
        xdotool key "alt+$1"
        wait_since_mark "Shell: started" || fail "$3: button $2 started no program"
        wait_since_mark "Command of button $2 ended" || fail "$3: the command of button $2 did not end"
    }
    # Ends the launched program and waits until the menu says it comes back.
    end_launched() {
        mark
        touch "$work/go"
        wait_since_mark "Menu restored" || fail "$1: the menu did not come back when the launched program ended"
    }
    # After the menu came back without the keyboard: it shows, asks for attention, and window $2
    # (named $3) kept the keyboard. $1 says which case.
    back_without_keyboard() {
        wait_for_wm_state "$wid" Normal || fail "$1: the menu is not back on the screen ($(wm_state "$wid"))"
        wait_for_attention "$wid" || fail "$1: the menu came back without asking for attention"
        [ "$(xdotool getactivewindow)" = "$(($2))" ] \
            || fail "$1: the menu took the keyboard from $3, to which the user had moved (active: $(xdotool getactivewindow))"
        echo "$1: the menu is back asking for attention, $3 kept the keyboard"
    }

    start_window_manager
    other_trace="$work/other.txt"
    QT_QPA_PLATFORM=xcb VIRELDO_AUTO_ANSWER=1 VIRELDO_EXIT_AFTER_MS=600000 VIRELDO_TRACE=1 \
        "$work/Autorun.exe" other.mnu 2>"$other_trace" &
    other_pid=$!
    xlogo -geometry 200x150+600+20 &
    logo_pid=$!
    trap 'kill "$other_pid" "$logo_pid" "$wm" "${wm_nudge:-}" 2>/dev/null; rm -f "$wm_log"' EXIT
    other=$(window_named "Other Menu" "the program did not show \"Other Menu\"")
    logo=$(window_named xlogo "xlogo did not show")

    # 1. The user does nothing while the program runs.
    start_restore
    launch r 1 "Run"
    wait_for_wm_state "$wid" Iconic || fail "Run did not minimise the menu"
    end_launched "nothing done meanwhile"
    wait_for_wm_state "$wid" Normal || fail "nothing done meanwhile: the menu is not back on the screen"
    wait_until_active_window "$wid" || fail "nothing done meanwhile: the menu came back without the keyboard"
    mark
    xdotool key Return
    wait_since_mark "Launch: button 1 command" || fail "nothing done meanwhile: Return does not run Run, whose program it was"
    wait_since_mark "Shell: started" || fail "nothing done meanwhile: Return on Run started no program"
    echo "nothing done meanwhile: the menu is back with the keyboard on Run"
    end_launched "Run again"

    # 2. The user types into Other Menu, which the window manager gave the keyboard.
    start_restore
    launch r 1 "Run"
    wait_for_wm_state "$wid" Iconic || fail "Run did not minimise the menu"
    wait_until_active_window "$other" || fail "the window manager did not give Other Menu the keyboard"
    typed=$(grep -cF "Other two" "$other_trace")
    xdotool key 2
    wait_for_lines "$other_trace" $((typed + 1)) "Other two" || fail "a digit typed into Other Menu did not reach it"
    end_launched "typed into Other Menu"
    back_without_keyboard "typed into Other Menu" "$other" "Other Menu"
    mark
    xdotool key 2
    wait_for_lines "$other_trace" $((typed + 2)) "Other two" || fail "the next digit did not reach Other Menu"
    seen_since_mark "Launch: button 2" && fail "the digit typed for Other Menu ran the menu's button 2"
    echo "typed into Other Menu: the next digit went to Other Menu"

    # 3. The user moves to xlogo.
    start_restore
    launch r 1 "Run"
    wait_for_wm_state "$wid" Iconic || fail "Run did not minimise the menu"
    click_into "$logo" "xlogo"
    end_launched "moved to xlogo"
    back_without_keyboard "moved to xlogo" "$logo" "xlogo"

    # 4. The user works in the launched program's own window.
    start_restore
    launch w 4 "Window"
    wait_for_wm_state "$wid" Iconic || fail "Window did not minimise the menu"
    launched=$(window_named "Launched Menu" "the launched program showed no window")
    click_into "$launched" "Launched Menu"
    xdotool key 2
    wait_for_lines "$work/launched.txt" 1 "Launched two" || fail "a digit typed into Launched Menu did not reach it"
    end_launched "worked in the launched program"
    wait_for_wm_state "$wid" Normal || fail "worked in the launched program: the menu is not back on the screen"
    wait_until_active_window "$wid" \
        || fail "worked in the launched program: the menu came back without the keyboard, as if the user had moved away"
    echo "worked in the launched program: the menu is back with the keyboard"

    # 5. The menu stays on the screen; the user moves to xlogo.
    start_restore
    launch s 3 "Stay"
    click_into "$logo" "xlogo"
    sleep 1   # the user's pause (see above)
    end_launched "menu on the screen, moved to xlogo"
    back_without_keyboard "menu on the screen, moved to xlogo" "$logo" "xlogo"

    # 6. The program ends while a box of the menu is open. The window manager is held while Run
    # minimises the menu, which keeps the keyboard, and a digit opens the box of Note: the menu
    # goes to the task bar with the box open.
    start_restore boxes
    kill -STOP "$wm"
    launch r 1 "Run, the window manager held"
    mark
    xdotool key 2
    wait_since_mark "MsgBox: " || { kill -CONT "$wm"; fail "a digit after Run opened no box of Note"; }
    kill -CONT "$wm"
    box=$(window_named "Autorun Vireldo" "the box of Note did not show")
    wait_for_wm_state "$wid" Iconic || fail "the menu did not go to the task bar while the box opened"
    mark
    touch "$work/go"
    wait_since_mark "Menu rest" || fail "the end of the launched program went unseen while the box was open"
    timeout 5 xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    wait_since_mark "MsgBox answer:" || fail "Return did not answer the box of Note"
    wait_for_wm_state "$wid" Normal \
        || fail "the menu stays $(wm_state "$wid") after the box open at the program's end was answered"
    echo "the program ended while a box was open: the menu is back once the box is answered"
    pass
fi


prepare_runtime_check "${1:-}" xprop xdotool openbox xlogo

write_program_in_work_folder VIRELDO_RESTORE_OUT 'RestoreProgram.DISABLED_WriteAutorunProgramForTheRestore'

run_inside_xvfb "$work"
