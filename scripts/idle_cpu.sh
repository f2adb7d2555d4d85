#!/bin/sh
# CPU the game takes while a level sits still in its window: starts `tavorin play --level N` under
# a throwaway X server, lets the level settle, then reads the process's CPU time from /proc over a
# quiet stretch, for the whole process and for its main (game) thread alone.
#   scripts/idle_cpu.sh [BUILD_DIR] [LEVEL] [SETTLE_SECONDS] [MEASURE_SECONDS]
set -eu
. "$(dirname "$0")/window_game.sh"
build=${1:-build}
level=${2:-1}
settle=${3:-15}
measure=${4:-10}
binary="$build/tavorin"
[ -x "$binary" ] || { echo "idle_cpu: no $binary (build first)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s '-screen 0 1024x1024x24' \
    "$binary" play --level "$level" --data-dir "$data" > "$data/out.txt" 2>&1 &
runner=$!

game=$(game_under "$runner" 50)
[ -n "$game" ] || { echo "idle_cpu: the game did not start" >&2; cat "$data/out.txt" >&2; exit 1; }

# utime + stime, fields 14 and 15 of a stat line (the name in field 2 has no spaces here).
ticks() { awk '{ print $14 + $15 }' "$1"; }
hz=$(getconf CLK_TCK)

sleep "$settle"
process0=$(ticks /proc/"$game"/stat)
main0=$(ticks /proc/"$game"/task/"$game"/stat)
sleep "$measure"
process1=$(ticks /proc/"$game"/stat)
main1=$(ticks /proc/"$game"/task/"$game"/stat)
threads=$(ls /proc/"$game"/task | wc -l)
peak=$(awk '/VmHWM/ { print $2 / 1024 }' /proc/"$game"/status)

kill "$game"
wait "$runner" || true

awk -v p=$((process1 - process0)) -v m=$((main1 - main0)) -v hz="$hz" -v s="$measure" -v t="$threads" -v r="$peak" 'BEGIN {
    printf "idle %ss after %s settling: process %.0f ms CPU (%.2f%%), main thread %.0f ms (%.2f%%), %d threads, peak RSS %.1f MiB\n",
        s, "'"$settle"'s", p * 1000 / hz, p * 100 / hz / s, m * 1000 / hz, m * 100 / hz / s, t, r }'
grep -E "window: .* frames run" "$data/tavorin.log" || true
