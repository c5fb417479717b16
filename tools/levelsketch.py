#!/usr/bin/env python3
"""Turns a level sketch (a text picture of the map, one character per cell) into a Tiled map.

  tools/levelsketch.py tools/levelsketches/Level6.txt assets/levels/Level6.tmj

A sketch is a header, a line "---", and the grid (22 columns per screen, 39 rows):

  numMap: 1
  idea: Teleports and wasps           (the level's idea in a few words, for the difficulty table)
  solution: 1.0 | 5.5 | 10.0          (tap script lines joined by "|"; kept from the map if absent)
  boosters: reverse=30;star=120       (the pause menu's offer; without it every booster at the chapter's
                                       price, the monster ones only with monsters, the fragment one with fragments)
  S = StartPoint {"direction": 2}
  E = EndPoint {"direction": 2}
  w = Monster {"direction": 1, "patrolRange": 1.2} rot=90 name=Beetle at=0.5,0
  ---
  ######################
  #....................#

Built in: '#' wall, '~' water, '.' or ' ' grass, 'f' Food, 'v' ReverseFood, '*' Star,
'+' StarFragment, 'h' Helmet, 'd' Diamond, 'o' SmallRock, 't' Tussock, and the two-by-two
'O' Rock and 'M' Mountain (draw all four cells). A legend line declares any other character:
its class, its properties as JSON, optionally the Tiled rotation (clockwise degrees), a name
(the n-th use of the character gets name, name2, ...) and an offset in cells ("at=dx,dy", x
right, y down) from the cell's middle. "size=2" makes a declared class two by two; "tile=~"
(or "tile=#") puts the object on a water (or wall) tile.

The sketch is the designer's drawing board; the .tmj it writes is what the game reads and what
Tiled edits. Re-running the tool overwrites the map.
"""
import json
import math
import os
import re
import sys

TILE = 30
BUILTIN = {
    "f": ("Food", {}), "v": ("ReverseFood", {}), "*": ("Star", {}), "+": ("StarFragment", {}),
    "h": ("Helmet", {}), "d": ("Diamond", {}), "o": ("SmallRock", {}), "t": ("Tussock", {}),
    "O": ("Rock", {}), "M": ("Mountain", {}),
}
TWO_BY_TWO = {"O", "M"}
TILES = {"#": 1, "~": 2}
MONSTERS = {"Monster", "MonsterCircle", "MonsterFish", "MonsterPath"}
# The pause menu's boosters in panel order with their chapter-1 prices; chapter n charges n times as much.
BOOSTERS = (("reverse", 10), ("shield", 15), ("hunter", 35), ("freeze", 30), ("slow", 20), ("immortal", 30),
            ("survival", 25), ("star", 40), ("fragment", 15))
MONSTER_BOOSTERS = {"hunter", "freeze", "slow", "immortal"}
PROPERTY_TYPES = {bool: "bool", int: "int", float: "float", str: "string"}
# Fields the game reads as numbers with a fraction: written "float" even when the sketch says 4.
FLOAT_PROPERTIES = {"patrolRange", "timeToMove", "timeRestPerPath", "radius", "degreesPerSecond"}


def parse_legend(line):
    m = re.match(r"^(\S)\s*=\s*(\w+)\s*(\{.*\})?\s*(.*)$", line)
    if not m:
        raise SystemExit(f"bad legend line: {line}")
    char, cls, props, rest = m.groups()
    entry = {"class": cls, "props": json.loads(props) if props else {}, "rot": 0, "name": "", "at": (0, 0), "size": 1,
             "tile": 0}
    for word in rest.split():
        key, _, value = word.partition("=")
        if key == "rot":
            entry["rot"] = float(value)
        elif key == "name":
            entry["name"] = value
        elif key == "at":
            dx, dy = value.split(",")
            entry["at"] = (float(dx), float(dy))
        elif key == "size":
            entry["size"] = int(value)
        elif key == "tile":
            entry["tile"] = TILES[value]
        else:
            raise SystemExit(f"bad legend option {word!r} in: {line}")
    return char, entry


def properties(props):
    out = []
    for name, value in props.items():
        if name in FLOAT_PROPERTIES:
            value = float(value)
        kind = PROPERTY_TYPES[type(value)]
        out.append({"name": name, "type": kind, "value": value})
    return out


def shape_object(oid, entry, cx, cy, size):
    """A rectangle object whose centre, after Tiled's clockwise turn about its top-left, is (cx, cy)."""
    w = h = TILE * size
    r = math.radians(entry["rot"])
    hx, hy = w / 2, h / 2
    tx, ty = hx * math.cos(r) - hy * math.sin(r), hx * math.sin(r) + hy * math.cos(r)
    return {
        "height": h, "id": oid, "name": "", "rotation": entry["rot"], "type": entry["class"],
        "visible": True, "width": w, "x": round(cx - tx, 3), "y": round(cy - ty, 3),
        **({"properties": properties(entry["props"])} if entry["props"] else {}),
    }


def chapter(number):
    return 1 if number <= 25 else 2 if number <= 50 else 3


def boosters_offer(number, classes):
    """Every booster at its chapter's price, the monster ones only where monsters are and the fragment
    eater only where fragments are."""
    offer = []
    for name, price in BOOSTERS:
        if name in MONSTER_BOOSTERS and not classes & MONSTERS or name == "fragment" and "StarFragment" not in classes:
            continue
        offer.append(f"{name}={price * chapter(number)}")
    return ";".join(offer)


def level_number(map_path):
    return int(re.search(r"Level(\d+)", os.path.basename(map_path)).group(1))


def build(sketch_text, number, old_map=None):
    header, _, grid = sketch_text.partition("\n---\n")
    settings, legend = {}, {}
    for line in header.splitlines():
        line = line.split("  #")[0].rstrip()
        if not line or line.startswith("#"):
            continue
        if re.match(r"^\S\s*=", line):
            char, entry = parse_legend(line)
            legend[char] = entry
        else:
            key, _, value = line.partition(":")
            settings[key.strip()] = value.strip()
    rows = [row for row in grid.rstrip("\n").split("\n")]
    num_map = int(settings.get("numMap", 1))
    columns, height = 22 * num_map, 39
    if len(rows) != height:
        raise SystemExit(f"the grid has {len(rows)} rows, not {height}")
    data, objects, seen, uses = [], [], set(), {}
    for r, row in enumerate(rows):
        if len(row) != columns:
            raise SystemExit(f"row {r} has {len(row)} columns, not {columns}")
        for c, ch in enumerate(row):
            data.append(legend[ch]["tile"] if ch in legend else TILES.get(ch, 0))
            if ch in ".# ~" or (c, r) in seen:
                continue
            if ch in legend:
                entry = legend[ch]
            elif ch in BUILTIN:
                cls, props = BUILTIN[ch]
                entry = {"class": cls, "props": props, "rot": 0, "name": "", "at": (0, 0),
                         "size": 2 if ch in TWO_BY_TWO else 1}
            else:
                raise SystemExit(f"unknown character {ch!r} at column {c}, row {r}")
            size = entry["size"]
            if size == 2:
                for dc in (0, 1):
                    for dr in (0, 1):
                        if r + dr >= height or c + dc >= columns or rows[r + dr][c + dc] != ch:
                            raise SystemExit(f"{ch!r} at column {c}, row {r} is not a two-by-two block")
                        seen.add((c + dc, r + dr))
            cx = (c + size / 2 + entry["at"][0]) * TILE
            cy = (r + size / 2 + entry["at"][1]) * TILE
            obj = shape_object(len(objects) + 1, entry, cx, cy, size)
            if entry["name"]:
                uses[ch] = uses.get(ch, 0) + 1
                obj["name"] = entry["name"] + ("" if uses[ch] == 1 else str(uses[ch]))
            objects.append(obj)
    solution = settings.get("solution")
    if solution is not None:
        solution = "\n".join(part.strip() for part in solution.split("|") if part.strip())
    elif old_map:
        solution = next((p["value"] for p in old_map.get("properties", []) if p["name"] == "solution"), None)
    boosters = settings.get("boosters", boosters_offer(number, {o["type"] for o in objects}))
    map_props = [{"name": "boosters", "type": "string", "value": boosters},
                 {"name": "numMap", "type": "int", "value": num_map}]
    if settings.get("idea"):
        map_props.append({"name": "idea", "type": "string", "value": settings["idea"]})
    if solution is not None:
        map_props.append({"name": "solution", "type": "string", "value": solution})
    return {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [
            {"data": data, "height": height, "id": 1, "name": "Walls", "opacity": 1, "type": "tilelayer",
             "visible": True, "width": columns, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Objects", "objects": objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 3, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
        "properties": map_props, "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": TILE,
        "tilesets": [{
            "columns": 0, "firstgid": 1, "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
            "margin": 0, "name": "Obstacles", "spacing": 0, "tilecount": 2, "tileheight": TILE,
            "tiles": [
                {"id": 0, "image": "../art/svg/level/wall_hedge.svg", "imageheight": TILE, "imagewidth": TILE,
                 "type": "Wall"},
                {"id": 1, "image": "../art/svg/level/obstacles/water.svg", "imageheight": TILE,
                 "imagewidth": TILE, "type": "Water"},
            ],
            "tilewidth": TILE}],
        "tilewidth": TILE, "type": "map", "version": "1.10", "width": columns,
    }


def map_text(level):
    """JSON with the tile data one map row per line, as Tiled's CSV reads."""
    layer = level["layers"][0]
    width, data = layer["width"], layer["data"]
    body = ",\n    ".join(", ".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width))
    layer["data"] = "@rows@"
    text = json.dumps(level, indent=1).replace('"@rows@"', "[\n    " + body + "]")
    layer["data"] = data
    return text + "\n"


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1]) as f:
        sketch = f.read()
    try:
        with open(sys.argv[2]) as f:
            old = json.load(f)
    except (OSError, ValueError):
        old = None
    with open(sys.argv[2], "w") as f:
        f.write(map_text(build(sketch, level_number(sys.argv[2]), old)))


if __name__ == "__main__":
    main()
