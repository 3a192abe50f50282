"""Usage: python3 tools/make_run_art.py assets

The pictures of the screens around a run, as SVG: the battle HUD's icons,
strips and level marks (assets/Art/UI/Run), the emblems of the win, revive and
lose pops, and the two item pictures (assets/Item). The shared buttons, panels
and icons come from tools/make_ui_art.py."""
import math, pathlib, sys

from svgkit import svg, vgrad

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path("assets")
RUN = ROOT / "Art" / "UI" / "Run"
ITEM = ROOT / "Item"

# ------------------------------------------------------------- button icons (white on a coloured face)

def icon(body):
    return svg(100, 100, body)

WHITE = 'fill="#fff" stroke="#00000030" stroke-width="2"'

def pause():
    return icon(f'<rect x="24" y="18" width="18" height="64" rx="6" {WHITE}/>'
                f'<rect x="58" y="18" width="18" height="64" rx="6" {WHITE}/>')

def restart():
    return icon('<path d="M74 34 A30 30 0 1 0 80 56" fill="none" stroke="#fff" stroke-width="13" stroke-linecap="round"/>'
                '<polygon points="86,14 88,46 58,40" fill="#fff"/>')

def flag():
    return icon('<rect x="22" y="12" width="10" height="78" rx="5" fill="#fff"/>'
                '<path d="M32 16 C50 8 62 26 82 18 L82 54 C62 62 50 44 32 52 Z" fill="#fff"/>')

def guide():
    return icon('<path d="M34 36 C34 20 46 12 52 12 C64 12 72 22 72 32 C72 46 54 48 54 62" fill="none" '
                'stroke="#fff" stroke-width="13" stroke-linecap="round"/>'
                '<circle cx="54" cy="84" r="8" fill="#fff"/>')

def video():
    return icon('<rect x="8" y="24" width="60" height="52" rx="12" fill="#fff"/>'
                '<polygon points="70,44 94,28 94,72 70,56" fill="#fff"/>'
                '<polygon points="30,38 30,62 50,50" fill="#e8702a"/>')

# ------------------------------------------------------------- HUD parts

def strip(w, h):
    """The translucent dark strip the level marks sit on."""
    return svg(w, h, f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h/2-2}" fill="#1e1430" opacity="0.62"/>'
                     f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h/2-2}" fill="none" stroke="#fff" '
                     f'stroke-opacity="0.35" stroke-width="4"/>')

def level_dot():
    defs = vgrad("d", (0, "#fff3b0"), (1, "#f2b632"))
    return svg(90, 90, '<circle cx="45" cy="48" r="34" fill="#8a5a12"/>'
                       '<circle cx="45" cy="44" r="34" fill="url(#d)" stroke="#a86c14" stroke-width="5"/>'
                       '<circle cx="45" cy="44" r="12" fill="#fff" opacity="0.8"/>', defs)

def skull(cx, cy, s, fill="#f4efe6", eye="#3b1f2a"):
    return (f'<path d="M{cx-30*s} {cy+4*s} C{cx-30*s} {cy-30*s} {cx+30*s} {cy-30*s} {cx+30*s} {cy+4*s} '
            f'L{cx+20*s} {cy+16*s} L{cx+20*s} {cy+28*s} L{cx-20*s} {cy+28*s} L{cx-20*s} {cy+16*s} Z" fill="{fill}"/>'
            f'<circle cx="{cx-12*s}" cy="{cy}" r="{8*s}" fill="{eye}"/><circle cx="{cx+12*s}" cy="{cy}" r="{8*s}" fill="{eye}"/>'
            f'<rect x="{cx-3*s}" y="{cy+10*s}" width="{6*s}" height="{8*s}" fill="{eye}"/>')

def level_boss():
    defs = vgrad("b", (0, "#ff7a6b"), (1, "#b8203a"))
    return svg(90, 90, '<circle cx="45" cy="48" r="38" fill="#5e0f1d"/>'
                       '<circle cx="45" cy="44" r="38" fill="url(#b)" stroke="#7a1426" stroke-width="5"/>'
                       + skull(45, 44, 0.9), defs)

def pointer():
    """Points up at the level being played."""
    defs = vgrad("p", (0, "#ffe27a"), (1, "#f59a23"))
    return svg(70, 60, '<polygon points="35,4 66,54 4,54" fill="url(#p)" stroke="#b8610f" stroke-width="5" '
                       'stroke-linejoin="round"/>', defs)

def step_badge():
    defs = vgrad("s", (0, "#7cc8ff"), (1, "#2f62c8"))
    return svg(220, 220, '<circle cx="110" cy="118" r="100" fill="#173a7a"/>'
                         '<circle cx="110" cy="110" r="100" fill="url(#s)" stroke="#173a7a" stroke-width="8"/>'
                         '<circle cx="110" cy="110" r="80" fill="none" stroke="#fff" stroke-opacity="0.35" stroke-width="6"/>'
                         '<ellipse cx="80" cy="52" rx="40" ry="16" fill="#fff" opacity="0.35"/>', defs)

def boss_icon():
    return svg(120, 120, '<circle cx="60" cy="64" r="54" fill="#3b1f2a"/>'
                         '<circle cx="60" cy="60" r="54" fill="#b8203a" stroke="#3b1f2a" stroke-width="6"/>'
                         + skull(60, 58, 1.3)
                         + '<polygon points="24,22 36,4 44,26" fill="#ffcc33"/><polygon points="96,22 84,4 76,26" fill="#ffcc33"/>')

def badge(colour, ring):
    return svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="{colour}" stroke="{ring}" stroke-width="5"/>')

def video_badge():
    return svg(72, 72, '<circle cx="36" cy="36" r="32" fill="#e8702a" stroke="#fff" stroke-width="5"/>'
                       '<polygon points="28,22 28,50 52,36" fill="#fff"/>')

# ------------------------------------------------------------- emblems

def trophy():
    defs = vgrad("t", (0, "#fff1a0"), (0.6, "#ffc933"), (1, "#e09612"))
    body = ('<ellipse cx="150" cy="150" rx="140" ry="140" fill="#fff6c8" opacity="0.55"/>'
            + "".join(f'<polygon points="150,150 {150+150*math.cos(a):.0f},{150+150*math.sin(a):.0f} '
                      f'{150+150*math.cos(a+0.22):.0f},{150+150*math.sin(a+0.22):.0f}" fill="#ffe27a" opacity="0.5"/>'
                      for a in [i * math.pi / 6 for i in range(12)])
            + '<path d="M80 60 L220 60 L214 140 C208 190 180 206 150 208 C120 206 92 190 86 140 Z" fill="url(#t)" stroke="#b8750e" stroke-width="8"/>'
            '<path d="M82 78 C40 78 40 140 92 150" fill="none" stroke="#b8750e" stroke-width="14"/>'
            '<path d="M218 78 C260 78 260 140 208 150" fill="none" stroke="#b8750e" stroke-width="14"/>'
            '<rect x="134" y="206" width="32" height="36" fill="#d99416" stroke="#b8750e" stroke-width="6"/>'
            '<rect x="98" y="240" width="104" height="34" rx="8" fill="#8a4512" stroke="#5e2d0a" stroke-width="6"/>'
            '<polygon points="150,86 160,114 190,114 166,132 175,160 150,143 125,160 134,132 110,114 140,114" fill="#fff6c8"/>'
            '<ellipse cx="112" cy="92" rx="10" ry="24" fill="#fff" opacity="0.6"/>')
    return svg(300, 300, body, defs)

HEART = "M150 262 C70 206 22 158 22 102 C22 60 54 30 94 30 C118 30 138 44 150 64 C162 44 182 30 206 30 C246 30 278 60 278 102 C278 158 230 206 150 262 Z"

def revive_heart():
    defs = vgrad("h", (0, "#ff8aa0"), (1, "#e23355"))
    wing = lambda sx: (f'<path d="M{150+sx*100} 130 C{150+sx*135} 80 {150+sx*146} 130 {150+sx*128} 180 '
                       f'C{150+sx*140} 170 {150+sx*132} 200 {150+sx*110} 206" fill="#fff" stroke="#d6e4f5" stroke-width="6"/>')
    body = (wing(-1) + wing(1)
            + f'<path d="{HEART}" fill="#9b1c35" transform="translate(0,8)"/>'
            f'<path d="{HEART}" fill="url(#h)" stroke="#a3203b" stroke-width="10"/>'
            '<rect x="136" y="96" width="28" height="96" rx="10" fill="#fff"/><rect x="102" y="130" width="96" height="28" rx="10" fill="#fff"/>'
            '<ellipse cx="90" cy="86" rx="26" ry="16" fill="#fff" opacity="0.6" transform="rotate(-30 90 86)"/>')
    return svg(300, 290, body, defs)

def broken_heart():
    body = (f'<path d="{HEART}" fill="#5a3a46" transform="translate(0,8)"/>'
            f'<path d="{HEART}" fill="#9a8290" stroke="#5a3a46" stroke-width="10"/>'
            '<path d="M150 64 L128 120 L166 150 L136 200 L150 262" fill="none" stroke="#3b2430" stroke-width="12" stroke-linejoin="round"/>'
            '<ellipse cx="90" cy="86" rx="26" ry="16" fill="#fff" opacity="0.35" transform="rotate(-30 90 86)"/>')
    return svg(300, 290, body)

# ------------------------------------------------------------- items

def item_destroy():
    """A hammer over a cracked brick."""
    defs = vgrad("g", (0, "#b58cff"), (1, "#6f3fd0")) + vgrad("m", (0, "#e5e9f0"), (1, "#8b93a5"))
    body = ('<rect x="26" y="110" width="148" height="70" rx="16" fill="url(#g)" stroke="#3f1f8a" stroke-width="6"/>'
            '<path d="M96 110 L88 136 L110 150 L100 180" fill="none" stroke="#3f1f8a" stroke-width="7"/>'
            '<g transform="rotate(-35 110 80)">'
            '<rect x="102" y="44" width="18" height="96" rx="8" fill="#a0652a" stroke="#5e3512" stroke-width="5"/>'
            '<rect x="66" y="20" width="90" height="42" rx="10" fill="url(#m)" stroke="#4a5162" stroke-width="6"/></g>'
            '<path d="M30 96 L14 86 M46 84 L40 66 M168 96 L186 88" stroke="#ffcc33" stroke-width="8" stroke-linecap="round"/>')
    return svg(200, 200, body, defs)

def item_change():
    """Two bricks trading places."""
    defs = vgrad("a", (0, "#7cc8ff"), (1, "#2f86e0")) + vgrad("b", (0, "#ffb05c"), (1, "#e0702a"))
    body = ('<rect x="14" y="64" width="74" height="74" rx="16" fill="url(#a)" stroke="#1b5298" stroke-width="6"/>'
            '<rect x="112" y="64" width="74" height="74" rx="16" fill="url(#b)" stroke="#97431b" stroke-width="6"/>'
            '<path d="M52 52 C70 14 130 14 148 52" fill="none" stroke="#3fae3a" stroke-width="12" stroke-linecap="round"/>'
            '<polygon points="158,30 162,66 128,54" fill="#3fae3a"/>'
            '<path d="M148 152 C130 190 70 190 52 152" fill="none" stroke="#3fae3a" stroke-width="12" stroke-linecap="round"/>'
            '<polygon points="42,174 38,138 72,150" fill="#3fae3a"/>')
    return svg(200, 200, body, defs)

def item_toast():
    """The hint's panel while an item waits for its brick."""
    w, h = 860, 130
    return svg(w, h, f'<rect x="4" y="10" width="{w-8}" height="{h-14}" rx="{(h-14)/2}" fill="#000" opacity="0.25"/>'
                     f'<rect x="4" y="4" width="{w-8}" height="{h-14}" rx="{(h-14)/2}" fill="#2f1f52" opacity="0.92" '
                     f'stroke="#ffcc33" stroke-width="6"/>')

# ------------------------------------------------------------- guidance on the board

def guide_hand():
    """A pointing finger, its tip at the top left of the picture, drawn one board cell wide."""
    return svg(100, 100, '<g transform="rotate(-20 40 50)">'
                         '<path d="M30 14 C30 6 42 6 42 14 L42 44 C44 38 54 38 55 45 C57 39 67 39 68 47 '
                         'C70 42 80 43 80 51 L80 70 C80 84 70 94 56 94 L46 94 C36 94 30 88 24 78 L12 60 '
                         'C8 52 16 46 22 52 L30 60 Z" fill="#fff7ec" stroke="#3b2a1e" stroke-width="5" '
                         'stroke-linejoin="round"/>'
                         '<path d="M42 46 L42 60 M55 46 L55 62 M68 48 L68 62" stroke="#c9a98a" stroke-width="3" '
                         'stroke-linecap="round"/></g>')

def guide_ring():
    """The glow around a brick of a hinted swap: a soft halo inside a bright rim, open in the middle."""
    return svg(120, 120, '<rect x="6" y="6" width="108" height="108" rx="24" fill="none" stroke="#fff3a0" '
                         'stroke-opacity="0.45" stroke-width="12"/>'
                         '<rect x="10" y="10" width="100" height="100" rx="20" fill="none" stroke="#ffd23f" '
                         'stroke-width="6"/>')

def banner():
    """The ribbon of the wave preview and the level-clear banner."""
    w, h = 900, 240
    defs = vgrad("r", (0, "#5a3a9a"), (1, "#2f1f52"))
    return svg(w, h, f'<polygon points="0,60 70,60 50,120 70,180 0,180 24,120" fill="#8a1f3a"/>'
                     f'<polygon points="{w},60 {w-70},60 {w-50},120 {w-70},180 {w},180 {w-24},120" fill="#8a1f3a"/>'
                     f'<rect x="50" y="16" width="{w-100}" height="{h-32}" rx="36" fill="#000" opacity="0.25"/>'
                     f'<rect x="50" y="8" width="{w-100}" height="{h-32}" rx="36" fill="url(#r)" '
                     f'stroke="#ffcc33" stroke-width="8"/>', defs)

def main():
    RUN.mkdir(parents=True, exist_ok=True)
    ITEM.mkdir(parents=True, exist_ok=True)
    art = dict(Pause=pause(), Restart=restart(), Flag=flag(), Guide=guide(), Video=video(),
               Strip=strip(620, 120), HpStrip=strip(540, 96), LevelDot=level_dot(), LevelBoss=level_boss(),
               Pointer=pointer(), StepBadge=step_badge(), BossIcon=boss_icon(), HaveBadge=badge("#3fae3a", "#fff"),
               VideoBadge=video_badge(), Trophy=trophy(), ReviveHeart=revive_heart(), BrokenHeart=broken_heart(),
               ItemToast=item_toast(), GuideHand=guide_hand(), GuideRing=guide_ring(), Banner=banner())
    for name, text in art.items():
        (RUN / f"{name}.svg").write_text(text)
    (ITEM / "itemDestroy.svg").write_text(item_destroy())
    (ITEM / "itemChange.svg").write_text(item_change())

if __name__ == "__main__":
    main()
