#!/usr/bin/env python3
"""Plays a level headless with candidate tap times and reports what happens; searches for times that win.

  tools/levelsearch.py run    Level7 "1.0 | 5.5 | 10.0"          # result line, head in cells
  tools/levelsearch.py trace  Level7 "1.0 | 5.5" --every 1.5      # head cell at each moment
  tools/levelsearch.py death  Level7 "1.0 | 5.5"                  # when and where the first life is lost
  tools/levelsearch.py search Level7 "1.0 | 5.5 | 10.0" --spread 0.6
  tools/levelsearch.py nudge  Level7 "1.0 | 5.5 | 10.0" --step 0.2 # does each tap survive 0.2 s early and late?
  tools/levelsearch.py route  "4 3 6" --start 1.0                  # a turn after 4, 3, 6 cells

Taps are the lines of a tap script joined by "|": a bare time is a tap mid-screen, other lines
("3.0 down 700 100") pass through. "search" moves one tap at a time by multiples of --step within
--spread, keeps a move that gets further (completed, stars, fewer deaths, a later first death,
score), and repeats until no move helps; it prints the best script. --assets DIR plays the maps of
DIR/levels (a folder with the drafts, its art linked to the game's), so drafts stay out of the
shipped set until they win.

The snake runs one 0.3-unit cell per 1.5 s: a turn n cells after the previous one comes 1.5 n s later.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BINARY = os.path.join(HERE, "..", "build", "quarterturn")
SECONDS_PER_CELL = 1.5
CELL = 0.3


def parse_taps(text):
    lines = [part.strip() for part in text.replace("\n", "|").split("|") if part.strip()]
    return [float(l) if _is_number(l) else l for l in lines]


def _is_number(s):
    try:
        float(s)
        return True
    except ValueError:
        return False


def fmt(t):
    s = f"{t:.2f}".rstrip("0")
    return s + "0" if s.endswith(".") else s


def script_text(taps):
    return "\n".join(fmt(t) if isinstance(t, float) else t for t in taps)


def tap_time(t):
    return t if isinstance(t, float) else float(t.split()[0])


# The kit's settings for a throwaway data folder: no ad, so no splash pauses the run and eats the first taps.
NO_ADS = {"ads": {kind: {"available": False} for kind in ("splash", "interstitial", "video", "banner")}}


def without_ads(folder):
    """Prepares `folder` as a data folder whose kit shows no ads; returns it."""
    os.makedirs(os.path.join(folder, "korvat"), exist_ok=True)
    with open(os.path.join(folder, "korvat", "settings.json"), "w") as f:
        json.dump(NO_ADS, f)
    return folder


def player(folder):
    """The game's flags for a tool's run, as the level checker plays: a player who has had every lesson (no
    prompt stops the snake), on the record in `folder`, prepared without ads."""
    return ["--data-dir", without_ads(folder), "--lessons-done"]


class Runner:
    def __init__(self, binary, assets, columns=22):
        self.binary = binary
        self.env = dict(os.environ)
        if assets:
            self.env["QUARTERTURN_ASSET_DIR"] = os.path.abspath(assets)
        self.columns = columns
        self.cache = {}

    def run(self, scene, taps, seconds):
        key = (scene, script_text(taps), round(seconds, 3))
        if key in self.cache:
            return self.cache[key]
        # A fresh record for every run, as the checker's: runs in parallel share nothing and no run sees what
        # an earlier one saved.
        with tempfile.TemporaryDirectory(prefix="levelsearch-") as folder:
            path = os.path.join(folder, "trial.taps")
            with open(path, "w") as f:
                f.write(script_text(taps) + "\n")
            out = subprocess.run([self.binary, "--headless", "--scene", scene, "--seconds", str(seconds),
                                  "--taps", path, *player(os.path.join(folder, "data"))],
                                 capture_output=True, text=True, env=self.env).stdout
        line = next((l for l in reversed(out.splitlines()) if l.startswith("{")), None)
        if line is None:
            raise SystemExit(f"no result line from {scene}: {out[-400:]}")
        result = json.loads(line)
        self.cache[key] = result
        return result

    def cell(self, head):
        """The head's cell: column from the map's left edge, row from its top (39 rows)."""
        col = (head["x"] + 3.3) / CELL - 0.5
        row = (5.85 - head["y"]) / CELL - 0.5
        return round(col, 2), round(row, 2)

    def first_death(self, scene, taps, horizon, resolution=0.02):
        """The first moment the death count is above zero, or None."""
        if self.run(scene, taps, horizon)["deaths"] == 0:
            return None
        lo, hi = 0.0, horizon
        while hi - lo > resolution:
            mid = (lo + hi) / 2
            if self.run(scene, taps, mid)["deaths"] > 0:
                hi = mid
            else:
                lo = mid
        return hi


def horizon_of(taps, extra):
    return (max(tap_time(t) for t in taps) if taps else 0) + extra


def score(runner, scene, taps, extra):
    horizon = horizon_of(taps, extra)
    r = runner.run(scene, taps, horizon)
    death = runner.first_death(scene, taps, horizon) if r["deaths"] else horizon + 1
    return (r["completed"], r["stars"], -r["deaths"], round(death, 2), r["score"]), r


def describe(runner, r):
    return f"completed={r['completed']} stars={r['stars']} score={r['score']} deaths={r['deaths']} " \
           f"food={r.get('foodEaten')} head={runner.cell(r['head'])} angle={r['head']['angle']}"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("command", choices=["run", "trace", "death", "search", "nudge", "route"])
    p.add_argument("scene", nargs="?")
    p.add_argument("taps", nargs="*")
    p.add_argument("--binary", default=BINARY)
    p.add_argument("--assets")
    p.add_argument("--extra", type=float, default=30, help="seconds played after the last tap")
    p.add_argument("--every", type=float, default=1.5)
    p.add_argument("--spread", type=float, default=0.6)
    p.add_argument("--step", type=float, default=0.05)
    p.add_argument("--only", help="comma-separated tap indices the search may move")
    p.add_argument("--start", type=float, default=1.0)
    a = p.parse_args()

    if a.command == "route":
        times = [a.start]
        for cells in (a.scene or "").replace(",", " ").split():
            times.append(times[-1] + SECONDS_PER_CELL * float(cells))
        print(" | ".join(fmt(t) for t in times))
        return

    runner = Runner(a.binary, a.assets)
    taps = parse_taps(" | ".join(a.taps))
    horizon = horizon_of(taps, a.extra)
    if a.command == "run":
        print(describe(runner, runner.run(a.scene, taps, horizon)))
    elif a.command == "trace":
        t = 0.0
        while t <= horizon + 1e-6:
            r = runner.run(a.scene, taps, max(t, 0.02))
            print(f"{t:7.2f}  {runner.cell(r['head'])}  angle={r['head']['angle']:6.1f}  deaths={r['deaths']} "
                  f"stars={r['stars']} food={r.get('foodEaten')} completed={r['completed']}")
            t += a.every
    elif a.command == "death":
        d = runner.first_death(a.scene, taps, horizon)
        if d is None:
            print("no death; " + describe(runner, runner.run(a.scene, taps, horizon)))
        else:
            print(f"first death at {d:.2f} s; " + describe(runner, runner.run(a.scene, taps, d)))
    elif a.command == "nudge":
        base = runner.run(a.scene, taps, horizon)
        print("as given: " + describe(runner, base))
        for i, t in enumerate(taps):
            if not isinstance(t, float):
                continue
            verdicts = []
            for d in (-a.step, a.step):
                trial = list(taps)
                trial[i] = round(t + d, 3)
                r = runner.run(a.scene, trial, horizon_of(trial, a.extra))
                ok = r["completed"] and r["stars"] == base["stars"] and r["deaths"] == 0
                verdicts.append(f"{d:+.2f} {'ok' if ok else 'FAILS'}")
            print(f"tap {i} at {fmt(t)}: " + ", ".join(verdicts))
    elif a.command == "search":
        best, r = score(runner, a.scene, taps, a.extra)
        print("start:", best)
        movable = [int(i) for i in a.only.split(",")] if a.only else range(len(taps))
        improved = True
        while improved:
            improved = False
            for i in movable:
                if not isinstance(taps[i], float):
                    continue
                n = int(round(a.spread / a.step))
                for k in sorted(range(-n, n + 1), key=abs):
                    if k == 0:
                        continue
                    trial = list(taps)
                    trial[i] = round(taps[i] + k * a.step, 3)
                    s, rr = score(runner, a.scene, trial, a.extra)
                    if s > best:
                        best, taps, r, improved = s, trial, rr, True
                        print(f"tap {i} -> {fmt(trial[i])}: {best}", flush=True)
                        break
        print("best:", best)
        print(describe(runner, r))
        print(" | ".join(fmt(t) if isinstance(t, float) else t for t in taps))


if __name__ == "__main__":
    main()
