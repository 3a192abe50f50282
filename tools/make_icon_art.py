#!/usr/bin/env python3
"""Writes the desktop icon (packaging/brickwave.svg): a rounded tile holding
three bricks in the board's colours, the top one crowned as a tower, with a
wave line below. The build rasterises it into the hicolor sizes.
Standard library only:  python3 tools/make_icon_art.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "brickwave.svg")

# body, dark edge (the same pairs as the board's bricks)
ROW = ("#e8573f", "#9c2d1c")
COLUMN = ("#3a86f0", "#1d4f9e")
CUBE = ("#9152d9", "#572a8f")


def brick(x, y, colours):
    fill, edge = colours
    return (f'<rect x="{x}" y="{y}" width="84" height="84" rx="16" fill="{fill}" stroke="{edge}" '
            f'stroke-width="8"/>'
            f'<rect x="{x + 14}" y="{y + 12}" width="40" height="14" rx="7" fill="#ffffff" opacity="0.45"/>')


def crown(x, y):
    # A gold battlement on the tower brick: three merlons.
    return (f'<path d="M{x} {y} v-26 h16 v12 h18 v-20 h16 v20 h18 v-12 h16 v26 Z" fill="#f0b429" '
            f'stroke="#9a6a08" stroke-width="6" stroke-linejoin="round"/>')


def main():
    body = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f4a8a"/><stop offset="1" stop-color="#162447"/></linearGradient></defs>',
        '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#sky)"/>',
        brick(36, 118, ROW),
        brick(136, 118, COLUMN),
        brick(86, 56, CUBE),
        crown(86, 62),
        '<path d="M28 222 q25 -18 50 0 t50 0 t50 0 t50 0" fill="none" stroke="#7fd1ff" stroke-width="10" '
        'stroke-linecap="round"/>',
    ]
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
           + "".join(body) + "</svg>\n")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
