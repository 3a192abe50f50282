#!/usr/bin/env python3
"""Writes the board's art: brick pictures (assets/Art/Bricks/...) and the
animation controllers of tower bricks and ice (assets/Anim/Bricks/...).

Every sprite type has its own silhouette as well as its own colour, so the
board reads without colour: row = a wide hexagon, column = a tall hexagon,
3by3 = a notched square with a dot grid, slow = a disc with a snowflake,
treasure = a chest. Level 0 is the plain brick; from level 1 a battlement
crowns it and every level adds a pip, a ring from level 3 and a glow from 5.
Standard library only:  python3 tools/make_brick_art.py
"""
import json
import math
import os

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
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n")


def polygon(points, **attrs):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polygon points="{pts}" {extra}/>'


def silhouette(kind, fill, edge):
    stroke = f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"'
    if kind == "row":
        return polygon([(4, 50), (20, 22), (80, 22), (96, 50), (80, 78), (20, 78)], fill=fill, stroke=edge,
                       stroke_width=4, stroke_linejoin="round")
    if kind == "column":
        return polygon([(50, 4), (78, 20), (78, 80), (50, 96), (22, 80), (22, 20)], fill=fill, stroke=edge,
                       stroke_width=4, stroke_linejoin="round")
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
    if kind == "slow":
        return f'<path d="M22 38 Q30 16 54 12" stroke="{light}" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.8"/>'
    return f'<path d="M24 26 L60 26" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'


def battlement(edge, level):
    """A little tower top: merlons over a bar, gold-tipped from level 4."""
    tip = "#ffd75e" if level >= 4 else "#e9edf2"
    parts = f'<rect x="30" y="0" width="40" height="12" rx="2" fill="{tip}" stroke="{edge}" stroke-width="2.5"/>'
    for x in (30, 44, 58):
        parts += f'<rect x="{x}" y="-6" width="12" height="9" fill="{tip}" stroke="{edge}" stroke-width="2.5"/>'
    return f'<g transform="translate(0,6)">{parts}</g>'


def pips(level, edge):
    count = min(level, 6)
    width = count * 11
    start = 50 - width / 2 + 5.5
    out = ""
    for i in range(count):
        cx = start + i * 11
        out += polygon(star(cx, 86, 5.5, 2.4), fill="#fff3b0", stroke=edge, stroke_width=1.2)
    if level > 6:
        out += f'<text x="50" y="80" font-size="14" text-anchor="middle" fill="#ffffff" font-weight="bold">{level}</text>'
    return out


def star(cx, cy, r, inner):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def brick(kind, level):
    fill, edge, light = COLOURS[kind]
    defs = ""
    body = ""
    if level >= 5:
        body += '<circle cx="50" cy="50" r="50" fill="#fff7c2" fill-opacity="0.35"/>'
    body += silhouette(kind, fill, edge) + highlight(kind, light) + emblem(kind, light)
    if level >= 3:
        body += f'<circle cx="50" cy="50" r="46" fill="none" stroke="#ffd75e" stroke-width="3" stroke-dasharray="6 4"/>'
    if level >= 1:
        body += battlement(edge, level) + pips(level, edge)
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
    write(os.path.join(ANIM, "Ice.json"), json.dumps(ice_controller(), indent=1) + "\n")
    print(f"wrote {count} brick pictures, obstacles and controllers under assets/Art/Bricks and assets/Anim/Bricks")


if __name__ == "__main__":
    main()
