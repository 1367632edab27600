#!/usr/bin/env bash
# Packaging step of the editor: appends the runtime block to the editor's program file, so that
# the editor can write autorun programs: "ApEX", the runtime program byte for byte, then the
# offset of "ApEX" as a little-endian u32.
#   scripts/append-runtime-block.sh EDITOR_PROGRAM RUNTIME_PROGRAM OUTPUT
# OUTPUT gets the editor's bytes followed by the block (it may be the editor's own path).
set -euo pipefail
editor=$1 runtime=$2 output=$3
tmp=$(mktemp "$(dirname "$output")/.runtime-block.XXXXXX")
trap 'rm -f "$tmp"' EXIT
cat "$editor" > "$tmp"
offset=$(stat -c %s "$tmp")
if [ "$offset" -gt 4294967295 ]; then echo "editor program too large" >&2; exit 1; fi
printf 'ApEX' >> "$tmp"
cat "$runtime" >> "$tmp"
printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((offset & 255)) $(((offset >> 8) & 255)) \
  $(((offset >> 16) & 255)) $(((offset >> 24) & 255)))" >> "$tmp"
chmod --reference="$editor" "$tmp"
mv -f "$tmp" "$output"
trap - EXIT
