#!/usr/bin/env bash
# Writes the seed corpus of picture_file_fuzzer, kept in fuzz/corpus/picture_file_fuzzer: small
# bitmaps of every kind the bitmap decoder reads (1, 4, 8, 16, 24 and 32 bits a pixel, 4-bit and
# 8-bit runs, colour masks after and inside the header, the oldest header, top row first, a few
# colours used, pixel data further on than the table's end), a bitmap with a header size the
# decoder would misread, a PNG and a GIF picture (the reader takes those by their content too),
# and a few cut short.
#   fuzz/make_picture_seeds.sh [SEED_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/corpus/picture_file_fuzzer}
mkdir -p "$out"
python3 - "$out" <<'PY'
import os, struct, sys, zlib
out = sys.argv[1]

def bitmap(width, height, bits, rows=None, compression=0, info_size=40, colours_used=0,
           masks=b"", pixels=None, gap=0):
    """rows: the stored rows (each padded here to 4 bytes); pixels: the stored data as is."""
    if pixels is None:
        pixels = b"".join(r + b"\0" * (-len(r) % 4) for r in rows)
    if info_size == 12:
        info = struct.pack("<IhhHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, colours_used, 0)
        if info_size >= 108:
            info += masks + b"\0" * (info_size - len(info) - len(masks))
            masks = b""
    colours = colours_used or (1 << bits if bits <= 8 else 0)
    entry = 3 if info_size == 12 else 4
    table = b"".join(bytes([i * 17 & 0xFF, 255 - i, i * 5 & 0xFF, 0][:entry]) for i in range(colours))
    offset = 14 + len(info) + len(masks) + len(table) + gap
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + masks + table + b"\x5A" * gap + pixels

def packed(values, bits):
    """Pixels of 1 or 4 bits packed high bits first."""
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc = acc << bits | v
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)

w, h = 5, 3
seeds = {
    "1-bit": bitmap(9, h, 1, [packed([(x + y) % 2 for x in range(9)], 1) for y in range(h)]),
    "4-bit": bitmap(w, h, 4, [packed([(x * 3 + y) % 16 for x in range(w)], 4) for y in range(h)]),
    "4-bit-3-colours": bitmap(w, h, 4, [packed([(x + y) % 3 for x in range(w)], 4) for y in range(h)],
                              colours_used=3),
    "8-bit": bitmap(w, h, 8, [bytes((x * 7 + y * 11) & 0xFF for x in range(w)) for y in range(h)]),
    "8-bit-oldest-header": bitmap(w, h, 8, [bytes((x + y) & 0xFF for x in range(w)) for y in range(h)],
                                  info_size=12),
    "8-bit-offset-past-table": bitmap(w, h, 8, [bytes(range(y, y + w)) for y in range(h)], gap=6),
    "8-bit-top-down": bitmap(w, -h, 8, [bytes((x * 5 + y) & 0xFF for x in range(w)) for y in range(h)]),
    "16-bit": bitmap(w, h, 16, [b"".join(struct.pack("<H", x * 1000 + y) for x in range(w)) for y in range(h)]),
    "16-bit-565-masks": bitmap(w, h, 16, [b"".join(struct.pack("<H", x * 2000 + y * 7) for x in range(w))
                                          for y in range(h)],
                               compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)),
    "24-bit": bitmap(w, h, 24, [bytes((x * 7 + y + c * 40) & 0xFF for x in range(w) for c in range(3))
                                for y in range(h)]),
    "24-bit-top-down": bitmap(w, -h, 24, [bytes((x * 13 + y * 3 + c) & 0xFF for x in range(w) for c in range(3))
                                          for y in range(h)]),
    "32-bit": bitmap(w, h, 32, [bytes((x + y * 9 + c * 60) & 0xFF for x in range(w) for c in range(4))
                                for y in range(h)]),
    "32-bit-masks": bitmap(w, h, 32, [bytes((x * 3 + y + c) & 0xFF for x in range(w) for c in range(4))
                                      for y in range(h)],
                           compression=3, masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
    "32-bit-masks-in-v4-header": bitmap(w, h, 32, [bytes((x + c * 80) & 0xFF for x in range(w) for c in range(4))
                                                   for y in range(h)],
                                        compression=3, info_size=108,
                                        masks=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000)),
    "32-bit-masks-in-v5-header": bitmap(w, h, 32, [bytes((y + c * 70) & 0xFF for x in range(w) for c in range(4))
                                                   for y in range(h)],
                                        compression=3, info_size=124,
                                        masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
    # Runs: a run, pixels given one by one (padded to an even count), a jump, line ends, the end.
    "8-bit-runs": bitmap(6, 4, 8, compression=1,
                         pixels=bytes([4, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 1])),
    "8-bit-runs-line-end-past-last-row": bitmap(3, 2, 8, compression=1,
                                                pixels=bytes([3, 1, 0, 0, 3, 2, 0, 0])),
    "4-bit-runs": bitmap(6, 3, 4, compression=2,
                         pixels=bytes([5, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 0, 0, 2, 1, 1, 2, 0xCD, 0, 1])),
}
seeds["24-bit-cut-in-last-row"] = seeds["24-bit"][:-5]
seeds["8-bit-runs-without-end"] = seeds["8-bit-runs"][:-2]
seeds["8-bit-top-down-runs"] = bitmap(3, -2, 8, compression=1, pixels=bytes([3, 1, 0, 0, 3, 2, 0, 1]))
seeds["8-bit-52-byte-header"] = bitmap(w, h, 8, [bytes(range(y, y + w)) for y in range(h)], info_size=52)

def png(width, height, rows):
    """8-bit RGB rows, each filtered with filter 0."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + r for r in rows))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")

def gif(width, height, indexes):
    """8-bit colour indexes, written as codes of 9 bits with a clear code every 250."""
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    out += b"".join(bytes([i, 255 - i, i * 3 & 0xFF]) for i in range(256))
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x08"
    codes, acc, n = bytearray(), 0, 0
    def put(code):
        nonlocal acc, n
        acc |= code << n
        n += 9
        while n >= 8:
            codes.append(acc & 0xFF)
            acc >>= 8
            n -= 8
    put(256)
    for k, i in enumerate(indexes):
        if k and k % 249 == 0:
            put(256)
        put(i)
    put(257)
    if n:
        codes.append(acc & 0xFF)
    for at in range(0, len(codes), 255):
        block = bytes(codes[at:at + 255])
        out += bytes([len(block)]) + block
    return out + b"\x00;"

seeds["png-rgb"] = png(w, h, [bytes((x * 40 + y + c * 9) & 0xFF for x in range(w) for c in range(3)) for y in range(h)])
seeds["png-without-end"] = seeds["png-rgb"][:-12]
seeds["gif"] = gif(w, h, [(x * 7 + y * 11) & 0xFF for y in range(h) for x in range(w)])
seeds["gif-cut-in-data"] = seeds["gif"][:-6]
for name, blob in seeds.items():
    with open(os.path.join(out, name + ".bmp"), "wb") as f:
        f.write(blob)
PY
