#!/usr/bin/env bash
# Fresh machine to running editor: installs what is missing, builds, starts the shipped editor file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release
editor="$top/build/release/dist/Autorun Vireldo Menu Editor.exe"
if [ ! -x "$editor" ]; then
  echo "Built the core and the tests; the editor program is not part of this build yet."
  exit 0
fi
exec "$editor" "$@"
