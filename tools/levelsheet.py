#!/usr/bin/python3
"""A contact sheet of levels: each level at its start (3 s in, the iris open, the snake waiting for the first tap), shot headless by the game, as a thumbnail with its
number, in one PNG (Debian's python3-pil).

  tools/levelsheet.py 16 75 /tmp/levels.png
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelsearch  # noqa: E402
BINARY = os.path.join(HERE, "..", "build", "quarterturn")
COLUMNS, THUMB = 10, (150, 267)


def shot(level, folder):
    path = os.path.join(folder, f"Level{level}.png")
    subprocess.run([BINARY, "--headless", "--scene", f"Level{level}", "--seconds", "3", "--screenshot", path,
                    *levelsearch.player(os.path.join(folder, f"data{level}"))], capture_output=True, check=True)
    return Image.open(path).convert("RGB").resize(THUMB, Image.LANCZOS)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    first, last, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    levels = list(range(first, last + 1))
    rows = (len(levels) + COLUMNS - 1) // COLUMNS
    pad, label = 6, 18
    sheet = Image.new("RGB", (COLUMNS * (THUMB[0] + pad) + pad, rows * (THUMB[1] + label + pad) + pad), (40, 40, 40))
    draw = ImageDraw.Draw(sheet)
    with tempfile.TemporaryDirectory() as folder:
        for i, level in enumerate(levels):
            x = pad + (i % COLUMNS) * (THUMB[0] + pad)
            y = pad + (i // COLUMNS) * (THUMB[1] + label + pad)
            draw.text((x + 2, y + 2), f"Level {level}", fill=(240, 240, 240))
            sheet.paste(shot(level, folder), (x, y + label))
    sheet.save(out)


if __name__ == "__main__":
    main()
