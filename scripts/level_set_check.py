#!/usr/bin/env python3
"""What the shipped level set holds, level by level, and whether the set as a whole has it all.

    scripts/level_set_check.py [LEVELS_DIR]     (default: assets/Levels)

Prints one line per level (limit, colours, fields, targets, blocks and pieces placed) and then
the set-wide checks; exit code 1 when one of them fails. `tavorin levels check` proves each file
sound; this script proves the set covers what the game needs.
"""
import json
import pathlib
import re
import sys

SQUARES = {".": "EmptySquare", "_": "NONE", "s": "SugarSquare", "j": "JellyBlock"}
KINDS = {"H": "HORIZONTAL_STRIPED", "V": "VERTICAL_STRIPED", "P": "PACKAGE", "M": "MULTICOLOR",
         "R": "MARMALADE", "I": "INGREDIENT", "S": "SPIRAL", "T": "TimeBomb", "B": "ShuiPingZi"}
BLOCK_KINDS = ["SugarSquare", "WireBlock", "SolidBlock", "ThrivingBlock", "JellyBlock", "SpiralBlock",
               "UndestrBlock", "BigBlock", "ShuiPingZi", "Box", "Bug", "Gift_shu", "Gift_shu_1", "Honey"]
ACTIONS = ["Destroy", "ReachBottom", "Spread", "Clear"]
# Chest levels and the levels whose tutorial points at column 3, row 4.
CHEST_LEVELS = [10, 15, 20]
TUTORIAL_LEVELS = [11, 12]


def parse_cell(code, legend):
    """(blocks, piece kind or None, holds a piece)"""
    if code in legend:
        c = legend[code]
        blocks = [b for b in (c.get("block", "EmptySquare"), c.get("obstacle", "NONE"))
                  if b not in ("EmptySquare", "NONE")]
        filled = any(b in ("SolidBlock", "ThrivingBlock", "UndestrBlock", "BigBlock", "Box", "Bug", "Gift_shu",
                           "Gift_shu_1") for b in blocks)
        item = c.get("item", "NONE")
        return blocks, (None if item == "NONE" else item), c.get("block", "EmptySquare") != "NONE" and not filled
    m = re.fullmatch(r"([._sj])([*v^<>]*)([0-9]?)([HVPMRISTB]?)", code)
    if not m:
        raise ValueError(f"unknown cell code {code!r}")
    square = SQUARES[m.group(1)]
    blocks = [square] if square not in ("EmptySquare", "NONE") else []
    return blocks, KINDS.get(m.group(4)), square != "NONE"


def describe(path):
    d = json.loads(path.read_text())
    info = {"n": int(path.stem.split("_")[1]), "limitType": d.get("limitType", "MOVES"), "limit": d.get("limit", 20),
            "colors": d.get("colorLimit", 4), "fields": len(d["fields"]), "blocks": set(), "pieces": set(),
            "actions": set(), "moveOut": False, "perField": False, "bombTimer": False, "spreads": False,
            "tutorialPiece": False}
    for t in d["targets"]:
        info["actions"].add(t.get("collectingAction", "Destroy"))
        info["moveOut"] |= bool(t.get("NotFinishUntilMoveOut", False))
        counts = t.get("counts", [])
        info["perField"] |= len(counts) > 1
    info["spreads"] = "Spread" in info["actions"]
    for i, f in enumerate(d["fields"]):
        legend = f.get("legend", {})
        info["bombTimer"] |= f.get("bombTimer", 0) > 0
        rows = [r.split() for r in f["cells"]]
        for r, row in enumerate(rows):
            for c, code in enumerate(row):
                blocks, piece, holds = parse_cell(code, legend)
                info["blocks"].update(blocks)
                if piece:
                    info["pieces"].add(piece)
                if i == 0 and c == 3 and r == 4 and holds:
                    info["tutorialPiece"] = True
    return info


def line(i):
    feats = sorted(i["blocks"]) + sorted(i["pieces"])
    if i["moveOut"]:
        feats.append("move-out")
    if i["perField"]:
        feats.append("per-field targets")
    return (f"{i['n']:3d} {i['limitType']:5s} {i['limit']:3d}  {i['colors']} colours  {i['fields']} field(s)  "
            f"{'/'.join(sorted(i['actions']))}  {', '.join(feats)}")


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Levels")
    files = sorted(folder.glob("Level_*.json"), key=lambda p: int(p.stem.split("_")[1]))
    levels = [describe(p) for p in files]
    for i in levels:
        print(line(i))
    by = {i["n"]: i for i in levels}
    checks = [
        ("at least 40 levels, numbered without gaps", len(levels) >= 40 and sorted(by) == list(range(1, len(by) + 1))),
        ("a TIME level within 1-10", any(by[n]["limitType"] in ("TIME", 1) for n in range(1, 11) if n in by)),
        *[(f"a {a} target", any(a in i["actions"] for i in levels)) for a in ACTIONS],
        ("a target kept until its pieces move out", any(i["moveOut"] for i in levels)),
        ("counts per field", any(i["perField"] for i in levels)),
        ("time bombs with a clock", any("TimeBomb" in i["pieces"] and i["bombTimer"] for i in levels)),
        ("ingredients", any("INGREDIENT" in i["pieces"] for i in levels)),
        ("jelly that spreads", any(i["spreads"] and "JellyBlock" in i["blocks"] for i in levels)),
        *[(f"block {b}", any(b in i["blocks"] for i in levels)) for b in BLOCK_KINDS],
        ("a level with two fields", any(i["fields"] == 2 for i in levels)),
        ("a level with three fields", any(i["fields"] == 3 for i in levels)),
        *[(f"level {n} is a plain one-field level for its chest", n in by and by[n]["fields"] == 1)
          for n in CHEST_LEVELS],
        *[(f"level {n} has a piece at column 3, row 4", n in by and by[n]["tutorialPiece"]) for n in TUTORIAL_LEVELS],
        *[(f"{c} colours in use", any(i["colors"] == c for i in levels)) for c in (4, 5, 6)],
    ]
    failed = 0
    print()
    for name, ok in checks:
        print(("ok    " if ok else "FAIL  ") + name)
        failed += 0 if ok else 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
