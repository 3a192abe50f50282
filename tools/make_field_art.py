"""Usage: python3 tools/make_field_art.py assets/Art/Field

Field backgrounds (one per layer) and the board's cell tiles, as SVG.

World units: 100 art pixels each; the picture is centred on the board, which
spans x in [-3.5, 3.5] and y in [-rows/2, rows/2]. The home base wall sits just
above row 0, the monsters' road comes up from the bottom edge."""
import random, pathlib, sys

import svgkit

OUT = pathlib.Path(sys.argv[1])
W, H = 1800, 1700          # 18 x 17 units: wide landscape windows and tall phones
CX, CY = W / 2, H / 2

def sx(wx): return CX + 100 * wx
def sy(wy): return CY - 100 * wy

THEMES = {
    1: dict(name="Meadow", sky=("#7fcbff", "#d9f2ff"), hills=("#7cc464", "#5fae4e"),
            ground=("#5fae4e", "#3f8a3c"), tuft="#7dcc62", dark="#347a33", road=("#d7b77a", "#c09a5c"),
            curb="#8f7447", stone=("#a9b2bc", "#7f8893"), roof="#d9534f", flag="#ffcc33",
            deco="tree", leaf=("#4f9f45", "#3c8a3a"), flower="#ffe066", seed=11),
    2: dict(name="Autumn", sky=("#f6b97a", "#fde6c6"), hills=("#c98a3e", "#a86f30"),
            ground=("#a38b3c", "#78692b"), tuft="#c2a54e", dark="#5e5222", road=("#c9a06a", "#a7804c"),
            curb="#6f5433", stone=("#b3a89a", "#857a6e"), roof="#8e3b2e", flag="#e8702a",
            deco="tree", leaf=("#e07b2a", "#c0531f"), flower="#f2c14e", seed=23),
    3: dict(name="Desert", sky=("#ffcf7d", "#fff1cc"), hills=("#e6b56a", "#d49f55"),
            ground=("#e5c27e", "#cda35c"), tuft="#f0d698", dark="#b88c4a", road=("#c9945a", "#ae7a45"),
            curb="#8a5f35", stone=("#dcae72", "#b98a52"), roof="#3f7fbf", flag="#2fa3a3",
            deco="cactus", leaf=("#5c9a4a", "#467d3a"), flower="#e86f5a", seed=37),
    4: dict(name="Snow", sky=("#9fc3ea", "#e7f3ff"), hills=("#dbe9f5", "#c4d8ea"),
            ground=("#eaf2f9", "#c7d9e9"), tuft="#ffffff", dark="#a9c0d6", road=("#a9bdd0", "#8ea5bb"),
            curb="#6f859c", stone=("#9fb1c4", "#72869c"), roof="#3b5f8f", flag="#e04b5a",
            deco="pine", leaf=("#3f7a6a", "#2f6156"), flower="#ffffff", seed=41),
    5: dict(name="Volcano", sky=("#3b1f33", "#a8432c"), hills=("#4a3038", "#36242b"),
            ground=("#5a4848", "#362b30"), tuft="#74605c", dark="#2a2024", road=("#6e4a3e", "#573a31"),
            curb="#2f2226", stone=("#6a6270", "#4a4452"), roof="#b8322a", flag="#ff8a2a",
            deco="rock", leaf=("#6b5a5a", "#4e4244"), flower="#ff7a2a", seed=53),
    6: dict(name="Swamp", sky=("#8fb3a0", "#d8e8d0"), hills=("#5f8a62", "#4a7452"),
            ground=("#5a7a4a", "#3d5a36"), tuft="#7a9a58", dark="#2f4a2c", road=("#8a7a56", "#6e6044"),
            curb="#4a4030", stone=("#8a9a8a", "#64746a"), roof="#5a7a3a", flag="#d9e36a",
            deco="reed", leaf=("#7a9a3a", "#5a7a2a"), flower="#c9e06a", seed=61),
    7: dict(name="Crystal", sky=("#2a2450", "#5a4a8a"), hills=("#3a3468", "#2c2754"),
            ground=("#4a4470", "#2f2a4e"), tuft="#6a64a0", dark="#221e3c", road=("#6a6488", "#524c70"),
            curb="#2a2644", stone=("#8a8ab0", "#62628a"), roof="#3fa9d9", flag="#7fe8ff",
            deco="crystal", leaf=("#7fe8ff", "#3fa9d9"), flower="#c9a4ff", seed=67),
    8: dict(name="Reef", sky=("#5ec8e8", "#d6f6ff"), hills=("#3aa8c8", "#2a8cb0"),
            ground=("#f0dca0", "#d8bf80"), tuft="#fff0c0", dark="#bfa060", road=("#e0c890", "#c8ae74"),
            curb="#9a8050", stone=("#c8d8dc", "#9ab0b8"), roof="#ff7a6a", flag="#ffd23f",
            deco="coral", leaf=("#ff8a7a", "#e8606a"), flower="#ffffff", seed=71),
    9: dict(name="Sky", sky=("#7fb0ff", "#f0f6ff"), hills=("#ffffff", "#e4eeff"),
            ground=("#e8f0ff", "#c4d4f4"), tuft="#ffffff", dark="#aabce0", road=("#d8c8a0", "#bca87c"),
            curb="#8a7a58", stone=("#f4f0e4", "#c8c0a8"), roof="#4a6adf", flag="#ffd23f",
            deco="cloud", leaf=("#ffffff", "#dde8ff"), flower="#ffe066", seed=79),
    10: dict(name="Castle", sky=("#140c24", "#3a2450"), hills=("#2a1a38", "#1e1228"),
             ground=("#3a3040", "#241c2a"), tuft="#54485c", dark="#18121e", road=("#4e4454", "#3a3240"),
             curb="#1a141e", stone=("#5a5068", "#3e364a"), roof="#7a1f3a", flag="#c2364e",
             deco="spire", leaf=("#4a3a5a", "#2e2438"), flower="#c96aff", seed=83),
}

def grad(id_, top, bottom, x1=0, y1=0, x2=0, y2=1):
    return svgkit.linear(id_, ((0, top), (1, bottom)), x1, y1, x2, y2)

def tree(x, y, s, t):
    a, b = t["leaf"]
    return (f'<rect x="{x-7*s:.0f}" y="{y-10*s:.0f}" width="{14*s:.0f}" height="{40*s:.0f}" rx="4" fill="#6b4a2b"/>'
            f'<circle cx="{x:.0f}" cy="{y-30*s:.0f}" r="{34*s:.0f}" fill="{b}"/>'
            f'<circle cx="{x-14*s:.0f}" cy="{y-40*s:.0f}" r="{22*s:.0f}" fill="{a}"/>'
            f'<circle cx="{x+12*s:.0f}" cy="{y-22*s:.0f}" r="{18*s:.0f}" fill="{a}" opacity="0.8"/>')

def pine(x, y, s, t):
    a, b = t["leaf"]
    return (f'<rect x="{x-6*s:.0f}" y="{y-8*s:.0f}" width="{12*s:.0f}" height="{26*s:.0f}" fill="#5a4030"/>'
            f'<polygon points="{x:.0f},{y-90*s:.0f} {x-38*s:.0f},{y-4*s:.0f} {x+38*s:.0f},{y-4*s:.0f}" fill="{b}"/>'
            f'<polygon points="{x:.0f},{y-96*s:.0f} {x-26*s:.0f},{y-40*s:.0f} {x+26*s:.0f},{y-40*s:.0f}" fill="{a}"/>'
            f'<polygon points="{x:.0f},{y-96*s:.0f} {x-14*s:.0f},{y-66*s:.0f} {x+14*s:.0f},{y-66*s:.0f}" fill="#ffffff" opacity="0.9"/>')

def cactus(x, y, s, t):
    a, b = t["leaf"]
    return (f'<rect x="{x-10*s:.0f}" y="{y-70*s:.0f}" width="{20*s:.0f}" height="{70*s:.0f}" rx="{10*s:.0f}" fill="{b}"/>'
            f'<rect x="{x-30*s:.0f}" y="{y-50*s:.0f}" width="{12*s:.0f}" height="{28*s:.0f}" rx="{6*s:.0f}" fill="{a}"/>'
            f'<rect x="{x-30*s:.0f}" y="{y-28*s:.0f}" width="{24*s:.0f}" height="{10*s:.0f}" rx="{5*s:.0f}" fill="{a}"/>'
            f'<rect x="{x+18*s:.0f}" y="{y-60*s:.0f}" width="{12*s:.0f}" height="{30*s:.0f}" rx="{6*s:.0f}" fill="{a}"/>'
            f'<rect x="{x+6*s:.0f}" y="{y-38*s:.0f}" width="{24*s:.0f}" height="{10*s:.0f}" rx="{5*s:.0f}" fill="{a}"/>')

def rock(x, y, s, t):
    a, b = t["leaf"]
    return (f'<polygon points="{x-36*s:.0f},{y:.0f} {x-24*s:.0f},{y-30*s:.0f} {x+4*s:.0f},{y-42*s:.0f} '
            f'{x+32*s:.0f},{y-24*s:.0f} {x+40*s:.0f},{y:.0f}" fill="{b}"/>'
            f'<polygon points="{x-20*s:.0f},{y-28*s:.0f} {x+4*s:.0f},{y-40*s:.0f} {x+10*s:.0f},{y-20*s:.0f}" fill="{a}"/>'
            f'<path d="M{x-10*s:.0f} {y-4*s:.0f} L{x:.0f} {y-16*s:.0f} L{x+12*s:.0f} {y-8*s:.0f}" stroke="{t["flower"]}" '
            f'stroke-width="{3*s:.1f}" fill="none" opacity="0.8"/>')

def reed(x, y, s, t):
    a, b = t["leaf"]
    stems = "".join(f'<path d="M{x + dx * s:.0f} {y:.0f} Q{x + (dx + 6) * s:.0f} {y - 40 * s:.0f} {x + (dx + 2) * s:.0f} {y - h * s:.0f}" '
                    f'stroke="{b}" stroke-width="{4 * s:.1f}" fill="none"/>'
                    f'<rect x="{x + (dx - 2) * s:.0f}" y="{y - h * s:.0f}" width="{8 * s:.0f}" height="{20 * s:.0f}" rx="{4 * s:.0f}" fill="#6b4a2b"/>'
                    for dx, h in ((-16, 70), (0, 86), (14, 62)))
    return f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{34 * s:.0f}" ry="{8 * s:.0f}" fill="#3f6a6a" opacity="0.7"/>' + stems

def crystal(x, y, s, t):
    a, b = t["leaf"]
    return "".join(f'<polygon points="{x + dx * s:.0f},{y:.0f} {x + (dx + w / 2) * s:.0f},{y - h * s:.0f} {x + (dx + w) * s:.0f},{y:.0f}" '
                   f'fill="{c}" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2"/>'
                   for dx, w, h, c in ((-30, 22, 50, b), (-12, 26, 80, a), (10, 20, 56, b)))

def coral(x, y, s, t):
    a, b = t["leaf"]
    arms = "".join(f'<path d="M{x:.0f} {y:.0f} Q{x + dx * s:.0f} {y - 30 * s:.0f} {x + dx * 1.4 * s:.0f} {y - h * s:.0f}" '
                   f'stroke="{c}" stroke-width="{9 * s:.1f}" stroke-linecap="round" fill="none"/>'
                   for dx, h, c in ((-24, 60, b), (0, 80, a), (22, 64, b)))
    return arms + f'<circle cx="{x + 30 * s:.0f}" cy="{y - 8 * s:.0f}" r="{7 * s:.0f}" fill="#ffffff" opacity="0.6"/>'

def cloud(x, y, s, t):
    a, b = t["leaf"]
    return (f'<ellipse cx="{x:.0f}" cy="{y - 14 * s:.0f}" rx="{44 * s:.0f}" ry="{18 * s:.0f}" fill="{b}"/>'
            f'<circle cx="{x - 14 * s:.0f}" cy="{y - 26 * s:.0f}" r="{20 * s:.0f}" fill="{a}"/>'
            f'<circle cx="{x + 12 * s:.0f}" cy="{y - 30 * s:.0f}" r="{24 * s:.0f}" fill="{a}"/>')

def spire(x, y, s, t):
    a, b = t["leaf"]
    return (f'<rect x="{x - 14 * s:.0f}" y="{y - 70 * s:.0f}" width="{28 * s:.0f}" height="{70 * s:.0f}" fill="{b}"/>'
            f'<polygon points="{x - 20 * s:.0f},{y - 68 * s:.0f} {x:.0f},{y - 120 * s:.0f} {x + 20 * s:.0f},{y - 68 * s:.0f}" fill="{a}"/>'
            f'<rect x="{x - 4 * s:.0f}" y="{y - 54 * s:.0f}" width="{8 * s:.0f}" height="{14 * s:.0f}" rx="{4 * s:.0f}" fill="{t["flower"]}"/>')

DECO = dict(tree=tree, pine=pine, cactus=cactus, rock=rock, reed=reed, crystal=crystal, coral=coral, cloud=cloud,
            spire=spire)

def background(layer, rows):
    t = THEMES[layer]
    rnd = random.Random(t["seed"])
    top = rows / 2                       # world y of the board's top edge
    wall_base, wall_top = top + 0.22, top + 1.15
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">', '<defs>',
             grad("sky", *t["sky"]), grad("ground", *t["ground"]), grad("road", *t["road"]),
             grad("stone", *t["stone"]),
             '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>'
             '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>', '</defs>']
    # Sky and far hills behind the castle.
    parts.append(f'<rect x="0" y="0" width="{W}" height="{sy(wall_base) + 20:.0f}" fill="url(#sky)"/>')
    hill_y = sy(wall_top + 0.55)
    for i, (c, amp) in enumerate(((t["hills"][0], 70), (t["hills"][1], 40))):
        pts = [f"0,{sy(wall_base):.0f}"]
        for k in range(0, 19):
            x = k * 100
            y = hill_y + 40 * i - amp * (0.5 + 0.5 * ((k * 7 + i * 3) % 5) / 4)
            pts.append(f"{x},{y:.0f}")
        pts.append(f"{W},{sy(wall_base):.0f}")
        parts.append(f'<polygon points="{" ".join(pts)}" fill="{c}"/>')
    if layer == 5:  # the volcano smokes behind the wall
        parts.append(f'<polygon points="{sx(-6.5):.0f},{sy(wall_top):.0f} {sx(-4.6):.0f},{hill_y - 150:.0f} '
                     f'{sx(-3.9):.0f},{hill_y - 150:.0f} {sx(-2.2):.0f},{sy(wall_top):.0f}" fill="#2a1a22"/>'
                     f'<ellipse cx="{sx(-4.25):.0f}" cy="{hill_y - 150:.0f}" rx="40" ry="14" fill="#ff7a2a"/>')
    # Ground with tufts.
    parts.append(f'<rect x="0" y="{sy(wall_base):.0f}" width="{W}" height="{H - sy(wall_base):.0f}" fill="url(#ground)"/>')
    for _ in range(260):
        x, y = rnd.uniform(0, W), rnd.uniform(sy(wall_base) + 20, H)
        r = rnd.uniform(6, 16)
        parts.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r:.0f}" ry="{r * 0.55:.0f}" '
                     f'fill="{rnd.choice((t["tuft"], t["dark"]))}" opacity="{rnd.uniform(0.25, 0.6):.2f}"/>')
    # The monsters' road: from the bottom edge up under the board to the gate.
    road_half = 2.9
    parts.append(f'<rect x="{sx(-road_half):.0f}" y="{sy(wall_base):.0f}" width="{200 * road_half:.0f}" '
                 f'height="{H - sy(wall_base):.0f}" fill="url(#road)"/>')
    for side in (-1, 1):
        x = sx(side * road_half) - 9
        parts.append(f'<rect x="{x:.0f}" y="{sy(wall_base):.0f}" width="18" height="{H - sy(wall_base):.0f}" fill="{t["curb"]}"/>')
        for k in range(int(sy(wall_base)) + 10, H, 46):
            parts.append(f'<rect x="{x - 4:.0f}" y="{k}" width="26" height="34" rx="8" fill="{t["stone"][1]}" opacity="0.9"/>')
    for _ in range(70):  # pebbles and wheel marks on the road
        x = rnd.uniform(sx(-road_half) + 30, sx(road_half) - 30)
        y = rnd.uniform(sy(wall_base) + 20, H)
        parts.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(5, 11):.0f}" ry="{rnd.uniform(3, 6):.0f}" '
                     f'fill="{t["curb"]}" opacity="{rnd.uniform(0.2, 0.45):.2f}"/>')
    if layer == 5:  # lava seams along the road
        for k in range(6):
            y = sy(-top - 0.6 - k * 0.55)
            x = sx(rnd.uniform(-2.4, 1.8))
            parts.append(f'<path d="M{x:.0f} {y:.0f} l40 -14 l30 18 l46 -10" stroke="#ff7a2a" stroke-width="6" '
                         f'fill="none" stroke-linecap="round" opacity="0.85"/>')
    # Side scenery, for windows wider than the board.
    deco = DECO[t["deco"]]
    for side in (-1, 1):
        for k in range(9):
            wx = side * rnd.uniform(4.2, 8.6)
            wy = rnd.uniform(-8.2, wall_base - 0.3)
            parts.append(deco(sx(wx), sy(wy), rnd.uniform(0.8, 1.4), t))
        for k in range(14):
            wx = side * rnd.uniform(3.3, 8.8)
            wy = rnd.uniform(-8.3, wall_base - 0.2)
            if abs(wx) < 3.7 and wy > -top - 0.3:
                continue  # under the board
            parts.append(f'<circle cx="{sx(wx):.0f}" cy="{sy(wy):.0f}" r="7" fill="{t["flower"]}"/>'
                         f'<circle cx="{sx(wx):.0f}" cy="{sy(wy):.0f}" r="3" fill="#ffffff" opacity="0.8"/>')
    # The home base: a wall with battlements, a gate and two towers.
    wx0, wx1 = sx(-9), sx(9)
    yb, yt = sy(wall_base), sy(wall_top)
    parts.append(f'<rect x="{wx0:.0f}" y="{yt:.0f}" width="{wx1 - wx0:.0f}" height="{yb - yt:.0f}" fill="url(#stone)"/>')
    for k in range(int(wx0), int(wx1), 60):
        parts.append(f'<rect x="{k + 8}" y="{yt - 26:.0f}" width="34" height="30" fill="{t["stone"][0]}"/>')
    for row_y in range(int(yt) + 22, int(yb), 26):
        off = 0 if (row_y // 26) % 2 else 30
        for k in range(int(wx0) + off, int(wx1), 60):
            parts.append(f'<rect x="{k}" y="{row_y}" width="56" height="2" fill="#000000" opacity="0.15"/>')
    parts.append(f'<rect x="{wx0:.0f}" y="{yb - 10:.0f}" width="{wx1 - wx0:.0f}" height="10" fill="#000000" opacity="0.22"/>')
    gate_w = 120
    parts.append(f'<path d="M{CX - gate_w / 2:.0f} {yb:.0f} V{yt + 34:.0f} A{gate_w / 2:.0f} {gate_w / 2:.0f} 0 0 1 '
                 f'{CX + gate_w / 2:.0f} {yt + 34:.0f} V{yb:.0f} Z" fill="#3a2a1e"/>')
    for k in range(-2, 3):
        parts.append(f'<rect x="{CX + k * 22 - 3:.0f}" y="{yt + 10:.0f}" width="6" height="{yb - yt - 10:.0f}" fill="#1e140e" opacity="0.7"/>')
    for side in (-1, 1):
        tx = sx(side * 3.05)
        parts.append(f'<rect x="{tx - 46:.0f}" y="{yt - 70:.0f}" width="92" height="{yb - yt + 70:.0f}" fill="url(#stone)"/>'
                     f'<polygon points="{tx - 58:.0f},{yt - 68:.0f} {tx:.0f},{yt - 150:.0f} {tx + 58:.0f},{yt - 68:.0f}" fill="{t["roof"]}"/>'
                     f'<rect x="{tx - 2:.0f}" y="{yt - 200:.0f}" width="4" height="56" fill="#4a3a2a"/>'
                     f'<polygon points="{tx + 2:.0f},{yt - 200:.0f} {tx + 44:.0f},{yt - 188:.0f} {tx + 2:.0f},{yt - 176:.0f}" fill="{t["flag"]}"/>'
                     f'<rect x="{tx - 12:.0f}" y="{yt - 40:.0f}" width="24" height="34" rx="12" fill="#2a1e16"/>')
    # The board's well: a dark tray with a soft rim, where the bricks sit.
    half_w, half_h = 3.5 + 0.14, top + 0.14
    parts.append(f'<rect x="{sx(-half_w) - 14:.0f}" y="{sy(half_h) - 6:.0f}" width="{200 * half_w + 28:.0f}" '
                 f'height="{200 * half_h + 28:.0f}" rx="34" fill="#000000" opacity="0.25"/>')
    parts.append(f'<rect x="{sx(-half_w):.0f}" y="{sy(half_h):.0f}" width="{200 * half_w:.0f}" height="{200 * half_h:.0f}" '
                 f'rx="26" fill="#101a2e" fill-opacity="0.72" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6"/>')
    parts.append(f'<ellipse cx="{CX:.0f}" cy="{sy(0):.0f}" rx="{100 * half_w:.0f}" ry="{100 * half_h:.0f}" fill="url(#glow)"/>')
    parts.append('</svg>')
    return "".join(parts)

def tile(opacity):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<rect x="3" y="3" width="94" height="94" rx="14" fill="#ffffff" fill-opacity="{opacity}"/>'
            '<rect x="3" y="3" width="94" height="94" rx="14" fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="2"/>'
            '</svg>')

OUT.mkdir(parents=True, exist_ok=True)
for layer, rows in ((1, 6), (2, 7), (3, 7), (4, 7), (5, 7), (6, 7), (7, 7), (8, 7), (9, 7), (10, 7)):
    (OUT / (THEMES[layer]['name'] + '.svg')).write_text(background(layer, rows))
(OUT / "TileA.svg").write_text(tile(0.08))
(OUT / "TileB.svg").write_text(tile(0.15))
