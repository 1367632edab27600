#!/bin/bash
# The built autorun program's windows on a desktop: a 1024 x 768 Xvfb screen with a window manager
# (openbox) and real X input (xdotool). Where the program's windows open, and that the menu keeps
# painting while and after each of them is shown.
#
#   xvfb_runtime_windows.sh <build folder>
#
# The runtime tests write the program (tests/runtime/test_desktop_windows_program.cpp: the
# menus "Paint Main" in the middle, "Paint Sub" at the bottom right, "Paint Corner" at the top
# left and "Paint Far" in the middle of the bottom right quarter, each showing its clock). The
# program answers no message box by itself: the script answers them with the keyboard once it
# has looked at them. Painting is seen on the clock: its pixels must change within a few seconds.
# Checked:
#   - the about box opens centred on the menu; with the box open (moved off the clock) and after
#     it has closed the menu paints, and hovering the picture button shows its active picture;
#   - a message box opens over the menu, which paints while it is open and after;
#   - after menu changes between placements (middle <-> bottom right, twice, and top left <->
#     middle of the bottom right quarter) every menu shows where its placement puts it, the popup
#     opens at the pointer, and the about box and the message boxes open over the menu;
#   - the search window of a missing file opens centred over the menu, without minimise and
#     maximise buttons, the menu paints meanwhile, Cancel ends the walk (the program runs from a
#     medium of its own with a hundred thousand folders, so that the walk of the whole medium takes
#     a while; left out, saying why, where there is no such medium); the trace names the document
#     without a viewer by its Linux path;
#   - a launched program with "minimise" and "restore after" minimises the menu, which comes back
#     and paints when the program has ended.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    trace="$work/trace.txt"
    near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }

    # The menu $1 is shown at ($2, $3); sets menu_wid, menu_left and menu_top.
    menu_at() {
        wait_for_window "$1" "$trace"
        [ -n "$wid" ] || fail "the menu \"$1\" did not show"
        menu_wid=$wid
        read_window_geometry "$wid"
        menu_left=$left menu_top=$top menu_width=$width menu_height=$height
        [ "$left,$top" = "$2,$3" ] || fail "\"$1\" shows at $left,$top, its placement puts it at $2,$3"
        menu="$1"
    }
    # The clock of the menu shown, its place in the menu by the menu's size.
    clock_look() {
        local cx=200 cy=170
        [ "$menu_width" = 400 ] && cx=300 cy=270
        import -window root -depth 8 "$work/clock.png" 2>/dev/null
        convert "$work/clock.png" -crop 90x18+$((menu_left + cx))+$((menu_top + cy)) +repage rgb:- | md5sum | cut -c1-16
    }
    # The menu paints: its clock changes within 15 s. $1 says when.
    keeps_painting() {
        local before now
        before=$(clock_look)
        for _ in $(seq 1 75); do
            sleep 0.2
            now=$(clock_look)
            [ "$now" != "$before" ] && { echo "painting $1: yes"; return 0; }
        done
        fail "\"$menu\" stopped painting $1: its clock stands still"
    }
    # The colour (r,g,b) at a point of the screen.
    colour_at() {
        import -window root -depth 8 "$work/point.png" 2>/dev/null
        convert "$work/point.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
    }
    # A right click at ($1, $2) of the menu opens the popup at the pointer; sets popup_x, popup_y.
    popup_at_pointer() {
        local x=$((menu_left + $1)) y=$((menu_top + $2)) id info
        xdotool mousemove --sync "$x" "$y" click 3
        popup_x=""
        for _ in $(seq 1 150); do
            for id in $(xwininfo -root -children | grep -F '("Autorun.exe"' | awk '{print $1}'); do
                info=$(xwininfo -id "$id")
                echo "$info" | grep -q "Map State: IsViewable" || continue
                popup_x=$(echo "$info" | awk '/Absolute upper-left X:/ {print $4}')
                popup_y=$(echo "$info" | awk '/Absolute upper-left Y:/ {print $4}')
            done
            [ -n "$popup_x" ] && break
            sleep 0.1
        done
        [ -n "$popup_x" ] || fail "a right click on \"$menu\" opened no popup"
        near "$popup_x" "$x" 2 && near "$popup_y" "$y" 2 \
            || fail "on \"$menu\" the popup opened at $popup_x,$popup_y, the pointer was at $x,$y"
        echo "popup on \"$menu\": at the pointer ($x,$y)"
    }
    # Window $1 ($2 names it) stands centred on the menu, kept on the screen.
    centred_on_menu() {
        local at_x at_y
        read_window_geometry "$1"
        at_x=$((menu_left + menu_width / 2 - width / 2))
        at_y=$((menu_top + menu_height / 2 - height / 2))
        at_x=$((at_x > 1024 - width ? 1024 - width : at_x)) at_y=$((at_y > 768 - height ? 768 - height : at_y))
        at_x=$((at_x < 0 ? 0 : at_x)) at_y=$((at_y < 0 ? 0 : at_y))
        near "$left" "$at_x" 1 && near "$top" "$at_y" 1 \
            || fail "$2 opened at $left,$top, not centred on \"$menu\" at $menu_left,$menu_top ($at_x,$at_y)"
        echo "$2 over \"$menu\": centred on it"
    }
    # The about box from the popup (opened by popup_at_pointer) opens centred on the menu; sets
    # about_wid.
    about_over_menu() {
        xdotool mousemove --sync $((popup_x + 30)) $((popup_y + 11)) click 1
        wait_for_window "About" "$trace"
        [ -n "$wid" ] || fail "the popup's About opened no about box on \"$menu\""
        about_wid=$wid
        centred_on_menu "$wid" "the about box"
    }
    close_about() {
        read_window_geometry "$about_wid"
        xdotool mousemove --sync $((left + 392)) $((top + 268)) click 1
        wait_until_no_window "About" || fail "the about box's Close did not close it"
    }
    # A message box (caption "Autorun Vireldo") is open over the menu: its middle within a quarter
    # of the menu's size from the menu's middle. $1 names it.
    box_over_menu() {
        wait_for_window "Autorun Vireldo" "$trace"
        [ -n "$wid" ] || fail "no message box \"$1\" appeared on \"$menu\""
        box_wid=$wid
        read_window_geometry "$wid"
        near $((left + width / 2)) $((menu_left + menu_width / 2)) $((menu_width / 4)) \
            && near $((top + height / 2)) $((menu_top + menu_height / 2)) $((menu_height / 4)) \
            || fail "the message box \"$1\" opened at $left,$top (${width}x$height), not over \"$menu\" at $menu_left,$menu_top"
        echo "message box \"$1\": over \"$menu\""
    }
    # Answers the open message box with Enter (its OK).
    answer_box() {
        timeout 5 xdotool windowactivate --sync "$box_wid" 2>/dev/null
        xdotool key Return
        wait_until_no_window "Autorun Vireldo" || fail "Enter did not answer the message box"
    }
    click_menu() { xdotool mousemove --sync $((menu_left + $1)) $((menu_top + $2)) click 1; }
    # Escape closes the popup; the next input waits until it has closed (given before, it would
    # go to the popup, which holds the pointer and the keyboard).
    close_popup() {
        xdotool key Escape
        wait_until_no_popup || fail "Escape did not close the popup on \"$menu\""
    }

    start_window_manager
    # Message boxes are shown and stay until answered.
    QT_QPA_PLATFORM=xcb VIRELDO_EXIT_AFTER_MS=150000 VIRELDO_TRACE=1 "$work/Autorun.exe" 2>"$trace" &
    pid=$!
    wait_for_window "Paint Main" "$trace"
    wait_in_trace "Sound: " || fail "the program did not finish its start"
    menu_at "Paint Main" 312 234
    keeps_painting "at the start"

    # 1. The about box.
    popup_at_pointer 220 190
    about_over_menu
    # Moved off the menu's clock, so that the clock can be seen while the box is open.
    xdotool windowmove "$about_wid" 0 0
    for _ in $(seq 1 150); do
        read_window_geometry "$about_wid"
        [ "$left" -lt 50 ] && [ "$top" -lt 50 ] && break
        sleep 0.1
    done
    [ "$left" -lt 50 ] && [ "$top" -lt 50 ] || fail "the about box did not move to the top left corner"
    keeps_painting "while the about box is open"
    close_about
    keeps_painting "after the about box closed"
    # Hovering the picture button shows its active picture (yellow); leaving it, the up one (red).
    xdotool mousemove --sync $((menu_left + 50)) $((menu_top + 40))
    shown=""
    for _ in $(seq 1 150); do
        shown=$(colour_at $((menu_left + 25)) $((menu_top + 25)))
        [ "$shown" = "255,255,0" ] && break
        sleep 0.1
    done
    [ "$shown" = "255,255,0" ] || fail "after the about box, hovering the picture button shows $shown, not its active picture"
    echo "after the about box: hovering the picture button shows its active picture"
    xdotool mousemove --sync $((menu_left + 220)) $((menu_top + 230))

    # 2. A message box: the picture button's message.
    click_menu 30 35
    box_over_menu "Picture one"
    keeps_painting "while a message box is open"
    answer_box
    keeps_painting "after a message box"

    # 3. Menu changes between placements.
    for round in 1 2; do
        click_menu 60 112                      # Sub
        menu_at "Paint Sub" 724 568
        keeps_painting "after a sub-menu was loaded (round $round)"
        popup_at_pointer 150 120
        close_popup
        click_menu 60 32                       # Back
        menu_at "Paint Main" 312 234
        keeps_painting "after the way back (round $round)"
        # The point of the report: (532, 424) on the screen.
        popup_at_pointer 220 190
        close_popup
    done
    click_menu 160 152                         # Viewer
    box_over_menu "no suitable viewer"
    answer_box
    grep -qF "Launch: no suitable viewer for $work/doc.zzq" "$trace" \
        || fail "the trace does not name the document without a viewer by its Linux path"
    popup_at_pointer 220 190
    about_over_menu
    close_about

    click_menu 160 112                         # Corner
    menu_at "Paint Corner" 0 0
    click_menu 60 32                           # Away
    menu_at "Paint Far" 618 476
    keeps_painting "after a sub-menu was loaded"
    popup_at_pointer 150 120
    close_popup

    # 4. The search for a missing file walks the whole medium, from a menu off the screen's middle.
    if [ -e "$work/no-medium.txt" ]; then
        echo "the search window not checked: $(cat "$work/no-medium.txt")"
        click_menu 60 32                       # Return
        menu_at "Paint Corner" 0 0
    else
    click_menu 160 32                          # Search
    search=" Target not found... searching:"
    for _ in $(seq 1 300); do
        xwininfo -name "$search" 2>/dev/null | grep -q "Map State: IsViewable" && break
        sleep 0.1
    done
    wait_for_window "$search" "$trace"
    [ -n "$wid" ] || fail "the walk of the medium showed no search window"
    search_wid=$wid
    centred_on_menu "$wid" "the search window"
    # Its hints ask the window manager for no minimise and no maximise: the Motif hints name the
    # functions (flag 1) and leave out "all" (1), minimise (8) and maximise (16).
    hints=$(xprop -id "$search_wid" _MOTIF_WM_HINTS)
    read -r flags functions <<<"$(echo "$hints" | sed -n 's/.*= *\(0x[0-9a-f]*\), *\(0x[0-9a-f]*\).*/\1 \2/p')"
    [ -n "${functions:-}" ] && (( (flags & 1) && !(functions & 0x19) )) \
        || fail "the search window's hints allow minimise or maximise: $hints"
    keeps_painting "while the search window is open"
    xwininfo -id "$search_wid" 2>/dev/null | grep -q "Map State: IsViewable" \
        || fail "the walk ended before the search window could be checked"
    read_window_geometry "$search_wid"
    xdotool mousemove --sync $((left + 407)) $((top + 40)) click 1      # Cancel
    wait_until_no_window "$search" || fail "Cancel did not end the walk"
    box_over_menu "cannot find the specified file"
    answer_box
    keeps_painting "after the search"

    click_menu 60 32                           # Return
    menu_at "Paint Corner" 0 0
    fi
    keeps_painting "after the way back"
    popup_at_pointer 150 120
    about_over_menu
    close_about
    click_menu 60 72                           # Note
    box_over_menu "Corner note"
    answer_box
    click_menu 160 32                          # Main
    menu_at "Paint Main" 312 234

    # 5. A launched program: the menu goes while it runs and comes back when it has ended.
    click_menu 60 152                          # Launch
    wait_in_trace "Shell: started $work/quick.sh" || fail "the launch button started no program"
    gone=""
    for _ in $(seq 1 150); do
        xwininfo -id "$menu_wid" | grep -q "Map State: IsViewable" || { gone=1; break; }
        sleep 0.1
    done
    [ -n "$gone" ] || fail "the launch did not minimise the menu"
    menu_at "Paint Main" 312 234
    keeps_painting "after the launched program returned"
    pass
fi


prepare_runtime_check "${1:-}" xprop import convert xdotool openbox

# The disc on a medium of its own, beside a large tree of folders for its search to walk.
make_medium_folder
if [ -n "$medium" ]; then
    work="$medium/disc"
    mkdir -p "$work"
    make_folder_tree "$medium/Walk" 1000
else
    make_work_folder
    echo "$medium_why" >"$work/no-medium.txt"
fi

write_autorun_program "$tests" VIRELDO_WINDOWS_OUT 'DesktopWindowsProgram.DISABLED_WriteAutorunProgramForTheDesktopWindows' "$work"
# The program the launch button starts, and a document no program opens.
printf '#!/bin/sh\nsleep 2\n' >"$work/quick.sh"
chmod +x "$work/quick.sh"
printf '\001\002\003\004\376\377' >"$work/doc.zzq"

run_inside_xvfb "$work"
