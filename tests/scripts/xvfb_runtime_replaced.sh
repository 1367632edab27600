#!/bin/bash
# The disc built again into the same folder while its program runs: the new program is written
# beside the running one and renamed over it. The running program goes on reading its menus out
# of its own image, not out of the new file that now has its name.
#
#   xvfb_runtime_replaced.sh <build folder>
#
# The runtime tests write "Autorun.exe" (the menu "Main Menu" with a push button "Sub" at
# (20, 100) that opens "sub.mnu", "Sub Menu") and "Rebuilt.exe" (the same menus behind a file of
# blanks, so that they lie elsewhere). Autorun.exe is started under Xvfb, traces and answers its
# message boxes itself; once it shows its menu, Rebuilt.exe is renamed over it and the push
# button is clicked. Checked: the sub-menu shows, with no message box on the way.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"

    start_menu_under_manager "Main Menu"

    mv -f "$work/Rebuilt.exe" "$work/Autorun.exe" || fail "the rebuilt program could not be renamed over the running one"
    echo "Autorun.exe replaced while it runs"

    click_in_window "$wid" 60 112
    wait_in_trace "Launch: button 1 command [sub.mnu]" || { cat "$trace"; fail "the click on \"Sub\" ran no command"; }
    wait_in_trace "Menu shown: Sub Menu" || { cat "$trace"; fail "the sub-menu did not show after the program file was replaced"; }
    if grep -q "^MsgBox answered" "$trace"; then
        grep "^MsgBox answered" "$trace"
        fail "message boxes came on the way to the sub-menu"
    fi
    echo "the sub-menu shows, read from the running program's own image"
    pass
fi

prepare_runtime_check "${1:-}" xdotool openbox

write_program_in_work_folder VIRELDO_REPLACED_OUT 'ReplacedProgram.DISABLED_WriteAProgramAndItsRebuiltDisc'
[ -x "$work/Rebuilt.exe" ] || { echo "FAIL: no rebuilt program was written"; exit 1; }

run_inside_xvfb "$work"
