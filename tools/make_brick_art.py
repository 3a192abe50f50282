#!/usr/bin/env python3
"""Writes the board's art: brick pictures (assets/Art/Bricks/...) and the
animation controllers of tower bricks and ice (assets/Anim/Bricks/...).

Every sprite type has its own silhouette as well as its own colour, so the
board reads without colour: row = a wide hexagon, column = a pillar with
capital and base, 3by3 = a notched square with a dot grid, slow = a disc with
a snowflake, treasure = a chest. Level 0 is the plain brick. From level 1 the level number stands in a
badge on the bottom-right corner (its colour marks the tier), a battlement
crowns the brick (gold from 3, wider at 4) and becomes a crown from 5 (taller,
with gems, from 7); a ring from 2 (gold from 3, doubled from 6), a glow from 5.
Standard library only:  python3 tools/make_brick_art.py
"""
import json
import math
import os

import svgkit

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = os.path.join(ROOT, "Art", "Bricks")
ANIM = os.path.join(ROOT, "Anim", "Bricks")
MAX_LEVEL = 8

COLOURS = {  # body, dark edge, light highlight
    "row": ("#e8573f", "#9c2d1c", "#ffb3a3"),
    "column": ("#3a86f0", "#1d4f9e", "#a9ccff"),
    "3by3": ("#9152d9", "#572a8f", "#d3b2ff"),
    "slow": ("#27b8b0", "#13726d", "#a6f0ea"),
    "treasure": ("#f0b429", "#9a6a08", "#ffe49a"),
}


def svg(body, defs=""):
    return svgkit.svg(100, 100, body, defs, always_defs=False)


def polygon(points, **attrs):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polygon points="{pts}" {extra}/>'


def silhouette(kind, fill, edge):
    stroke = f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"'
    if kind == "row":  # a wide hexagon, a lane mark along its middle
        return (polygon([(4, 50), (20, 22), (80, 22), (96, 50), (80, 78), (20, 78)], fill=fill, stroke=edge,
                        stroke_width=4, stroke_linejoin="round")
                + f'<path d="M16 68 H84" stroke="{edge}" stroke-width="3" stroke-dasharray="8 6" opacity="0.55"/>')
    if kind == "column":  # a pillar: tall shaft between a wide capital and a wide base
        return (f'<rect x="26" y="14" width="48" height="72" rx="4" fill="{fill}" {stroke}/>'
                f'<rect x="16" y="4" width="68" height="14" rx="5" fill="{fill}" {stroke}/>'
                f'<rect x="16" y="82" width="68" height="14" rx="5" fill="{fill}" {stroke}/>'
                f'<path d="M36 22 V78 M64 22 V78" stroke="{edge}" stroke-width="3" stroke-linecap="round" opacity="0.55"/>')
    if kind == "3by3":
        return polygon([(18, 8), (82, 8), (92, 18), (92, 82), (82, 92), (18, 92), (8, 82), (8, 18)], fill=fill,
                       stroke=edge, stroke_width=4, stroke_linejoin="round")
    if kind == "slow":
        return f'<circle cx="50" cy="50" r="43" fill="{fill}" {stroke}/>'
    # treasure: a chest with a domed lid
    return (f'<path d="M10 44 Q10 14 50 14 Q90 14 90 44 L90 88 L10 88 Z" fill="{fill}" {stroke}/>'
            f'<rect x="10" y="42" width="80" height="8" fill="{edge}"/>')


def emblem(kind, light):
    white = 'fill="#ffffff" fill-opacity="0.92"'
    if kind == "row":  # a horizontal double arrow
        return (polygon([(16, 50), (30, 38), (30, 45), (70, 45), (70, 38), (84, 50), (70, 62), (70, 55), (30, 55),
                         (30, 62)], fill="#ffffff", fill_opacity="0.92"))
    if kind == "column":  # a vertical double arrow
        return (polygon([(50, 16), (62, 30), (55, 30), (55, 70), (62, 70), (50, 84), (38, 70), (45, 70), (45, 30),
                         (38, 30)], fill="#ffffff", fill_opacity="0.92"))
    if kind == "3by3":  # a 3 x 3 grid of dots
        return "".join(f'<circle cx="{30 + 20 * i}" cy="{30 + 20 * j}" r="6" {white}/>'
                       for i in range(3) for j in range(3))
    if kind == "slow":  # a snowflake
        arms = ""
        for a in range(6):
            t = math.radians(a * 60)
            x, y = 50 + 26 * math.cos(t), 50 + 26 * math.sin(t)
            arms += f'<line x1="50" y1="50" x2="{x:.1f}" y2="{y:.1f}" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
        return arms + f'<circle cx="50" cy="50" r="7" {white}/>'
    # treasure: lock plate and keyhole
    return ('<rect x="40" y="46" width="20" height="22" rx="4" fill="#fff6d5"/>'
            '<circle cx="50" cy="55" r="4" fill="#7a5206"/><rect x="48" y="56" width="4" height="8" fill="#7a5206"/>')


def highlight(kind, light):
    if kind == "column":
        return f'<path d="M22 10 L52 10" stroke="{light}" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    if kind == "slow":
        return f'<path d="M22 38 Q30 16 54 12" stroke="{light}" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.8"/>'
    return f'<path d="M24 26 L60 26" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'


# Level numerals as stroked paths on a 10 x 16 cell (the picture loader draws no text).
DIGITS = {
    1: "M2.6 4.2 L6 1 V15",
    2: "M1.2 4.6 Q1.2 1 5 1 Q8.8 1 8.8 4.6 Q8.8 7 5.4 10 L1.2 15 H8.9",
    3: "M1.5 1.5 H8.4 L4.6 6.8 Q9 6.8 9 10.8 Q9 15 5 15 Q2.6 15 1.2 13.4",
    4: "M6.8 15 V1 L1 10.6 H9.4",
    5: "M8.6 1 H2.2 L1.6 7.2 Q3 6.1 5 6.1 Q9 6.1 9 10.6 Q9 15 5 15 Q2.6 15 1.2 13.4",
    6: "M8.2 1.6 Q6.8 1 5.4 1 Q1 1.2 1 9.6 Q1 15 5 15 Q9 15 9 10.8 Q9 6.8 5 6.8 Q2.2 6.8 1.1 9.4",
    7: "M1 1 H9 Q5.2 6.5 4 15",
    8: "M5 7.6 Q1.6 7.6 1.6 4.3 Q1.6 1 5 1 Q8.4 1 8.4 4.3 Q8.4 7.6 5 7.6 Q1 7.6 1 11.3 Q1 15 5 15 "
       "Q9 15 9 11.3 Q9 7.6 5 7.6 Z",
    9: "M1.8 14.4 Q3.2 15 4.6 15 Q9 14.8 9 6.4 Q9 1 5 1 Q1 1 1 5.2 Q1 9.2 5 9.2 Q7.8 9.2 8.9 6.6",
}

# Tier colours of the level badge: the colour says "about this strong" at a
# glance, the numeral says exactly.
BADGE_FILL = {1: "#f4f6fa", 2: "#b9f27c", 3: "#7fd8ff", 4: "#ffd75e", 5: "#ffa24a", 6: "#ff6f6f",
              7: "#f58cff"}
INK = "#1b2233"
GOLD = "#ffd75e"
SILVER = "#e9edf2"


def numeral(value, cx, cy, height, colour, width):
    """A number drawn with strokes, centred on (cx, cy); two digits sit side by side."""
    digits = [int(d) for d in str(value)]
    scale = height / 16
    advance = 11 * scale
    left = cx - advance * len(digits) / 2 + 0.5 * scale
    out = ""
    for i, d in enumerate(digits):
        if d == 0:
            shape = f'<ellipse cx="5" cy="8" rx="4" ry="7" fill="none" stroke="{colour}" stroke-width="{width / scale:.2f}"/>'
        else:
            shape = (f'<path d="{DIGITS[d]}" fill="none" stroke="{colour}" stroke-width="{width / scale:.2f}" '
                     'stroke-linecap="round" stroke-linejoin="round"/>')
        out += (f'<g transform="translate({left + i * advance:.2f},{cy - height / 2:.2f}) scale({scale:.3f})">'
                f'{shape}</g>')
    return out


def badge(level):
    """The level in a round badge on the bottom-right corner, big enough for a thumb-sized brick."""
    fill, ink = (BADGE_FILL[level], INK) if level in BADGE_FILL else (INK, GOLD)  # the top tier inverts
    return (f'<circle cx="78" cy="79" r="20" fill="{INK}" fill-opacity="0.35"/>'
            f'<circle cx="77" cy="77" r="19" fill="{fill}" stroke="{GOLD if fill == INK else INK}" stroke-width="3.5"/>'
            + numeral(level, 77, 77, 22, ink, 4.2))


def battlement(edge, level):
    """A little tower top for levels 1 to 4: silver, gold-tipped from level 3, wider at 4."""
    tip = GOLD if level >= 3 else SILVER
    merlons = (26, 40, 54, 68) if level >= 4 else (30, 44, 58)
    left, right = merlons[0], merlons[-1] + 12
    parts = (f'<rect x="{left}" y="0" width="{right - left}" height="12" rx="2" fill="{tip}" '
             f'stroke="{edge}" stroke-width="2.5"/>')
    for x in merlons:
        parts += f'<rect x="{x}" y="-6" width="12" height="9" fill="{tip}" stroke="{edge}" stroke-width="2.5"/>'
    return f'<g transform="translate(0,6)">{parts}</g>'


def crown(edge, level):
    """A pointed crown for levels 5 and up; from 7 taller, with three gems."""
    tall = level >= 7
    top = -2 if tall else 3
    base = 17 if tall else 16
    points = [(24, base), (24, top + 6), (34, top + 12), (42, top), (50, top + 10), (58, top), (66, top + 12),
              (76, top + 6), (76, base)]
    out = polygon(points, fill=GOLD, stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    out += f'<rect x="22" y="{base - 1}" width="56" height="7" rx="3" fill="#f0a81c" stroke="{edge}" stroke-width="2.5"/>'
    gems = (("#ff4f6d", 50),) if not tall else (("#4fc3ff", 36), ("#ff4f6d", 50), ("#6fe36f", 64))
    for colour, x in gems:
        out += f'<circle cx="{x}" cy="{base + 2.5}" r="3" fill="{colour}" stroke="{edge}" stroke-width="1.2"/>'
    return out


def ring(level):
    """A ring round the brick from level 2: silver, then gold, doubled from 6."""
    if level < 2:
        return ""
    colour = SILVER if level == 2 else GOLD
    width = 3 if level < 4 else 4.5
    out = f'<circle cx="50" cy="50" r="46" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="0.95"/>'
    if level >= 6:
        out += f'<circle cx="50" cy="50" r="40" fill="none" stroke="{GOLD}" stroke-width="2" stroke-dasharray="5 4"/>'
    return out


def glow_defs(level):
    if level < 5:
        return ""
    opacity = 0.3 + 0.08 * (min(level, 8) - 5)
    return (f'<radialGradient id="glow"><stop offset="0.55" stop-color="#fff7c2" stop-opacity="{opacity:.2f}"/>'
            '<stop offset="1" stop-color="#fff7c2" stop-opacity="0"/></radialGradient>')


def brick(kind, level):
    fill, edge, light = COLOURS[kind]
    defs = glow_defs(level)
    body = '<circle cx="50" cy="50" r="50" fill="url(#glow)"/>' if defs else ""
    body += silhouette(kind, fill, edge) + highlight(kind, light) + emblem(kind, light) + ring(level)
    if level >= 1:
        body += (battlement(edge, level) if level <= 4 else crown(edge, level)) + badge(level)
    return svg(body, defs)


def block():
    body = ('<rect x="5" y="5" width="90" height="90" rx="8" fill="#7d8590" stroke="#4a5058" stroke-width="4"/>'
            '<path d="M5 35 H95 M5 65 H95 M35 5 V35 M70 35 V65 M30 65 V95 M65 65 V95" stroke="#4a5058" stroke-width="4"/>'
            '<path d="M12 12 H45" stroke="#b7bdc5" stroke-width="4" stroke-linecap="round"/>')
    return svg(body)


def empty():
    return svg('<rect x="8" y="8" width="84" height="84" rx="14" fill="#0c1220" fill-opacity="0.55" '
               'stroke="#2b3550" stroke-width="3" stroke-dasharray="8 6"/>')


def ice(stage):
    body = ('<rect x="3" y="3" width="94" height="94" rx="10" fill="#bfe9ff" fill-opacity="0.55" '
            'stroke="#e8f8ff" stroke-width="4"/>'
            '<path d="M14 30 L34 12 M20 46 L50 16" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    cracks = ["M50 50 L30 20 M50 50 L80 35",
              "M50 50 L30 20 M50 50 L80 35 M50 50 L60 88 M30 20 L18 28",
              "M50 50 L30 20 M50 50 L80 35 M50 50 L60 88 M30 20 L18 28 M50 50 L12 62 M80 35 L92 20 M60 88 L78 76"]
    if stage > 0:
        body += f'<path d="{cracks[stage - 1]}" stroke="#3f7fa6" stroke-width="3" fill="none" stroke-linecap="round"/>'
    return svg(body)


def light():
    return svg('<rect x="2" y="2" width="96" height="96" rx="12" fill="none" stroke="#fff35c" stroke-width="6"/>'
               '<rect x="8" y="8" width="84" height="84" rx="10" fill="#fff35c" fill-opacity="0.18"/>')


def contrast_plate():
    """The dark plate with a light rim behind every brick when the player asks for high contrast."""
    return svg('<rect x="1" y="1" width="98" height="98" rx="10" fill="#14121c" fill-opacity="0.92"'
               ' stroke="#f4f1e8" stroke-width="3"/>')


def spark():
    """A four-pointed white glint; the merge burst tints it with the kind's colour."""
    return svg(polygon([(50, 4), (60, 40), (96, 50), (60, 60), (50, 96), (40, 60), (4, 50), (40, 40)],
                       fill="#ffffff"))


def flash():
    """A bright ring that grows out of a merged brick; tinted by the burst."""
    return svg('<circle cx="50" cy="50" r="42" fill="none" stroke="#ffffff" stroke-width="8"/>'
               '<circle cx="50" cy="50" r="34" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.5"/>')


def glow():
    """The soft halo behind a pressed brick."""
    return svg('<circle cx="50" cy="50" r="50" fill="url(#halo)"/>',
               '<radialGradient id="halo"><stop offset="0.45" stop-color="#ffffff" stop-opacity="0.95"/>'
               '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')


def tower_controller(kind, level):
    picture = f"Art/Bricks/{kind}/{kind}_{level}"
    pulse = 1.03 + 0.01 * min(level, 5)
    return {
        # "isAttack" fires once per shot: a recoil, then back to the idle pulse.
        "parameters": {"isAttack": "trigger"},
        "defaultState": "idle",
        "states": {
            "idle": {"length": 1.6, "loop": True, "frames": [picture],
                     "tracks": {"scale": [[0, 1, 1], [0.8, pulse, pulse], [1.6, 1, 1]]}},
            "attack": {"length": 0.4, "loop": False, "frames": [picture],
                       "tracks": {"scale": [[0, 1, 1], [0.1, 1.14, 0.9], [0.25, 0.95, 1.08], [0.4, 1, 1]],
                                  "color": [[0, 1, 1, 1, 1], [0.1, 1, 0.92, 0.7, 1], [0.4, 1, 1, 1, 1]]}},
        },
        "transitions": [{"from": "any", "to": "attack", "trigger": "isAttack"},
                        {"from": "attack", "to": "idle", "exitTime": 1}],
    }


def ice_controller():
    return {
        "parameters": {},
        "defaultState": "crack",
        "states": {"crack": {"length": 0.6, "loop": False,
                             "frames": ["Art/Bricks/Ice_crack1", "Art/Bricks/Ice_crack2", "Art/Bricks/Ice_crack3"],
                             "tracks": {"color": [[0, 1, 1, 1, 1], [0.45, 1, 1, 1, 0.9], [0.6, 1, 1, 1, 0]],
                                        "scale": [[0, 1, 1], [0.6, 1.12, 1.12]]}}},
        "transitions": [],
    }


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    count = 0
    for kind in COLOURS:
        for level in range(MAX_LEVEL + 1):
            write(os.path.join(ART, kind, f"{kind}_{level}.svg"), brick(kind, level))
            count += 1
            if level >= 1 and kind != "treasure":
                write(os.path.join(ANIM, kind, f"{kind}_{level}.json"),
                      json.dumps(tower_controller(kind, level), indent=1) + "\n")
    write(os.path.join(ART, "Block.svg"), block())
    write(os.path.join(ART, "Empty.svg"), empty())
    write(os.path.join(ART, "Ice.svg"), ice(0))
    for stage in (1, 2, 3):
        write(os.path.join(ART, f"Ice_crack{stage}.svg"), ice(stage))
    write(os.path.join(ART, "Light.svg"), light())
    write(os.path.join(ART, "Contrast.svg"), contrast_plate())
    write(os.path.join(ART, "Spark.svg"), spark())
    write(os.path.join(ART, "Flash.svg"), flash())
    write(os.path.join(ART, "Glow.svg"), glow())
    write(os.path.join(ANIM, "Ice.json"), json.dumps(ice_controller(), indent=1) + "\n")
    print(f"wrote {count} brick pictures, obstacles and controllers under assets/Art/Bricks and assets/Anim/Bricks")


if __name__ == "__main__":
    main()
