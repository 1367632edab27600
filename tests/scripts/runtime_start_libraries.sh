#!/bin/bash
# What the autorun program loads as it starts: neither the sound stack nor an image format
# plugin, and its sound plugin when the first sound plays.
#
#   runtime_start_libraries.sh <build folder>
#
# The built program needs neither Qt Multimedia nor the sound server's client at load (readelf,
# ldd); the plugin beside it does, shows only its entry, and is shipped in dist/ and installed
# by `cmake --install`. A program with a menu (written by the runtime tests) shows its menu and
# reaches its event loop without loading Qt Multimedia or any image format plugin (its own
# pictures are read by Qt's built-in readers); it then loads the plugin beside it and
# plays its sounds; with nothing beside it, the copy it carries; where no plugin may be loaded
# it skips them, says so and ends normally.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

build=$(cd "${1:?usage: $0 <build folder>}" && pwd)
program="$build/runtime/AutorunVireldo"
plugin="$build/runtime/vireldo-sound.so"
tests="$build/tests/runtime_tests"
require_tools readelf ldd nm cmp cmake
for file in "$program" "$plugin" "$tests"; do
    require_built "$file"
done
make_work_folder

# 1. What the program needs at load, directly and through its libraries.
sound_stack='libQt6Multimedia|libpulse|libasound|libgst'
readelf -d "$program" | grep NEEDED > "$work/needed.txt"
grep -Eq "$sound_stack" "$work/needed.txt" && { cat "$work/needed.txt"; fail "the program needs the sound stack at load"; }
ldd "$program" > "$work/ldd.txt" || fail "ldd cannot read the program"
grep -Eq "$sound_stack" "$work/ldd.txt" && { cat "$work/ldd.txt"; fail "the program loads the sound stack through its libraries"; }

# 2. The plugin holds the player and shows nothing but its entry.
readelf -d "$plugin" | grep NEEDED | grep -q libQt6Multimedia || fail "the plugin does not use Qt Multimedia"
exported=$(nm -D --defined-only "$plugin" | awk '$2 ~ /^[TDBVW]$/ && $3 !~ /^_(edata|end|_bss_start|init|fini)$/ {print $3}')
[ "$exported" = VireldoCreateSoundPlayer ] || fail "the plugin shows more than its entry: $exported"

# 3. Shipped and installed beside the editor.
cmp -s "$plugin" "$build/dist/vireldo-sound.so" || fail "dist/ has no copy of the built plugin"
cmake --install "$build" --prefix "$work/installed" >/dev/null || fail "cmake --install failed"
cmp -s "$plugin" "$work/installed/vireldo-sound.so" || fail "the install has no copy of the plugin"

# 4. A real program: the menu shows and the event loop turns before Qt Multimedia is loaded.
VIRELDO_BENCH_OUT="$work/disc" QT_QPA_PLATFORM=offscreen "$tests" --gtest_also_run_disabled_tests \
    --gtest_filter='StartBenchProgram.DISABLED_WriteAutorunProgramWithA400x300Menu' >"$work/make.txt" 2>&1 \
    || { cat "$work/make.txt"; fail "could not make the program"; }
disc="$work/disc/Autorun.exe"
cp "$plugin" "$work/disc/"
run() { env -u VIRELDO_SOUND_PLUGIN QT_QPA_PLATFORM=offscreen VIRELDO_TRACE=1 VIRELDO_AUTO_ANSWER=1 "$@"; }

run LD_DEBUG=files VIRELDO_QUIT_AT_FIRST_TURN=1 timeout 60 "$disc" 2>"$work/first.txt" \
    || { cat "$work/first.txt"; fail "the program did not end at its first turn"; }
grep -q "Menu shown: Start Bench" "$work/first.txt" || fail "the menu was not shown"
grep -q "Program ended at the first turn" "$work/first.txt" || fail "the program did not reach its event loop"
grep -Eq "file=($sound_stack)" "$work/first.txt" && fail "the sound stack was loaded before the first turn"
grep -q "Sound player: loaded" "$work/first.txt" && fail "the sound player was loaded before the first turn"
grep -Eq "file=[^ ]*/imageformats/" "$work/first.txt" && fail "an image format plugin was loaded before the first turn"

run VIRELDO_EXIT_AFTER_MS=1500 timeout 60 "$disc" 2>"$work/plays.txt" \
    || { cat "$work/plays.txt"; fail "the program did not end normally"; }
grep -q "Sound player: loaded from $work/disc/vireldo-sound.so" "$work/plays.txt" \
    || { cat "$work/plays.txt"; fail "the plugin beside the program was not loaded"; }
# The start sound is asked for before the player is loaded and is still played: the waited exit
# sound comes after it, played and waited for.
grep -q "Sound: waited" "$work/plays.txt" || { cat "$work/plays.txt"; fail "the exit sound was not played"; }
grep -q "skipped" "$work/plays.txt" && { cat "$work/plays.txt"; fail "a sound was skipped"; }

# Nothing beside the program on the disc: it plays its sounds with the copy it carries (a disc
# run on a machine where nothing of ours is installed). The carried copy comes before where the
# build put the plugin, which stays in place for the tests running meanwhile.
rm "$work/disc/vireldo-sound.so"
run VIRELDO_EXIT_AFTER_MS=1500 timeout 60 "$disc" 2>"$work/carried.txt" \
    || { cat "$work/carried.txt"; fail "the program with nothing beside it did not end normally"; }
grep -q "Sound player: loaded from the copy carried in the program" "$work/carried.txt" \
    || { cat "$work/carried.txt"; fail "the program did not play with the plugin it carries"; }
grep -q "Sound: waited" "$work/carried.txt" || { cat "$work/carried.txt"; fail "the exit sound was not played"; }
grep -q "skipped" "$work/carried.txt" && { cat "$work/carried.txt"; fail "a sound was skipped"; }

run VIRELDO_SOUND_PLUGIN="$work/nowhere/vireldo-sound.so" VIRELDO_EXIT_AFTER_MS=500 timeout 60 "$disc" \
    2>"$work/none.txt" || { cat "$work/none.txt"; fail "the program without its plugin did not end normally"; }
grep -q "Sound player: none, sounds are skipped ($work/nowhere/vireldo-sound.so: no such file)" "$work/none.txt" \
    || { cat "$work/none.txt"; fail "no trace line says the sounds are skipped"; }
grep -q "Sound: skipped built-in sound, no player" "$work/none.txt" || fail "the skipped sounds are not traced"
grep -q "Program ended" "$work/none.txt" || fail "the program without its plugin did not end"
echo "PASS"
