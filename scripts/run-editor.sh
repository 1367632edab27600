#!/usr/bin/env bash
# Fresh machine to running editor: installs what is missing, builds, starts the shipped editor file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release
editor="$top/build/release/dist/Autorun Vireldo Menu Editor.exe"
if [ ! -e "$editor" ]; then
  echo "run-editor: the build finished without making the editor file" >&2
  echo "  $editor" >&2
  echo "It is the editor program with the autorun runtime appended; see why it was not made with" >&2
  echo "  cmake --build \"$top/build/release\" --target vireldo_editor_dist" >&2
  exit 1
fi
if [ ! -x "$editor" ]; then
  echo "run-editor: the editor file cannot be started (it is not executable):" >&2
  echo "  $editor" >&2
  exit 1
fi
exec "$editor" "$@"
