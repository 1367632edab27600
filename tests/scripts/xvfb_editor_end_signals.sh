#!/bin/bash
# The editor ended from outside, on a real X server under a window manager: SIGTERM (a session's
# logout) and SIGINT while Menu Properties and its first-use tip are open, SIGHUP while the editor
# waits in its own loop. Each ends the editor, whose menu was changed, as a close without
# questions: it ends by itself with status 0, asks nothing, writes its settings and leaves no
# snapshot folder behind. Then the start: a new editor removes the snapshot folder that an editor
# killed with SIGKILL left, and keeps the folder of an editor that still runs and (run as root)
# another user's.
#
# The editors keep their snapshots in a temporary folder of this check's own (TMPDIR), started one
# after another: an editor's folder is the new one with a snapshot in it.
#
#   xvfb_editor_end_signals.sh <build folder>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    editor="$3"
    snapshots="$work/tmp"
    settings="$work/config/Autorun Vireldo"   # the settings file is named after the program
    mkdir -p "$snapshots" "$work/config"
    start_window_manager
    started=""
    trap 'kill $started "$wm" "${wm_nudge:-}" 2>/dev/null; rm -f "$wm_log"' EXIT

    # The id of the one visible window of the editor pid named exactly $1, empty when there is none
    # (several editors run at once).
    visible_window() {
        xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1
    }

    # Waits up to 30 s for a visible window of the editor pid named $1; sets wid. Fails when the
    # editor ends first.
    wait_for_visible() {
        wid=""
        for _ in $(seq 1 300); do
            wid=$(visible_window "$1")
            [ -n "$wid" ] && return 0
            kill -0 "$pid" 2>/dev/null || fail "the editor ended before \"$1\" showed"
            sleep 0.1
        done
        fail "no window \"$1\" showed"
    }

    # The snapshot folder with a snapshot in it that is not one of the folders named in known (the
    # one the editor started last made), empty when there is none.
    known=""
    new_folder() {
        local candidate
        for candidate in "$snapshots"/vireldo-undo-*; do
            [ -f "$candidate/UD001001.und" ] || continue
            case " $known " in *" $candidate "*) continue ;; esac
            echo "$candidate"
            return 0
        done
    }

    # Starts an editor on the small menu, with the settings of a first start, and its main window
    # active (sets pid, main and trace); the signals that a job started in the background ignores
    # are handed to it as a terminal's shell hands them.
    start_editor() {
        rm -rf "$settings"   # no first-use tip has been shown yet
        trace="$work/editor-$1.txt"
        XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" TMPDIR="$snapshots" QT_QPA_PLATFORM=xcb \
            VIRELDO_TRACE=1 env --default-signal=TERM,HUP,INT "$editor" "$work/Small.mnu" 2>"$trace" &
        pid=$!
        started="$started $pid"
        wait_for_visible "Autorun Vireldo Menu Editor"
        main=$wid
        xdotool windowactivate --sync "$main" 2>/dev/null
        wait_until_active_window "$main" || fail "the editor's window did not take the keyboard"
        wait_for_page
    }

    # Waits up to 30 s until the screen shows the menu's page: most of its 320 x 200 background
    # (60, 90, 140). The editor loads the menu after its window showed; keys sent before it is
    # there find no page to work on.
    wait_for_page() {
        local shown=0
        for _ in $(seq 1 300); do
            import -window root "$work/screen.png" 2>/dev/null
            shown=$(convert "$work/screen.png" -fill black +opaque "rgb(60,90,140)" -fill white \
                -opaque "rgb(60,90,140)" -format "%[fx:round(mean*w*h)]" info: 2>/dev/null)
            [ "${shown:-0}" -ge 50000 ] && return 0
            kill -0 "$pid" 2>/dev/null || fail "the editor ended before it showed its page"
            sleep 0.1
        done
        fail "the editor's page did not show (the screen shows $shown pixels of its background)"
    }

    # F2: Menu Properties takes a snapshot of the page (which makes it a changed page) and opens,
    # and its first-use tip over it. Sets folder, the editor's snapshot folder.
    open_menu_properties() {
        xdotool key F2
        wait_for_visible " Tip"
        folder=$(new_folder)
        [ -n "$folder" ] || fail "the editor made no snapshot: $(ls -R "$snapshots")"
        known="$known $folder"
    }

    # Waits up to 30 s for the editor to end; sets status.
    wait_for_end() {
        for _ in $(seq 1 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && fail "the editor did not end after $1"
        wait "$pid"
        status=$?
    }

    # -- The signals ---------------------------------------------------------------------------
    for case in "TERM dialog" "INT dialog" "HUP idle"; do
        set -- $case
        signal=$1 while=$2
        start_editor "$signal"
        open_menu_properties
        if [ "$while" = idle ]; then
            tip=$wid
            wait_until_active_window "$tip" || fail "the tip did not take the keyboard"
            xdotool key Escape
            wait_until_no_window " Tip" || fail "the tip did not close"
            dialog=$(visible_window "Menu Properties")
            [ -n "$dialog" ] || fail "Menu Properties is not open"
            wait_until_active_window "$dialog" || fail "Menu Properties did not take the keyboard"
            xdotool key Escape
            wait_until_no_window "Menu Properties" || fail "Menu Properties did not close"
            wait_until_active_window "$main" || fail "the editor's window did not take the keyboard back"
        fi
        kill -s "$signal" "$pid"
        wait_for_end "SIG$signal"
        [ "$status" = 0 ] || fail "SIG$signal: the editor ended with status $status"
        [ -e "$folder" ] && fail "SIG$signal: the snapshot folder stays: $(ls "$folder")"
        ls "$settings"/*.ini >/dev/null 2>&1 || fail "SIG$signal: the settings were not written"
        grep -q "Editor: ended by a signal" "$trace" || fail "SIG$signal: the trace does not say why the editor ended"
        echo "SIG$signal while $while: the editor ended (status 0), its snapshots and their folder are gone"
    done

    # -- The start -----------------------------------------------------------------------------
    start_editor killed
    open_menu_properties
    killed_folder=$folder
    kill -s KILL "$pid"
    wait "$pid" 2>/dev/null
    [ -f "$killed_folder/UD001001.und" ] || fail "the killed editor's snapshot is not there to be removed"

    start_editor running
    open_menu_properties
    running_pid=$pid running_folder=$folder

    # Another user's folder (made-up ids; it needs a check run as root).
    others=""
    if [ "$(id -u)" = 0 ]; then
        others="$snapshots/vireldo-undo-of-user-4321"
        mkdir "$others" && echo theirs >"$others/UD001001.und" && chown -R 4321:4321 "$others" \
            || fail "could not make another user's folder"
    fi

    start_editor next
    [ -e "$killed_folder" ] && fail "the next editor's start left the killed editor's folder: $(ls "$killed_folder")"
    [ -f "$running_folder/UD001001.und" ] || fail "the next editor's start removed the running editor's snapshots"
    [ -z "$others" ] || [ -f "$others/UD001001.und" ] || fail "the next editor's start removed another user's folder"
    kept="the running editor's"
    [ -n "$others" ] && kept="$kept and another user's"
    echo "the next start removed the killed editor's folder and kept $kept"

    next_pid=$pid
    for pid in $running_pid $next_pid; do
        kill -s TERM "$pid"
        wait_for_end SIGTERM
    done
    [ -e "$running_folder" ] && fail "the running editor's folder stays after its SIGTERM"
    echo "PASS"
    exit 0
fi

build="${1:?usage: $0 <build folder>}"
tests="$build/tests/editor_tests"
editor="$build/editor/VireldoEditor"
require_tools Xvfb xwininfo xdotool import convert
require_built "$tests"
require_built "$editor"

make_work_folder
VIRELDO_SIGNAL_FOLDER="$work" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tests" \
    --gtest_also_run_disabled_tests --gtest_filter='DISABLED_EndSignalsMenu.*' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; echo "FAIL: the editor test did not write the menu"; exit 1; }
[ -f "$work/Small.mnu" ] || { echo "FAIL: no menu was written"; exit 1; }

run_inside_xvfb "$work" "$editor"
