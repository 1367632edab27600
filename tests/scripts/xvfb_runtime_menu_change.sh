#!/bin/bash
# The built autorun program changing menus under a window manager (openbox) with real X input
# (xdotool): where the keyboard is after a menu change, quick bursts of input, and a click right
# after a message box.
#
#   xvfb_runtime_menu_change.sh <build folder>
#
# The runtime tests write the program (a copy of AutorunVireldo with two packed menus "Menu A"
# and "Menu B" whose buttons show each other: picture button 1 (shortcut S), push button 2, text
# button 3 "&Go", push button 4 "&Message" showing a message, text button 5 "Bro&ken" showing a
# menu that cannot be read; B's initial button is 2). Checked:
#   - after every menu change (by key, by click, and a change that fails and keeps the menu) the
#     keyboard is on the menu shown: Return runs B's initial button, Down and Return A's first
#     button (A has no initial button), the button Down moves to, and again the button whose
#     change failed;
#   - 150 bursts of two or three clicks with no hold, keys (Return, digits, an accelerator) and a
#     focus change with Tab, each on a button showing the other menu, change the menu exactly once
#     per burst, and the program neither dies nor reports a memory fault (sanitizer build);
#   - with the pointer resting on a push button, a message box opened by another button's
#     accelerator and closed with Escape, a click without moving the pointer runs that push button.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"
    # Waits up to 5 s for the menu window to have the X server's keyboard focus: a menu load hides
    # the window and shows it again, and keys typed before the window manager has given it the
    # focus again go nowhere.
    wait_until_active() {
        for _ in $(seq 1 100); do
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((wid))" ] && return 0
            sleep 0.05
        done
        echo "the keyboard focus is on $(xdotool getwindowfocus 2>&1), the menu is $((wid))"
        return 1
    }
    # Fails when the program has ended or its trace holds a sanitizer report.
    check_alive() {
        if grep -q "AddressSanitizer\|LeakSanitizer\|runtime error:" "$trace"; then
            grep -A 30 "Sanitizer\|runtime error:" "$trace" | head -n 60
            fail "$1: the program reported a memory fault"
        fi
        kill -0 "$pid" 2>/dev/null || { tail -n 30 "$trace"; fail "$1: the program died"; }
    }
    # Checks that the command traced after the first $1 ones is $2 ("button N command [X]");
    # $3 says what was done.
    next_command_is() {
        local launched
        wait_for_count "Launch: button" 5 $(($1 + 1)) || { tail -n 20 "$trace"; fail "$3: nothing ran"; }
        launched=$(grep -F "Launch: button" "$trace" | sed -n "$(($1 + 1))p")
        [ "$launched" = "Launch: $2 arguments []" ] || fail "$3: ran \"$launched\", not $2"
        echo "$3: $2"
    }
    # Does $2 (keys for xdotool, or "click X Y" in the window) and checks that it runs the
    # command $3 as the next command; $1 says what was done.
    runs() {
        local before
        before=$(count_in_trace "Launch: button")
        wait_until_active || fail "$1: the menu is not the active window"
        if [ "${2%% *}" = click ]; then
            read -r _ x y <<<"$2"
            click_in_window "$wid" "$x" "$y"
        else
            xdotool key $2
        fi
        next_command_is "$before" "$3" "$1"
    }

    start_window_manager
    start_autorun_for 170000 answer "$work/Autorun.exe" "$trace"
    wait_for_window "Menu A" "$trace"
    [ -n "$wid" ] || fail "no window \"Menu A\" appeared"
    wait_in_trace "Sound: " || fail "the program did not finish its start"
    xdotool mousemove 5 5

    # 1. The keyboard after each menu change.
    changes=0
    change() { changes=$((changes + 1)); wait_for_changes $changes || fail "$1: the menu did not change"; }
    runs "Down and Return at the start (A has no initial button)" "Down Return" "button 1 command [b.mnu]"; change "Down and Return at the start"
    runs "Return on B, changed to by key" Return "button 2 command [a.mnu]"; change "Return on B"
    runs "Down and Return on A, changed to by key" "Down Return" "button 1 command [b.mnu]"; change "Down and Return on A"
    runs "Down and Return on B" "Down Return" "button 3 command [a.mnu]"; change "Down and Return on B"
    runs "a click on A's text button" "click 130 112" "button 3 command [b.mnu]"; change "the click on Go"
    runs "Return on B, changed to by a click" Return "button 2 command [a.mnu]"; change "Return on B"
    runs "Alt+K on A (a menu that cannot be read)" alt+k "button 5 command [bad.mnu]"; change "Alt+K"
    wait_in_trace "Menu could not be read." || fail "the broken menu was read"
    runs "Return once A stayed" Return "button 5 command [bad.mnu]"; change "Return once A stayed"
    wait_for_count "Menu could not be read." 5 2 || fail "the second try of the broken menu showed nothing"
    check_alive "the keyboard after menu changes"

    # 2. Bursts of input on the buttons that show the other menu, the pointer resting on the
    # picture buttons.
    read_window_geometry "$wid"
    xdotool mousemove --sync $((left + 50)) $((top + 35))
    kinds=("click --repeat 2 --delay 0 1" "click --repeat 3 --delay 0 1" "mousedown 1 mouseup 1 mousedown 1 mouseup 1"
           "key --delay 0 Down Return Return" "key --delay 0 1 1 1" "key --delay 0 alt+s alt+s" "key --delay 0 Tab Return Return")
    shown=$(count_in_trace "Menu shown:")
    for burst in $(seq 1 150); do
        kind=${kinds[$((burst % ${#kinds[@]}))]}
        # The menu shown again is mapped, framed and given the keyboard by the manager after the
        # change has ended.
        wait_until_active || fail "burst $burst: the menu is not the active window"
        xdotool $kind
        changes=$((changes + 1))
        wait_for_changes $changes || { check_alive "burst $burst ($kind)"; tail -n 20 "$trace"; fail "burst $burst ($kind) changed no menu"; }
        now=$(count_in_trace "Menu shown:")
        [ "$now" = $((shown + burst)) ] \
            || { tail -n 30 "$trace"; fail "burst $burst ($kind): $((now - shown - burst + 1)) menu changes, not one"; }
    done
    check_alive "the bursts"
    echo "150 bursts: one menu change each, no fault"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # 3. A click right after a message box closes.
    start_autorun_for 60000 boxes "$work/Autorun.exe" "$trace"
    wait_for_window "Menu A" "$trace"
    [ -n "$wid" ] || fail "no window \"Menu A\" appeared the second time"
    wait_in_trace "Sound: " || fail "the program did not finish its second start"
    wait_until_active || fail "the menu did not become the active window"
    read_window_geometry "$wid"
    xdotool mousemove --sync $((left + 60)) $((top + 112))
    xdotool key alt+m
    box=""
    for _ in $(seq 1 100); do
        box=$(xdotool search --onlyvisible --name "^Autorun Vireldo$" 2>/dev/null | head -n 1)
        [ -n "$box" ] && break
        sleep 0.05
    done
    [ -n "$box" ] || fail "Alt+M showed no message box"
    before=$(count_in_trace "Launch: button")
    xdotool key Escape
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^Autorun Vireldo$" >/dev/null 2>&1 || break
        sleep 0.05
    done
    wait_until_active || fail "the menu is not the active window once the box closed"
    xdotool click 1
    next_command_is "$before" "button 2 command [b.mnu]" "a click right after a message box closed, on push button 2"
    check_alive "the click after the message box"
    pass
fi


prepare_runtime_check "${1:-}" xdotool openbox

write_program_in_work_folder VIRELDO_MENU_CHANGE_OUT 'MenuChangeProgram.DISABLED_WriteAutorunProgramForMenuChanges'

run_inside_xvfb "$work"
