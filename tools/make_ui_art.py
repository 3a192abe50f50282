"""Usage: python3 tools/make_ui_art.py assets/Art/UI/Common

The shared look of every screen, as SVG: pop panels, the title ribbon, buttons
in five colours with their pressed look, round icon buttons, the close button,
the coin, heart, stamina bolt, star and lock icons, and the parts of a progress
bar. Screens scale these pictures to their rectangles, so each panel comes in
the proportions it is used at (a rounded corner stretched far looks wrong).

A pressed button is the same button pushed down: its lip is gone, the face sits
LIP pixels lower and a little darker. Labels on a pressed button move down by
the same share of the height (ScreenKit::kPressedShift)."""
import pathlib, sys

from svgkit import rgrad, svg, vgrad

OUT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path("assets/Art/UI/Common")

def shade(hex_, f):
    """The colour scaled toward black (f < 1) or white (f > 1)."""
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"

# ---------------------------------------------------------------- panels

def panel(w, h):
    """Cream card in a warm wooden frame, with a soft drop shadow."""
    defs = (vgrad("frame", (0, "#f0a24a"), (1, "#c06a22")) +
            vgrad("card", (0, "#fffaf0"), (1, "#fde9c4")))
    r = 56
    body = (f'<rect x="10" y="22" width="{w-20}" height="{h-24}" rx="{r}" fill="#000" opacity="0.22"/>'
            f'<rect x="6" y="6" width="{w-12}" height="{h-20}" rx="{r}" fill="url(#frame)"/>'
            f'<rect x="6" y="6" width="{w-12}" height="{h-20}" rx="{r}" fill="none" stroke="#8a4512" stroke-width="6"/>'
            f'<rect x="30" y="30" width="{w-60}" height="{h-68}" rx="{r-22}" fill="url(#card)"/>'
            f'<rect x="30" y="30" width="{w-60}" height="{h-68}" rx="{r-22}" fill="none" stroke="#e2b377" stroke-width="4"/>'
            f'<rect x="60" y="44" width="{w-120}" height="18" rx="9" fill="#fff" opacity="0.7"/>')
    return svg(w, h, body, defs)

def inset(w, h):
    """A sunken well inside a panel (reward rows, descriptions)."""
    body = (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="28" fill="#f3d9a8"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="28" fill="none" stroke="#d9a868" stroke-width="4"/>'
            f'<rect x="8" y="8" width="{w-16}" height="10" rx="5" fill="#c9955a" opacity="0.35"/>')
    return svg(w, h, body)

def ribbon(w=760, h=170):
    """The title ribbon over a pop's top edge: a red band with folded tails."""
    defs = vgrad("band", (0, "#ff7a6b"), (1, "#d8394a"))
    t = 70  # tail width
    body = (f'<polygon points="0,{h*0.35} {t},{h*0.35} {t},{h*0.95} 0,{h*0.95} {t*0.45},{h*0.65}" fill="#a92a3a"/>'
            f'<polygon points="{w},{h*0.35} {w-t},{h*0.35} {w-t},{h*0.95} {w},{h*0.95} {w-t*0.45},{h*0.65}" fill="#a92a3a"/>'
            f'<polygon points="{t},{h*0.95} {t+30},{h*0.78} {t+30},{h*0.95}" fill="#6e1624"/>'
            f'<polygon points="{w-t},{h*0.95} {w-t-30},{h*0.78} {w-t-30},{h*0.95}" fill="#6e1624"/>'
            f'<rect x="{t-10}" y="{h*0.08}" width="{w-2*t+20}" height="{h*0.72}" rx="26" fill="#000" opacity="0.18" transform="translate(0,8)"/>'
            f'<rect x="{t-10}" y="{h*0.06}" width="{w-2*t+20}" height="{h*0.72}" rx="26" fill="url(#band)"/>'
            f'<rect x="{t-10}" y="{h*0.06}" width="{w-2*t+20}" height="{h*0.72}" rx="26" fill="none" stroke="#8e2030" stroke-width="6"/>'
            f'<rect x="{t+20}" y="{h*0.12}" width="{w-2*t-40}" height="{h*0.12}" rx="8" fill="#fff" opacity="0.35"/>')
    return svg(w, h, body, defs)

def shade_screen():
    """The dim layer behind a pop: a flat dark picture, faded by the pop."""
    return svg(16, 16, '<rect width="16" height="16" fill="#140c1e"/>')

# ---------------------------------------------------------------- buttons

BUTTONS = {
    "Yellow": ("#ffd45c", "#f59a23", "#b8610f"),
    "Green": ("#8fe36a", "#3fae3a", "#23752a"),
    "Blue": ("#7cc8ff", "#2f86e0", "#1b5298"),
    "Red": ("#ff8a7a", "#e0443f", "#97232a"),
    "Grey": ("#d7d7df", "#9a9aa8", "#62626e"),
}
LIP = 14

def button(w, h, colours, pressed):
    top, bottom, lip = colours
    if pressed:
        top, bottom = shade(top, 0.9), shade(bottom, 0.9)
    defs = vgrad("face", (0, top), (1, bottom))
    r = min(h / 2 - 4, 46)
    dy = LIP if pressed else 0
    face_h = h - LIP - 6
    body = ""
    if not pressed:
        body += f'<rect x="3" y="{LIP+3}" width="{w-6}" height="{face_h}" rx="{r}" fill="{lip}"/>'
    body += (f'<rect x="3" y="{3+dy}" width="{w-6}" height="{face_h}" rx="{r}" fill="url(#face)"/>'
             f'<rect x="3" y="{3+dy}" width="{w-6}" height="{face_h}" rx="{r}" fill="none" stroke="{lip}" stroke-width="5"/>'
             f'<rect x="{r*0.7}" y="{12+dy}" width="{w-r*1.4}" height="{face_h*0.22}" rx="{face_h*0.11}" fill="#fff" opacity="0.4"/>')
    return svg(w, h, body, defs)

def round_button(d, colours, pressed):
    top, bottom, lip = colours
    if pressed:
        top, bottom = shade(top, 0.9), shade(bottom, 0.9)
    defs = vgrad("face", (0, top), (1, bottom))
    r = (d - LIP - 8) / 2
    cx = d / 2
    cy = 4 + r + (LIP if pressed else 0)
    body = ""
    if not pressed:
        body += f'<circle cx="{cx}" cy="{4+r+LIP}" r="{r}" fill="{lip}"/>'
    body += (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#face)" stroke="{lip}" stroke-width="5"/>'
             f'<ellipse cx="{cx}" cy="{cy-r*0.5}" rx="{r*0.6}" ry="{r*0.25}" fill="#fff" opacity="0.4"/>')
    return svg(d, d, body, defs)

def close_button(pressed):
    d = 130
    base = round_button(d, BUTTONS["Red"], pressed)
    r = (d - LIP - 8) / 2
    cy = 4 + r + (LIP if pressed else 0)
    s = r * 0.42
    cross = (f'<path d="M{d/2-s} {cy-s} L{d/2+s} {cy+s} M{d/2+s} {cy-s} L{d/2-s} {cy+s}" '
             f'stroke="#fff" stroke-width="16" stroke-linecap="round"/>')
    return base.replace("</svg>", cross + "</svg>")

# ---------------------------------------------------------------- icons

def coin(d=120):
    defs = rgrad("gold", (0, "#fff1a0"), (0.6, "#ffc933"), (1, "#e09612"))
    c = d / 2
    body = (f'<circle cx="{c}" cy="{c+4}" r="{c-6}" fill="#a8660a"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-6}" fill="url(#gold)" stroke="#b8750e" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-20}" fill="none" stroke="#e8a21c" stroke-width="5"/>'
            f'<rect x="{c-9}" y="{c-26}" width="18" height="52" rx="9" fill="#c47d0c"/>'
            f'<ellipse cx="{c-16}" cy="{c-22}" rx="14" ry="8" fill="#fff" opacity="0.6"/>')
    return svg(d, d, body, defs)

HEART = "M60 104 C20 76 6 56 6 36 C6 18 20 6 36 6 C47 6 55 12 60 21 C65 12 73 6 84 6 C100 6 114 18 114 36 C114 56 100 76 60 104 Z"

def heart(empty=False):
    defs = vgrad("h", (0, "#ff8aa0"), (1, "#e23355"))
    if empty:
        body = f'<path d="{HEART}" fill="#6e5560" opacity="0.55" stroke="#4b3540" stroke-width="6"/>'
    else:
        body = (f'<path d="{HEART}" fill="#9b1c35" transform="translate(0,5)"/>'
                f'<path d="{HEART}" fill="url(#h)" stroke="#a3203b" stroke-width="6"/>'
                f'<ellipse cx="36" cy="32" rx="14" ry="9" fill="#fff" opacity="0.65" transform="rotate(-30 36 32)"/>')
    return svg(120, 112, body, defs)

def bolt():
    defs = vgrad("b", (0, "#b7f36b"), (1, "#3fbf3a"))
    path = "M70 4 L22 66 L54 66 L42 116 L98 46 L64 46 Z"
    body = (f'<path d="{path}" fill="#23752a" transform="translate(0,5)"/>'
            f'<path d="{path}" fill="url(#b)" stroke="#23752a" stroke-width="6" stroke-linejoin="round"/>')
    return svg(120, 124, body, defs)

def star(empty=False):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 56 if i % 2 == 0 else 25
        pts.append(f"{60 + rr*math.cos(a):.1f},{64 + rr*math.sin(a):.1f}")
    p = " ".join(pts)
    if empty:
        body = f'<polygon points="{p}" fill="#8b7a6a" opacity="0.5" stroke="#5a4a3c" stroke-width="6" stroke-linejoin="round"/>'
        return svg(120, 124, body)
    defs = vgrad("s", (0, "#fff38a"), (1, "#ffb321"))
    body = (f'<polygon points="{p}" fill="#b8610f" transform="translate(0,5)"/>'
            f'<polygon points="{p}" fill="url(#s)" stroke="#c2700f" stroke-width="6" stroke-linejoin="round"/>')
    return svg(120, 124, body, defs)

def lock():
    defs = vgrad("l", (0, "#d9dde6"), (1, "#8b93a5"))
    body = ('<path d="M32 54 L32 38 C32 18 44 8 60 8 C76 8 88 18 88 38 L88 54" fill="none" stroke="#5a6274" stroke-width="14"/>'
            '<rect x="16" y="50" width="88" height="66" rx="16" fill="url(#l)" stroke="#4a5162" stroke-width="6"/>'
            '<circle cx="60" cy="78" r="10" fill="#3a4050"/><rect x="55" y="82" width="10" height="20" rx="4" fill="#3a4050"/>')
    return svg(120, 124, body, defs)

# ---------------------------------------------------------------- bars

def bar_back(w=640, h=56):
    body = (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h/2-2}" fill="#4a2b17"/>'
            f'<rect x="8" y="8" width="{w-16}" height="{h-16}" rx="{h/2-8}" fill="#2a1a10"/>')
    return svg(w, h, body)

def bar_fill(top, bottom, w=624, h=40):
    defs = vgrad("f", (0, top), (1, bottom))
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h/2}" fill="url(#f)"/>'
            f'<rect x="{h/2}" y="5" width="{w-h}" height="{h*0.25}" rx="{h*0.12}" fill="#fff" opacity="0.45"/>')
    return svg(w, h, body, defs)

def write(name, text):
    (OUT / f"{name}.svg").write_text(text)

def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("PopPanel", panel(920, 1180))
    write("PopPanelWide", panel(920, 820))
    write("Inset", inset(760, 200))
    write("TitleRibbon", ribbon())
    write("Shade", shade_screen())
    for colour, colours in BUTTONS.items():
        write(f"Btn{colour}", button(400, 150, colours, False))
        write(f"Btn{colour}Pressed", button(400, 150, colours, True))
        write(f"Round{colour}", round_button(150, colours, False))
        write(f"Round{colour}Pressed", round_button(150, colours, True))
    write("Close", close_button(False))
    write("ClosePressed", close_button(True))
    write("Coin", coin())
    write("Heart", heart())
    write("HeartEmpty", heart(True))
    write("Bolt", bolt())
    write("Star", star())
    write("StarEmpty", star(True))
    write("Lock", lock())
    write("BarBack", bar_back())
    write("BarFillGreen", bar_fill("#a6f06a", "#3fae3a"))
    write("BarFillRed", bar_fill("#ff8a7a", "#d42f3a"))
    write("BarFillGold", bar_fill("#ffe27a", "#f59a23"))

if __name__ == "__main__":
    main()
