#!/usr/bin/env python3
"""Makes the autorun program's icon: a silver disc with a red play mark, the picture of the about
box's logo, as PNG pictures of 16, 32 and 48 pixels square with an alpha channel. Standard
library only. Run from anywhere:

    python3 resources/runtime/make_icon.py
"""
import math
import os
import struct
import zlib

SIZES = (16, 32, 48)
SUB = 4                      # samples per pixel along each axis (anti-aliasing)

RIM = (70, 80, 120)
LIGHT = (235, 240, 250)
DARK = (120, 140, 190)
HOLE = (250, 250, 255)
PLAY = (210, 60, 40)


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def sample(x, y):
    """The colour (r, g, b) at a point of the unit square, or None outside the picture. The
    drawing is made on a 32 x 32 grid and scaled."""
    x, y = x * 32, y * 32
    cx = cy = 15
    d = math.hypot(x - cx, y - cy)
    play = inside_triangle(x, y, (20, 8.5), (31.5, 16), (20, 23.5))
    if play:
        return PLAY
    if d > 14.5:
        return None
    if d > 13.3:
        return RIM
    if d < 2.6:
        return HOLE if d < 1.8 else RIM
    # A light spot up and to the left, darker towards the rim.
    t = min(1.0, math.hypot(x - 10, y - 10) / 17)
    return tuple(round(l + (k - l) * t) for l, k in zip(LIGHT, DARK))


def picture(size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    c = sample((px + (sx + 0.5) / SUB) / size, (py + (sy + 0.5) / SUB) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / SUB ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, f'autorun-{size}.png'), 'wb') as f:
            f.write(png(size, picture(size)))
