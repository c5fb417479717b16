#!/usr/bin/env python3
"""Finds a level's solution: turns a route into tap times, replays them with the level checker and
optionally stores them in the map as its `solution`.

The route is the number of cells the head runs straight before each turn; the snake moves one
0.3-unit cell per 1.5 s, so a turn after n cells comes 1.5 n s after the previous one. The first tap
(at --start) sets the snake going from its place one cell in front of the start point.

  tools/leveltimes.py assets/levels/Level3.tmj --start 1.0 --runs 5,4,6,3
  tools/leveltimes.py assets/levels/Level3.tmj --taps 1.0,8.5,14.5 --write
  tools/leveltimes.py assets/levels/Level3.tmj --start 1.0 --runs 5,4,6,3 --nudge 0.05

--nudge also tries every turn that many seconds earlier and later, one turn at a time, and reports
which variants still complete: a solution far from the edge of failure survives them all.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SECONDS_PER_CELL = 1.5
HERE = os.path.dirname(os.path.abspath(__file__))


def times_from_route(start, runs):
    times = [start]
    for cells in runs:
        times.append(times[-1] + SECONDS_PER_CELL * cells)
    return times


def seconds(t):
    text = f"{t:.2f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def solution_text(times):
    return "\n".join(seconds(t) for t in times)


def map_text(level):
    """The map as JSON with each tile layer's data one map row per line, as a reader scans it."""
    layers = [layer for layer in level.get("layers", []) if layer.get("type") == "tilelayer"]
    rows = {}
    for i, layer in enumerate(layers):
        data, width = layer["data"], layer["width"]
        rows[f"@rows{i}@"] = ",\n    ".join(", ".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width))
        layer["data"] = f"@rows{i}@"
    text = json.dumps(level, indent=1)
    for key, body in rows.items():
        text = text.replace(f'"{key}"', "[\n    " + body + "]")
    for i, layer in enumerate(layers):
        layer["data"] = [int(v) for v in rows[f"@rows{i}@"].replace("\n", "").split(",")]
    return text + "\n"


def set_solution(level, text):
    props = [p for p in level.get("properties", []) if p.get("name") != "solution"]
    props.append({"name": "solution", "type": "string", "value": text})
    level["properties"] = props


def replay(binary, level, name, times):
    """Runs the checker on a copy of the map, named `name`, holding `times`; returns (exit status, output)."""
    copy = json.loads(json.dumps(level))
    set_solution(copy, solution_text(times))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "w") as out:
            out.write(map_text(copy))
        run = subprocess.run([binary, "--check-level", path], capture_output=True, text=True)
    return run.returncode, run.stdout.replace(path, os.path.basename(path)).strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("map")
    parser.add_argument("--start", type=float, default=1.0, help="time of the first tap (s)")
    parser.add_argument("--runs", help="cells run before each turn, comma-separated")
    parser.add_argument("--taps", help="explicit tap times instead of a route, comma-separated")
    parser.add_argument("--nudge", type=float, default=0, help="also try each turn this much earlier and later")
    parser.add_argument("--write", action="store_true", help="store the times in the map when they make it sound")
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "quarterturn"))
    args = parser.parse_args()

    if bool(args.runs) == bool(args.taps):
        parser.error("give --runs or --taps")
    if args.taps:
        times = [float(t) for t in args.taps.split(",")]
    else:
        times = times_from_route(args.start, [float(n) for n in args.runs.split(",")])

    with open(args.map) as f:
        level = json.load(f)
    name = os.path.basename(args.map)
    status, output = replay(args.binary, level, name, times)
    print("taps:", ", ".join(seconds(t) for t in times))
    print(output)

    if args.nudge:
        for i in range(1, len(times)):
            for delta in (-args.nudge, args.nudge):
                variant = list(times)
                variant[i] += delta
                code, _ = replay(args.binary, level, name, variant)
                print(f"  turn {i} {delta:+.2f} s: {'sound' if code == 0 else 'fails'}")

    if args.write:
        if status != 0:
            print("not written: the level is not sound with these taps", file=sys.stderr)
            return 1
        set_solution(level, solution_text(times))
        with open(args.map, "w") as out:
            out.write(map_text(level))
        print("written to", args.map)
    return status


if __name__ == "__main__":
    sys.exit(main())
