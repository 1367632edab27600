#!/bin/bash
# Where the built autorun program looks for a button's file, on a 1024 x 768 Xvfb screen with a
# window manager (openbox) and real X input (xdotool).
#
#   xvfb_runtime_medium.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_medium_program.cpp: the menu "Medium
# Main" with the push buttons "Setup" -> "%tools\zz_setup.sh", "Broken" -> "%broken.sh" and
# "Find" -> "\old\found.sh"). The program answers its message boxes itself and traces them.
# Checked:
#   - from a disc folder copied onto the system's disk, whose folder plays the drive's root: a
#     click on "Setup", whose file is not on the disc, gives "cannot find the specified file" at
#     once (no walk long enough to show the search window), and neither of the programs of that
#     name beside the disc folder and above it runs (the file each would write never appears);
#   - a click on "Broken", a script that is on the disc but cannot start (its "#!" line ends in a
#     carriage return), names the interpreter that is missing instead of calling the script missing;
#   - from a medium of its own (a memory file system mounted for the check; left out, saying
#     why, where mounting is refused): a click on "Find" walks the medium, shows the search
#     window and runs the file found elsewhere on it.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    # Starts the program of the disc in folder $1, tracing into $2, and waits for its menu; $3
    # names the disc. Sets trace, pid and wid.
    start_disc() {
        trace="$2"
        start_autorun "$1/Autorun.exe" "$trace"
        wait_for_window "Medium Main" "$trace"
        [ -n "$wid" ] || fail "the menu of $3 did not show"
        wait_in_trace "Sound: " || fail "the program did not finish its start"
    }
    start_window_manager

    # 1. The copied disc.
    start_disc "$work/copy/disc" "$work/copy-trace.txt" "the copied disc"
    click_in_window "$wid" 60 32                                  # Setup
    wait_in_trace "Launch: cannot find $work/copy/disc/tools/zz_setup.sh" \
        || { cat "$trace"; fail "a click on \"Setup\" did not end in \"cannot find\" for the disc's own path"; }
    wait_in_trace "MsgBox answered" || fail "no message box told the user"
    grep -F "MsgBox answered" "$trace" | grep -qF "cannot find the specified file" \
        || { cat "$trace"; fail "the message box is not \"cannot find the specified file\""; }
    grep -q "^Search: .* shows its window" "$trace" && fail "the search walked far enough to show its window"
    grep -q "^Shell: " "$trace" && { cat "$trace"; fail "the shell was asked to start something"; }
    [ -e "$work/stray-ran" ] && fail "a program of the same name outside the disc folder ran"
    echo "copied disc: \"cannot find\" at once, nothing outside the disc folder ran"

    click_in_window "$wid" 160 32                                 # Broken
    wait_in_trace "Launch: cannot start $work/copy/disc/broken.sh (The interpreter /bin/sh^M named on the first line of $work/copy/disc/broken.sh is missing)" \
        || { cat "$trace"; fail "a script that cannot start was not reported with its reason"; }
    [ -e "$work/broken-ran" ] && fail "the script that cannot start ran"
    echo "copied disc: a script that cannot start is named with its missing interpreter"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # 2. A medium of its own.
    if [ ! -s "$work/medium-path" ]; then
        echo "a medium of its own not checked: $(cat "$work/medium-why")"
        pid=""
        echo "PASS"
        exit 0
    fi
    medium=$(cat "$work/medium-path")
    start_disc "$medium/disc" "$work/medium-trace.txt" "the medium"
    click_in_window "$wid" 60 72                                  # Find
    wait_in_trace "Search: the walk of $medium/ shows its window" \
        || { cat "$trace"; fail "the walk of the medium showed no search window"; }
    for _ in $(seq 1 100); do
        [ -e "$work/found-ran" ] && break
        sleep 0.1
    done
    [ -e "$work/found-ran" ] || { cat "$trace"; fail "the file moved elsewhere on the medium was not run"; }
    echo "medium of its own: the walk showed its window and ran the moved file"
    pass
fi

prepare_runtime_check "${1:-}" xdotool openbox

# The copied disc lies on the system's disk: the file system of "/" or of the home folder.
device() { stat -c %d "$1"; }
make_work_folder
if [ "$(device "$work")" != "$(device /)" ] && [ "$(device "$work")" != "$(device "$HOME")" ]; then
    rm -rf "$work"
    work=$(mktemp -d -p "$HOME" .vireldo-medium-XXXXXX)
fi
make_medium_folder private

disc="$work/copy/disc"
write_autorun_program "$tests" VIRELDO_MEDIUM_OUT 'MediumProgram.DISABLED_WriteAutorunProgramForTheMedium' "$disc"
# Programs of the name "Setup" asks for, beside the disc folder and above it.
mkdir -p "$work/copy/tools"
for stray in "$work/copy/tools/zz_setup.sh" "$work/copy/zz_setup.sh"; do
    printf '#!/bin/sh\ntouch "%s"\n' "$work/stray-ran" >"$stray"
    chmod +x "$stray"
done
printf '#!/bin/sh\r\ntouch "%s"\r\n' "$work/broken-ran" >"$disc/broken.sh"
chmod +x "$disc/broken.sh"

# The medium of its own: the same disc, with "found.sh" moved deep into a tree of 30 folders, so
# that the walk reaches its 21st folder.
if [ -n "$medium" ]; then
    cp -a "$disc" "$medium/disc"
    for i in $(seq -w 0 29); do mkdir -p "$medium/Walk/f$i"; done
    mkdir -p "$medium/Walk/f29/z"
    printf '#!/bin/sh\ntouch "%s"\n' "$work/found-ran" >"$medium/Walk/f29/z/found.sh"
    chmod +x "$medium/Walk/f29/z/found.sh"
    echo "$medium" >"$work/medium-path"
else
    echo "$medium_why" >"$work/medium-why"
fi

run_inside_xvfb "$work"
