#!/bin/bash
# The editor program under a quick user, on a real X server with a window manager (openbox) and
# real X input (xdotool): keys and the window manager's closes that come while a command runs.
# Each round starts the built editor afresh, with "quick.mnu" (tests/editor/test_quick_user_menu.cpp)
# or without a menu, and holds the program (SIGSTOP) while a burst of input is sent, so that all of
# it is waiting when the program takes the first of it, on any machine. Checked, each round:
#   - New Menu (Ctrl+N) on a changed menu with File, Exit (Alt+F, X) right behind it: no save
#     question comes while New runs; New's dialogs (its first-use tip, Menu Properties, the
#     Background Wizard) come up and close with Escape; then File, Exit asks once about the
#     changed menu and, answered No, the program ends cleanly;
#   - New Menu with the window manager's close (Alt+F4) right behind it: the close waits for New
#     and its dialogs, then asks once and the program ends;
#   - File, Exit and the window manager's close together, and two window manager's closes: one
#     question, and the program ends;
#   - without a menu, after the start dialog: Space (the Help Topics drop-down opens), the window
#     manager's close of the main window, Escape, Space: the program ends, no window is left.
# A program that ends otherwise than with 0 (a crash, a sanitizer's report) fails the round.
#
#   xvfb_editor_quick_user.sh <build folder> [rounds]     (rounds of each case; default 2)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    editor="$3"
    rounds="$4"
    trace="$work/trace.txt"
    start_window_manager

    # The id of the one visible window named exactly $1, empty when there is none.
    visible_window() {
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
    }
    # Waits up to 15 s for a visible window named $1 that has the keyboard; sets wid.
    wait_for_active() {
        wid=""
        for _ in $(seq 1 150); do
            wid=$(visible_window "$1")
            [ -n "$wid" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] && return 0
            kill -0 "$pid" 2>/dev/null || return 1
            sleep 0.1
        done
        return 1
    }
    # Closes the window named $1 with Escape once it has the keyboard, and waits until it is gone.
    escape_from() {
        wait_for_active "$1" || fail "$case: \"$1\" did not come up with the keyboard"
        xdotool key Escape
        wait_until_no_window "$1" || fail "$case: Escape did not close \"$1\""
    }
    # Starts the editor with the menu file $1 (none when empty), its settings and snapshots in a
    # folder of its own; waits for its main window to have the keyboard; sets pid and main.
    start_editor() {
        rm -rf "$work/config" "$work/tmp"
        mkdir -p "$work/config" "$work/tmp"
        XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
            VIRELDO_TRACE=1 "$editor" ${1:+"$1"} 2>"$trace" &
        pid=$!
        if [ -z "${1:-}" ]; then
            escape_from " Tip"
            escape_from "Autorun Vireldo - Start"
        fi
        wait_for_active "Autorun Vireldo Menu Editor" || fail "$case: the editor's window did not come up"
        main=$wid
    }
    # Changes the menu (Menu, Screen Position, 1 Upper Left Corner) and waits until the change's
    # undo snapshot is written.
    change_menu() {
        xdotool key alt+m
        sleep 0.2
        xdotool key s
        sleep 0.2
        xdotool key 1
        for _ in $(seq 1 150); do
            ls "$work"/tmp/vireldo-undo-*/UD* >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        fail "$case: the menu was not changed"
    }
    # Runs the command ($@) while the editor is held, so that all of the input it sends waits.
    held() {
        kill -STOP "$pid"
        "$@"
        sleep 0.3   # the window manager's part of it (Alt+F4) is done by the manager meanwhile
        kill -CONT "$pid"
    }
    # The window manager's close of window $1, as a task bar asks for it (_NET_CLOSE_WINDOW).
    manager_close() {
        python3 - "$1" <<'PYTHON'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
display = ctypes.c_void_p(x11.XOpenDisplay(None))
if not display:
    sys.exit("no display")
event = Event()
event.xclient.type = 33          # ClientMessage
event.xclient.send_event = 1
event.xclient.display = display
event.xclient.window = int(sys.argv[1], 0)
event.xclient.message_type = x11.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
event.xclient.format = 32
event.xclient.data[1] = 2        # asked by a pager or task bar
x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, (1 << 19) | (1 << 20), ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
    }
    # Space on the focused Help Topics button (its drop-down opens), the window manager's close of
    # the main window, Escape, Space.
    drop_down_and_close() {
        xdotool key space
        manager_close "$main"
        xdotool key Escape space
    }
    # How many save questions the trace holds.
    questions() {
        grep -c "^MsgBox: .*Do you want to save the changes you made to" "$trace"
    }
    # Answers the save question about quick.mnu with No once it has come (the $1-th question of
    # the round).
    answer_no() {
        for _ in $(seq 1 150); do
            [ "$(questions)" -ge "$1" ] && break
            kill -0 "$pid" 2>/dev/null || fail "$case: the editor ended before its question"
            sleep 0.1
        done
        [ "$(questions)" -ge "$1" ] || fail "$case: no question about the changed menu came"
        grep "^MsgBox: .*Do you want to save" "$trace" | tail -n 1 | grep -q "quick.mnu$" \
            || fail "$case: the question is not about quick.mnu: $(grep '^MsgBox: ' "$trace" | tail -n 1)"
        # The box has the editor's caption, as its main window has.
        local box=""
        for _ in $(seq 1 150); do
            box=$(xdotool getactivewindow 2>/dev/null)
            [ -n "$box" ] && [ "$box" != "$main" ] \
                && [ "$(xdotool getwindowname "$box" 2>/dev/null)" = "Autorun Vireldo Menu Editor" ] && break
            box=""
            sleep 0.1
        done
        [ -n "$box" ] || fail "$case: the question has not the keyboard"
        xdotool key n
    }
    # Waits up to 15 s for the editor to end; fails unless it ended cleanly (status 0, no report
    # of a sanitizer).
    ends_cleanly() {
        local status=""
        for _ in $(seq 1 150); do
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                status=$?
                break
            fi
            sleep 0.1
        done
        [ -n "$status" ] || fail "$case: the editor still runs ($(xdotool search --onlyvisible --class VireldoEditor 2>/dev/null | wc -l) windows shown)"
        grep -q "ERROR: AddressSanitizer\|runtime error:" "$trace" && fail "$case: the sanitizer reported an error"
        [ "$status" = 0 ] || fail "$case: the editor ended with status $status"
        pid=""
    }
    # The dialogs New opens on a new page: its first-use tip over Menu Properties, then the
    # Background Wizard; Escape closes each, and cancelling Menu Properties closes the new page.
    close_new_menus_dialogs() {
        escape_from " Tip"
        escape_from "Background Wizard"
        escape_from "Menu Properties"
    }

    for round in $(seq 1 "$rounds"); do
        case="round $round, New Menu then File, Exit"
        start_editor "$work/quick.mnu"
        change_menu
        held xdotool key ctrl+n alt+f x
        close_new_menus_dialogs
        [ "$(questions)" = 0 ] || fail "$case: a save question came while New ran"
        xdotool key alt+f
        sleep 0.3
        xdotool key x
        answer_no 1
        ends_cleanly
        [ "$(questions)" = 1 ] || fail "$case: $(questions) save questions"

        case="round $round, New Menu then the window manager's close"
        start_editor "$work/quick.mnu"
        change_menu
        held xdotool key ctrl+n alt+F4
        close_new_menus_dialogs
        answer_no 1
        grep -q "Close carried out" "$trace" || fail "$case: the close was not carried out after New"
        ends_cleanly
        [ "$(questions)" = 1 ] || fail "$case: $(questions) save questions"

        for keys in "alt+f x alt+F4" "alt+F4 alt+F4"; do
            case="round $round, $keys"
            start_editor "$work/quick.mnu"
            change_menu
            held xdotool key $keys
            answer_no 1
            ends_cleanly
            [ "$(questions)" = 1 ] || fail "$case: $(questions) save questions"
        done

        case="round $round, a drop-down open as the window closes"
        start_editor ""
        held drop_down_and_close
        ends_cleanly
    done
    echo "$rounds rounds of each case: the editor asked once and ended cleanly"
    pass
fi

build="${1:?usage: $0 <build folder> [rounds]}"
rounds="${2:-2}"
tests="$build/tests/editor_tests"
editor="$build/editor/VireldoEditor"
require_tools Xvfb xwininfo xdotool python3
require_built "$tests"
require_built "$editor"

make_work_folder
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
VIRELDO_MENU_FOLDER="$work" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$tests" \
    --gtest_also_run_disabled_tests --gtest_filter='QuickUserMenu.DISABLED_WriteMenuForTheScriptedCheck' \
    >"$work/make.txt" 2>&1 || { cat "$work/make.txt"; echo "FAIL: the editor test did not write the menu"; exit 1; }
[ -f "$work/quick.mnu" ] || { echo "FAIL: no menu was written"; exit 1; }

run_inside_xvfb "$work" "$editor" "$rounds"
