#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh [release|asan|tsan|fuzz]   (default release; build folder build/<flavour>)
# tsan builds only the core tests, under the thread sanitizer (the codec's worker threads).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
dir="$top/build/$flavour"
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    args=(-DCMAKE_BUILD_TYPE=Debug -DVIRELDO_SANITIZE=ON -DVIRELDO_BUILD_BENCH=OFF) ;;
  tsan)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELDO_TSAN=ON -DVIRELDO_BUILD_BENCH=OFF) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                 -DVIRELDO_BUILD_FUZZ=ON -DVIRELDO_BUILD_TESTS=OFF -DVIRELDO_BUILD_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
# Every flavour builds without warnings: a new one fails the build.
args+=(-DVIRELDO_WERROR=ON)
# A compiler cache, when the machine has one, makes rebuilds of several checkouts cheap.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$dir" -G Ninja "${args[@]}" >/dev/null
if [ "$flavour" = fuzz ]; then
  cmake --build "$dir" --parallel "$(nproc)" --target fuzz_all
elif [ "$flavour" = tsan ]; then
  cmake --build "$dir" --parallel "$(nproc)" --target core_tests
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
