"""Sub-menu icons of the face colours (eye colours 13-24, eyeliner 25-36, eye shadow 37-48),
whose pictures the tool art helper draws (makeover.py): the icons take their colours from the
same lists, so a cell always shows what it paints. Also the extra colour boards of the painted
tools without icons (lashes per style and colour, blush and lips per tool), drawn with that
helper's board functions so they match its colour-1 boards."""
import catalog
import makeover as mk
from vdraw import PLUM, WHITE, el, f, light, dark, outline, sparkle, metal_fill

EYE_COLOURS = mk.EYE_COLOURS            # (name, dark, mid, light)


def eye(svg, x, y, iris=None, lid=None, liner=None, s=1.0):
    """A big cartoon eye centred on (x, y): white, iris, pupil, two highlights, lashes."""
    rx, ry = 34 * s, 40 * s
    svg.add(el("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=WHITE, **outline(svg, 3)))
    if iris:
        _, dk, md, lt = iris
        fill = svg.lin([(0, dk), (0.55, md), (1, lt)])
    else:
        fill = svg.lin([(0, "#3E2366"), (0.55, "#7B4FC4"), (1, "#B794F0")])
    svg.add('<g clip-path="url(#%s)">' % _clip_ellipse(svg, x, y, rx, ry))
    svg.add(el("ellipse", cx=x + 2 * s, cy=y + 5 * s, rx=26 * s, ry=32 * s, fill=fill))
    svg.add(el("ellipse", cx=x + 2 * s, cy=y + 7 * s, rx=12 * s, ry=15 * s, fill="#2B1544"))
    if iris and iris[0] == "galaxy":
        for dx, dy, r in ((-12, 14, 3), (10, 18, 2.4), (14, -2, 2), (-4, 24, 1.8)):
            sparkle(svg, x + dx * s, y + dy * s, r * 2 * s, WHITE, 0.9)
    svg.add("</g>")
    svg.add(el("circle", cx=x - 9 * s, cy=y - 9 * s, r=10 * s, fill=WHITE))
    svg.add(el("circle", cx=x + 12 * s, cy=y + 17 * s, r=5 * s, fill=WHITE, fill_opacity=0.9))
    line = liner or PLUM
    w = 10 if liner else 6
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - 38 * s), f(y - 12 * s), f(x), f(y - 74 * s), f(x + 34 * s), f(y - 18 * s)),
               fill="none", stroke=line, stroke_width=w * s, stroke_linecap="round"))
    if liner:
        # a little wing at the outer corner
        svg.add(el("path", d="M%s %sL%s %sL%s %sZ" % (f(x + 30 * s), f(y - 22 * s), f(x + 54 * s), f(y - 38 * s), f(x + 36 * s),
                                                     f(y - 10 * s)), fill=liner, stroke=liner, stroke_width=4 * s,
                   stroke_linejoin="round"))
    for a, b in ((-30, -24), (-36, -14)):
        svg.add(el("path", d="M%s %sL%s %s" % (f(x + a * s), f(y + b * s), f(x + (a - 12) * s), f(y + (b - 11) * s)),
                   stroke=PLUM, stroke_width=4.5 * s, stroke_linecap="round"))


def _clip_ellipse(svg, x, y, rx, ry):
    cid = svg.uid("c")
    svg.raw_def('<clipPath id="%s"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>' % (cid, f(x), f(y), f(rx), f(ry)))
    return cid


def eye_icon(svg, stops):
    eye(svg, 62, 72, iris=stops, s=0.8)


def liner_icon(svg, colour):
    eye(svg, 56, 72, liner=colour, s=0.76)
    # the pen's tip with a drop of the colour
    svg.add(el("circle", cx=94, cy=95, r=10, fill=svg.rad([(0, light(colour, 0.5)), (1, colour)], cx=0.35, cy=0.3, r=0.8),
               **outline(svg, 2.5)))
    svg.add(el("circle", cx=91, cy=91, r=3, fill=WHITE, fill_opacity=0.8))


def shadow_icon(svg, colour):
    """A round compact: a silver rim round a pressed pan of the colour, with a shine and sparkles."""
    cx, cy = 60, 62
    svg.add(el("circle", cx=cx, cy=cy + 4, r=40, fill=PLUM, fill_opacity=0.18))
    svg.add(el("circle", cx=cx, cy=cy, r=40, fill=metal_fill(svg, "silver"), **outline(svg, 3)))
    pan = svg.rad([(0, light(colour, 0.55)), (0.6, colour), (1, dark(colour, 0.18))], cx=0.4, cy=0.35, r=0.75)
    svg.add(el("circle", cx=cx, cy=cy, r=31, fill=pan, **outline(svg, 2.5)))
    # brush swirls pressed into the powder
    for r in (12, 21):
        svg.add(el("path", d="M%s %sA%s %s 0 0 1 %s %s" % (f(cx - r), f(cy + 4), f(r), f(r), f(cx + r * 0.7), f(cy - r * 0.6)),
                   fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.35))
    svg.add(el("path", d="M%s %sA%s %s 0 0 1 %s %s" % (f(cx - 22), f(cy - 8), f(24), f(24), f(cx - 4), f(cy - 24)),
               fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.7))
    sparkle(svg, cx + 14, cy + 10, 6, WHITE)
    sparkle(svg, cx + 2, cy - 14, 4, WHITE, 0.9)


# ---- boards of the painted tools that have no sub-menu icons ------------------------------------

LASH_STYLES = [(1, "natural"), (2, "long"), (3, "doll")]


def extra_boards():
    """(asset stem, (w, h, body, defs), comment) of the lash, blush and lip boards beyond the
    colour-1 defaults the tool helper ships."""
    out = []
    for n, style in LASH_STYLES:
        for colour, c in catalog.MASCARA_COLOURS:
            if (n, colour) == (1, "black"):
                continue        # that one is the default, game/makeover/lashes_board_01
            out.append(("game/makeover/lashes_board_%d_%s" % (n, colour), mk.lashes(c, n),
                        "Mascara board, %s lashes in %s (zone m81)" % (style, colour)))
    for n, c in enumerate(catalog.BLUSH_COLOURS, 1):
        if n > 1:
            out.append(("game/makeover/blush_board_%02d" % n, mk.blush(c), "Blush board of blush brush %d (zone m82)" % n))
    for n, c in enumerate(catalog.LIPSTICK_COLOURS, 1):
        if n > 1:
            out.append(("game/makeover/lips_board_%02d" % n, mk.lips(c), "Lips board of lipstick %d (zone m83)" % n))
    return out
