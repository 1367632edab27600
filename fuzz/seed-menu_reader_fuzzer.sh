#!/usr/bin/env bash
# Seeds of the menu reader fuzzer: small menu files written by the real writer.
#   seed-menu_reader_fuzzer.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/make_menu_seeds" "$out"
