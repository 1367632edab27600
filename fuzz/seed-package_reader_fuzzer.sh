#!/usr/bin/env bash
# Seeds for package_reader_fuzzer: small programs with packages of 0, 1 and 3 files.
#   fuzz/seed-package_reader_fuzzer.sh BUILD_DIR SEED_DIR
set -euo pipefail
out=$2
mkdir -p "$out"
python3 - "$out" <<'PY'
import struct, sys, os
out = sys.argv[1]
def program(files, image=b"MZ" + b"\0" * 30):
    p = len(image)
    head = b"FPAK" + bytes([2, 0, 0]) + b"\x04" + struct.pack("<I", 0) + b"\x01" + struct.pack("<I", 1) + b"\0"
    head += bytes([len(files)])
    data_at = p + len(head) + 260 * len(files)
    entries, data = b"", b""
    for name, content in files:
        entries += name.ljust(256, b" ") + struct.pack("<I", data_at + len(data) + 1)
        data += content
    return image + head + entries + data + struct.pack("<I", p + 1)
seeds = {
    "empty": program([]),
    "one": program([(b"Main.mnu", b"MENU\x01" + b"\0" * 20)]),
    "three": program([(b"a.mnu", b"A" * 5), (b"B.MNU", b""), (b"  c.mnu  ", b"C" * 9)]),
}
for name, blob in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(blob)
PY
