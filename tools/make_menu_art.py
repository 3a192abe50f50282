#!/usr/bin/env python3
"""Writes the menus' own art: the layer cards (assets/Art/UI/Dlg/FirstLvSelectDlg/
Layer1..5), the main menu's backdrop and icons, the top bar's pills, reward boxes,
item pictures, talent slot frames and the two guide pages (assets/Art/UI/Menu/...).

The shared pieces every screen uses (panels, buttons, close button, coin, bolt,
star and lock icons) come from the screen kit (tools/make_ui_art.py); this
script draws only what belongs to the menus. Warm, rounded,
high-contrast shapes that read at phone size. Standard library only:
    python3 tools/make_menu_art.py
"""
import math
import os

import svgkit

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Art", "UI")
MENU = os.path.join(ROOT, "Menu")
LAYERS = os.path.join(ROOT, "Dlg", "FirstLvSelectDlg")


def svg(w, h, body, defs=""):
    return svgkit.svg(w, h, body, defs, always_defs=False)


def gradient(name, top, bottom, vertical=True):
    return svgkit.linear(name, ((0, top), (1, bottom)), x2=0 if vertical else 1, y2=1 if vertical else 0)


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy - r * math.sin(a):.1f}")
    return " ".join(pts)


# ---------------------------------------------------------------- layer cards

LAYER_THEMES = {
    # sky top, sky bottom, ground, ground dark, accent
    1: ("#7fd0ff", "#dff5ff", "#68bf4f", "#3f8f3a", "#ff7eb6"),   # jungle garden: flowers
    2: ("#2f6e5a", "#9fd6b0", "#2e7d4f", "#1c5236", "#c6ff7a"),   # deep forest: fireflies
    3: ("#5a4a6e", "#c9b7d6", "#b9a58a", "#7d6a54", "#f4efe2"),   # bone nest: bones
    4: ("#3b3f8f", "#b6a8f0", "#6b5bb5", "#43378a", "#e7a6ff"),   # orchid invasion: petals
    5: ("#3a2230", "#d47a5a", "#6e4a3a", "#45291f", "#fff1d6"),   # skull land: skulls
    6: ("#6f9a88", "#d6e8d0", "#5a7a4a", "#3d5a36", "#c9e06a"),   # misty swamp: reeds and lily pads
    7: ("#1e1a40", "#5a4a8a", "#4a4470", "#2f2a4e", "#7fe8ff"),   # crystal cave: crystals
    8: ("#3ab8e0", "#d6f6ff", "#f0dca0", "#d8bf80", "#ff7a6a"),   # coral bay: corals and waves
    9: ("#5f94ff", "#eef4ff", "#f4f8ff", "#c8d6f4", "#ffd23f"),   # sky palace: clouds and a golden roof
    10: ("#120a22", "#4a2a5a", "#3a3040", "#241c2a", "#c96aff"),  # night castle: spires and a moon
}


def card_scenery(layer):
    sky_top, sky_bottom, ground, ground_dark, accent = LAYER_THEMES[layer]
    w, h = 720, 900
    defs = gradient("sky", sky_top, sky_bottom) + gradient("ground", ground, ground_dark)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    # distant hills
    body += (f'<path d="M0 520 Q160 420 320 500 T720 470 L720 900 L0 900 Z" fill="{ground_dark}" opacity="0.55"/>')
    body += (f'<path d="M0 600 Q200 520 380 590 T720 570 L720 900 L0 900 Z" fill="url(#ground)"/>')
    # the winding road the monsters walk
    body += ('<path d="M300 900 C300 780 460 760 430 690 S300 620 360 560" fill="none" stroke="#e9cf94" '
             'stroke-width="46" stroke-linecap="round"/>')
    body += ('<path d="M300 900 C300 780 460 760 430 690 S300 620 360 560" fill="none" stroke="#d3b273" '
             'stroke-width="8" stroke-dasharray="18 22" stroke-linecap="round"/>')
    # a little brick tower on the road
    body += ('<g transform="translate(150 600)"><rect x="0" y="40" width="110" height="150" rx="10" fill="#e8573f" '
             'stroke="#9c2d1c" stroke-width="6"/><rect x="-8" y="14" width="126" height="40" rx="8" fill="#f0b429" '
             'stroke="#9a6a08" stroke-width="6"/><rect x="36" y="110" width="38" height="80" rx="16" fill="#5b2a18"/>'
             '</g>')
    if layer == 1:  # flowers and a sun
        body += '<circle cx="600" cy="140" r="70" fill="#ffe37a"/><circle cx="600" cy="140" r="95" fill="#ffe37a" opacity="0.3"/>'
        for x, y in [(80, 760), (560, 700), (640, 820), (200, 850), (480, 860)]:
            body += "".join(
                f'<circle cx="{x + 16 * math.cos(a):.0f}" cy="{y + 16 * math.sin(a):.0f}" r="13" fill="{accent}"/>'
                for a in [k * math.pi * 2 / 5 for k in range(5)]) + f'<circle cx="{x}" cy="{y}" r="10" fill="#ffe37a"/>'
    elif layer == 2:  # tall trees and fireflies
        for x, s in [(40, 1.2), (560, 1.4), (660, 1.0), (470, 0.9)]:
            body += (f'<g transform="translate({x} {470 - 150 * s}) scale({s})"><rect x="40" y="170" width="24" height="90" '
                     f'fill="#4b3020"/><polygon points="52,0 110,120 -6,120" fill="#1f6b42"/>'
                     f'<polygon points="52,60 120,190 -16,190" fill="#17583a"/></g>')
        for x, y in [(120, 300), (330, 240), (520, 380), (620, 300), (250, 420)]:
            body += f'<circle cx="{x}" cy="{y}" r="9" fill="{accent}"/><circle cx="{x}" cy="{y}" r="22" fill="{accent}" opacity="0.25"/>'
    elif layer == 3:  # bones and a cave
        body += ('<path d="M470 600 Q560 380 690 600 Z" fill="#3b2f45"/><path d="M520 600 Q570 480 640 600 Z" fill="#1b1422"/>')
        for x, y, r in [(90, 800, 20), (560, 760, -25), (620, 860, 10), (420, 850, 35)]:
            body += (f'<g transform="translate({x} {y}) rotate({r})"><rect x="-40" y="-8" width="80" height="16" rx="8" '
                     f'fill="{accent}"/><circle cx="-40" cy="-9" r="11" fill="{accent}"/><circle cx="-40" cy="9" r="11" '
                     f'fill="{accent}"/><circle cx="40" cy="-9" r="11" fill="{accent}"/><circle cx="40" cy="9" r="11" '
                     f'fill="{accent}"/></g>')
        body += '<circle cx="140" cy="150" r="50" fill="#f4efe2" opacity="0.85"/>'
    elif layer == 4:  # orchids and drifting petals
        for x, y in [(90, 780), (600, 720), (520, 860)]:
            body += (f'<g transform="translate({x} {y})"><ellipse cx="0" cy="-30" rx="18" ry="34" fill="{accent}"/>'
                     f'<ellipse cx="-30" cy="0" rx="34" ry="18" fill="{accent}"/><ellipse cx="30" cy="0" rx="34" ry="18" '
                     f'fill="{accent}"/><ellipse cx="0" cy="22" rx="20" ry="26" fill="#b35ad6"/>'
                     f'<circle cx="0" cy="0" r="10" fill="#ffe37a"/></g>')
        for x, y, r in [(150, 200, 20), (400, 140, -30), (600, 260, 45), (260, 380, 10), (520, 420, -15)]:
            body += f'<ellipse cx="{x}" cy="{y}" rx="16" ry="9" fill="{accent}" transform="rotate({r} {x} {y})"/>'
        body += '<circle cx="580" cy="120" r="55" fill="#fff3c2" opacity="0.9"/>'
    elif layer == 6:  # reeds, lily pads and mist
        for x, y in [(90, 720), (600, 700), (640, 840), (180, 860)]:
            body += (f'<ellipse cx="{x}" cy="{y}" rx="46" ry="16" fill="#3f8a5a"/><path d="M{x} {y} l30 -10 l-4 14 z" '
                     f'fill="{ground_dark}"/><circle cx="{x - 12}" cy="{y - 6}" r="8" fill="#ffb3d0"/>')
        for x, h2 in [(40, 180), (70, 220), (650, 200), (690, 160), (560, 170)]:
            body += (f'<path d="M{x} 640 Q{x + 14} {640 - h2 / 2} {x + 6} {640 - h2}" stroke="#4f6a2a" stroke-width="8" fill="none"/>'
                     f'<rect x="{x}" y="{640 - h2}" width="14" height="34" rx="7" fill="#6b4a2b"/>')
        for y in (300, 380):
            body += f'<rect x="0" y="{y}" width="{w}" height="46" rx="23" fill="#ffffff" opacity="0.28"/>'
    elif layer == 7:  # crystals glowing in the dark
        for x, y, s2 in [(90, 760, 1.2), (600, 720, 1.4), (520, 860, 0.9), (200, 880, 0.8)]:
            body += (f'<g transform="translate({x} {y}) scale({s2})"><polygon points="-40,0 -24,-90 -8,0" fill="#3fa9d9"/>'
                     f'<polygon points="-14,0 4,-130 22,0" fill="{accent}"/><polygon points="16,0 32,-80 48,0" fill="#3fa9d9"/></g>')
        for x, y in [(140, 200), (360, 150), (560, 260), (260, 330)]:
            body += f'<circle cx="{x}" cy="{y}" r="6" fill="{accent}"/><circle cx="{x}" cy="{y}" r="18" fill="{accent}" opacity="0.3"/>'
    elif layer == 8:  # the sea, waves and corals
        body += f'<rect x="0" y="420" width="{w}" height="120" fill="#2a9cd0" opacity="0.85"/>'
        for x in range(0, w, 90):
            body += f'<path d="M{x} 430 q22 -18 45 0 t45 0" stroke="#ffffff" stroke-width="7" fill="none"/>'
        for x, y in [(90, 800), (610, 760), (520, 870)]:
            body += "".join(f'<path d="M{x} {y} Q{x + dx} {y - 50} {x + dx * 1.5} {y - hh}" stroke="{accent}" '
                            f'stroke-width="14" stroke-linecap="round" fill="none"/>' for dx, hh in ((-30, 110), (0, 140), (28, 100)))
        body += '<circle cx="590" cy="140" r="60" fill="#fff3b0"/>'
    elif layer == 9:  # clouds and a golden palace roof
        for x, y, s2 in [(120, 260, 1.3), (520, 200, 1.0), (620, 420, 1.2), (90, 500, 0.9)]:
            body += (f'<g transform="translate({x} {y}) scale({s2})"><ellipse cx="0" cy="0" rx="90" ry="34" fill="#ffffff"/>'
                     f'<circle cx="-30" cy="-24" r="40" fill="#ffffff"/><circle cx="30" cy="-30" r="46" fill="#ffffff"/></g>')
        body += (f'<g transform="translate(500 560)"><rect x="0" y="20" width="160" height="110" fill="#f4f0e4" stroke="#c8c0a8" '
                 f'stroke-width="6"/><polygon points="-30,24 80,-50 190,24" fill="{accent}" stroke="#b07a00" stroke-width="6"/>'
                 f'<rect x="60" y="60" width="40" height="70" rx="18" fill="#4a6adf"/></g>')
    elif layer == 10:  # spires under a purple moon
        body += f'<circle cx="540" cy="170" r="80" fill="#e8d8ff"/><circle cx="570" cy="150" r="70" fill="{sky_top}"/>'
        for x, hh in [(60, 260), (130, 340), (560, 300), (640, 240)]:
            body += (f'<rect x="{x}" y="{640 - hh}" width="50" height="{hh}" fill="#241c2a"/>'
                     f'<polygon points="{x - 10},{650 - hh} {x + 25},{560 - hh} {x + 60},{650 - hh}" fill="#4a2a5a"/>'
                     f'<rect x="{x + 18}" y="{680 - hh}" width="14" height="22" rx="7" fill="{accent}"/>')
        for x, y in [(200, 240), (330, 120), (420, 300), (100, 160)]:
            body += f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff"/>'
    else:  # skulls under a red dusk
        body += '<circle cx="360" cy="330" r="150" fill="#ff9a5a" opacity="0.55"/>'
        for x, y, s in [(100, 800, 1.0), (590, 760, 1.2), (470, 870, 0.8)]:
            body += (f'<g transform="translate({x} {y}) scale({s})"><circle cx="0" cy="-10" r="40" fill="{accent}"/>'
                     f'<rect x="-24" y="18" width="48" height="28" rx="8" fill="{accent}"/>'
                     f'<circle cx="-15" cy="-12" r="11" fill="#45291f"/><circle cx="15" cy="-12" r="11" fill="#45291f"/>'
                     f'<polygon points="0,2 -6,14 6,14" fill="#45291f"/></g>')
        for x in [200, 520]:
            body += f'<path d="M{x} 600 L{x + 10} 470 L{x + 25} 600 Z" fill="#2a1a14"/>'
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- menu pieces

def menu_sky():
    """Stretched over the whole screen behind the menu, whatever its shape."""
    return svg(100, 1920, '<rect width="100" height="1920" fill="url(#sky)"/>', gradient("sky", "#4fb4ff", "#bfe8ff"))


def menu_hills():
    """The hills along the bottom, stretched to the screen's width."""
    w, h = 1080, 840
    body = ('<path d="M0 170 Q270 0 540 120 T1080 70 L1080 840 L0 840 Z" fill="#4f9e45" opacity="0.7"/>'
            '<path d="M0 300 Q300 180 600 280 T1080 240 L1080 840 L0 840 Z" fill="url(#hill)"/>')
    return svg(w, h, body, gradient("hill", "#6cc35a", "#3f8f3a"))


def menu_decor():
    """Clouds, the brick castle on the hill and flowers; drawn over sky and hills."""
    w, h = 1080, 1920
    body = ""
    for cx, cy, s in [(180, 330, 1.0), (820, 520, 1.3), (520, 230, 0.7)]:
        body += (f'<g transform="translate({cx} {cy}) scale({s})" fill="#ffffff" opacity="0.9">'
                 '<circle cx="0" cy="0" r="60"/><circle cx="70" cy="-20" r="75"/><circle cx="150" cy="5" r="55"/>'
                 '<rect x="0" y="0" width="150" height="55"/></g>')
    colours = ["#e8573f", "#3a86f0", "#9152d9", "#27b8b0", "#f0b429"]
    body += '<g transform="translate(0 -240)">'
    for row in range(4):
        for col in range(5):
            x, y = 380 + col * 64 - (row % 2) * 12, 1340 - row * 56
            body += (f'<rect x="{x}" y="{y}" width="60" height="52" rx="10" fill="{colours[(row + col) % 5]}" '
                     'stroke="#00000033" stroke-width="4"/>')
    body += '<polygon points="540,1070 610,1174 470,1174" fill="#f0b429" stroke="#9a6a08" stroke-width="6"/>'
    body += '<rect x="536" y="1000" width="8" height="76" fill="#6b4a1f"/><polygon points="544,1000 610,1020 544,1040" fill="#e8573f"/>'
    body += '</g>'
    for x, y in [(120, 1600), (900, 1560), (300, 1760), (760, 1780)]:
        body += (f'<g transform="translate({x} {y})"><circle r="14" fill="#ffe37a"/>'
                 + "".join(f'<circle cx="{22 * math.cos(k * 1.2566):.0f}" cy="{22 * math.sin(k * 1.2566):.0f}" r="14" '
                           'fill="#ff7eb6"/>' for k in range(5)) + '<circle r="12" fill="#ffe37a"/></g>')
    return svg(w, h, body)


def logo_ribbon():
    defs = gradient("r", "#ff8a4c", "#e0452b")
    body = ('<path d="M20 60 L90 40 L90 190 L20 170 L50 115 Z" fill="#a8321c"/>'
            '<path d="M780 60 L710 40 L710 190 L780 170 L750 115 Z" fill="#a8321c"/>'
            '<rect x="70" y="20" width="660" height="170" rx="40" fill="url(#r)" stroke="#8a2512" stroke-width="8"/>'
            '<rect x="100" y="34" width="600" height="30" rx="15" fill="#ffffff" opacity="0.3"/>')
    return svg(800, 210, body, defs)


def pill():
    body = ('<rect x="4" y="6" width="392" height="92" rx="46" fill="#1c2b4a" opacity="0.55"/>'
            '<rect x="4" y="2" width="392" height="92" rx="46" fill="#2b3f66" stroke="#ffffff" stroke-opacity="0.5" '
            'stroke-width="4"/>')
    return svg(400, 100, body)


def plus_button():
    defs = gradient("p", "#7be36a", "#2f9e3a")
    body = ('<circle cx="50" cy="53" r="44" fill="#1f6d27"/><circle cx="50" cy="48" r="44" fill="url(#p)" '
            'stroke="#1f6d27" stroke-width="5"/><rect x="44" y="24" width="12" height="48" rx="6" fill="#fff"/>'
            '<rect x="26" y="42" width="48" height="12" rx="6" fill="#fff"/>')
    return svg(100, 100, body, defs)


def gear():
    teeth = "".join(
        f'<rect x="42" y="4" width="16" height="22" rx="4" fill="#dfe6f2" transform="rotate({k * 45} 50 50)"/>'
        for k in range(8))
    body = ('<circle cx="50" cy="50" r="48" fill="#3a4f7a" stroke="#1e2b47" stroke-width="4"/>' + teeth +
            '<circle cx="50" cy="50" r="27" fill="#dfe6f2"/><circle cx="50" cy="50" r="12" fill="#3a4f7a"/>')
    return svg(100, 100, body)


def arrow(direction):
    points = "70,14 26,50 70,86" if direction == "Left" else "30,14 74,50 30,86"
    body = ('<circle cx="50" cy="52" r="46" fill="#a04e0c"/><circle cx="50" cy="48" r="46" fill="#ffb02e" '
            'stroke="#a04e0c" stroke-width="5"/>'
            f'<polyline points="{points}" fill="none" stroke="#fff" stroke-width="14" stroke-linecap="round" '
            'stroke-linejoin="round" transform="translate(0 -2) scale(1 1)"/>')
    return svg(100, 100, body)


def card_frame():
    edge = "#ffcf4a"
    body = (f'<rect x="6" y="6" width="748" height="1088" rx="48" fill="none" stroke="{edge}" stroke-width="12"/>'
            f'<rect x="26" y="26" width="708" height="1048" rx="36" fill="none" stroke="{edge}" stroke-opacity="0.5" '
            'stroke-width="4"/>')
    return svg(760, 1100, body)


def number_button(locked):
    if locked:
        defs = gradient("n", "#a9a9b5", "#6c6c78")
        edge = "#4a4a55"
    else:
        defs = gradient("n", "#ffd45c", "#f59a23")
        edge = "#a8560c"
    body = (f'<rect x="6" y="12" width="188" height="182" rx="40" fill="{edge}"/>'
            f'<rect x="6" y="6" width="188" height="180" rx="40" fill="url(#n)" stroke="{edge}" stroke-width="6"/>'
            '<rect x="28" y="18" width="144" height="32" rx="16" fill="#ffffff" opacity="0.35"/>')
    return svg(200, 200, body, defs)


def big_icon(kind):
    """Round icons of the main menu's side buttons."""
    palettes = {"Talent": ("#b06cff", "#6a2fbf"), "Code": ("#ff8a4c", "#b8441c"), "Group": ("#3cc2ff", "#1a79b8")}
    top, edge = palettes[kind]
    defs = gradient("i", top, edge)
    body = (f'<circle cx="80" cy="86" r="72" fill="{edge}"/><circle cx="80" cy="80" r="72" fill="url(#i)" '
            f'stroke="{edge}" stroke-width="6"/><ellipse cx="80" cy="34" rx="42" ry="14" fill="#fff" opacity="0.3"/>')
    if kind == "Talent":  # an upward arrow on a star
        body += (f'<polygon points="{star_points(80, 84, 46, 20)}" fill="#ffd23c" stroke="#b27300" stroke-width="5" '
                 'stroke-linejoin="round"/><polygon points="80,58 98,82 88,82 88,104 72,104 72,82 62,82" fill="#fff"/>')
    elif kind == "Code":  # a ticket
        body += ('<path d="M34 56 H126 V72 A10 10 0 0 0 126 92 V108 H34 V92 A10 10 0 0 0 34 72 Z" fill="#fff3d6" '
                 'stroke="#8a3a12" stroke-width="5"/><line x1="98" y1="60" x2="98" y2="104" stroke="#8a3a12" '
                 'stroke-width="4" stroke-dasharray="6 6"/><rect x="48" y="74" width="38" height="8" rx="4" fill="#ff8a4c"/>'
                 '<rect x="48" y="88" width="26" height="6" rx="3" fill="#ffb58c"/>')
    else:  # two players side by side
        body += ('<circle cx="60" cy="66" r="18" fill="#fff"/><path d="M30 116 Q30 86 60 86 Q90 86 90 116 Z" fill="#fff"/>'
                 '<circle cx="104" cy="70" r="15" fill="#e6f6ff"/><path d="M80 116 Q82 92 104 92 Q128 92 130 116 Z" '
                 'fill="#e6f6ff"/>')
    return svg(160, 160, body, defs)


def gift_box(colour, ribbon):
    body = (f'<rect x="14" y="70" width="172" height="120" rx="14" fill="{colour}" stroke="#00000055" stroke-width="6"/>'
            f'<rect x="6" y="44" width="188" height="44" rx="12" fill="{colour}" stroke="#00000055" stroke-width="6"/>'
            f'<rect x="88" y="44" width="24" height="146" fill="{ribbon}"/>'
            f'<path d="M100 44 C70 4 40 20 60 44 Z" fill="{ribbon}" stroke="#00000044" stroke-width="4"/>'
            f'<path d="M100 44 C130 4 160 20 140 44 Z" fill="{ribbon}" stroke="#00000044" stroke-width="4"/>'
            '<rect x="24" y="54" width="60" height="12" rx="6" fill="#ffffff" opacity="0.35"/>')
    return svg(200, 200, body)


def item_destroy():  # a hammer breaking a brick
    body = ('<rect x="18" y="96" width="90" height="60" rx="10" fill="#e8573f" stroke="#9c2d1c" stroke-width="6"/>'
            '<path d="M62 96 L56 118 L70 132 L62 156" fill="none" stroke="#5a1a0c" stroke-width="5"/>'
            '<rect x="92" y="36" width="18" height="100" rx="8" fill="#9a6a3a" transform="rotate(35 100 86)"/>'
            '<rect x="66" y="20" width="84" height="40" rx="10" fill="#8d97a8" stroke="#4b5261" stroke-width="6" '
            'transform="rotate(35 108 40)"/>')
    return svg(160, 160, body)


def item_change():  # two bricks with swap arrows
    body = ('<rect x="14" y="54" width="56" height="56" rx="10" fill="#3a86f0" stroke="#1d4f9e" stroke-width="5"/>'
            '<rect x="90" y="54" width="56" height="56" rx="10" fill="#f0b429" stroke="#9a6a08" stroke-width="5"/>'
            '<path d="M40 42 Q80 6 120 42" fill="none" stroke="#2fa83a" stroke-width="9" stroke-linecap="round"/>'
            '<polygon points="128,30 124,56 104,40" fill="#2fa83a"/>'
            '<path d="M120 122 Q80 158 40 122" fill="none" stroke="#2fa83a" stroke-width="9" stroke-linecap="round"/>'
            '<polygon points="32,134 36,108 56,124" fill="#2fa83a"/>')
    return svg(160, 160, body)


def coin_pile():
    defs = gradient("c", "#ffe680", "#f0a81c")
    body = ""
    for x, y in [(30, 110), (80, 110), (130, 110), (55, 78), (105, 78), (80, 46)]:
        body += (f'<ellipse cx="{x}" cy="{y + 6}" rx="30" ry="22" fill="#b36d08"/>'
                 f'<ellipse cx="{x}" cy="{y}" rx="30" ry="22" fill="url(#c)" stroke="#b36d08" stroke-width="4"/>'
                 f'<ellipse cx="{x}" cy="{y}" rx="17" ry="11" fill="none" stroke="#fff3b8" stroke-width="4"/>')
    return svg(160, 160, body, defs)


def slot_frame():
    body = ('<rect x="6" y="10" width="948" height="244" rx="36" fill="#c98b3c" opacity="0.6"/>'
            '<rect x="6" y="6" width="948" height="240" rx="36" fill="#fffaf0" stroke="#e0a960" stroke-width="6"/>'
            '<circle cx="130" cy="126" r="92" fill="#ffe9c2" stroke="#e0a960" stroke-width="5"/>')
    return svg(960, 260, body)


def glow():
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff7b0"/>'
            '<stop offset="1" stop-color="#fff7b0" stop-opacity="0"/></radialGradient>')
    rays = "".join(f'<polygon points="100,100 92,0 108,0" fill="#fff2a0" opacity="0.45" transform="rotate({k * 30} 100 100)"/>'
                   for k in range(12))
    return svg(200, 200, rays + '<circle cx="100" cy="100" r="90" fill="url(#g)"/>', defs)


def guide_swap():
    """First guide page: swap two neighbours to line up three equal bricks."""
    w, h = 800, 560
    body = f'<rect width="{w}" height="{h}" rx="36" fill="#2f4a63"/>'
    colours = {"r": ("#e8573f", "#9c2d1c"), "b": ("#3a86f0", "#1d4f9e"), "y": ("#f0b429", "#9a6a08")}
    grid = ["byrb", "rrbr", "ybyy"]
    for j, row in enumerate(grid):
        for i, c in enumerate(row):
            fill, edge = colours[c]
            x, y = 120 + i * 150, 70 + j * 150
            body += f'<rect x="{x}" y="{y}" width="130" height="130" rx="20" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
    # the swap: (2,1) blue with (2,0) red
    body += ('<path d="M505 210 Q560 150 505 110" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>'
             '<polygon points="490,100 530,96 512,132" fill="#ffffff"/>'
             '<g transform="translate(540 330)"><circle r="40" fill="#ffe0c4"/><rect x="-14" y="-90" width="28" height="70" '
             'rx="14" fill="#ffe0c4"/></g>')
    return svg(w, h, body)


def guide_towers():
    """Second guide page: merged bricks become towers that shoot the monsters."""
    w, h = 800, 560
    body = f'<rect width="{w}" height="{h}" rx="36" fill="#3d5a3a"/>'
    body += '<path d="M0 430 H800" stroke="#d7b77a" stroke-width="70"/>'
    for x, fill, edge in [(110, "#e8573f", "#9c2d1c"), (330, "#9152d9", "#572a8f")]:
        body += (f'<rect x="{x}" y="150" width="150" height="170" rx="16" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
                 f'<rect x="{x - 10}" y="120" width="170" height="50" rx="10" fill="#f0b429" stroke="#9a6a08" '
                 'stroke-width="6"/>')
    body += ('<circle cx="560" cy="250" r="14" fill="#ffe37a"/><circle cx="610" cy="300" r="14" fill="#ffe37a"/>'
             '<path d="M270 220 Q420 120 560 250" fill="none" stroke="#ffe37a" stroke-width="6" stroke-dasharray="14 12"/>')
    for x in [640, 720]:
        body += (f'<g transform="translate({x} 410)"><ellipse cx="0" cy="0" rx="40" ry="34" fill="#7ac74f" '
                 'stroke="#3e7a22" stroke-width="5"/><circle cx="-12" cy="-6" r="7" fill="#fff"/><circle cx="12" cy="-6" '
                 'r="7" fill="#fff"/><circle cx="-12" cy="-6" r="3" fill="#222"/><circle cx="12" cy="-6" r="3" '
                 'fill="#222"/></g>')
    return svg(w, h, body)


def main():
    for layer in LAYER_THEMES:
        write(LAYERS, f"Layer{layer}", card_scenery(layer))
    pieces = {
        "MenuSky": menu_sky(), "MenuHills": menu_hills(), "MenuDecor": menu_decor(), "Logo": logo_ribbon(), "Pill": pill(), 
        "Plus": plus_button(),  "Gear": gear(), 
        "ArrowLeft": arrow("Left"), "ArrowRight": arrow("Right"), "CardFrame": card_frame(), "NumberBtn": number_button(False), "NumberBtnLocked": number_button(True),
        "Talent": big_icon("Talent"), "Code": big_icon("Code"), "Group": big_icon("Group"), 
        "Box": gift_box("#e8573f", "#ffd23c"), "ItemDestroy": item_destroy(), "ItemChange": item_change(),
        "CoinPile": coin_pile(), "SkillSlot": slot_frame(), "Glow": glow(), "GuideSwap": guide_swap(),
        "GuideTowers": guide_towers(),
    }
    for name, text in pieces.items():
        write(MENU, name, text)


if __name__ == "__main__":
    main()
