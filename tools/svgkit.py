"""The SVG pieces the art scripts of tools/ share: the document and gradients.

    from svgkit import svg, vgrad
    svg(120, 80, '<rect width="120" height="80" fill="url(#g)"/>', vgrad("g", (0, "#fff"), (1, "#000")))
"""


def svg(w, h, body, defs="", view=None, always_defs=True):
    """A whole SVG document w x h (viewBox `view`, else 0 0 w h) holding `body`; `defs` go in a
    <defs> block, which is written empty too unless always_defs is False."""
    box = view or f"0 0 {w} {h}"
    block = f"<defs>{defs}</defs>" if defs or always_defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{box}">{block}{body}</svg>\n'


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient along (x1, y1) -> (x2, y2) through (offset, colour) stops."""
    parts = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{parts}</linearGradient>'


def vgrad(id_, *stops):
    """A top-to-bottom gradient through (offset, colour) stops."""
    return linear(id_, stops)


def rgrad(id_, *stops):
    """A radial gradient lit from the upper left, through (offset, colour) stops."""
    parts = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{id_}" cx="0.4" cy="0.35" r="0.7">{parts}</radialGradient>'
