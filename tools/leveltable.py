#!/usr/bin/env python3
"""Writes the difficulty table of the level README from the maps: per level its idea, elements, taps,
seconds of its solution and tightest tap window: the largest of 0.15, 0.2, 0.3, 0.45 and 0.7 s by which every tap alone
may come earlier or later with the level still completed with every star (replayed by the game, see
tools/levelsolve.py).

  tools/leveltable.py                 # measure every level and rewrite the table in assets/levels/README.md
  tools/leveltable.py --levels 16-25  # only these rows are measured again; the others are kept
  tools/leveltable.py --jobs 4        # at most 4 game processes at once (default 8)
"""
import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelsolve  # noqa: E402

LEVELS = os.path.join(HERE, "..", "assets", "levels")
README = os.path.join(LEVELS, "README.md")
BEGIN, END = "<!-- difficulty table: written by tools/leveltable.py -->", "<!-- end of the difficulty table -->"
# What a player would call each class; the start and end points and plain walls go without saying.
NAMES = {
    "Food": "food", "ReverseFood": "reverse food", "Star": "stars", "StarFragment": "fragments", "Helmet": "helmet",
    "Diamond": "diamond", "Rock": "rock", "SmallRock": "rock", "Mountain": "mountain", "Tussock": "tussock",
    "TurnDirection": "arrow", "TeleportA": "teleport", "TeleportB": "teleport", "GateCorner": "gate",
    "GateCornerRemote": "gate", "Monster": "beetle", "MonsterCircle": "wasp", "MonsterFish": "shark",
    "MonsterPath": "crow", "FemaleStartPoint": "companion", "Water": "water",
}
ORDER = list(dict.fromkeys(NAMES.values()))
# The windows tried, in seconds: the table shows the largest that every tap of the solution survives.
STEPS = (0.15, 0.2, 0.3, 0.45, 0.7)


def read(number):
    level = json.load(open(os.path.join(LEVELS, f"Level{number}.tmj")))
    props = {p["name"]: p["value"] for p in level.get("properties", [])}
    classes = set()
    for layer in level["layers"]:
        for obj in layer.get("objects", []):
            classes.add(obj.get("type") or obj.get("class", ""))
    tiles = {t["id"] + 1: t.get("type") or t.get("class") for t in level["tilesets"][0].get("tiles", [])}
    for layer in level["layers"]:
        for gid in layer.get("data", []):
            if gid:
                classes.add(tiles.get(gid, "Wall"))
    elements = sorted({NAMES[c] for c in classes if c in NAMES}, key=ORDER.index)
    stars = sum(o.get("type") == "Star" for l in level["layers"] for o in l.get("objects", []))
    fragments = sum(o.get("type") == "StarFragment" for l in level["layers"] for o in l.get("objects", []))
    return props, elements, min(3, stars + fragments // 3)


def measure(number, binary):
    props, elements, stars = read(number)
    taps = [float(t) for t in props["solution"].split()]
    check = subprocess.run([binary, "--check-level", os.path.join(LEVELS, f"Level{number}.tmj")],
                           capture_output=True, text=True).stdout
    seconds = float(re.search(r"after ([0-9.]+) s", check).group(1))
    fitter = levelsolve.Fitter(type("Map", (), {"number": number})(), binary)
    tightest = 0.0
    for slack in STEPS:   # the largest step every tap survives, alone, either way
        if not fitter.slack(taps, stars, slack):
            break
        tightest = slack
    screens = props.get("numMap", 1)
    return (f"| {number} | {props.get('idea', '')} | {', '.join(elements)}{f' ({screens} screens)' if screens > 1 else ''} "
            f"| {len(taps)} | {seconds:.0f} | {tightest:.2f} |")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--levels", help="a range like 16-25: measure only these again")
    p.add_argument("--binary", default=os.path.join(HERE, "..", "build", "quarterturn"))
    p.add_argument("--jobs", type=int, default=levelsolve.JOBS, help="game processes at once")
    a = p.parse_args()
    numbers = sorted(int(m.group(1)) for f in os.listdir(LEVELS) if (m := re.match(r"Level(\d+)\.tmj$", f)))
    text = open(README).read()
    old = {}
    if BEGIN in text:
        for line in text[text.index(BEGIN):text.index(END)].splitlines():
            m = re.match(r"\| (\d+) \|", line)
            if m:
                old[int(m.group(1))] = line
    wanted = numbers
    if a.levels:
        lo, _, hi = a.levels.partition("-")
        wanted = [n for n in numbers if int(lo) <= n <= int(hi or lo)]
    levelsolve.JOBS = a.jobs
    rows = {}
    for n in wanted:
        rows[n] = measure(n, a.binary)
        print(rows[n], flush=True)
    lines = [BEGIN, "", "| level | idea | elements | taps | seconds | tightest window (s, at least) |", "|---|---|---|---|---|---|"]
    lines += [rows.get(n) or old.get(n, f"| {n} | (not measured) | | | | |") for n in numbers]
    table = "\n".join(lines + ["", END])
    if BEGIN in text:
        text = text[:text.index(BEGIN)] + table + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n## Difficulty\n\n" + table + "\n"
    open(README, "w").write(text)


if __name__ == "__main__":
    main()
