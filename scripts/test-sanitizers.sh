#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $ASAN_BUILD_DIR) and runs the whole suite there, under Xvfb when no display is
# set. Any report fails the run: memory errors and leaks stop the program (ASan), undefined
# behaviour too (UBSan, built not to recover). Leaks inside the system's graphics, sound and bus
# libraries are suppressed by scripts/lsan.supp; leaks of our own code are not.
# Extra arguments go to ctest (e.g. -R BotSweep).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build_dir=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTAVORIN_WERROR=$werror -DTAVORIN_SANITIZE=ON \
  -DTAVORIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build_dir"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" "$@"
fi
exec ctest --output-on-failure -j "$jobs" "$@"
