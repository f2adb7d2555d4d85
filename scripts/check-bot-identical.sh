#!/usr/bin/env bash
# The bot plays the same games: plays every shipped level with seeds 0-199 under autoplay and
# compares a sha256 of each level's JSON lines (timing fields dropped) with the checked-in digests.
#   scripts/check-bot-identical.sh [--binary B] [--levels "1 10 25"] [--jobs N] [--update]
# --update writes the digests of the levels played into the digest file instead of comparing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$here/build/tavorin"
digests="$here/tests/golden/autoplay-digests.txt"
levels=""
jobs=4
update=0
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) binary=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --digests) digests=$2; shift 2 ;;
        --update) update=1; shift ;;
        *) echo "check-bot-identical: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "check-bot-identical: no $binary (build first)" >&2; exit 2; }
if [ -z "$levels" ]; then
    levels=$(ls "$here/assets/Levels" | sed -n 's/^Level_\([0-9]*\)\.json$/\1/p' | sort -n | tr '\n' ' ')
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
    "$binary" autoplay --level "$1" --runs 200 --seed 0 --json 2>/dev/null \
        | sed -E 's/,"wall_seconds":[^,}]*//; s/,"plays_per_second":[^,}]*//' > "$work/level$1.jsonl" || true
}
running=0
for level in $levels; do
    play "$level" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

for level in $levels; do
    echo "level$level $(sha256sum < "$work/level$level.jsonl" | cut -d' ' -f1)"
done > "$work/played.txt"

if [ "$update" -eq 1 ]; then
    touch "$digests"
    # Levels not played this time keep their digests.
    awk 'NR == FNR { played[$1] = 1; print; next } !($1 in played)' "$work/played.txt" "$digests" \
        | sort -V > "$work/merged.txt"
    cp "$work/merged.txt" "$digests"
    echo "check-bot-identical: $(wc -l < "$work/played.txt") level digests written to $digests"
    exit 0
fi

status=0
while read -r name digest; do
    expected=$(awk -v n="$name" '$1 == n { print $2 }' "$digests")
    if [ -z "$expected" ]; then
        echo "check-bot-identical: $name has no digest in $digests (run with --update)" >&2
        status=1
    elif [ "$expected" != "$digest" ]; then
        echo "check-bot-identical: $name plays other games than its digest says" >&2
        status=1
    fi
done < "$work/played.txt"
[ "$status" -eq 0 ] && echo "check-bot-identical: $(wc -l < "$work/played.txt") levels play the same games"
exit "$status"
