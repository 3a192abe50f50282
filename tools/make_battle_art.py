#!/usr/bin/env python3
"""Writes the battle's art: monsters and bosses (assets/Art/Monster/), each with
a white copy of its silhouette for the hit flash, projectiles, the boss marker,
the death burst, the home wall and the opened chest (assets/Art/Battle/), and
the small animation controllers that move them (assets/Anim/Monster/,
assets/Anim/Battle/).

Every monster kind has its own outline, not a recoloured copy; bosses are
larger and wear a crown or horns. Drawings are on a 100 x 100 grid scaled to
the picture's size (100 art pixels are one board cell).
Standard library only:  python3 tools/make_battle_art.py
"""
import json
import math
import os

import svgkit

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MONSTER_ART = os.path.join(ROOT, "Art", "Monster")
BATTLE_ART = os.path.join(ROOT, "Art", "Battle")
MONSTER_ANIM = os.path.join(ROOT, "Anim", "Monster")
BATTLE_ANIM = os.path.join(ROOT, "Anim", "Battle")

OUTLINE = "#2b1d2e"


def svg(body, width=100, height=100, view="0 0 100 100"):
    return svgkit.svg(width, height, body, view=view, always_defs=False)


def star(cx, cy, r, inner):
    points = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else inner
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return points


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


class Paint:
    """Colours of one drawing; the flash copy paints everything white."""

    def __init__(self, flash=False, **colours):
        self.flash = flash
        self.colours = colours

    def __getattr__(self, name):
        if name.startswith("_") or name in ("flash", "colours"):
            raise AttributeError(name)
        return "#ffffff" if self.flash else self.colours[name]

    @property
    def line(self):
        return "#ffffff" if self.flash else OUTLINE


def stroke(p, width=3):
    return f'stroke="{p.line}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def eyes(p, y, dx=10, r=6, cx=50, pupil="#1a1423", look=1.5):
    if p.flash:
        return ""
    out = ""
    for x in (cx - dx, cx + dx):
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" {stroke(p, 2)}/>'
        out += f'<circle cx="{x}" cy="{y + look}" r="{r * 0.5:.1f}" fill="{pupil}"/>'
    return out


def mouth(p, x1, x2, y, depth=5):
    if p.flash:
        return ""
    return f'<path d="M{x1} {y} Q{(x1 + x2) / 2} {y + depth} {x2} {y}" fill="none" {stroke(p, 2.5)}/>'


def fangs(p, xs, y, h=5):
    if p.flash:
        return ""
    return "".join(f'<polygon points="{pts([(x - 2.5, y), (x + 2.5, y), (x, y + h)])}" fill="#ffffff"/>' for x in xs)


def shadow(p, y=93, rx=30):
    if p.flash:
        return ""
    return f'<ellipse cx="50" cy="{y}" rx="{rx}" ry="5" fill="#000000" fill-opacity="0.22"/>'


# ---- ordinary monsters ---------------------------------------------------------

def slime(p):
    return (shadow(p) + f'<path d="M12 88 Q8 60 30 42 Q42 20 50 12 Q58 20 70 42 Q92 60 88 88 Z" fill="{p.body}" {stroke(p)}/>'
            + ("" if p.flash else f'<path d="M30 50 Q36 38 44 32" stroke="{p.light}" stroke-width="5" fill="none" stroke-linecap="round"/>')
            + eyes(p, 62, 12, 7) + mouth(p, 40, 60, 74))


def mushroom(p):
    spots = "" if p.flash else "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff4e6"/>'
                                      for x, y, r in ((32, 30, 6), (54, 20, 5), (70, 34, 7), (46, 40, 4)))
    return (shadow(p) + f'<rect x="34" y="50" width="32" height="34" rx="10" fill="{p.stem}" {stroke(p)}/>'
            + f'<ellipse cx="38" cy="88" rx="9" ry="5" fill="{p.dark}" {stroke(p, 2)}/>'
            + f'<ellipse cx="62" cy="88" rx="9" ry="5" fill="{p.dark}" {stroke(p, 2)}/>'
            + f'<path d="M8 52 Q10 10 50 8 Q90 10 92 52 Q50 62 8 52 Z" fill="{p.body}" {stroke(p)}/>' + spots
            + eyes(p, 66, 8, 5) + mouth(p, 44, 56, 76, 3))


def bat(p):
    wing = lambda s: (f'<path d="M50 46 Q{50 + s * 20} 20 {50 + s * 46} 26 Q{50 + s * 40} 38 {50 + s * 44} 50 '
                      f'Q{50 + s * 34} 46 {50 + s * 30} 58 Q{50 + s * 22} 50 50 60 Z" fill="{p.wing}" {stroke(p)}/>')
    return (shadow(p, 92, 20) + wing(-1) + wing(1)
            + f'<polygon points="{pts([(38, 34), (42, 18), (47, 32)])}" fill="{p.body}" {stroke(p, 2.5)}/>'
            + f'<polygon points="{pts([(62, 34), (58, 18), (53, 32)])}" fill="{p.body}" {stroke(p, 2.5)}/>'
            + f'<ellipse cx="50" cy="50" rx="16" ry="18" fill="{p.body}" {stroke(p)}/>'
            + eyes(p, 46, 6, 4.5, pupil="#c21d2f") + fangs(p, (46, 54), 57))


def wolf(p):
    return (shadow(p) + f'<path d="M22 40 L18 8 L40 28 L60 28 L82 8 L78 40 Q88 62 70 80 L50 92 L30 80 Q12 62 22 40 Z" '
            f'fill="{p.body}" {stroke(p)}/>'
            + f'<path d="M36 62 Q50 54 64 62 L58 82 L50 88 L42 82 Z" fill="{p.light}" {stroke(p, 2)}/>'
            + ("" if p.flash else f'<polygon points="{pts([(24, 14), (36, 30), (26, 34)])}" fill="#f2a7b5"/>'
               f'<polygon points="{pts([(76, 14), (64, 30), (74, 34)])}" fill="#f2a7b5"/>'
               f'<ellipse cx="50" cy="70" rx="6" ry="4.5" fill="#1a1423"/>')
            + eyes(p, 50, 13, 5.5, pupil="#e0a400") + fangs(p, (45, 55), 80, 4))


def ghost(p):
    return (shadow(p, 94, 22) + f'<path d="M20 86 L20 44 Q20 10 50 10 Q80 10 80 44 L80 86 L70 78 L60 88 L50 78 L40 88 L30 78 Z" '
            f'fill="{p.body}" fill-opacity="{1 if p.flash else 0.92}" {stroke(p)}/>'
            + ("" if p.flash else f'<ellipse cx="50" cy="56" rx="8" ry="10" fill="#2a2040"/>'
               f'<ellipse cx="40" cy="38" rx="6" ry="8" fill="#2a2040"/><ellipse cx="60" cy="38" rx="6" ry="8" fill="#2a2040"/>'
               f'<circle cx="28" cy="52" r="4" fill="#ffb3c8" fill-opacity="0.7"/><circle cx="72" cy="52" r="4" fill="#ffb3c8" fill-opacity="0.7"/>'))


def skeleton(p):
    ribs = "" if p.flash else "".join(f'<path d="M38 {y} Q50 {y + 3} 62 {y}" fill="none" {stroke(p, 2.5)}/>'
                                      for y in (62, 70, 78))
    return (shadow(p) + f'<rect x="46" y="54" width="8" height="34" fill="{p.bone}" {stroke(p, 2)}/>'
            + f'<path d="M34 58 Q50 52 66 58 L62 84 Q50 88 38 84 Z" fill="{p.bone}" {stroke(p)}/>' + ribs
            + f'<line x1="34" y1="60" x2="22" y2="80" {stroke(p, 5)}/><line x1="66" y1="60" x2="78" y2="80" {stroke(p, 5)}/>'
            + f'<path d="M26 30 Q26 8 50 8 Q74 8 74 30 Q74 44 64 48 L62 56 L38 56 L36 48 Q26 44 26 30 Z" fill="{p.bone}" {stroke(p)}/>'
            + ("" if p.flash else '<circle cx="40" cy="30" r="7" fill="#1a1423"/><circle cx="60" cy="30" r="7" fill="#1a1423"/>'
               '<circle cx="40" cy="30" r="2.5" fill="#7df0ff"/><circle cx="60" cy="30" r="2.5" fill="#7df0ff"/>'
               '<polygon points="50,38 46,45 54,45" fill="#1a1423"/>'
               f'<path d="M42 50 V55 M50 50 V56 M58 50 V55" {stroke(p, 2)}/>'))


def vine(p):
    leaf = lambda x, y, s: (f'<path d="M{x} {y} Q{x + s * 20} {y - 16} {x + s * 26} {y - 2} Q{x + s * 14} {y + 8} {x} {y} Z" '
                            f'fill="{p.leaf}" {stroke(p, 2.5)}/>')
    petals = "".join(f'<ellipse cx="{50 + 17 * math.cos(math.radians(a)):.1f}" cy="{28 + 17 * math.sin(math.radians(a)):.1f}" '
                     f'rx="10" ry="7" transform="rotate({a} {50 + 17 * math.cos(math.radians(a)):.1f} {28 + 17 * math.sin(math.radians(a)):.1f})" '
                     f'fill="{p.petal}" {stroke(p, 2)}/>' for a in range(0, 360, 60))
    return (shadow(p) + f'<path d="M50 90 Q38 72 50 58 Q62 46 50 36" fill="none" stroke="{p.line}" stroke-width="11" stroke-linecap="round"/>'
            + f'<path d="M50 90 Q38 72 50 58 Q62 46 50 36" fill="none" stroke="{p.body}" stroke-width="6" stroke-linecap="round"/>'
            + leaf(46, 72, -1) + leaf(54, 56, 1) + petals
            + f'<circle cx="50" cy="28" r="13" fill="{p.heart}" {stroke(p)}/>' + eyes(p, 26, 5, 3.5)
            + fangs(p, (46, 50, 54), 33, 4))


def goblin(p):
    return (shadow(p) + f'<path d="M30 60 Q50 54 70 60 L74 88 L26 88 Z" fill="{p.cloth}" {stroke(p)}/>'
            + f'<polygon points="{pts([(28, 34), (4, 20), (24, 46)])}" fill="{p.body}" {stroke(p)}/>'
            + f'<polygon points="{pts([(72, 34), (96, 20), (76, 46)])}" fill="{p.body}" {stroke(p)}/>'
            + f'<ellipse cx="50" cy="38" rx="25" ry="24" fill="{p.body}" {stroke(p)}/>'
            + ("" if p.flash else f'<path d="M46 42 Q50 52 54 42" fill="{p.colours["dark"]}"/>')
            + eyes(p, 34, 10, 6, pupil="#d11f1f") + mouth(p, 38, 62, 50, 6) + fangs(p, (42, 58), 51, 5))


def skull(p):
    flame = (f'<path d="M22 60 Q10 30 30 24 Q28 8 42 4 Q44 18 52 14 Q58 2 70 6 Q66 20 78 24 Q92 34 78 60 Z" '
             f'fill="{p.flame}" {stroke(p, 2.5)}/>'
             + ("" if p.flash else '<path d="M32 58 Q26 36 40 30 Q44 40 52 30 Q62 38 66 30 Q76 42 68 58 Z" fill="#ffe066"/>'))
    return (shadow(p, 94, 20) + flame
            + f'<path d="M26 52 Q26 26 50 26 Q74 26 74 52 Q74 66 64 70 L62 80 L38 80 L36 70 Q26 66 26 52 Z" fill="{p.bone}" {stroke(p)}/>'
            + ("" if p.flash else '<ellipse cx="40" cy="52" rx="7" ry="8" fill="#1a1423"/><ellipse cx="60" cy="52" rx="7" ry="8" fill="#1a1423"/>'
               '<circle cx="40" cy="53" r="2.5" fill="#ff5a36"/><circle cx="60" cy="53" r="2.5" fill="#ff5a36"/>'
               '<polygon points="50,60 46,67 54,67" fill="#1a1423"/>'
               f'<path d="M42 74 V79 M50 74 V80 M58 74 V79" {stroke(p, 2)}/>'))


def reaper(p):
    return (shadow(p) + f'<line x1="80" y1="10" x2="70" y2="90" {stroke(p, 7)}/>'
            + f'<line x1="80" y1="10" x2="70" y2="90" stroke="{p.wood}" stroke-width="3.5" stroke-linecap="round"/>'
            + f'<path d="M80 12 Q60 -2 34 14 Q58 10 74 24 Z" fill="{p.blade}" {stroke(p, 2.5)}/>'
            + f'<path d="M50 12 Q76 16 72 50 L80 90 L62 84 L50 92 L38 84 L20 90 L28 50 Q24 16 50 12 Z" fill="{p.body}" {stroke(p)}/>'
            + f'<ellipse cx="50" cy="40" rx="14" ry="15" fill="{p.hole}"/>'
            + ("" if p.flash else '<circle cx="44" cy="40" r="3.5" fill="#b6ff5c"/><circle cx="56" cy="40" r="3.5" fill="#b6ff5c"/>'))


def frog(p):
    legs = (f'<path d="M18 86 Q6 70 22 60 L34 74 Z" fill="{p.dark}" {stroke(p)}/>'
            f'<path d="M82 86 Q94 70 78 60 L66 74 Z" fill="{p.dark}" {stroke(p)}/>')
    belly = "" if p.flash else f'<ellipse cx="50" cy="70" rx="20" ry="14" fill="{p.colours["belly"]}"/>'
    bulges = "".join(f'<circle cx="{x}" cy="30" r="14" fill="{p.body}" {stroke(p)}/>' for x in (32, 68))
    return (shadow(p, 93, 32) + legs + bulges
            + f'<path d="M14 66 Q14 34 50 34 Q86 34 86 66 Q86 88 50 88 Q14 88 14 66 Z" fill="{p.body}" {stroke(p)}/>'
            + belly + ("" if p.flash else "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{p.colours["dark"]}"/>'
                                                  for x, y in ((26, 50), (72, 46), (64, 56))))
            + eyes(p, 30, 18, 7.5) + mouth(p, 32, 68, 56, 7))


def golem(p):
    shards = "" if p.flash else "".join(f'<polygon points="{pts(q)}" fill="{p.colours["glow"]}" {stroke(p, 2)}/>'
                                        for q in (((30, 22), (36, 4), (42, 22)), ((58, 20), (66, 0), (72, 22)),
                                                  ((46, 18), (50, 8), (54, 18))))
    return (shadow(p, 94, 36) + shards
            + f'<polygon points="{pts([(10, 50), (22, 34), (32, 44), (26, 70), (12, 72)])}" fill="{p.rock}" {stroke(p)}/>'
            + f'<polygon points="{pts([(90, 50), (78, 34), (68, 44), (74, 70), (88, 72)])}" fill="{p.rock}" {stroke(p)}/>'
            + f'<polygon points="{pts([(24, 24), (76, 24), (84, 60), (70, 90), (30, 90), (16, 60)])}" fill="{p.body}" {stroke(p)}/>'
            + ("" if p.flash else f'<path d="M32 40 L44 52 L38 66 M66 36 L58 54 L68 70" stroke="{p.colours["dark"]}" stroke-width="3" fill="none"/>'
               f'<polygon points="{pts([(44, 70), (56, 70), (50, 80)])}" fill="{p.colours["glow"]}"/>')
            + eyes(p, 44, 12, 5, pupil="#38d9ff"))


def crab(p):
    claw = lambda s: (f'<path d="M{50 + s * 28} 56 Q{50 + s * 44} 40 {50 + s * 40} 22" fill="none" stroke="{p.line}" stroke-width="9" stroke-linecap="round"/>'
                      f'<path d="M{50 + s * 28} 56 Q{50 + s * 44} 40 {50 + s * 40} 22" fill="none" stroke="{p.body}" stroke-width="4.5" stroke-linecap="round"/>'
                      f'<path d="M{50 + s * 40} 28 Q{50 + s * 52} 12 {50 + s * 40} 6 Q{50 + s * 34} 14 {50 + s * 40} 20 '
                      f'Q{50 + s * 28} 12 {50 + s * 30} 6 Q{50 + s * 22} 20 {50 + s * 40} 28 Z" fill="{p.claw}" {stroke(p, 2.5)}/>')
    legs = "".join(f'<path d="M{50 + s * 24} {y} l{s * 20} {8}" {stroke(p, 4)}/>' for s in (-1, 1) for y in (70, 78, 86))
    return (shadow(p, 94, 34) + legs + claw(-1) + claw(1)
            + f'<path d="M16 72 Q16 46 50 46 Q84 46 84 72 Q84 88 50 88 Q16 88 16 72 Z" fill="{p.body}" {stroke(p)}/>'
            + ("" if p.flash else f'<path d="M30 60 Q50 52 70 60" stroke="{p.colours["light"]}" stroke-width="4" fill="none" stroke-linecap="round"/>')
            + f'<line x1="42" y1="48" x2="40" y2="34" {stroke(p, 3)}/><line x1="58" y1="48" x2="60" y2="34" {stroke(p, 3)}/>'
            + eyes(p, 32, 10, 5) + mouth(p, 42, 58, 72, 4))


def imp(p):
    wing = lambda s: (f'<path d="M{50 + s * 14} 48 Q{50 + s * 40} 18 {50 + s * 46} 40 Q{50 + s * 36} 44 {50 + s * 38} 58 '
                      f'Q{50 + s * 28} 52 {50 + s * 16} 62 Z" fill="{p.wing}" {stroke(p, 2.5)}/>')
    tail = f'<path d="M58 84 Q82 92 84 74" fill="none" {stroke(p, 4)}/><polygon points="{pts([(80, 72), (90, 70), (86, 80)])}" fill="{p.body}" {stroke(p, 2)}/>'
    return (shadow(p, 93, 20) + tail + wing(-1) + wing(1)
            + f'<polygon points="{pts([(34, 34), (30, 12), (44, 28)])}" fill="{p.horn}" {stroke(p, 2.5)}/>'
            + f'<polygon points="{pts([(66, 34), (70, 12), (56, 28)])}" fill="{p.horn}" {stroke(p, 2.5)}/>'
            + f'<path d="M36 60 Q36 84 50 88 Q64 84 64 60 Z" fill="{p.body}" {stroke(p)}/>'
            + f'<circle cx="50" cy="44" r="19" fill="{p.body}" {stroke(p)}/>'
            + eyes(p, 42, 7, 5, pupil="#ffde33") + mouth(p, 42, 58, 52, 4) + fangs(p, (45, 55), 53, 4))


def boss_demon_lord(p):
    cape = f'<path d="M20 46 Q6 80 14 94 L86 94 Q94 80 80 46 Z" fill="{p.cape}" {stroke(p)}/>'
    return (shadow(p, 95, 38) + cape + horns(p, 30, 24) + imp(p) + crown(p, 50, 8, 26, 12))


# ---- bosses: larger, crowned or horned -------------------------------------------

def crown(p, cx=50, y=14, w=36, h=16):
    x0 = cx - w / 2
    points = [(x0, y + h), (x0, y), (x0 + w * 0.25, y + h * 0.5), (cx, y - 4), (x0 + w * 0.75, y + h * 0.5),
              (x0 + w, y), (x0 + w, y + h)]
    jewels = "" if p.flash else "".join(f'<circle cx="{x:.1f}" cy="{y + h * 0.7:.1f}" r="2.6" fill="{c}"/>'
                                        for x, c in ((x0 + w * 0.25, "#e53b5c"), (cx, "#3bc4e5"), (x0 + w * 0.75, "#e53b5c")))
    return f'<polygon points="{pts(points)}" fill="{p.gold}" {stroke(p, 2.5)}/>' + jewels


def horns(p, y=30, spread=30, colour=None):
    c = colour or p.horn
    left = f'M{50 - spread + 8} {y + 6} Q{50 - spread - 14} {y - 4} {50 - spread - 6} {y - 26} Q{50 - spread + 4} {y - 10} {50 - spread + 16} {y - 2} Z'
    right = f'M{50 + spread - 8} {y + 6} Q{50 + spread + 14} {y - 4} {50 + spread + 6} {y - 26} Q{50 + spread - 4} {y - 10} {50 + spread - 16} {y - 2} Z'
    return f'<path d="{left}" fill="{c}" {stroke(p, 2.5)}/><path d="{right}" fill="{c}" {stroke(p, 2.5)}/>'


def boss_treant(p):
    branches = (f'<path d="M26 40 L8 22 M74 40 L92 22 M30 30 L20 10 M70 30 L80 10" stroke="{p.line}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M26 40 L8 22 M74 40 L92 22 M30 30 L20 10 M70 30 L80 10" stroke="{p.bark}" stroke-width="5" stroke-linecap="round"/>')
    leaves = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{p.leaf}" {stroke(p, 2.5)}/>'
                     for x, y, r in ((10, 20, 9), (90, 20, 9), (20, 10, 7), (80, 10, 7)))
    return (shadow(p, 94, 36) + branches + leaves
            + f'<path d="M22 92 Q28 60 24 34 Q50 22 76 34 Q72 60 78 92 L62 84 L50 94 L38 84 Z" fill="{p.bark}" {stroke(p)}/>'
            + ("" if p.flash else f'<path d="M34 50 Q36 70 32 84 M66 52 Q64 70 68 84" stroke="{p.colours["dark"]}" stroke-width="3" fill="none"/>')
            + eyes(p, 50, 11, 6, pupil="#ffcf33") + mouth(p, 40, 60, 66, 7) + crown(p, 50, 16, 30, 14))


def boss_wolf_king(p):
    return (horns(p, 34, 26) + wolf(p) + crown(p, 50, 10, 30, 14)
            + ("" if p.flash else '<path d="M20 86 Q50 100 80 86" stroke="#c21d2f" stroke-width="6" fill="none" stroke-linecap="round"/>'))


def boss_bone_king(p):
    return (horns(p, 30, 30) + skeleton(p) + crown(p, 50, 0, 30, 12))


def boss_orchid(p):
    petals = "".join(f'<ellipse cx="{50 + 22 * math.cos(math.radians(a)):.1f}" cy="{46 + 22 * math.sin(math.radians(a)):.1f}" '
                     f'rx="15" ry="10" transform="rotate({a} {50 + 22 * math.cos(math.radians(a)):.1f} {46 + 22 * math.sin(math.radians(a)):.1f})" '
                     f'fill="{p.petal}" {stroke(p, 2.5)}/>' for a in range(0, 360, 45))
    thorns = "".join(f'<polygon points="{pts([(x, 78), (x + 6, 70), (x + 12, 78)])}" fill="{p.leaf}" {stroke(p, 2)}/>'
                     for x in (20, 68))
    return (shadow(p, 94, 34) + f'<path d="M50 94 L50 70" stroke="{p.line}" stroke-width="12"/>'
            + f'<path d="M50 94 L50 70" stroke="{p.leaf}" stroke-width="7"/>' + thorns + petals
            + f'<circle cx="50" cy="46" r="18" fill="{p.heart}" {stroke(p)}/>' + eyes(p, 42, 7, 4.5)
            + fangs(p, (43, 50, 57), 52, 6) + crown(p, 50, 6, 28, 12))


def boss_skull_lord(p):
    return (horns(p, 40, 30, p.horn) + skull(p) + crown(p, 50, 16, 24, 10))


MONSTERS = {
    "Slime": (slime, dict(body="#5ccf5c", light="#c8ffb8")),
    "Mushroom": (mushroom, dict(body="#e0483c", stem="#f4e3c4", dark="#9c6a3c")),
    "Bat": (bat, dict(body="#6b4a9c", wing="#8f6ccf")),
    "Wolf": (wolf, dict(body="#8c96a8", light="#dfe5ee")),
    "Ghost": (ghost, dict(body="#e4f2ff")),
    "Skeleton": (skeleton, dict(bone="#f1ead8")),
    "Vine": (vine, dict(body="#3f9c3f", leaf="#67c24f", petal="#ff7aa8", heart="#ffd23f")),
    "Goblin": (goblin, dict(body="#7cbf45", cloth="#8a5a2b", dark="#2b4a12")),
    "Skull": (skull, dict(bone="#f4eee0", flame="#ff7a1f")),
    "Reaper": (reaper, dict(body="#3b3052", hole="#120c1c", blade="#d9e3ee", wood="#7a5330")),
    "Frog": (frog, dict(body="#4fb86a", dark="#2f7a44", belly="#e8f5b0")),
    "Golem": (golem, dict(body="#7c86a6", rock="#5d6686", dark="#3b4260", glow="#7fe8ff")),
    "Crab": (crab, dict(body="#ef6a4a", claw="#ff8d6a", light="#ffc2a8")),
    "Imp": (imp, dict(body="#c2364e", wing="#6e1f3a", horn="#f4e6c8")),
}
# Bosses are drawn 1.6 times as large as a monster.
BOSSES = {
    "BossTreant": (boss_treant, dict(bark="#8a5a2b", leaf="#4fae3f", gold="#ffcf33", dark="#5a3a18")),
    "BossWolfKing": (boss_wolf_king, dict(body="#5d6678", light="#c9d2e0", gold="#ffcf33", horn="#efe3c8")),
    "BossBoneKing": (boss_bone_king, dict(bone="#ece2c6", gold="#ffcf33", horn="#5b4a3a")),
    "BossOrchid": (boss_orchid, dict(petal="#c04fd9", heart="#ff5a7a", leaf="#3f9c3f", gold="#ffcf33")),
    "BossSkullLord": (boss_skull_lord, dict(bone="#f0e8d8", flame="#7a3cff", horn="#2b1d2e", gold="#ffcf33")),
    "BossDemonLord": (boss_demon_lord, dict(body="#8e1f3c", wing="#3a0f26", horn="#e8d7b0", cape="#2a1640",
                                            gold="#ffcf33")),
}
MONSTER_SIZE = 90
BOSS_SIZE = 150


# ---- battle pictures ---------------------------------------------------------------

# Projectiles fly across a dark board at phone size: each is drawn about two
# thirds of a cell long with a thick outline, and rides a soft halo in its
# kind's colour so it reads against any brick.
def glow(cx, cy, rx, ry, colour):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{colour}" fill-opacity="0.28"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * 0.7:.1f}" ry="{ry * 0.62:.1f}" fill="{colour}" fill-opacity="0.35"/>')


def arrow():  # points along +x
    return svg(glow(58, 24, 52, 20, "#ffe27a")
               + '<line x1="14" y1="24" x2="84" y2="24" stroke="#2b1d2e" stroke-width="11" stroke-linecap="round"/>'
               '<line x1="14" y1="24" x2="84" y2="24" stroke="#a86a32" stroke-width="6" stroke-linecap="round"/>'
               '<polygon points="78,8 110,24 78,40 86,24" fill="#f4f7fb" stroke="#2b1d2e" stroke-width="4" stroke-linejoin="round"/>'
               '<polygon points="6,10 30,24 6,38 16,24" fill="#ff5b3f" stroke="#2b1d2e" stroke-width="3" stroke-linejoin="round"/>',
               64, 28, "0 0 116 48")


def missile():
    return svg(glow(54, 24, 50, 22, "#c99bff")
               + '<circle cx="18" cy="24" r="14" fill="#ffb13b" fill-opacity="0.85"/><circle cx="14" cy="24" r="7" fill="#fff1a8"/>'
               '<polygon points="30,12 18,2 44,12" fill="#572a8f" stroke="#2b1d2e" stroke-width="3" stroke-linejoin="round"/>'
               '<polygon points="30,36 18,46 44,36" fill="#572a8f" stroke="#2b1d2e" stroke-width="3" stroke-linejoin="round"/>'
               '<rect x="24" y="11" width="56" height="26" rx="9" fill="#9152d9" stroke="#2b1d2e" stroke-width="4"/>'
               '<rect x="32" y="15" width="40" height="6" rx="3" fill="#c9a4ff"/>'
               '<polygon points="78,11 106,24 78,37" fill="#efe2ff" stroke="#2b1d2e" stroke-width="4" stroke-linejoin="round"/>',
               58, 26, "0 0 112 48")


def spear():
    return svg(glow(80, 24, 72, 18, "#8fd0ff")
               + '<line x1="8" y1="24" x2="112" y2="24" stroke="#2b1d2e" stroke-width="11" stroke-linecap="round"/>'
               '<line x1="8" y1="24" x2="112" y2="24" stroke="#a9ccff" stroke-width="5" stroke-linecap="round"/>'
               '<polygon points="106,8 152,24 106,40 116,24" fill="#f4f8ff" stroke="#1d4f9e" stroke-width="4" stroke-linejoin="round"/>'
               '<polygon points="20,14 34,24 20,34" fill="#1d4f9e"/>',
               84, 26, "0 0 160 48")


def boss_marker():
    skull_mark = ('<path d="M34 44 Q34 24 50 24 Q66 24 66 44 Q66 54 60 56 L58 64 L42 64 L40 56 Q34 54 34 44 Z" fill="#ffffff"/>'
                  '<circle cx="44" cy="43" r="5" fill="#c21d2f"/><circle cx="56" cy="43" r="5" fill="#c21d2f"/>')
    return svg('<circle cx="50" cy="50" r="44" fill="#c21d2f" fill-opacity="0.35" stroke="#ff4d5e" stroke-width="5" stroke-dasharray="10 6"/>'
               '<circle cx="50" cy="48" r="28" fill="#c21d2f" stroke="#2b1d2e" stroke-width="3"/>' + skull_mark
               + '<polygon points="40,84 60,84 50,98" fill="#ff4d5e" stroke="#2b1d2e" stroke-width="2"/>', 100, 100)


def death_burst():
    # A puff of smoke with a bright star in it and flying sparks: large enough
    # to read as a kill from across the board.
    puffs = "".join(f'<circle cx="{75 + 44 * math.cos(math.radians(a)):.1f}" cy="{75 + 44 * math.sin(math.radians(a)):.1f}" '
                    f'r="{22 if i % 2 else 18}" fill="#f3eee6" fill-opacity="0.85" stroke="#bdb2a4" stroke-width="3"/>'
                    for i, a in enumerate(range(0, 360, 45)))
    rays = ""
    for i in range(10):
        a = math.radians(i * 36 + 18)
        r1, r2 = (56, 22) if i % 2 == 0 else (42, 18)
        rays += f'<polygon points="{pts([(75 + r2 * math.cos(a - 0.22), 75 + r2 * math.sin(a - 0.22)), (75 + r1 * math.cos(a), 75 + r1 * math.sin(a)), (75 + r2 * math.cos(a + 0.22), 75 + r2 * math.sin(a + 0.22))])}" fill="#ffd23f" stroke="#e08a1e" stroke-width="2"/>'
    sparks = "".join(f'<circle cx="{75 + 64 * math.cos(math.radians(a)):.1f}" cy="{75 + 64 * math.sin(math.radians(a)):.1f}" r="6" fill="#ff8a3c" stroke="#2b1d2e" stroke-width="2"/>'
                     for a in range(0, 360, 60))
    return svg(puffs + rays + '<circle cx="75" cy="75" r="24" fill="#fff7d6"/><circle cx="75" cy="75" r="14" fill="#ffffff"/>'
               + sparks, 150, 150, "0 0 150 150")


# Each new kind goes its own way: a splash of pond water, crystal shards, sea
# bubbles, a flare of embers. Drawn on the same 150 grid as the smoke puff.
def death_splash():
    drops = "".join(f'<ellipse cx="{75 + 50 * math.cos(math.radians(a)):.1f}" cy="{75 + 50 * math.sin(math.radians(a)):.1f}" '
                    f'rx="{10 if i % 2 else 7}" ry="{15 if i % 2 else 10}" transform="rotate({a + 90} '
                    f'{75 + 50 * math.cos(math.radians(a)):.1f} {75 + 50 * math.sin(math.radians(a)):.1f})" '
                    f'fill="#7fd6ff" stroke="#2b6f9e" stroke-width="3"/>' for i, a in enumerate(range(0, 360, 40)))
    return svg('<ellipse cx="75" cy="75" rx="42" ry="36" fill="#5cc3a0" fill-opacity="0.75" stroke="#2f7a5c" stroke-width="4"/>'
               '<ellipse cx="75" cy="75" rx="26" ry="20" fill="#c8f5e0"/>' + drops, 150, 150, "0 0 150 150")


def death_shards():
    shards = ""
    for i in range(8):
        a = math.radians(i * 45 + 10)
        r1, r2 = (60, 20) if i % 2 == 0 else (46, 16)
        tip = (75 + r1 * math.cos(a), 75 + r1 * math.sin(a))
        shards += (f'<polygon points="{pts([(75 + r2 * math.cos(a - 0.3), 75 + r2 * math.sin(a - 0.3)), tip, (75 + r2 * math.cos(a + 0.3), 75 + r2 * math.sin(a + 0.3))])}" '
                   f'fill="#9ff0ff" stroke="#2a6f9e" stroke-width="3" stroke-linejoin="round"/>')
    return svg('<circle cx="75" cy="75" r="30" fill="#dffaff" fill-opacity="0.8" stroke="#6fc8e8" stroke-width="3"/>' + shards
               + '<polygon points="75,55 88,75 75,95 62,75" fill="#ffffff"/>', 150, 150, "0 0 150 150")


def death_bubbles():
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#bfefff" fill-opacity="0.6" stroke="#3b8fd0" stroke-width="3"/>'
                      f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.25:.1f}" fill="#ffffff"/>'
                      for x, y, r in ((75, 75, 28), (38, 52, 14), (112, 48, 16), (44, 110, 12), (108, 106, 14),
                                      (75, 24, 10), (20, 84, 8), (130, 80, 9)))
    return svg(bubbles, 150, 150, "0 0 150 150")


def death_embers():
    flames = "".join(f'<path d="M{75 + 40 * math.cos(math.radians(a)):.1f} {75 + 40 * math.sin(math.radians(a)):.1f} '
                     f'q-8 -18 4 -30 q2 14 10 18 q4 10 -14 12 z" fill="#ff7a1f" stroke="#7a1f12" stroke-width="2.5"/>'
                     for a in range(0, 360, 45))
    sparks = "".join(f'<circle cx="{75 + 62 * math.cos(math.radians(a)):.1f}" cy="{75 + 62 * math.sin(math.radians(a)):.1f}" '
                     f'r="5" fill="#ffd23f" stroke="#7a1f12" stroke-width="2"/>' for a in range(20, 380, 60))
    return svg('<circle cx="75" cy="75" r="36" fill="#5a1a3a" fill-opacity="0.7"/>' + flames
               + '<circle cx="75" cy="75" r="20" fill="#ffb13b"/><circle cx="75" cy="75" r="10" fill="#fff1a8"/>' + sparks,
               150, 150, "0 0 150 150")


def hit_spark():
    # The moment a projectile lands: a white star with a yellow rim, short-lived.
    star_points = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 46 if i % 2 == 0 else 18
        star_points.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return svg(f'<circle cx="50" cy="50" r="30" fill="#fff3b0" fill-opacity="0.55"/>'
               f'<polygon points="{pts(star_points)}" fill="#ffffff" stroke="#ffc21f" stroke-width="4" stroke-linejoin="round"/>',
               70, 70)


def home_wall():
    # A battlement seven cells wide along the top of the board.
    body = '<rect x="0" y="22" width="700" height="40" fill="#8c7a66" stroke="#2b1d2e" stroke-width="4"/>'
    for x in range(0, 700, 50):
        body += f'<rect x="{x + 4}" y="4" width="34" height="22" fill="#a8967f" stroke="#2b1d2e" stroke-width="3"/>'
    for row, y in enumerate((30, 46)):
        for x in range(-25 if row else 0, 700, 50):
            body += f'<rect x="{x + 3}" y="{y}" width="44" height="13" rx="2" fill="#b8a68e" stroke="#5e4e3c" stroke-width="2"/>'
    body += '<rect x="322" y="28" width="56" height="34" rx="14" fill="#4a2f1c" stroke="#2b1d2e" stroke-width="3"/>'
    body += '<path d="M350 0 V-30" stroke="#2b1d2e" stroke-width="3"/>'
    return svg(body, 700, 64, "0 0 700 64")


def treasure_open():
    return svg('<path d="M10 50 L90 50 L90 88 L10 88 Z" fill="#f0b429" stroke="#9a6a08" stroke-width="4" stroke-linejoin="round"/>'
               '<path d="M10 50 Q12 18 46 8 L56 40 Z" fill="#f7cb5a" stroke="#9a6a08" stroke-width="4" stroke-linejoin="round"/>'
               '<ellipse cx="50" cy="50" rx="36" ry="8" fill="#fff1a8"/>'
               + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#ffd23f" stroke="#b07a00" stroke-width="2"/>'
                         for x, y in ((36, 46), (50, 42), (64, 46), (44, 36)))
               + "".join(f'<polygon points="{pts(star(x, y, 7, 3))}" fill="#ffffff"/>' for x, y in ((24, 24), (78, 20), (68, 6)))
               + '<rect x="10" y="58" width="80" height="6" fill="#9a6a08"/>', 100, 100)


def hp_bar_back():
    return svg('<rect x="2" y="2" width="76" height="14" rx="7" fill="#2b1d2e" fill-opacity="0.85" stroke="#ffffff" stroke-width="2"/>',
               80, 18, "0 0 80 18")


def hp_bar_fill():
    # White, tinted by the game from green to red as the health runs out.
    return svg('<rect x="0" y="0" width="72" height="10" rx="5" fill="#ffffff"/>'
               '<rect x="4" y="2" width="64" height="3" rx="1.5" fill="#ffffff" fill-opacity="0.6"/>', 72, 10, "0 0 72 10")


def frost():
    # Worn by a slowed monster under its light-blue tint: an icy ring at its feet
    # and crystals around it, so the slow reads on any colour of monster.
    body = '<ellipse cx="50" cy="86" rx="40" ry="10" fill="#bfefff" fill-opacity="0.55" stroke="#6fd3ff" stroke-width="3"/>'
    for x, y, r in ((14, 60, 7), (86, 56, 8), (24, 24, 6), (78, 20, 6), (50, 8, 5)):
        arms = ""
        for a in range(0, 180, 60):
            t = math.radians(a)
            arms += (f'<line x1="{x - r * math.cos(t):.1f}" y1="{y - r * math.sin(t):.1f}" '
                     f'x2="{x + r * math.cos(t):.1f}" y2="{y + r * math.sin(t):.1f}" stroke="#e8fbff" stroke-width="2.5" stroke-linecap="round"/>')
        body += f'<circle cx="{x}" cy="{y}" r="{r + 2}" fill="#6fd3ff" fill-opacity="0.45"/>' + arms
    return svg(body, 100, 100)


# ---- animation controllers ------------------------------------------------------------

def walk(length, scale=None, rotation=None):
    tracks = {}
    if scale:
        tracks["scale"] = scale
    if rotation:
        tracks["rotation"] = rotation
    return {"parameters": {}, "defaultState": "walk",
            "states": {"walk": {"length": length, "loop": True, "tracks": tracks}}, "transitions": []}


WALKS = {
    "Hop": walk(0.6, scale=[[0, 1.08, 0.9], [0.3, 0.94, 1.1], [0.6, 1.08, 0.9]]),
    "Waddle": walk(0.7, rotation=[[0, -7], [0.35, 7], [0.7, -7]], scale=[[0, 1, 1], [0.175, 1.03, 0.97], [0.35, 1, 1], [0.525, 1.03, 0.97], [0.7, 1, 1]]),
    "Flap": walk(0.3, scale=[[0, 1.12, 0.92], [0.15, 0.86, 1.04], [0.3, 1.12, 0.92]]),
    "Trot": walk(0.4, rotation=[[0, -4], [0.2, 4], [0.4, -4]], scale=[[0, 1, 1], [0.1, 1.04, 0.95], [0.2, 1, 1], [0.3, 1.04, 0.95], [0.4, 1, 1]]),
    "Float": walk(1.2, scale=[[0, 1, 1], [0.6, 1.05, 1.05], [1.2, 1, 1]], rotation=[[0, -3], [0.6, 3], [1.2, -3]]),
    "Sway": walk(1.0, rotation=[[0, -9], [0.5, 9], [1.0, -9]]),
    "Leap": walk(0.5, scale=[[0, 1.12, 0.86], [0.2, 0.9, 1.16], [0.35, 1, 1], [0.5, 1.12, 0.86]]),
    "Scuttle": walk(0.3, rotation=[[0, -6], [0.15, 6], [0.3, -6]]),
    "Stomp": walk(0.9, scale=[[0, 1, 1], [0.2, 1.06, 0.92], [0.45, 1, 1.02], [0.65, 1.06, 0.92], [0.9, 1, 1]], rotation=[[0, -3], [0.45, 3], [0.9, -3]]),
}

BOSS_MARKER_ANIM = {"parameters": {}, "defaultState": "pulse", "transitions": [],
                    "states": {"pulse": {"length": 0.8, "loop": True, "tracks": {
                        "scale": [[0, 1, 1], [0.4, 1.15, 1.15], [0.8, 1, 1]],
                        "color": [[0, 1, 1, 1, 1], [0.4, 1, 0.75, 0.75, 0.8], [0.8, 1, 1, 1, 1]]}}}}
DEATH_BURST_ANIM = {"parameters": {}, "defaultState": "burst", "transitions": [],
                    "states": {"burst": {"length": 0.5, "loop": False, "tracks": {
                        "scale": [[0, 0.4, 0.4], [0.12, 1.15, 1.15], [0.5, 1.45, 1.45]],
                        "rotation": [[0, 0], [0.5, 35]],
                        "color": [[0, 1, 1, 1, 1], [0.25, 1, 1, 1, 0.95], [0.5, 1, 1, 1, 0]]}}}}
HIT_SPARK_ANIM = {"parameters": {}, "defaultState": "spark", "transitions": [],
                  "states": {"spark": {"length": 0.22, "loop": False, "tracks": {
                      "scale": [[0, 0.5, 0.5], [0.08, 1.15, 1.15], [0.22, 0.8, 0.8]],
                      "rotation": [[0, 0], [0.22, 30]],
                      "color": [[0, 1, 1, 1, 1], [0.1, 1, 1, 1, 1], [0.22, 1, 1, 1, 0]]}}}}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, data):
    write(path, json.dumps(data, indent=1) + "\n")


def main():
    for table, size in ((MONSTERS, MONSTER_SIZE), (BOSSES, BOSS_SIZE)):
        for name, (draw, colours) in table.items():
            write(os.path.join(MONSTER_ART, name + ".svg"), svg(draw(Paint(**colours)), size, size))
            write(os.path.join(MONSTER_ART, name + "_flash.svg"), svg(draw(Paint(flash=True, **colours)), size, size))
    for name, picture in (("Arrow", arrow()), ("Missile", missile()), ("Spear", spear()),
                          ("BossMarker", boss_marker()), ("DeathBurst", death_burst()), ("HitSpark", hit_spark()), ("HomeWall", home_wall()),
                          ("DeathSplash", death_splash()), ("DeathShards", death_shards()),
                          ("DeathBubbles", death_bubbles()), ("DeathEmbers", death_embers()),
                          ("TreasureOpen", treasure_open()), ("Frost", frost()),
                          ("HpBarBack", hp_bar_back()), ("HpBarFill", hp_bar_fill())):
        write(os.path.join(BATTLE_ART, name + ".svg"), picture)
    for name, controller in WALKS.items():
        write_json(os.path.join(MONSTER_ANIM, name + ".json"), controller)
    write_json(os.path.join(BATTLE_ANIM, "BossMarker.json"), BOSS_MARKER_ANIM)
    write_json(os.path.join(BATTLE_ANIM, "DeathBurst.json"), DEATH_BURST_ANIM)
    write_json(os.path.join(BATTLE_ANIM, "HitSpark.json"), HIT_SPARK_ANIM)


if __name__ == "__main__":
    main()
