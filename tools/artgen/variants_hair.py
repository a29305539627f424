"""The twelve hairstyles (game resources 2001-2012) on the makeover bust, in bust SVG
coordinates. Each one is opaque over the shared hair envelope (hair_envelope.py measures it
from the three princesses: her back hair, locks, fringe, bun, bunches and hair flowers), so her
own hair never shows through, and leaves a window open for the face, the ears and the neck:

- the fringe ends between her own fringe and the top of her brows (FRINGE_LOW .. brow_top);
- beside the face the hair comes in as far as her own locks do (x 196 / 404), no further, so
  the cheeks stay clear; the ears show through holes of their own size;
- below the chin the hair frames the neck and falls on the shoulders, leaving the chest open.

Every style carries a little top-knot with an ornament on the right of the crown: that is where
Lily's lily and bun and Daisy's curl rise above the head, so they are covered too.
"""
import math

import princess as pr
from vdraw import (WHITE, el, f, light, mix, outline, bow, flower, daisy, butterfly, shell,
                   pearl, gem, star_path, sparkle)
from variant_catalog import RAINBOW

# the face window (bust SVG): its sides, the face ellipse below the cheeks, the neck, the chest
WIN_L, WIN_R = 198.5, 401.5
FACE_C = pr.HEAD_C
FACE_R = (pr.HEAD_R[0] + 0.5, pr.HEAD_R[1] + 0.5)
NECK_L, NECK_R, NECK_BOTTOM = 262.0, 338.0, 445.0
CHEST_L, CHEST_R = 193.0, 406.0
EAR_R = (16.5, 26.5)
BOTTOM = 556.0          # lowest hair (the zone ends at 560)

# lowest points of the princesses' own fringes (measured, hair_envelope.py), with room to spare
FRINGE_LOW = [(186, 181), (194, 173), (202, 167), (210, 162), (222, 158), (240, 156), (300, 158),
              (360, 157), (374, 158), (382, 166), (394, 169), (402, 164), (410, 166)]
# outer edge of the envelope on the left (y, x); the right is the mirror within a few pixels
ENV_LEFT = [(0, 300), (16, 254), (32, 230), (48, 212), (64, 183), (80, 163), (96, 148), (120, 131),
            (144, 119), (168, 110), (200, 102), (240, 95), (264, 90), (296, 81), (320, 75), (336, 76),
            (360, 86), (376, 92), (400, 90), (440, 88), (480, 84), (512, 85), (520, 120), (536, 134),
            (544, 146), (552, 180)]
# the window's edge over the left shoulder, neck to chest: below her back hair (measured)
SHOULDER = [(NECK_L, 446.0), (252.0, 450.0), (240.0, 452.5), (220.0, 457.5), (200.0, 461.5), (CHEST_L, 463.5)]
TOPKNOT = (386.0, 37.0, 48.0, 36.0)     # covers the lily, the bun and the curl on the top right


def interp(table, v):
    for (a, x0), (b, x1) in zip(table, table[1:]):
        if a <= v <= b:
            return x0 + (x1 - x0) * (v - a) / (b - a)
    return table[0][1] if v < table[0][0] else table[-1][1]


def brow_top(x):
    """The top edge of her brows at x (their quadratic, less half the stroke)."""
    best = 999.0
    for (ex, _), m in zip(pr.EYES, (1, -1)):
        p0, p1, p2 = (ex - 30 * m, pr.BROW_Y + 8), (ex - 2 * m, pr.BROW_Y - 10), (ex + 28 * m, pr.BROW_Y + 2)
        for i in range(41):
            t = i / 40
            bx = (1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * p1[0] + t * t * p2[0]
            by = (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * p1[1] + t * t * p2[1]
            if abs(bx - x) <= 4.5:
                best = min(best, by - 4 - math.sqrt(max(0.0, 4.5 ** 2 - (bx - x) ** 2)) * 0.0)
    return best


def fringe_edge(x, wave=0.0):
    """Where a fringe may end at x: below her own fringe, above her brows; `wave` in 0..1 moves
    it from the lowest allowed line towards the brows."""
    low = interp(FRINGE_LOW, x) + 2
    high = min(brow_top(x) - 2.5, low + 14)
    return low + (high - low) * max(0.0, min(1.0, wave))


def smooth(points, closed=True):
    """A Catmull-Rom curve through the points, as cubic Bezier segments."""
    p = points
    n = len(p)
    d = ["M%s %s" % (f(p[0][0]), f(p[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = p[(i - 1) % n] if closed or i > 0 else p[0]
        p1, p2 = p[i], p[(i + 1) % n]
        p3 = p[(i + 2) % n] if closed or i + 2 < n else p[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return "".join(d) + ("Z" if closed else "")


def face_arc(x0, x1, n=10):
    cx, cy = FACE_C
    rx, ry = FACE_R
    out = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        out.append((x, cy + ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))))
    return out


# the window's left edge beside the face (y, x): as far in as her own locks and Daisy's flowers
# reach, measured (the right edge is the mirror)
SIDE = [(0, 198.5), (232, 198.5), (240, 194.0), (324, 194.0), (336, 198.5)]


def side_x(y):
    return interp(SIDE, y)


def window_points(edge):
    """The face, neck and chest window (clockwise from the left temple); `edge(x)` is the
    fringe's lower edge."""
    top = [(x, edge(x)) for x in [WIN_L + (WIN_R - WIN_L) * i / 26 for i in range(27)]]
    left_side = [(side_x(y), y) for y in list(range(int(edge(WIN_L)) + 1, 336, 6)) + [336]]
    right_side = [(600 - x, y) for x, y in left_side]
    # then along the jaw to the neck, and out over the shoulders above her back hair
    jaw_r = face_arc(600 - side_x(336), NECK_R, 8)
    jaw_l = [(600 - x, y) for x, y in jaw_r]
    right = right_side + jaw_r + [(600 - x, y) for x, y in SHOULDER] + [(CHEST_R, 600)]
    left = [(CHEST_L, 600)] + list(reversed(SHOULDER)) + list(reversed(jaw_l)) + list(reversed(left_side))
    return top + right + left


def poly(points):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + "Z"


def outer_left(y, extra):
    """The outer edge on the left at y: the envelope's with a margin, pushed out by the style."""
    cx, cy, r = 300.0, 194.0, 192.0
    crown = cx - math.sqrt(max(0.0, r * r - (y - cy) ** 2)) if y >= cy - r else cx
    base = interp(ENV_LEFT, y) - 7
    return min(base, crown) - extra(y)


def silhouette(extra, tips, top=3.0):
    """Outer outline: crown and both sides down to the lock tips; `tips()` gives the bottom
    points of the left side from its outer edge to the chest (the right is the mirror)."""
    ys = [top + 6] + list(range(20, 520, 12))
    left = [(outer_left(y, extra), y) for y in ys]
    path = [(300.0, top)]
    path += [(600 - x, y) for x, y in left]
    path += [(600 - x, y) for x, y in tips()]
    path += list(reversed(tips()))
    path += list(reversed(left))
    return path


def default_tips():
    return [(88, 520), (104, 546), (140, 553), (172, BOTTOM), (200, 553)]


class Hair:
    """One hairstyle: tones, a silhouette, locks, fringe, shine and the top-knot."""

    def __init__(self, svg, v):
        self.svg, self.v = svg, v
        c = v["colours"]
        self.c_light, self.c_mid, self.c_dark = c
        self.kind = v["kind"]

    def fill_main(self):
        v = self.v
        if v.get("ombre"):
            return self.svg.lin([(0, self.c_light), (0.45, self.c_mid), (1, self.c_dark)], 0, 0, 0, BOTTOM,
                                units="userSpaceOnUse")
        return self.svg.lin([(0, light(self.c_mid, 0.25)), (0.5, self.c_mid), (1, mix(self.c_mid, self.c_dark, 0.6))])

    def fill_back(self):
        return self.svg.lin([(0, mix(self.c_mid, self.c_dark, 0.5)), (1, self.c_dark)])

    def stroke(self, w=4):
        return outline(self.svg, w)


def extra_for(kind):
    if kind == "waves":
        return lambda y: 6 + 7 * math.sin((y - 160) / 34.0) if y > 150 else 4
    if kind == "mermaid":
        return lambda y: 10 + 9 * math.sin((y - 150) / 30.0) if y > 140 else 6
    if kind == "curls":
        return lambda y: 10 + 8 * abs(math.sin((y - 140) / 22.0)) if y > 130 else 6
    if kind == "bigcurls":
        return lambda y: 18 + 14 * abs(math.sin((y - 120) / 30.0)) if y > 110 else 10
    if kind == "ringlets":
        return lambda y: 8 + 5 * abs(math.sin((y - 140) / 20.0)) if y > 130 else 5
    if kind == "braids":
        return lambda y: 5 + 4 * math.sin((y - 160) / 40.0) if y > 150 else 4
    return lambda y: 4 if y < 300 else 4 + (y - 300) * 0.02


def tips_for(kind):
    if kind == "straight":
        return lambda: [(84, 548), (120, BOTTOM - 1), (160, BOTTOM), (200, BOTTOM - 1)]
    if kind in ("curls", "bigcurls", "ringlets"):
        return lambda: [(80, 530), (100, 552), (130, 548), (150, BOTTOM), (176, 550), (200, 554)]
    if kind == "mermaid":
        return lambda: [(72, 536), (98, BOTTOM), (128, 544), (158, BOTTOM), (184, 548), (204, 553)]
    return default_tips


def hairstyle(svg, v):
    """Draws hairstyle v (a variant_catalog.HAIR entry) in bust SVG coordinates."""
    h = Hair(svg, v)
    kind = v["kind"]
    wave = {"straight": 0.1, "waves": 0.45, "curls": 0.55, "ringlets": 0.5, "bigcurls": 0.5, "mermaid": 0.4,
            "braids": 0.35}[kind]
    scallops = {"straight": 0, "waves": 6, "curls": 8, "ringlets": 7, "bigcurls": 6, "mermaid": 5, "braids": 6}[kind]

    def edge(x):
        if scallops:
            # little scallops between the allowed lines
            t = (x - WIN_L) / (WIN_R - WIN_L) * scallops
            return fringe_edge(x, wave * (0.55 + 0.45 * abs(math.cos(math.pi * t))))
        return fringe_edge(x, wave)

    win = window_points(edge)
    mid = svg.uid("m")
    holes = poly(win) + "".join(
        "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (f(ex - EAR_R[0]), f(ey), f(EAR_R[0]), f(EAR_R[1]), f(2 * EAR_R[0]),
                                                       f(EAR_R[0]), f(EAR_R[1]), f(-2 * EAR_R[0])) for ex, ey in pr.EARS)
    svg.raw_def('<mask id="%s" maskUnits="userSpaceOnUse" x="-20" y="-60" width="640" height="700">'
                '<rect x="-20" y="-60" width="640" height="700" fill="#FFFFFF"/><path d="%s" fill="#000000"/></mask>'
                % (mid, holes))
    extra = extra_for(kind)
    sil = silhouette(extra, tips_for(kind))
    svg.add('<g mask="url(#%s)">' % mid)
    # back hair: the whole silhouette in the dark tone
    svg.add(el("path", d=smooth(sil), fill=h.fill_back(), **h.stroke(4)))
    # the locks falling beside the face, then the crown and fringe over their tops
    for side in (-1, 1):
        svg.add(el("path", d=smooth(side_lock(side, extra, kind)), fill=h.fill_main(), **h.stroke(4)))
    svg.add(el("path", d=smooth(crown_points(extra, edge)), fill=h.fill_main(), **h.stroke(4)))
    clip = svg.uid("c")
    svg.raw_def('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, smooth(sil)))
    svg.add('<g clip-path="url(#%s)">' % clip)
    texture(svg, h, edge)
    svg.add("</g>")
    svg.add("</g>")
    # the window edges that are hair (beside the face and the neck) get a plum edge
    inner_edges(svg, edge)
    special(svg, h)
    topknot(svg, h)


def side_lock(side, extra, kind):
    """A lock falling from the crown past the ear to the shoulder (left side, mirrored by side):
    its outer edge just inside the back hair, its inner edge along the face, then beside the
    neck, where the dark back hair shows between it and the neck."""
    pts = [(outer_left(y, extra) + 3, y) for y in range(84, 520, 12)]
    pts += [(x + 2, y - 2) for x, y in tips_for(kind)()]
    pts += [(212, 520), (214, 470), (210, 420), (200, 360), (194, 300), (195, 210), (203, 168),
            (196, 136), (178, 108), (outer_left(84, extra) + 24, 86)]
    if side == 1:
        pts = [(600 - x, y) for x, y in pts]
    return pts


def crown_points(extra, edge):
    """The top of the head down to the fringe's edge; at the sides it ends in a sweep from the
    outer edge to the temple, over the tops of the side locks."""
    pts = [(300, 5)]
    for y in range(18, 152, 12):
        pts.append((600 - outer_left(y, extra) - 3, y))
    pts += [(WIN_R + 30, edge(WIN_R) - 4), (WIN_R + 6, edge(WIN_R) + 4)]
    xs = [WIN_R - (WIN_R - WIN_L) * i / 24 for i in range(25)]
    pts += [(x, edge(x) + 1) for x in xs]
    pts += [(WIN_L - 6, edge(WIN_L) + 4), (WIN_L - 30, edge(WIN_L) - 4)]
    for y in reversed(range(18, 152, 12)):
        pts.append((outer_left(y, extra) + 3, y))
    return pts


def texture(svg, h, edge):
    """Strands, the white shine band and the parting (and rainbow streaks, under the shine)."""
    st = h.c_dark
    kind = h.kind
    if h.v.get("rainbow"):
        for side in (-1, 1):
            for i, c in enumerate(RAINBOW):
                x = (96 + i * 17) if side < 0 else 600 - (96 + i * 17)
                d = "M%s %sC%s %s %s %s %s %s" % (f(x + side * 6), f(150), f(x - side * 10), f(290), f(x + side * 10), f(420),
                                                 f(x), f(560))
                svg.add(el("path", d=d, fill="none", stroke=c, stroke_width=17, stroke_opacity=0.5))
        for i, c in enumerate(RAINBOW):
            x = 205 + i * 38
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(300 + (x - 300) * 0.25), f(0), f(x), f(60), f(x), f(170)),
                       fill="none", stroke=c, stroke_width=30, stroke_opacity=0.42))
    # strands on the crown, fanning from the parting
    for x0, x1 in ((286, 232), (300, 268), (314, 338), (326, 372), (270, 214), (340, 390)):
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x0), f(28), f((x0 + x1) / 2 + (x1 - x0) * 0.15), f(70),
                                                     f(x1), f(edge(x1) - 14)),
                   fill="none", stroke=st, stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.55))
    # strands down the locks
    for side in (-1, 1):
        for x, dx in ((132, -8), (160, 6)):
            xs = x if side == -1 else 600 - x
            d = "M%s %sC%s %s %s %s %s %s" % (f(xs), f(230), f(xs + side * dx), f(320), f(xs - side * dx), f(420),
                                             f(xs + side * dx * 0.5), f(520))
            svg.add(el("path", d=d, fill="none", stroke=st, stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.5))
    # the shine band across the crown
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(196), f(92), f(300), f(36), f(404), f(92)), fill="none",
               stroke=WHITE, stroke_width=13, stroke_linecap="round", stroke_opacity=0.5))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(214), f(104), f(250), f(74), f(282), f(66)), fill="none",
               stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.75))
    for side in (-1, 1):
        x = 116 if side == -1 else 484
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x + side * 4), f(250), f(x - side * 6), f(320), f(x), f(400)),
                   fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_opacity=0.4))


def inner_edges(svg, edge):
    """Plum edges where the window cuts through hair: the fringe, beside the face, over the
    shoulders; and round the ear holes (the jaw and neck are her own outlines)."""
    xs = [WIN_L + (WIN_R - WIN_L) * i / 40 for i in range(41)]
    svg.add(el("path", d=smooth([(x, edge(x)) for x in xs], closed=False), fill="none", **outline(svg, 4)))
    left = [(side_x(y), y) for y in list(range(int(edge(WIN_L)) + 1, 336, 6)) + [336]] + face_arc(side_x(336), 214, 3)[1:]
    for pts in (left, [(600 - x, y) for x, y in left]):
        svg.add(el("path", d=smooth(pts, closed=False), fill="none", **outline(svg, 4)))
    for pts in (SHOULDER, [(600 - x, y) for x, y in SHOULDER]):
        svg.add(el("path", d=smooth(list(pts) + [(pts[-1][0], 548)], closed=False), fill="none", **outline(svg, 3.5)))
    for ex, ey in pr.EARS:
        svg.add(el("ellipse", cx=ex, cy=ey, rx=EAR_R[0], ry=EAR_R[1], fill="none", **outline(svg, 3)))


def curl(svg, h, x, y, r, turn=1):
    """A curl drawn into the hair: a spiral groove in the dark tone with a light rim above."""
    t = turn
    d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %s" % (
        f(x - t * r), f(y - r * 0.2), f(x - t * r), f(y + r * 0.9), f(x + t * r * 0.9), f(y + r * 0.8),
        f(x + t * r * 0.7), f(y - r * 0.1), f(x + t * r * 0.55), f(y - r * 0.7), f(x - t * r * 0.2), f(y - r * 0.55),
        f(x - t * r * 0.1), f(y))
    svg.add(el("path", d=d, fill="none", stroke=h.c_dark, stroke_width=4, stroke_linecap="round", stroke_opacity=0.75))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - t * r * 0.9), f(y - r * 0.55), f(x), f(y - r * 1.05),
                                                 f(x + t * r * 0.8), f(y - r * 0.6)),
               fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", stroke_opacity=0.5))


def ringlet(svg, h, x, y0, y1, w=17):
    """A spiral ringlet hanging from y0 to y1: a tapering tube with slanted spiral grooves."""
    d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sQ%s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(x), f(y0 - 30), f(x - w * 0.6), f(y0 - 16), f(x - w), f(y0 + 4), f(x - w), f(y0 + 30),
        f(x - w * 1.05), f(y0 + (y1 - y0) * 0.55), f(x - w * 0.8), f(y1 - 20), f(x - w * 0.55), f(y1 - 6),
        f(x), f(y1 + 6), f(x + w * 0.55), f(y1 - 6), f(x + w * 0.8), f(y1 - 20), f(x + w * 1.05), f(y0 + (y1 - y0) * 0.55),
        f(x + w), f(y0 + 30), f(x + w), f(y0 + 4), f(x + w * 0.6), f(y0 - 16), f(x), f(y0 - 30))
    svg.add(el("path", d=d, fill=h.fill_main(), **h.stroke(3.4)))
    n = int((y1 - y0) / 22)
    for i in range(1, n):
        yy = y0 + i * (y1 - y0) / n
        ww = w * (1 - 0.35 * i / n)
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - ww), f(yy - 8), f(x), f(yy + 10), f(x + ww), f(yy - 2)),
                   fill="none", stroke=h.c_dark, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7))
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - ww * 0.7), f(yy - 14), f(x - ww * 0.1), f(yy - 4),
                                                     f(x + ww * 0.5), f(yy - 8)),
                   fill="none", stroke=WHITE, stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.5))


def braid(svg, h, x0, y0, y1, tie):
    """A plait lying over the shoulder: overlapping slanted segments, a bow and a tuft at the end."""
    n = 9
    step = (y1 - y0) / n
    for i in range(n):
        cy = y0 + step * (i + 0.5)
        sx = 1 if i % 2 == 0 else -1
        x = x0 + 2 * math.sin(i * 0.7)
        w = 25 - i * 0.9
        svg.add(el("path", d="M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(x - sx * w), f(cy - step * 0.75), f(x + sx * w * 1.1), f(cy - step * 0.3), f(x + sx * w * 0.6), f(cy + step * 0.7),
            f(x - sx * w * 0.8), f(cy + step * 0.2), f(x - sx * w), f(cy - step * 0.75)),
            fill=h.fill_main(), **h.stroke(3.2)))
    tuft = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(x0 - 14), f(y1), f(x0 - 22), f(y1 + 18), f(x0 - 6), f(y1 + 24), f(x0), f(y1 + 14), f(x0 + 8), f(y1 + 24),
        f(x0 + 20), f(y1 + 16), f(x0 + 14), f(y1))
    svg.add(el("path", d=tuft, fill=h.fill_main(), **h.stroke(3.2)))
    bow(svg, x0, y1 - 2, 13, tie, 2.6, tails=False)


def special(svg, h):
    v, kind = h.v, h.kind
    if kind == "curls":
        for side in (-1, 1):
            for x, y, r in ((118, 300, 16), (106, 372, 18), (126, 448, 18), (150, 520, 16), (170, 400, 14), (160, 250, 13)):
                curl(svg, h, x if side < 0 else 600 - x, y, r, side)
    elif kind == "bigcurls":
        for side in (-1, 1):
            for x, y, r in ((108, 250, 22), (98, 330, 26), (104, 410, 26), (126, 490, 26), (170, 470, 20), (150, 190, 18)):
                curl(svg, h, x if side < 0 else 600 - x, y, r, side)
    elif kind == "ringlets":
        for side in (-1, 1):
            for x, y0, w in ((104, 410, 18), (166, 424, 16), (135, 416, 19)):
                ringlet(svg, h, x if side < 0 else 600 - x, y0, BOTTOM - 4, w)
    elif kind == "braids":
        for side in (-1, 1):
            braid(svg, h, 166 if side < 0 else 434, 306, 522, v["ornament"][1])
    elif kind == "mermaid":
        for side in (-1, 1):
            for x, y in ((120, 330), (150, 430), (118, 500)):
                xs = x if side < 0 else 600 - x
                pearl(svg, xs, y, 8, w=2.2)
                sparkle(svg, xs + 16, y - 18, 6)
    if v.get("stars"):
        for x, y, r in ((232, 70, 9), (356, 58, 7), (122, 260, 8), (470, 300, 9), (140, 420, 7), (460, 460, 8),
                        (300, 30, 6), (186, 120, 6)):
            svg.add(el("path", d=star_path(x, y, r, 0.45, round_=0.15), fill="#FFF6C8", **outline(svg, 1.8)))


def topknot(svg, h):
    cx, cy, rx, ry = TOPKNOT
    kind, colour = h.v["ornament"]
    svg.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=h.fill_main(), **h.stroke(4)))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - rx * 0.62), f(cy - ry * 0.1), f(cx - rx * 0.3), f(cy - ry * 0.75),
                                                 f(cx + rx * 0.3), f(cy - ry * 0.72)),
               fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_opacity=0.55))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - rx * 0.2), f(cy + ry * 0.8), f(cx + rx * 0.1), f(cy),
                                                 f(cx + rx * 0.7), f(cy - ry * 0.3)),
               fill="none", stroke=h.c_dark, stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.55))
    ox, oy = cx - 20, cy + 22
    if kind == "bow":
        bow(svg, ox, oy, 21, colour, 2.8, tails=False, dots=WHITE if colour != WHITE else "#FF8FB1")
    elif kind == "daisy":
        daisy(svg, ox, oy, 20, colour, "#FFC93C", 2.4)
    elif kind == "flower":
        flower(svg, ox, oy, 21, colour, "#FFC93C", w=2.6)
    elif kind == "star":
        gem(svg, ox, oy, 18, colour, "star", 2.8)
    elif kind == "heart":
        gem(svg, ox, oy, 17, colour, "heart", 2.8)
    elif kind == "butterfly":
        butterfly(svg, ox, oy, 18, colour, "#FFD1DC", 2.6)
    elif kind == "shell":
        shell(svg, ox, oy, 18, colour)
    elif kind == "pearls":
        for dx, dy, r in ((-14, 4, 8), (2, -6, 9), (14, 8, 8), (0, 14, 7)):
            pearl(svg, ox + dx, oy + dy, r, w=2.2)
