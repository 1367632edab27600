#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: first over its kept crash fixtures (regressions),
# then for the given number of seconds from its seed corpus.
#   fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-60}
shopt -s nullglob
for bin in "$build"/fuzz/*_fuzzer; do
  name=$(basename "$bin")
  seeds="$here/corpus/$name"
  crashes="$here/crashes/$name"
  work=$(mktemp -d)
  if [ -d "$crashes" ] && compgen -G "$crashes/*" >/dev/null; then
    echo "-- $name: regression fixtures"
    "$bin" "$crashes"/* >/dev/null 2>&1 || { "$bin" "$crashes"/*; exit 1; }
  fi
  if [ -x "$here/seed-$name.sh" ]; then
    "$here/seed-$name.sh" "$build" "$work/seeds"
  fi
  mkdir -p "$work/seeds" "$work/corpus"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work/seeds"/ 2>/dev/null || true
  echo "-- $name: ${seconds}s"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" \
    "$work/corpus" "$work/seeds" 2>"$work/log" || {
      tail -n 40 "$work/log"
      echo "fuzz target $name failed; crash input kept under $work" >&2
      exit 1
    }
  tail -n 1 "$work/log"
  rm -rf "$work"
done
