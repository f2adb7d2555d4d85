#!/usr/bin/env python3
"""Sets the star scores (star1, star2, star3) of level files from the bot's winning scores.

The autoplay bot plays each level R times; its score is the one a player ends with, after the whole
bonus sequence. From the scores of its wins:

  star1  90 % of the lowest winning score: every win the bot makes (and a little worse) earns a star
  star2  the 40th percentile of the winning scores
  star3  the 80th percentile of the winning scores

so that about 40 % of the bot's wins earn one star, 40 % two and 20 % three. The scores are rounded
to tens and kept strictly rising. Only the three numbers change in each file; the rest stays as it is.

  python3 scripts/set_star_scores.py                      # every level, 2000 runs each
  python3 scripts/set_star_scores.py --levels 3,7-9 --dry-run
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The rule, in one place: (share of the lowest win, percentile of star2, percentile of star3).
STAR1_OF_LOWEST_WIN = 0.9
STAR2_PERCENTILE = 40
STAR3_PERCENTILE = 80


def percentile(sorted_values, p):
    """Nearest rank: the smallest value that at least p % of the values do not exceed."""
    rank = max(1, math.ceil(p / 100 * len(sorted_values)))
    return sorted_values[rank - 1]


def star_scores(win_scores):
    wins = sorted(win_scores)
    star1 = int(STAR1_OF_LOWEST_WIN * wins[0]) // 10 * 10
    star2 = round(percentile(wins, STAR2_PERCENTILE) / 10) * 10
    star3 = round(percentile(wins, STAR3_PERCENTILE) / 10) * 10
    star1 = max(10, star1)
    star2 = max(star2, star1 + 10)
    star3 = max(star3, star2 + 10)
    return star1, star2, star3


def winning_scores(binary, level, runs, seed, jobs):
    command = [binary, "autoplay", "--level", str(level), "--runs", str(runs), "--seed", str(seed), "--json"]
    if jobs:
        command += ["--jobs", str(jobs)]
    lines = subprocess.run(command, check=False, capture_output=True, text=True).stdout.splitlines()
    runs_seen = [json.loads(line) for line in lines if line.startswith('{"run"')]
    return [run["score"] for run in runs_seen if run["result"] == "win"]


def rewrite(path, scores):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for key, value in zip(("star1", "star2", "star3"), scores):
        text, found = re.subn(r'("%s"\s*:\s*)-?\d+' % key, r"\g<1>%d" % value, text, count=1)
        if found == 0:
            raise SystemExit("%s: no %s to set" % (path, key))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def level_numbers(text, levels_dir):
    if text:
        numbers = []
        for part in text.split(","):
            first, _, last = part.partition("-")
            numbers += range(int(first), int(last or first) + 1)
        return numbers
    n = 1
    while os.path.exists(os.path.join(levels_dir, "Level_%d.json" % (n + 1))):
        n += 1
    return list(range(1, n + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "tavorin"))
    parser.add_argument("--levels", help="level numbers, e.g. 1-10,14 (default: all)")
    parser.add_argument("--runs", type=int, default=2000)
    # Other seeds than the level table's default (1), so that the table shows how the stars
    # spread over runs the scores were not taken from.
    parser.add_argument("--seed", type=int, default=1000000)
    parser.add_argument("--jobs", type=int, default=0, help="worker processes (default: the cores)")
    parser.add_argument("--levels-dir", default=os.path.join(ROOT, "assets", "Levels"))
    parser.add_argument("--dry-run", action="store_true", help="print the scores, change no file")
    args = parser.parse_args()

    for level in level_numbers(args.levels, args.levels_dir):
        path = os.path.join(args.levels_dir, "Level_%d.json" % level)
        wins = winning_scores(args.binary, level, args.runs, args.seed, args.jobs)
        if not wins:
            print("level %d: no win in %d runs, star scores left as they are" % (level, args.runs), file=sys.stderr)
            continue
        scores = star_scores(wins)
        note = "" if len(wins) >= 50 else "  (only %d wins: a rough guess)" % len(wins)
        print("level %2d: %4d wins, stars %d / %d / %d%s" % ((level, len(wins)) + scores + (note,)))
        if not args.dry_run:
            rewrite(path, scores)


if __name__ == "__main__":
    main()
