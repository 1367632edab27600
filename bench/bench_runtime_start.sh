#!/bin/bash
# How much the autorun program's start costs against a bare Qt Widgets window.
#
#   bench/bench_runtime_start.sh <build folder> [pairs, default 20]
#
# Both programs show the same 400 x 300 picture in a frameless window in the middle of a Xvfb
# screen and end at once when their event loop first turns: the autorun program (a copy of the
# built AutorunVireldo with one packed 400 x 300 menu, made by the runtime tests) with
# VIRELDO_QUIT_AT_FIRST_TURN=1, so no exit sound is counted; the bare window (bench/bare_window.cpp)
# by itself. Each whole process is timed from outside by /usr/bin/time, the two interleaved, after
# one run of each that is not counted. Reported: medians of cpu time (user + sys) and of peak
# memory (max RSS), their ratios against the targets (cpu at most 1.2 x, memory at most 1.15 x),
# and how many shared libraries each program needs.
#
# cpu comes from the rusage of the /usr/bin/time process, which includes the program it waited
# for and counts microseconds (/usr/bin/time itself prints steps of 10 ms); peak memory is
# /usr/bin/time's %M.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"

if [ "${1:-}" = "--inside" ]; then
    work="$2"
    pairs="$3"
    export QT_QPA_PLATFORM=xcb
    unset VIRELDO_TRACE VIRELDO_EXIT_AFTER_MS VIRELDO_AUTO_ANSWER VIRELDO_SOUND_PLUGIN

    # One run of each first: both must come to their first turn and end by themselves.
    VIRELDO_TRACE=1 VIRELDO_QUIT_AT_FIRST_TURN=1 timeout 60 "$work/Autorun.exe" 2>"$work/first.txt" \
        || { cat "$work/first.txt"; fail "the autorun program did not end by itself"; }
    grep -q "Program ended at the first turn" "$work/first.txt" \
        || { cat "$work/first.txt"; fail "the autorun program did not reach its event loop"; }
    grep -q "Sound player: loaded" "$work/first.txt" \
        && fail "the autorun program loaded its sound player before its first turn"
    # The menu shows no text: the font system (fontconfig, which names every configuration file
    # it reads when FC_DEBUG asks it to) must not start either.
    FC_DEBUG=1024 VIRELDO_QUIT_AT_FIRST_TURN=1 timeout 60 "$work/Autorun.exe" >"$work/fonts.txt" 2>&1 \
        || { cat "$work/fonts.txt"; fail "the autorun program did not end by itself"; }
    grep -q "Loading config file" "$work/fonts.txt" \
        && fail "the autorun program started the font system before its first turn"
    timeout 60 "$work/bare_window" "$work/picture.bmp" || fail "the bare window did not end by itself"

    python3 - "$work" "$pairs" <<'PY' || exit 1
import os, statistics, subprocess, sys
work, pairs = sys.argv[1], int(sys.argv[2])
programs = {
    "bare window": ([work + "/bare_window", work + "/picture.bmp"], {}),
    "autorun":     ([work + "/Autorun.exe"], {"VIRELDO_QUIT_AT_FIRST_TURN": "1"}),
}
samples = {name: [] for name in programs}

def run(name):
    argv, extra = programs[name]
    out = work + "/time.txt"
    env = dict(os.environ, **extra)
    proc = subprocess.Popen(["/usr/bin/time", "-f", "%U %S %M", "-o", out] + argv, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = status
    if status != 0:
        sys.exit("FAIL: %s ended with status %d" % (name, status))
    user, system, rss = open(out).read().split()[-3:]
    samples[name].append((1000 * (usage.ru_utime + usage.ru_stime),
                          1000 * (float(user) + float(system)), int(rss) / 1024))

for i in range(pairs):
    for name in (("bare window", "autorun") if i % 2 == 0 else ("autorun", "bare window")):
        run(name)

medians = {}
print("%-12s %14s %16s %16s" % ("", "cpu ms", "cpu ms (time)", "peak MiB"))
for name, rows in samples.items():
    medians[name] = [statistics.median(r[k] for r in rows) for k in range(3)]
    print("%-12s %14.1f %16.1f %16.2f" % (name, *medians[name]))
cpu = medians["autorun"][0] / medians["bare window"][0]
mem = medians["autorun"][2] / medians["bare window"][2]
print("ratios over %d pairs: cpu %.2f x (target 1.2 x: %s), peak memory %.2f x (target 1.15 x: %s)"
      % (pairs, cpu, "met" if cpu <= 1.2 else "MISSED", mem, "met" if mem <= 1.15 else "MISSED"))
PY
    echo "shared libraries needed: bare window $(ldd "$work/bare_window" | wc -l)," \
         "autorun $(ldd "$work/Autorun.exe" | wc -l)"
    exit 0
fi

build=$(cd "${1:?usage: $0 <build folder> [pairs]}" && pwd)
pairs="${2:-20}"
tests="$build/tests/runtime_tests"
require_tools Xvfb xwininfo python3 /usr/bin/time
require_built "$tests"
require_built "$build/bench/bare_window"

make_work_folder
write_autorun_program "$tests" VIRELDO_BENCH_OUT 'StartBenchProgram.DISABLED_WriteAutorunProgramWithA400x300Menu' "$work"
cp "$build/bench/bare_window" "$work/bare_window"

run_inside_xvfb "$work" "$pairs"
