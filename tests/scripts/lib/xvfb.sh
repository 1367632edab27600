# Shell functions shared by the scripted checks that start the built autorun program under Xvfb.
# Sourced, not run: this folder is not searched for tests.
#
# The checks run twice: first outside an X server, to make the program and start themselves
# again inside one (run_inside_xvfb), then with "--inside" under Xvfb, where they look at the
# program's window (start_autorun, wait_for_window, read_window_geometry, shoot_until).
#
# Every check runs side by side with others (ctest -j, CI, several developers on one machine;
# scripts/check-side-by-side.sh tries it), so a check:
#   - uses only the X server run_inside_xvfb starts for it: never a display number of its own
#     choosing, never xvfb-run, never the desktop's DISPLAY;
#   - keeps its files in its own scratch folder (make_work_folder), and points the editor's
#     settings (XDG_CONFIG_HOME) and XDG_RUNTIME_DIR there when it starts the editor;
#   - waits for conditions (a window shown, a trace line, a screenshot showing what it must),
#     with a limit of 15 s or more, never for a fixed time that a loaded machine outlasts;
#   - sends the next input only once the program has done what the last asked (its trace line):
#     keys sent while a command runs go to its message box or are dropped;
#   - starts its window manager with start_window_manager, never openbox itself (it keeps the
#     manager from sitting on an event it has read);
#   - ends every program it started in the background before it ends (pass and fail end the
#     one named by pid, start_window_manager's trap the manager): the server's number goes to
#     the next check that starts one, and a program that connects late would land on its screen.
# A new check holds side by side when `scripts/check-side-by-side.sh build/release 8 4 <name>`
# (and the same with build/asan) reports no failed run.

# Fails the check, ending the started program first.
fail() {
    echo "FAIL: $*"
    # What the program traced last, for a failure seen only on another machine.
    if [ -n "${trace:-}" ] && [ -f "$trace" ]; then
        echo "the program's trace, last lines:"
        tail -n 30 "$trace"
    fi
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Ends the started program and passes the check.
pass() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "PASS"
    exit 0
}

# Fails unless every named tool is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
    done
}

# Fails unless the test program $1 is built.
require_built() {
    [ -x "$1" ] || { echo "FAIL: $1 is not built"; exit 1; }
}

# The outside half of a runtime check: the build folder $1 holds the runtime tests, and Xvfb,
# xwininfo and the further tools named are installed; sets build and tests.
#   prepare_runtime_check "$1" xdotool openbox
prepare_runtime_check() {
    build="${1:?usage: $0 <build folder>}"
    tests="$build/tests/runtime_tests"
    shift
    require_tools Xvfb xwininfo "$@"
    require_built "$tests"
}

# A runtime check's program in a new scratch folder (make_work_folder): the runtime tests'
# disabled writer $2 writes "Autorun.exe" into the folder named by the environment variable $1.
write_program_in_work_folder() {
    make_work_folder
    write_autorun_program "$tests" "$1" "$2" "$work"
}

# Makes a scratch folder, removed when the script ends; sets work.
make_work_folder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# Writes an autorun program ("Autorun.exe") into folder $4 with the runtime tests $1: $3 names
# the disabled test that writes it into the folder given by the environment variable $2. Fails,
# showing what the test said, when no program was written.
write_autorun_program() {
    mkdir -p "$4"
    env "$2=$4" QT_QPA_PLATFORM=offscreen "$1" --gtest_also_run_disabled_tests --gtest_filter="$3" \
        >"$4/make.txt" 2>&1 || { cat "$4/make.txt"; echo "FAIL: could not make the program"; exit 1; }
    [ -x "$4/Autorun.exe" ] || { echo "FAIL: no program was written"; exit 1; }
}

# Runs the calling script again with "--inside" and the given arguments on a 1024 x 768 Xvfb screen
# of its own. The server picks a display number no other server holds and names it once it takes
# connections (-displayfd), so checks started at the same time never meet on one number, and the
# display the check uses is this server's own: a number guessed beforehand could be answered by
# another server, which then takes the display away when it ends. The server keeps running as
# clients come and go (-noreset): by default it resets when its last client leaves, and a program
# connecting meanwhile (the next program started, a window manager started while xprop polls) is
# refused ("could not connect to display"). Xvfb writes no lock file for a number it picked; one
# is written for it, so that tools choosing a number by the lock files (xvfb-run -a, a server
# started with a fixed number) pass this one by.
run_inside_xvfb() {
    local number="" rc named
    named=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$named" 2>/dev/null &
    xvfb=$!
    # On a loaded machine the server can take several seconds to start.
    for _ in $(seq 1 600); do
        number=$(head -n 1 "$named")
        [ -n "$number" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$named"
    if [ -z "$number" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        echo "FAIL: Xvfb did not start"
        exit 1
    fi
    xvfb_lock=""
    (set -C; printf '%10d\n' "$xvfb" >"/tmp/.X$number-lock") 2>/dev/null && xvfb_lock="/tmp/.X$number-lock"
    # A check ended from outside (its time limit, Ctrl+C) ends its server too.
    trap 'end_xvfb; exit 143' TERM INT HUP
    DISPLAY=":$number" bash "$0" --inside "$@"
    rc=$?
    end_xvfb
    trap - TERM INT HUP
    return $rc
}

# Ends the server of run_inside_xvfb (xvfb) and removes its lock file (xvfb_lock) while it is still
# this server's: another server may have taken it over as stale since.
end_xvfb() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    [ -n "$xvfb_lock" ] && [ "$(cat "$xvfb_lock" 2>/dev/null)" = "$(printf '%10d' "$xvfb")" ] && rm -f "$xvfb_lock"
}

# Starts the built program $1 on the X server, answering its boxes itself, ending after a minute
# at the latest and tracing into $2; further arguments go to the program; sets pid.
start_autorun() {
    QT_QPA_PLATFORM=xcb VIRELDO_AUTO_ANSWER=1 VIRELDO_EXIT_AFTER_MS=60000 VIRELDO_TRACE=1 \
        "$1" "${@:3}" 2>"$2" &
    pid=$!
}

# Waits up to 30 s (a program's start on a loaded machine, in the sanitizer build) for a window
# named $1 to be shown; sets wid, empty when none appeared. Fails, showing the trace $2, when the
# program ends first. A window is named before it is placed, sized and mapped: only a viewable one
# counts.
wait_for_window() {
    wid=""
    local info
    for _ in $(seq 1 300); do
        info=$(xwininfo -name "$1" 2>/dev/null)
        if echo "$info" | grep -q "Map State: IsViewable"; then
            wid=$(echo "$info" | awk '/Window id:/ {print $4}')
            [ -n "$wid" ] && break
        fi
        kill -0 "$pid" 2>/dev/null || { cat "$2"; fail "the program ended before showing its menu"; }
        sleep 0.1
    done
}

# Waits up to 15 s for a line of the program's trace (the file named by trace) holding the text $1.
wait_in_trace() {
    for _ in $(seq 1 150); do
        grep -qF "$1" "$trace" && return 0
        sleep 0.1
    done
    return 1
}

# Reads where window $1 stands on the screen and its size; sets left, top, width and height.
read_window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    left=$(echo "$info" | awk '/Absolute upper-left X:/ {print $4}')
    top=$(echo "$info" | awk '/Absolute upper-left Y:/ {print $4}')
    width=$(echo "$info" | awk '/Width:/ {print $2}')
    height=$(echo "$info" | awk '/Height:/ {print $2}')
}

# Takes screenshots of the whole screen into $2 for up to 15 s until point ($3, $4), as the
# function named $1 reads it from that file, shows $5; sets shown to what it showed last.
shoot_until() {
    shown=""
    for _ in $(seq 1 150); do
        import -window root "$2" 2>/dev/null
        shown=$("$1" "$3" "$4")
        [ "$shown" = "$5" ] && break
        sleep 0.1
    done
}

# Starts a window manager (openbox) on the X server, as a user's desktop has one: it frames and
# focuses windows, places dialogs and passes real input on. Sets wm; ended with the script (this
# sets the EXIT trap of the run inside Xvfb, which has none of its own).
#
# Openbox can leave an event it has already read from the server unhandled until the next one
# reaches it: a window asking to be shown then stays unmapped (seen under load, about one start
# in thirty, until anything else happened on the screen). On a desktop the next event comes at
# once; here a property of the root window is changed every quarter second while the manager
# runs, which nothing else looks at.
start_window_manager() {
    require_tools openbox xdotool xprop
    local attempt
    wm_log=$(mktemp)
    trap 'kill "$wm" "${wm_nudge:-}" 2>/dev/null; rm -f "$wm_log"' EXIT
    # The manager owns the screen once it has set its supporting-check property on the root; on a
    # loaded machine that can take several seconds. A manager that ends before that is started
    # again (twice at most), and what it said is shown if it never takes the screen.
    for attempt in 1 2 3; do
        openbox --sm-disable >/dev/null 2>"$wm_log" &
        wm=$!
        for _ in $(seq 1 600); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
                nudge_window_manager &
                wm_nudge=$!
                return 0
            fi
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
        echo "window manager, attempt $attempt: $(tr '\n' ' ' < "$wm_log")"
    done
    fail "the window manager did not start"
}

# Changes the root window's property _VIRELDO_NUDGE every quarter second while the window manager
# wm runs (start_window_manager says why).
nudge_window_manager() {
    while kill -0 "$wm" 2>/dev/null; do
        xprop -root -f _VIRELDO_NUDGE 32c -set _VIRELDO_NUDGE 1 2>/dev/null
        sleep 0.25
    done
}

# Starts the window manager and then the program "$work/Autorun.exe" (start_autorun, tracing into
# trace) and waits until its menu window named $1 has shown and its start has ended (the start
# sound follows the building of the menu, which takes input from then on); sets wid.
start_menu_under_manager() {
    start_window_manager
    start_autorun "$work/Autorun.exe" "$trace"
    wait_for_window "$1" "$trace"
    [ -n "$wid" ] || fail "no window \"$1\" appeared"
    wait_in_trace "Sound: " || fail "the program did not finish its start"
}

# Real X input at a point of window $1 (its client area, from xwininfo's absolute upper-left,
# which leaves out the frame): moves the pointer there and clicks button $4 (default 1).
click_in_window() {
    read_window_geometry "$1"
    xdotool mousemove --sync $((left + $2)) $((top + $3)) click "${4:-1}"
}

# Presses and later releases mouse button $4 at a point of window $1, holding it $5 seconds.
press_in_window() {
    read_window_geometry "$1"
    xdotool mousemove --sync $((left + $2)) $((top + $3)) mousedown "$4"
    sleep "${5:-0.05}"
    xdotool mouseup "$4"
}

# The editor tests of the gtest filter $1 that need a real X server (they skip themselves
# elsewhere), run on Xvfb under a window manager (openbox; none when $3 is "bare"): all $2 of
# them must run and pass. The remaining arguments are the calling script's own: its build
# folder, or "--inside" and what run_inside_xvfb passes when the script runs itself on the server.
#   run_editor_tests_on_screen <filter> <how many> manager|bare "$@"
run_editor_tests_on_screen() {
    local filter="$1" count="$2" manager="$3" out rc
    shift 3
    if [ "${1:-}" = "--inside" ]; then
        [ "$manager" = bare ] || start_window_manager
        out=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$2" "$3" --gtest_filter="$filter" 2>&1)
        rc=$?
        echo "$out" | grep -v "^QStandardPaths" | tail -n 40
        [ $rc = 0 ] || fail "the editor tests failed on the X server"
        echo "$out" | grep -q '\[  SKIPPED \]' && fail "the editor tests did not run on the X server"
        echo "$out" | grep -qE "\[  PASSED  \] $count tests?\." || fail "the editor tests did not pass"
        echo "PASS"
        exit 0
    fi
    local build="${1:?usage: $0 <build folder>}"
    require_tools Xvfb xwininfo
    [ "$manager" = bare ] || require_tools openbox xdotool
    require_built "$build/tests/editor_tests"
    make_work_folder
    chmod 700 "$work"   # it is the tests' XDG_RUNTIME_DIR
    run_inside_xvfb "$work" "$build/tests/editor_tests"
}

# ---- A medium of its own --------------------------------------------------------------------
# A disc's program on a medium of its own (a CD, a USB stick: a file system that holds neither "/"
# nor the home folder) has the whole medium as its drive; copied onto the system's disk, only its
# own folder. These make the first kind for a check.

# Makes a folder on a medium of its own, removed (and unmounted) when the script ends: a memory
# file system mounted for the check where mounting is allowed, else, unless $1 is "private", a
# folder below /dev/shm when that is such a medium (its walks then pass other checks' folders
# there too). Sets medium; when there is none, medium is empty and medium_why says why.
make_medium_folder() {
    medium="" medium_why=""
    medium_mounted=""
    local place
    place=$(mktemp -d)
    if mount -t tmpfs -o size=512m vireldo-medium "$place" 2>"$place.why"; then
        medium=$place medium_mounted=1
    else
        medium_why="cannot mount a memory file system ($(id -un): $(tr '\n' ' ' <"$place.why"))"
        rmdir "$place"
        local shm_device
        shm_device=$(stat -c %d /dev/shm 2>/dev/null)
        if [ "${1:-}" != private ] && [ -n "$shm_device" ] && [ -w /dev/shm ] \
            && [ "$shm_device" != "$(stat -c %d /)" ] && [ "$shm_device" != "$(stat -c %d "$HOME")" ]; then
            medium=$(mktemp -d -p /dev/shm vireldo-medium-XXXXXX)
        fi
    fi
    rm -f "$place.why"
    trap 'remove_medium_folder; [ -n "${work:-}" ] && rm -rf "$work"' EXIT
}

remove_medium_folder() {
    [ -n "${medium:-}" ] || return 0
    if [ -n "$medium_mounted" ]; then
        umount -l "$medium" && rmdir "$medium"
    else
        rm -rf "$medium"
    fi
}

# Fills folder $1 with $2 hundred folders (in ten-folder groups of a hundred each), so that a walk
# of the medium takes a while.
make_folder_tree() {
    local group
    for group in $(seq -w 0 $(($2 / 10 - 1))); do
        mkdir -p "$1"/g"$group"{0..9}/f{00..99}
    done
}

# ---- The keyboard in the program's windows --------------------------------------------------------

# Waits up to 15 s until window $1 is the active window (the window manager's _NET_ACTIVE_WINDOW),
# the one the keys go to.
wait_until_active_window() {
    for _ in $(seq 1 150); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 15 s until no viewable window is named $1.
wait_until_no_window() {
    for _ in $(seq 1 150); do
        xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable" || return 0
        sleep 0.1
    done
    return 1
}

# A short hash of what the screen shows in the rectangle at ($1, $2) of width $3 and height $4
# (work is the scratch folder).
screen_region_look() {
    import -window root -depth 8 "$work/region.png" 2>/dev/null
    convert "$work/region.png" -crop "$3x$4+$1+$2" +repage rgb:- | md5sum | cut -c1-16
}

# The trace after a mark: mark remembers how many lines the program's trace (the file named by
# trace) holds; seen_since_mark tells whether a line written after it holds the text $1, and
# wait_since_mark waits up to 15 s for one.
mark() { marked=$(wc -l <"$trace"); }
seen_since_mark() { tail -n +"$((marked + 1))" "$trace" | grep -qF "$1"; }
wait_since_mark() {
    for _ in $(seq 1 150); do
        seen_since_mark "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 15 s for a pop-up menu of the program "Autorun.exe" to show: a viewable window of its
# class straight on the root (the window manager frames the program's other windows). Sets
# popup_wid, empty when none showed.
wait_for_popup() {
    local id
    popup_wid=""
    for _ in $(seq 1 150); do
        for id in $(xwininfo -root -children | grep -F '("Autorun.exe"' | awk '{print $1}'); do
            xwininfo -id "$id" | grep -q "Map State: IsViewable" && { popup_wid=$id; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# Waits up to 15 s until no pop-up menu of the program "Autorun.exe" shows. A pop-up holds the
# pointer and the keyboard until the program has closed it: input given before that goes to it.
wait_until_no_popup() {
    local id shown
    for _ in $(seq 1 150); do
        shown=""
        for id in $(xwininfo -root -children | grep -F '("Autorun.exe"' | awk '{print $1}'); do
            xwininfo -id "$id" | grep -q "Map State: IsViewable" && shown=1
        done
        [ -z "$shown" ] && return 0
        sleep 0.1
    done
    return 1
}

# ---- Menu changes and message boxes ------------------------------------------------------------

# As start_autorun, but the program ends by itself only after $1 ms, and with $2 set to "boxes" it
# shows its message boxes for real input to answer; then the program $3, the trace $4 and the
# program's own arguments.
start_autorun_for() {
    local answer=1
    [ "$2" = boxes ] && answer=0
    QT_QPA_PLATFORM=xcb VIRELDO_AUTO_ANSWER=$answer VIRELDO_EXIT_AFTER_MS="$1" VIRELDO_TRACE=1 \
        "$3" "${@:5}" 2>"$4" &
    pid=$!
}

# How many lines of the trace hold the text $1.
count_in_trace() {
    grep -cF "$1" "$trace"
}

# Waits up to $2 seconds until $3 lines of the trace hold the text $1.
wait_for_count() {
    local i
    for i in $(seq 1 $(($2 * 20))); do
        [ "$(count_in_trace "$1")" -ge "$3" ] && return 0
        sleep 0.05
    done
    return 1
}

# ---- The two menus that show each other (tests/runtime/test_menu_change_program.cpp) ----------

# How many menu changes have ended: a change ends once its change sound ("a.wav", "b.wav", or
# "bad.wav" when the menu could not be read) has been asked for.
changes_ended() {
    grep -cE 'Sound: file .*/(a|b|bad)\.wav' "$trace"
}

# Waits up to 15 s until $1 menu changes have ended; false when the program ended first.
wait_for_changes() {
    for _ in $(seq 1 300); do
        [ "$(changes_ended)" -ge "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
