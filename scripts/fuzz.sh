#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
# each for $FUZZ_SECONDS seconds (default 60). Usage: scripts/fuzz.sh [HARNESS...]
# Each harness starts from a seed corpus of the shipped files (levels, configurations, date texts)
# and its regression inputs under fuzz/regressions/<Harness>/; the corpus grows in
# build-fuzz/corpus/<Harness>/. A crash leaves its input in build-fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-3}
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(LevelFileFuzz ConfigAssetFuzz DateTextFuzz)
./scripts/setup.sh --fuzz
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVORIN_FUZZ=ON -DTAVORIN_BUILD_TESTS=OFF -DTAVORIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target "${harnesses[@]}"

seed() {  # the shipped files a harness starts from
  case "$1" in
    LevelFileFuzz) cp assets/Levels/*.json "$2"/ ;;
    ConfigAssetFuzz) cp assets/Configs/*.json "$2"/ ;;
    DateTextFuzz) cp fuzz/seeds/DateTextFuzz/* "$2"/ ;;
  esac
}

mkdir -p "$build_dir/crashes"
run() {  # one harness for $seconds; its log in $build_dir/<harness>.log
  local harness=$1 corpus="$build_dir/corpus/$1" regressions="fuzz/regressions/$1"
  mkdir -p "$corpus" "$regressions"
  seed "$harness" "$corpus"
  "$build_dir/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/crashes/$harness-" -print_final_stats=1 "$corpus" "$regressions" \
    >"$build_dir/$harness.log" 2>&1
}

# The harnesses run side by side, so the whole run takes about $seconds.
echo "fuzz: ${harnesses[*]} for ${seconds} s each, side by side"
pids=()
for harness in "${harnesses[@]}"; do
  run "$harness" &
  pids+=($!)
done
failed=0
for i in "${!harnesses[@]}"; do
  harness=${harnesses[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $harness ok: $(grep -E '^stat::number_of_executed_units' "$build_dir/$harness.log" | sed 's/.*: *//') inputs," \
      "peak $(grep -E '^stat::peak_rss_mb' "$build_dir/$harness.log" | sed 's/.*: *//') MB"
  else
    echo "fuzz: $harness FAILED; the end of its log:"
    tail -40 "$build_dir/$harness.log"
    failed=1
  fi
done
exit $failed
