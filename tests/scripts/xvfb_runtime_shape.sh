#!/bin/bash
# The built autorun program on a real X server: a menu with a transparent colour is placed in
# the middle of a 1024 x 768 screen and cut to its shape.
#
#   xvfb_runtime_shape.sh <build folder>
#
# The runtime tests write the program (a copy of AutorunVireldo with a packed 200 x 150 menu whose
# left 30 columns and a 20 x 10 hole at (100, 60) are transparent); the program is started under
# Xvfb; the X Shape extension's bounding rectangles of its window must cover exactly the opaque
# pixels, and a screenshot must show the blue background there and the black root window in the
# transparent parts. A second menu of the program, all of its transparent colour, must show
# nothing of its window.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"

    start_autorun "$work/Autorun.exe" "$work/trace.txt"
    wait_for_window "Shaped Menu" "$work/trace.txt"
    [ -n "$wid" ] || fail "no window \"Shaped Menu\" appeared"

    # Placed in the middle: ((1024 - 200) / 2, (768 - 150) / 2).
    read_window_geometry "$wid"
    echo "window $wid at $left,$top size ${width}x$height"
    [ "$left" = 412 ] && [ "$top" = 309 ] || fail "window at $left,$top, expected 412,309"
    [ "$width" = 200 ] && [ "$height" = 150 ] || fail "window ${width}x$height, expected 200x150"

    # The bounding shape, rectangle by rectangle (XShapeGetRectangles through libXext).
    python3 - "$wid" <<'EOF' || fail "the window's shape differs from the menu's"
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
xext = ctypes.CDLL("libXext.so.6")
class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
count, ordering = ctypes.c_int(0), ctypes.c_int(0)
rects = xext.XShapeGetRectangles(display, int(sys.argv[1], 16), 0,   # ShapeBounding
                                 ctypes.byref(count), ctypes.byref(ordering))
covered = set()
for i in range(count.value):
    r = rects[i]
    for y in range(r.y, r.y + r.height):
        for x in range(r.x, r.x + r.width):
            covered.add((x, y))
expected = {(x, y) for y in range(150) for x in range(30, 200)
            if not (100 <= x < 120 and 60 <= y < 70)}
print("shape: %d rectangles covering %d pixels (expected %d)" % (count.value, len(covered), len(expected)))
if covered != expected:
    print("missing:", sorted(expected - covered)[:5], "extra:", sorted(covered - expected)[:5])
    sys.exit(1)
EOF

    # What the screen shows: blue where the menu is opaque, the root window's black elsewhere.
    pixel() {
        convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
    }
    shoot_until pixel "$work/shot.png" $((412 + 150)) $((309 + 20)) "0,0,255"
    [ "$shown" = "0,0,255" ] || fail "the opaque part shows $shown, expected the blue background"
    for point in "$((412 + 31)) $((309 + 1))" "$((412 + 199)) $((309 + 149))" "$((412 + 99)) $((309 + 65))"; do
        got=$(pixel $point)
        [ "$got" = "0,0,255" ] || fail "opaque point ($point) shows $got"
    done
    for point in "$((412 + 10)) $((309 + 75))" "$((412 + 29)) $((309 + 0))" "$((412 + 110)) $((309 + 65))" \
                 "$((412 + 119)) $((309 + 69))" "$((412 - 2)) $((309 + 75))"; do
        got=$(pixel $point)
        [ "$got" = "0,0,255" ] && fail "transparent point ($point) shows the menu"
    done
    echo "screenshot: blue at the opaque points, not at the transparent ones"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # A menu that is all of its transparent colour: its window shows nothing at all.
    start_autorun "$work/Autorun.exe" "$work/trace-clear.txt" clear.mnu
    wait_for_window "Clear Menu" "$work/trace-clear.txt"
    [ -n "$wid" ] || fail "no window \"Clear Menu\" appeared"
    python3 - "$wid" <<'EOF' || fail "the all-transparent menu's window shows part of itself"
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
xext = ctypes.CDLL("libXext.so.6")
class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
count, ordering = ctypes.c_int(0), ctypes.c_int(0)
rects = xext.XShapeGetRectangles(display, int(sys.argv[1], 16), 0, ctypes.byref(count), ctypes.byref(ordering))
inside = 0
for i in range(count.value):
    r = rects[i]
    x0, y0 = max(r.x, 0), max(r.y, 0)
    x1, y1 = min(r.x + r.width, 60), min(r.y + r.height, 40)
    inside += max(0, x1 - x0) * max(0, y1 - y0)
print("all-transparent menu: %d rectangles, %d pixels of the window shown" % (count.value, inside))
sys.exit(1 if inside else 0)
EOF

    pass
fi


prepare_runtime_check "${1:-}" import convert python3

write_program_in_work_folder VIRELDO_SHAPE_OUT 'ShapedProgram.DISABLED_WriteAutorunProgramWithAShapedMenu'

run_inside_xvfb "$work"
