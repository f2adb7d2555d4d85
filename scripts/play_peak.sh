#!/bin/sh
# Peak memory and CPU of a scripted play in a window: starts `tavorin play --level N --script-moves ...
# --quit-after-still` under a throwaway X server, reads the game's VmHWM and CPU time from /proc until
# it exits, then prints them with the frame counts and the time to the first frame from its log.
#   scripts/play_peak.sh [BUILD_DIR] [RENDERER] [LEVEL] [MOVES]
# RENDERER is auto, gpu or software (passed as --renderer).
set -eu
. "$(dirname "$0")/window_game.sh"
build=${1:-build}
renderer=${2:-auto}
level=${3:-1}
moves=${4:-'? ? ? ?'}
binary="$build/tavorin"
[ -x "$binary" ] || { echo "play_peak: no $binary (build first)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

start=$(date +%s.%N)
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s '-screen 0 1024x1024x24' \
    "$binary" play --level "$level" --seed 3 --renderer "$renderer" --data-dir "$data" \
    --script-moves "$moves" --quit-after-still > "$data/out.txt" 2>&1 &
runner=$!

game=$(game_under "$runner" 50)
[ -n "$game" ] || { echo "play_peak: the game did not start" >&2; cat "$data/out.txt" >&2; exit 1; }

peak=0
ticks=0
while [ -r /proc/"$game"/status ]; do
    now=$(awk '/VmHWM/ { print $2 }' /proc/"$game"/status 2>/dev/null || echo 0)
    [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    t=$(awk '{ print $14 + $15 }' /proc/"$game"/stat 2>/dev/null || echo "$ticks")
    [ -n "$t" ] && ticks=$t
    sleep 0.1
done
wait "$runner" || true
end=$(date +%s.%N)
hz=$(getconf CLK_TCK)

awk -v r="$renderer" -v p="$peak" -v t="$ticks" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
    printf "%s: peak RSS %.1f MiB, CPU %.2f s over %.1f s wall\n", r, p / 1024, t / hz, e - s }'
grep -E "render: window renderer|first frame drawn|frames run" "$data/tavorin.log" || true
grep -E "^script:" "$data/out.txt" || cat "$data/out.txt"
