#!/usr/bin/env python3
"""Finds, fits and stores a level's solution from its sketch, and measures how far each tap may move.

  tools/levelsolve.py tools/levelsketches/Level16.txt            # solve, fit, check, print
  tools/levelsolve.py tools/levelsketches/Level16.txt --write    # ... and store it in sketch and map
  tools/levelsolve.py --window assets/levels/Level16.tmj         # tightest tap window of the stored solution

Solving works on the sketch's grid: a search over (cell, heading, turning sense, what is collected) for the
route with the fewest taps that picks up every star and fragment and enters the end point's mouth. It knows
taps (a clockwise quarter turn, counter-clockwise after an odd number of reverse foods), turn tiles (from any
side), teleport pairs, tussocks (a tap only releases), helmets and rocks, rotating gates
and their switches, and the snake's own body. Monsters it does not know: a tussock before a crossing is a
place to wait, and the fit below finds the waits.

Fitting plays the route with the game binary: each turn's time comes from where the head really is shortly
before it (so tussock stops, teleport jumps and gate pauses need no arithmetic), then each tussock's release
is moved to the middle of the span of waits that survive the monsters. The window of a tap is how far it
may move earlier and later, one tap at a time, with the level still completed with every star and no death.
"""
import argparse
import atexit
import heapq
import json
import math
import os
import re
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelsearch  # noqa: E402
import levelsketch  # noqa: E402

STEP = {0: (-1, 0), 1: (1, 0), 2: (0, -1), 3: (0, 1)}   # direction -> (dc, dr), rows downwards
CLOCKWISE = {2: 1, 1: 3, 3: 0, 0: 2}
COUNTER = {v: k for k, v in CLOCKWISE.items()}
ROTATION_HEADING = {0: 2, 90: 1, 180: 3, 270: 0}          # a turn tile's Tiled rotation -> arrival heading
SECONDS_PER_CELL = 1.5
SPEED = 0.2                                              # world units per second
CELL = 0.3
MONSTERS = levelsketch.MONSTERS
WINDOW_CAP = 1.5
# A tap turn waits 0.4 s after a teleport: no turn on the exit gate's own cell.
TELEPORT_CLEAR = 1
# How many cells of the body behind the head tell two searched states apart.
BODY_KEY = 4
# Game processes run at once while fitting and measuring.
JOBS = 8


# --- the sketch as a grid -------------------------------------------------------------------------------


class Level:
    def __init__(self, sketch_path):
        text = open(sketch_path).read()
        self.path = sketch_path
        self.text = text
        self.number = int(re.search(r"Level(\d+)", os.path.basename(sketch_path)).group(1))
        header, _, grid = text.partition("\n---\n")
        self.legend, self.settings = {}, {}
        for line in header.splitlines():
            line = line.split("  #")[0].rstrip()
            if not line or line.startswith("#"):
                continue
            if re.match(r"^\S\s*=", line):
                ch, entry = levelsketch.parse_legend(line)
                self.legend[ch] = entry
            else:
                k, _, v = line.partition(":")
                self.settings[k.strip()] = v.strip()
        self.rows = grid.rstrip("\n").split("\n")
        self.num_map = int(self.settings.get("numMap", 1))
        self.width, self.height = 22 * self.num_map, len(self.rows)
        self.closed, self.items, self.rocks = set(), {}, {}
        self.turn_tiles, self.jumps, self.tussocks = {}, {}, set()
        self.gates, self.switches = {}, {}
        names = {}
        start = end = None
        for r, row in enumerate(self.rows):
            for c, ch in enumerate(row):
                cls, entry = self.class_of(ch)
                if ch in "#~" or cls == "Mountain" or (entry and entry.get("tile")):
                    self.closed.add((c, r))
                if cls in ("Star", "StarFragment", "ReverseFood", "Helmet", "Food"):
                    self.items[(c, r)] = cls
                elif cls in ("Rock", "SmallRock"):
                    self.rocks[(c, r)] = cls
                elif cls == "Tussock":
                    self.tussocks.add((c, r))
                elif cls == "StartPoint":
                    start = (c, r, entry["props"].get("direction", 1))
                elif cls == "EndPoint":
                    end = (c, r, entry["props"].get("direction", 1))
                elif cls == "TurnDirection":
                    self.turn_tiles[(c, r)] = (ROTATION_HEADING[int(entry["rot"]) % 360],
                                               entry["props"].get("isRight", True))
                elif cls in ("TeleportA", "TeleportB"):
                    group = entry["props"].get("teleportGroup", 0)
                    names.setdefault(group, {})[cls] = ((c, r), entry["props"].get("direction", 2))
                elif cls == "GateCorner":
                    n = len([g for g in self.gates.values() if g[3] == entry["name"]])
                    name = entry["name"] + ("" if n == 0 else str(n + 1))
                    self.gates[name] = ((c, r), int(entry["rot"]),
                                        entry["props"].get("rotateAmount", 90) * entry["props"].get("rotateDirection", 1),
                                        entry["name"])
                elif cls == "GateCornerRemote":
                    self.switches[(c, r)] = entry["props"]["gateCorner"]
        for group, pair in names.items():
            a, b = pair["TeleportA"], pair["TeleportB"]
            self.jumps[a[0]] = b
            self.jumps[b[0]] = a
        self.gate_names = sorted(self.gates)
        self.start, self.end = start, end
        sc, sr, sd = start
        self.first = (sc + STEP[sd][0], sr + STEP[sd][1])
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if (sc + dc, sr + dr) != self.first:
                    self.closed.add((sc + dc, sr + dr))
        ec, er, ed = end
        self.mouth = (ec + STEP[ed][0], er + STEP[ed][1])
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if (ec + dc, er + dr) != self.mouth:
                    self.closed.add((ec + dc, er + dr))
        self.star_cells = sorted(p for p, k in self.items.items() if k in ("Star", "StarFragment"))
        # Food only lengthens the snake: not part of the search state (a food passed twice counts twice).
        self.flag_cells = sorted(p for p, k in self.items.items() if k in ("Star", "StarFragment", "ReverseFood",
                                                                           "Helmet"))
        self.flag_index = {p: i for i, p in enumerate(self.flag_cells)}
        self.rock_cells = {}
        for p, cls in self.rocks.items():   # a two-by-two rock is one rock over four cells
            self.rock_cells[p] = p
        for p, cls in list(self.rocks.items()):
            if cls == "Rock":
                root = min(q for q in self.rocks if self.rocks[q] == "Rock" and abs(q[0] - p[0]) <= 1
                           and abs(q[1] - p[1]) <= 1 and self.rows[q[1]][q[0]] == self.rows[p[1]][p[0]])
                self.rock_cells[p] = root
        self.rock_roots = sorted(set(self.rock_cells.values()))
        self.monsters = any(self.class_of(ch)[0] in MONSTERS for row in self.rows for ch in row)

    def class_of(self, ch):
        if ch in self.legend:
            return self.legend[ch]["class"], self.legend[ch]
        if ch in levelsketch.BUILTIN:
            return levelsketch.BUILTIN[ch][0], None
        return None, None

    def gate_cells(self, gate_state):
        cells = set()
        for i, name in enumerate(self.gate_names):
            (c, r), rot, turn, _ = self.gates[name]
            angle = rot - (turn if gate_state >> i & 1 else 0)   # the game turns counter-clockwise for +
            a = math.radians(angle)
            cells.add((c, r))
            for dx, dy in ((1, 0), (0, -1)):
                rx, ry = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
                for k in (1, 2):
                    cells.add((c + round(rx * k), r + round(ry * k)))
        return cells

    def world(self, cell):
        c, r = cell
        return (30 * c + 15 - 330) / 100, (585 - 30 * r - 15) / 100


# --- the route search --------------------------------------------------------------------------------------


class Node:
    __slots__ = ("cell", "heading", "parent", "event", "length")

    def __init__(self, cell, heading, parent, event, length):
        self.cell, self.heading, self.parent, self.event, self.length = cell, heading, parent, event, length


def body_cells(node, length):
    out, n = set(), node.parent
    while n is not None and len(out) < length:
        out.add(n.cell)
        n = n.parent
    return out


def solve(level, max_taps=40, body_key=0):
    """The route with the fewest taps, as a list of nodes from the first cell to the mouth."""
    all_stars = 0
    for p in level.star_cells:
        all_stars |= 1 << level.flag_index[p]
    gate_cache = {}

    def gate_cells(state):
        if state not in gate_cache:
            gate_cache[state] = level.gate_cells(state)
        return gate_cache[state]

    sc, sr, sd = level.start
    # state: cell, heading, sense (1 right), flags, rocks broken, helmet, gates, cells since last turn,
    # cells since a teleport exit, held in a tussock
    start = (level.first, sd, 1, 0, 0, 0, 0, 0, TELEPORT_CLEAR, 0)
    root = Node(level.first, sd, None, "start", 3)
    heap = [(0, 0, 0, start, root)]
    seen = {}
    counter = 0
    while heap:
        taps, cells, _, state, node = heapq.heappop(heap)
        # The body close behind the head decides which tight loops are open: part of the key.
        key = (state, tuple(sorted(body_cells(node, body_key)))) if body_key else state
        if seen.get(key, (1e9,)) <= (taps, cells):
            continue
        seen[key] = (taps, cells)
        cell, heading, sense, flags, broken, helmet, gates, since_turn, since_tele, held = state
        if taps > max_taps:
            continue
        options = []
        if held:
            options.append(("release", heading))
        else:
            options.append(("straight", heading))
            if since_turn >= 1 and since_tele >= TELEPORT_CLEAR:
                options.append(("turn", CLOCKWISE[heading] if sense else COUNTER[heading]))
        for kind, new_heading in options:
            if kind == "release":
                st = (cell, heading, sense, flags, broken, helmet, gates, since_turn, since_tele, 0)
                n = Node(cell, heading, node, "release", node.length)
                counter += 1
                heapq.heappush(heap, (taps + 1, cells, counter, st, n))
                continue
            dc, dr = STEP[new_heading]
            nxt = (cell[0] + dc, cell[1] + dr)
            if nxt == (level.end[0], level.end[1]):
                if new_heading == {0: 1, 1: 0, 2: 3, 3: 2}[level.end[2]] and cell == level.mouth \
                        and flags & all_stars == all_stars:
                    end = Node(nxt, new_heading, node, kind, node.length)
                    route = []
                    while end:
                        route.append(end)
                        end = end.parent
                    return route[::-1]
                continue
            if not (0 <= nxt[0] < level.width and 0 <= nxt[1] < level.height) or nxt in level.closed:
                continue
            if nxt in gate_cells(gates):
                continue
            if nxt in body_cells(node, node.length + 1):
                continue
            n_broken, n_helmet = broken, helmet
            if nxt in level.rock_cells:
                bit = 1 << level.rock_roots.index(level.rock_cells[nxt])
                if not broken & bit:
                    if not helmet:
                        continue
                    n_broken, n_helmet = broken | bit, 0
            n_heading, n_flags, n_sense, n_gates, length = new_heading, flags, sense, gates, node.length
            n_since_turn = 0 if kind == "turn" else 1   # a cell between two turns keeps the body clear
            n_since_tele = min(since_tele + 1, TELEPORT_CLEAR)
            n_held = 0
            event = kind
            if nxt in level.flag_index:
                bit = 1 << level.flag_index[nxt]
                what = level.items[nxt]
                if not flags & bit and not (what == "Helmet" and n_helmet):
                    n_flags |= bit
                    if what == "ReverseFood":
                        n_sense ^= 1
                    if what in ("ReverseFood", "Food"):
                        length += 1
                    if what == "Helmet":
                        n_helmet = 1
            elif level.items.get(nxt) == "Food":
                length += 1
            if nxt in level.switches:
                n_gates ^= 1 << level.gate_names.index(level.switches[nxt])
            if nxt in level.turn_tiles:
                _, right = level.turn_tiles[nxt]   # from any side, on its middle
                n_heading = CLOCKWISE[n_heading] if right else COUNTER[n_heading]
                n_since_turn = 0
            if nxt in level.tussocks:
                n_held = 1
            land = nxt
            if nxt in level.jumps:
                (bc, br), exit_heading = level.jumps[nxt]
                land, n_heading, n_since_tele = (bc, br), exit_heading, 0
                event = kind + "+jump"
            st = (land, n_heading, n_sense, n_flags, n_broken, n_helmet, n_gates, n_since_turn, n_since_tele, n_held)
            n = Node(land, n_heading, node, event, length)
            n.cell = land
            counter += 1
            heapq.heappush(heap, (taps + (1 if kind == "turn" else 0), cells + 1, counter, st, n))
    return None


def plan(level, route):
    """Tap events from the route: ("turn", cell, heading before) and ("release", cell), with grid times."""
    events, t = [("start", level.first, None, 1.0)], 1.0
    pause = 0.5 if level.num_map == 1 else 2.5
    for prev, node in zip(route, route[1:]):
        if node.event == "release":
            t += 1.05
            events.append(("release", node.cell, node.heading, t - 0.55))
            continue
        if node.event.startswith("turn"):
            events.append(("turn", prev.cell, prev.heading, t))
        t += 0.5 if node.event.endswith("+jump") else SECONDS_PER_CELL
        if node.cell in level.switches:
            t += pause
    return events


# --- fitting and checking with the game ---------------------------------------------------------------------


def heading_vector(angle):
    a = math.radians(angle)
    return -math.sin(a), math.cos(a)


class Fitter:
    def __init__(self, level, binary, assets=None):
        self.level = level
        self.scene = f"Level{level.number}"
        self.runner = levelsearch.Runner(binary, assets)

    def at(self, taps, t):
        return self.runner.run(self.scene, taps, max(t, 0.02))

    def fit(self, events):
        taps, shift = [1.0], 0.0
        for kind, cell, heading, guess in events[1:]:
            g = guess + shift
            if kind == "release":
                t = g
                for _ in range(20):   # the head must stand still well before the release
                    a, b = self.at(taps, t - 0.35)["head"], self.at(taps, t - 0.2)["head"]
                    if abs(a["x"] - b["x"]) + abs(a["y"] - b["y"]) < 1e-4:
                        break
                    t += 0.25
                taps.append(round(t, 2))
                shift = t - guess
                continue
            probe = g - 0.6
            head = self.at(taps, probe)["head"]
            hx, hy = heading_vector(head["angle"])
            tx, ty = self.level.world(cell)
            along = (tx - head["x"]) * hx + (ty - head["y"]) * hy
            t = probe + along / SPEED
            taps.append(round(t, 2))
            shift = t - guess
        return taps

    def result(self, taps, extra=60):
        return self.runner.run(self.scene, taps, levelsearch.horizon_of(taps, extra))

    def wins(self, taps, stars):
        if taps[0] < 0.05 or any(b - a < 0.01 for a, b in zip(taps, taps[1:])):
            return False   # a tap moved past its neighbour is another script
        r = self.result(taps)
        return r["completed"] and r["stars"] >= stars and r["deaths"] == 0

    def alive_until(self, taps, t):
        return self.at(taps, t)["deaths"] == 0

    def fit_waits(self, taps, events, stars, top=16.0, step=0.25):
        """Moves each release (and every tap after it) to the middle of the span of waits that survive."""
        releases = [i for i, e in enumerate(events) if e[0] == "release"]
        for n, i in enumerate(releases):
            nxt = releases[n + 1] if n + 1 < len(releases) else None

            def ok(delta):
                trial = taps[:i] + [round(t + delta, 2) for t in taps[i:]]
                if nxt is None:
                    return self.wins(trial, stars)
                return self.alive_until(trial, trial[nxt] - 0.3)

            deltas = [k * step for k in range(int(top / step) + 1)]
            with ThreadPoolExecutor(JOBS) as pool:
                good = list(pool.map(ok, deltas))
            spans, run = [], []
            for d, g in zip(deltas, good):
                if g:
                    run.append(d)
                elif run:
                    spans.append(run)
                    run = []
            if run:
                spans.append(run)
            if not spans:
                print(f"  release {i}: no wait up to {top} s survives", file=sys.stderr)
                continue
            if good[0] and len(spans[0]) * step >= 1.0:
                best = spans[0][: max(1, int(round(0.5 / step)) + 1)][-1] if len(spans[0]) > 3 else spans[0][0]
            else:
                best = max(spans, key=len)
                best = best[len(best) // 2]
            taps = taps[:i] + [round(t + best, 2) for t in taps[i:]]
        return taps

    def slack(self, taps, stars, seconds):
        """Whether every tap alone may come `seconds` early or late."""
        trials = []
        for i in range(len(taps)):
            for d in (-seconds, seconds):
                trial = list(taps)
                trial[i] = round(trial[i] + d, 3)
                trials.append(trial)
        with ThreadPoolExecutor(JOBS) as pool:
            return all(pool.map(lambda t: self.wins(t, stars), trials))

    def window(self, taps, stars, cap=WINDOW_CAP):
        """Per tap, how far it may move earlier and later (to 0.01 s, at most `cap`)."""
        def edge(i, sign):
            lo, hi = 0.0, cap
            if self.wins(moved(i, sign * cap), stars):
                return cap
            while hi - lo > 0.01:
                mid = (lo + hi) / 2
                if self.wins(moved(i, sign * mid), stars):
                    lo = mid
                else:
                    hi = mid
            return round(lo, 2)

        def moved(i, d):
            trial = list(taps)
            trial[i] = round(trial[i] + d, 3)
            return trial

        jobs = [(i, s) for i in range(len(taps)) for s in (-1, 1)]
        with ThreadPoolExecutor(JOBS) as pool:
            edges = list(pool.map(lambda job: edge(*job), jobs))
        return [(edges[2 * i], edges[2 * i + 1]) for i in range(len(taps))]


def stars_on_offer(level):
    stars = sum(1 for k in level.items.values() if k == "Star")
    fragments = sum(1 for k in level.items.values() if k == "StarFragment")
    return min(3, stars + fragments // 3)


def write_solution(level, taps, map_path):
    text = "\n".join(levelsearch.fmt(t) for t in taps)
    line = "solution: " + " | ".join(levelsearch.fmt(t) for t in taps)
    sketch = level.text
    header, sep, grid = sketch.partition("\n---\n")
    if re.search(r"^solution:.*$", header, re.M):
        header = re.sub(r"^solution:.*$", line, header, flags=re.M)
    else:
        header = re.sub(r"^(numMap:.*)$", r"\1\n" + line, header, flags=re.M)
    with open(level.path, "w") as f:
        f.write(header + sep + grid)
    build_map(level.path, map_path)
    return text


def build_map(sketch_path, map_path):
    with open(sketch_path) as f:
        sketch = f.read()
    with open(map_path, "w") as f:
        f.write(levelsketch.map_text(levelsketch.build(sketch, levelsketch.level_number(map_path))))


def calm_assets(map_path, assets):
    """A throwaway assets folder whose copy of the map has no monsters; the rest links to `assets`."""
    import tempfile
    source = os.path.abspath(assets or os.path.join(HERE, "..", "assets"))
    folder = tempfile.mkdtemp(prefix="levelsolve-calm-")
    atexit.register(shutil.rmtree, folder, True)
    for name in os.listdir(source):
        if name != "levels":
            os.symlink(os.path.join(source, name), os.path.join(folder, name))
    os.mkdir(os.path.join(folder, "levels"))
    level = json.load(open(map_path))
    for layer in level["layers"]:
        if "objects" in layer:
            layer["objects"] = [o for o in layer["objects"] if o.get("type") not in MONSTERS]
    with open(os.path.join(folder, "levels", os.path.basename(map_path)), "w") as f:
        json.dump(level, f)
    return folder


def draw(level, route):
    grid = [list(row) for row in level.rows]
    marks = {0: "<", 1: ">", 2: "^", 3: "v"}
    for node in route:
        c, r = node.cell
        if grid[r][c] == ".":
            grid[r][c] = marks[node.heading]
    return "\n".join("".join(row) for row in grid)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("sketch", help="a sketch, or with --window a map")
    p.add_argument("--write", action="store_true")
    p.add_argument("--window", action="store_true", help="only measure the stored solution's windows")
    p.add_argument("--taps", help="fit no route: use these taps (joined by |) and fit only the waits")
    p.add_argument("--binary", default=os.path.join(HERE, "..", "build", "quarterturn"))
    p.add_argument("--draw", action="store_true", help="print the route over the sketch")
    p.add_argument("--measure", action="store_true", help="measure each tap's window instead of trying 0.15 s")
    p.add_argument("--route", action="store_true", help="only search the route and print it (no game needed)")
    p.add_argument("--assets", help="play the map from DIR/levels (a copy of the assets folder) instead of the game's")
    a = p.parse_args()

    if a.window:
        level_map = json.load(open(a.sketch))
        props = {q["name"]: q["value"] for q in level_map.get("properties", [])}
        taps = [float(t) for t in props["solution"].split()]
        number = int(re.search(r"Level(\d+)", a.sketch).group(1))
        stars = min(3, sum(o.get("type") == "Star" for o in level_map["layers"][1]["objects"]) +
                    sum(o.get("type") == "StarFragment" for o in level_map["layers"][1]["objects"]) // 3)
        fitter = Fitter(type("L", (), {"number": number})(), a.binary, a.assets)
        edges = fitter.window(taps, stars)
        print(json.dumps({"taps": taps, "edges": edges, "tightest": min(min(e) for e in edges)}))
        return

    level = Level(a.sketch)
    map_path = os.path.join(a.assets or os.path.join(HERE, "..", "assets"), "levels", f"Level{level.number}.tmj")
    route = solve(level) or solve(level, body_key=BODY_KEY)
    if route is None:
        raise SystemExit("no route collects every star and reaches the end point")
    events = plan(level, route)
    if a.draw or a.route:
        print(draw(level, route))
    print("events:", [(e[0], e[1], round(e[3], 2)) for e in events])
    if a.route:
        return
    build_map(a.sketch, map_path)   # the binary plays the map from the assets folder
    fitter = Fitter(level, a.binary, a.assets)
    stars = stars_on_offer(level)
    # The turns are timed on the level without its monsters, which would cut the run short.
    calm = calm_assets(map_path, a.assets) if level.monsters else a.assets
    taps = [float(t) for t in a.taps.split("|")] if a.taps else Fitter(level, a.binary, calm).fit(events)
    print("fitted:", " | ".join(levelsearch.fmt(t) for t in taps))
    if any(e[0] == "release" for e in events) and level.monsters:
        taps = fitter.fit_waits(taps, events, stars)
        print("waits: ", " | ".join(levelsearch.fmt(t) for t in taps))
    r = fitter.result(taps)
    print(levelsearch.describe(fitter.runner, r))
    ok = r["completed"] and r["stars"] == stars and r["deaths"] == 0
    if not ok:
        d = fitter.runner.first_death(fitter.scene, taps, levelsearch.horizon_of(taps, 60))
        print(f"NOT SOLVED (stars on offer {stars}); first death at {d}")
        sys.exit(1)
    if a.measure:
        edges = fitter.window(taps, stars)
        tight = min(min(e) for e in edges)
        print("windows:", " ".join(f"{min(e):.2f}" for e in edges), "tightest", tight)
    else:
        tight = fitter.slack(taps, stars, 0.15)
        print("every tap survives 0.15 s either way" if tight else "a tap does not survive 0.15 s")
        tight = 0.15 if tight else 0
    if a.write:
        if tight < 0.15:
            print("not written: a tap window is under 0.15 s")
            sys.exit(1)
        write_solution(level, taps, map_path)
        print("written")


if __name__ == "__main__":
    main()
