#!/usr/bin/env bash
# The set-up scripts: install-deps.sh names real packages and calls apt-get only for what is
# missing, saying so when it cannot install; run-editor.sh says what went wrong when the editor
# file is missing and otherwise starts it with the arguments given.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. Every name is a package dpkg reports installed or apt knows as a real (not virtual) one.
mapfile -t packages < <(bash "$top/scripts/install-deps.sh" --list)
((${#packages[@]} > 10)) || fail "install-deps.sh --list names ${#packages[@]} packages"
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    continue
  fi
  apt-cache show --no-all-versions "$p" 2>/dev/null | grep -q "^Package: $p\$" \
    || fail "install-deps.sh names $p, which is neither installed nor a real package"
done

# 2. With stand-ins for dpkg-query, apt-get and sudo: nothing missing, no apt-get at all; one
#    missing, only that one is installed; apt-get failing (no network), a message and exit 1.
fake="$work/bin"
mkdir -p "$fake"
cat > "$fake/dpkg-query" <<'EOS'
#!/usr/bin/env bash
name=${!#}
[ "$name" = "${FAKE_MISSING:-}" ] && { echo "unknown ok not-installed"; exit 1; }
echo "install ok installed"
EOS
cat > "$fake/apt-get" <<'EOS'
#!/usr/bin/env bash
echo "$*" >> "$FAKE_LOG"
exit "${FAKE_APT_STATUS:-0}"
EOS
printf '#!/usr/bin/env bash\nexec "$@"\n' > "$fake/sudo"
chmod +x "$fake"/*
export FAKE_LOG="$work/apt.log"

: > "$FAKE_LOG"
PATH="$fake:$PATH" bash "$top/scripts/install-deps.sh" || fail "install-deps.sh failed with nothing missing"
[ ! -s "$FAKE_LOG" ] || fail "apt-get called with nothing missing: $(cat "$FAKE_LOG")"

: > "$FAKE_LOG"
FAKE_MISSING=cmake PATH="$fake:$PATH" bash "$top/scripts/install-deps.sh" >/dev/null \
  || fail "install-deps.sh failed installing one package"
grep -qx -- "-q update\|update -q" "$FAKE_LOG" || fail "no apt-get update before installing: $(cat "$FAKE_LOG")"
grep -q "install .*cmake\$" "$FAKE_LOG" || fail "cmake not installed: $(cat "$FAKE_LOG")"
[ "$(grep -c install "$FAKE_LOG")" = 1 ] && ! grep -q "install .*ninja-build" "$FAKE_LOG" \
  || fail "installed more than the missing package: $(cat "$FAKE_LOG")"

: > "$FAKE_LOG"
if out=$(FAKE_MISSING=cmake FAKE_APT_STATUS=100 PATH="$fake:$PATH" bash "$top/scripts/install-deps.sh" 2>&1); then
  fail "install-deps.sh succeeded although apt-get failed"
fi
grep -q "could not install cmake" <<<"$out" || fail "no message naming the package: $out"

# 3. run-editor.sh in a copy of the tree whose install and build steps do nothing.
tree="$work/tree"
mkdir -p "$tree/scripts"
cp "$top/scripts/run-editor.sh" "$tree/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$tree/scripts/install-deps.sh"
printf '#!/usr/bin/env bash\nexit 0\n' > "$tree/scripts/build.sh"
chmod +x "$tree/scripts"/*.sh
if out=$(bash "$tree/scripts/run-editor.sh" 2>&1); then
  fail "run-editor.sh succeeded without an editor file"
fi
grep -q "without making the editor file" <<<"$out" || fail "run-editor.sh did not say what went wrong: $out"
grep -q "dist/Autorun Vireldo Menu Editor.exe" <<<"$out" || fail "run-editor.sh did not name the file: $out"
! grep -q "not part of this build" <<<"$out" || fail "run-editor.sh still blames the build: $out"

editor="$tree/build/release/dist/Autorun Vireldo Menu Editor.exe"
mkdir -p "$(dirname "$editor")"
printf '#!/usr/bin/env bash\necho "editor started with: $*"\n' > "$editor"
chmod +x "$editor"
out=$(bash "$tree/scripts/run-editor.sh" "Main Menu.mnu" 2>&1) || fail "run-editor.sh did not start the editor: $out"
[ "$out" = "editor started with: Main Menu.mnu" ] || fail "run-editor.sh started the editor wrongly: $out"
echo "set-up scripts: OK"
