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
for harness in "${harnesses[@]}"; do
  corpus="$build_dir/corpus/$harness"
  mkdir -p "$corpus"
  seed "$harness" "$corpus"
  regressions="fuzz/regressions/$harness"
  mkdir -p "$regressions"
  echo "fuzz: $harness for ${seconds} s"
  "$build_dir/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/crashes/$harness-" -print_final_stats=1 "$corpus" "$regressions" \
    2>"$build_dir/$harness.log" || { tail -40 "$build_dir/$harness.log"; exit 1; }
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build_dir/$harness.log" || true
done
