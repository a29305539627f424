"""Drawing kit of the variant pictures (what the sub-menu icons put on the princess): an SVG
document that collects its gradients, the palette and colour mixing, and the small shapes the
jewellery, bows, flowers and gems are made of, all shaded the house way (top-left light, a white
gloss, a spark, plum outlines).

Coordinates are SVG ones (y down). Shapes take a stroke multiplier `k` from the document so a
piece drawn at bust scale can be re-drawn small in an icon with outlines that stay chunky.
"""
import math

# the house palette (content/art/README.md), shared with the tool art
from svg import PLUM, CREAM, BLUSH, ROSE, LILAC, VIOLET, GOLD  # noqa: F401

WHITE = "#FFFFFF"

METALS = {
    "gold": ["#FFF4C2", "#FFDD6E", "#FFC93C", "#E89F10"],
    "silver": ["#FFFFFF", "#EEF0FA", "#CDD2E6", "#A3A9C8"],
    "rose_gold": ["#FFE9E4", "#FFC4B6", "#F0998A", "#C9706A"],
}


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in t)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def light(c, t=0.45):
    return mix(c, WHITE, t)


def dark(c, t=0.25):
    # darker towards plum rather than black, so shadows stay warm
    return mix(c, "#4A2040", t)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), f(v) if isinstance(v, float) else v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(kw))


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


class Svg:
    """One picture: defs with unique ids, a body, and a stroke multiplier for outlines."""

    def __init__(self, w, h, comment="", k=1.0):
        self.w, self.h, self.comment, self.k = w, h, comment, k
        self.defs, self.body, self.n = [], [], 0
        self.prefix = "v"

    def uid(self, stem="g"):
        self.n += 1
        return "%s%s%d" % (self.prefix, stem, self.n)

    def sw(self, v):
        return v * self.k

    def add(self, s):
        self.body.append(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("l")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2),
            ' gradientUnits="%s"' % units if units else "", self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("r")
        extra = ""
        if fx is not None:
            extra += ' fx="%s" fy="%s"' % (f(fx), f(fy))
        if units:
            extra += ' gradientUnits="%s"' % units
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), extra, self._stops(stops)))
        return "url(#%s)" % gid

    def raw_def(self, s):
        self.defs.append(s)

    @staticmethod
    def _stops(stops):
        out = []
        n = len(stops)
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = i / max(1, n - 1), s, 1
            elif len(s) == 2:
                off, col, op = s[0], s[1], 1
            else:
                off, col, op = s
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (
                f(off), col, "" if op == 1 else ' stop-opacity="%s"' % f(op)))
        return "".join(out)

    def blur(self, std):
        fid = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return "url(#%s)" % fid

    def text(self):
        head = '<?xml version="1.0" encoding="UTF-8"?>\n'
        if self.comment:
            head += "<!-- %s -->\n" % self.comment.replace("--", "-")
        return (head + '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (self.w, self.h, self.w, self.h)
                + ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else "")
                + "\n".join(self.body) + "\n</svg>\n")


# ---- paths -------------------------------------------------------------------------------------

def circle_path(cx, cy, r):
    return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
        f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r))


def ellipse_path(cx, cy, rx, ry):
    return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(2 * rx), f(rx), f(ry), f(-2 * rx))


def heart_path(cx, cy, s):
    """A round heart about 2s wide, centred on (cx, cy)."""
    return ("M{0} {1}C{2} {3} {4} {5} {4} {6}C{4} {7} {8} {9} {0} {10}"
            "C{11} {9} {12} {7} {12} {6}C{12} {5} {13} {3} {0} {1}Z").format(
        f(cx), f(cy + 0.95 * s), f(cx - 0.55 * s), f(cy + 0.6 * s), f(cx - 1.05 * s), f(cy + 0.1 * s),
        f(cy - 0.35 * s), f(cy - 0.95 * s), f(cx - 0.3 * s), f(cy - 1.05 * s), f(cy - 0.5 * s),
        f(cx + 0.3 * s), f(cx + 1.05 * s), f(cx + 0.55 * s))


def star_path(cx, cy, r, inner=0.5, n=5, rot=-90, round_=0.0):
    p = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / n)
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    if not round_:
        return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p) + "Z"
    # soft star: quadratic corners
    d = []
    m = len(p)
    for i in range(m):
        a, b, c = p[i - 1], p[i], p[(i + 1) % m]
        s = (a[0] + (b[0] - a[0]) * (1 - round_), a[1] + (b[1] - a[1]) * (1 - round_))
        e = (b[0] + (c[0] - b[0]) * round_, b[1] + (c[1] - b[1]) * round_)
        d.append(("M" if i == 0 else "L") + "%s %sQ%s %s %s %s" % (f(s[0]), f(s[1]), f(b[0]), f(b[1]), f(e[0]), f(e[1])))
    return "".join(d) + "Z"


def drop_path(cx, cy, r, h=1.7):
    """A tear drop hanging point-up: round bottom of radius r centred on (cx, cy), tip h·r above."""
    ty = cy - h * r
    return "M%s %sC%s %s %s %s %s %sA%s %s 0 0 1 %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(ty), f(cx + 0.3 * r), f(ty + 0.4 * h * r), f(cx + r), f(cy - 0.55 * r), f(cx + r), f(cy),
        f(r), f(r), f(cx - r), f(cy), f(cx - r), f(cy - 0.55 * r), f(cx - 0.3 * r), f(ty + 0.4 * h * r), f(cx), f(ty))


def rrect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ" % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r),
        f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


def diamond_path(cx, cy, rx, ry):
    return "M%s %sL%s %sL%s %sL%s %sZ" % (f(cx), f(cy - ry), f(cx + rx), f(cy), f(cx), f(cy + ry), f(cx - rx), f(cy))


def moon_path(cx, cy, r, cut=0.62):
    """A crescent opening to the right."""
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 1 %s %sZ" % (
        f(cx + 0.35 * r), f(cy - 0.94 * r), f(r), f(r), f(cx + 0.35 * r), f(cy + 0.94 * r),
        f(r * cut * 1.2), f(r * cut * 1.2), f(cx + 0.35 * r), f(cy - 0.94 * r))


# ---- shaded pieces ----------------------------------------------------------------------------

def outline(svg, w=2.5):
    return dict(stroke=PLUM, stroke_width=svg.sw(w), stroke_linejoin="round", stroke_linecap="round")


def shade_stops(colour):
    return [(0, light(colour, 0.55)), (0.45, colour), (1, dark(colour, 0.22))]


def gloss_spark(svg, cx, cy, r, opacity=0.85):
    """The house gloss: a white crescent on the upper left and one spark."""
    svg.add(el("path", d="M%s %sA%s %s 0 0 1 %s %s" % (
        f(cx - 0.62 * r), f(cy - 0.05 * r), f(0.66 * r), f(0.66 * r), f(cx - 0.05 * r), f(cy - 0.64 * r)),
        fill="none", stroke=WHITE, stroke_opacity=0.7 * opacity, stroke_width=max(0.8, 0.2 * r), stroke_linecap="round"))
    svg.add(el("circle", cx=cx - 0.3 * r, cy=cy - 0.48 * r, r=max(0.6, 0.12 * r), fill=WHITE, fill_opacity=opacity))


def gem(svg, cx, cy, r, colour, shape="round", w=2.5, facet=True):
    """A jewel: round, oval, heart, drop, star, square or marquise; lit from the top left."""
    fill = svg.rad([(0, light(colour, 0.7)), (0.5, colour), (1, dark(colour, 0.25))], cx=0.35, cy=0.3, r=0.8)
    d = {
        "round": lambda: circle_path(cx, cy, r),
        "oval": lambda: ellipse_path(cx, cy, 0.78 * r, r),
        "heart": lambda: heart_path(cx, cy + 0.05 * r, r),
        "drop": lambda: drop_path(cx, cy + 0.35 * r, 0.75 * r, 1.75),
        "star": lambda: star_path(cx, cy, 1.1 * r, 0.5, round_=0.18),
        "square": lambda: rrect_path(cx - 0.85 * r, cy - 0.85 * r, 1.7 * r, 1.7 * r, 0.35 * r),
        "marquise": lambda: "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx), f(cy - 1.2 * r), f(cx + 1.1 * r), f(cy), f(cx), f(cy + 1.2 * r), f(cx - 1.1 * r), f(cy), f(cx), f(cy - 1.2 * r)),
    }[shape]()
    svg.add(el("path", d=d, fill=fill, **outline(svg, w)))
    if facet and shape in ("round", "oval", "square", "drop"):
        fr = 0.45 * r
        svg.add(el("path", d=diamond_path(cx, cy + (0.25 * r if shape == "drop" else 0), fr, fr * (1.1 if shape == "oval" else 1)),
                   fill=WHITE, fill_opacity=0.28, stroke="none"))
    gloss_spark(svg, cx, cy, r * (0.8 if shape in ("heart", "star") else 1))


def pearl(svg, cx, cy, r, colour="#FFF4F0", w=2.0):
    fill = svg.rad([(0, WHITE), (0.45, colour), (1, mix(colour, "#C9B3EA", 0.75))], cx=0.35, cy=0.3, r=0.75)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=fill, **outline(svg, w)))
    svg.add(el("circle", cx=cx - 0.32 * r, cy=cy - 0.35 * r, r=0.28 * r, fill=WHITE, fill_opacity=0.9))


def metal_fill(svg, metal, vertical=True):
    s = METALS[metal]
    return svg.lin([(0, s[0]), (0.35, s[1]), (0.7, s[2]), (1, s[3])], 0, 0, 0 if vertical else 1, 1 if vertical else 0)


def chain(svg, path_d, metal="gold", w=3.0):
    """A fine chain: a plum edge under a metal line with a light dash of links on top."""
    m = METALS[metal]
    svg.add(el("path", d=path_d, fill="none", stroke=PLUM, stroke_width=svg.sw(w + 2.2), stroke_linecap="round",
               stroke_opacity=0.85))
    svg.add(el("path", d=path_d, fill="none", stroke=m[2], stroke_width=svg.sw(w), stroke_linecap="round"))
    svg.add(el("path", d=path_d, fill="none", stroke=m[0], stroke_width=svg.sw(w * 0.45), stroke_linecap="round",
               stroke_dasharray="%s %s" % (f(svg.sw(w * 1.2)), f(svg.sw(w * 1.1)))))


def flower(svg, cx, cy, r, petal, centre=GOLD, n=5, w=2.2, rot=-90):
    pr = r * 0.5
    fill = svg.rad([(0, light(petal, 0.6)), (0.6, petal), (1, dark(petal, 0.15))], cx=0.5, cy=0.4, r=0.7)
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        px, py = cx + (r - pr) * math.cos(a), cy + (r - pr) * math.sin(a)
        svg.add(el("ellipse", cx=px, cy=py, rx=pr * 1.05, ry=pr * 1.05, fill=fill, **outline(svg, w)))
    svg.add(el("circle", cx=cx, cy=cy, r=r * 0.36, fill=svg.rad(shade_stops(centre), cx=0.4, cy=0.35, r=0.7),
               **outline(svg, w)))
    svg.add(el("circle", cx=cx - r * 0.12, cy=cy - r * 0.14, r=r * 0.1, fill=WHITE, fill_opacity=0.85))


def daisy(svg, cx, cy, r, petal=WHITE, centre=GOLD, w=2.0):
    n = 10
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        px, py = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        svg.add(el("ellipse", cx=px, cy=py, rx=r * 0.42, ry=r * 0.2, fill=petal,
                   transform="rotate(%s %s %s)" % (f(math.degrees(a)), f(px), f(py)), **outline(svg, w * 0.8)))
    svg.add(el("circle", cx=cx, cy=cy, r=r * 0.34, fill=svg.rad(shade_stops(centre), cx=0.4, cy=0.35, r=0.7),
               **outline(svg, w)))
    svg.add(el("circle", cx=cx - r * 0.1, cy=cy - r * 0.12, r=r * 0.09, fill=WHITE, fill_opacity=0.85))


def bow(svg, cx, cy, s, colour, w=2.5, tails=True, dots=None):
    """A ribbon bow about 2.4s wide, knot on (cx, cy)."""
    fill = svg.lin([(0, light(colour, 0.45)), (0.55, colour), (1, dark(colour, 0.2))])
    if tails:
        for sx in (-1, 1):
            svg.add(el("path", d="M%s %sL%s %sL%s %sL%s %sZ" % (
                f(cx + sx * 0.1 * s), f(cy + 0.15 * s), f(cx + sx * 0.55 * s), f(cy + 1.05 * s),
                f(cx + sx * 0.3 * s), f(cy + 0.95 * s), f(cx + sx * 0.05 * s), f(cy + 0.25 * s)),
                fill=dark(colour, 0.08), **outline(svg, w)))
    for sx in (-1, 1):
        svg.add(el("path", d="M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            f(cx), f(cy), f(cx + sx * 0.5 * s), f(cy - 0.9 * s), f(cx + sx * 1.3 * s), f(cy - 0.75 * s),
            f(cx + sx * 1.2 * s), f(cy), f(cx + sx * 1.3 * s), f(cy + 0.75 * s), f(cx + sx * 0.5 * s), f(cy + 0.7 * s),
            f(cx), f(cy)), fill=fill, **outline(svg, w)))
        if dots:
            for dx, dy in ((0.7, -0.3), (0.95, 0.25), (0.5, 0.3)):
                svg.add(el("circle", cx=cx + sx * dx * s, cy=cy + dy * s, r=0.11 * s, fill=dots, fill_opacity=0.9))
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx + sx * 0.35 * s), f(cy - 0.35 * s), f(cx + sx * 0.75 * s),
                                                     f(cy - 0.62 * s), f(cx + sx * 1.0 * s), f(cy - 0.4 * s)),
                   fill="none", stroke=WHITE, stroke_opacity=0.6, stroke_width=svg.sw(2), stroke_linecap="round"))
    svg.add(el("ellipse", cx=cx, cy=cy, rx=0.3 * s, ry=0.34 * s, fill=svg.lin(shade_stops(colour)), **outline(svg, w)))
    svg.add(el("circle", cx=cx - 0.08 * s, cy=cy - 0.12 * s, r=0.07 * s, fill=WHITE, fill_opacity=0.8))


def butterfly(svg, cx, cy, s, top, bottom=None, w=2.3):
    bottom = bottom or light(top, 0.25)
    for sx in (-1, 1):
        svg.add(el("path", d="M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            f(cx), f(cy), f(cx + sx * 0.3 * s), f(cy - 1.1 * s), f(cx + sx * 1.25 * s), f(cy - 1.0 * s),
            f(cx + sx * 1.05 * s), f(cy - 0.2 * s), f(cx + sx * 0.95 * s), f(cy + 0.05 * s), f(cx + sx * 0.4 * s),
            f(cy + 0.1 * s), f(cx), f(cy)), fill=svg.rad(shade_stops(top), cx=0.5, cy=0.6, r=0.7), **outline(svg, w)))
        svg.add(el("path", d="M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            f(cx), f(cy + 0.05 * s), f(cx + sx * 0.75 * s), f(cy + 0.1 * s), f(cx + sx * 0.95 * s), f(cy + 0.7 * s),
            f(cx + sx * 0.5 * s), f(cy + 0.8 * s), f(cx + sx * 0.25 * s), f(cy + 0.85 * s), f(cx + sx * 0.05 * s),
            f(cy + 0.5 * s), f(cx), f(cy + 0.05 * s)), fill=svg.rad(shade_stops(bottom), cx=0.5, cy=0.4, r=0.7),
            **outline(svg, w)))
        svg.add(el("circle", cx=cx + sx * 0.65 * s, cy=cy - 0.5 * s, r=0.16 * s, fill=WHITE, fill_opacity=0.75))
    svg.add(el("ellipse", cx=cx, cy=cy + 0.1 * s, rx=0.13 * s, ry=0.55 * s, fill=PLUM))


def snowflake(svg, cx, cy, r, colour="#BFE6FF", w=2.2):
    arms = []
    for i in range(6):
        a = math.radians(-90 + i * 60)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        arms.append("M%s %sL%s %s" % (f(cx), f(cy), f(ex), f(ey)))
        for t, l in ((0.55, 0.35),):
            mx, my = cx + t * r * math.cos(a), cy + t * r * math.sin(a)
            for da in (-50, 50):
                b = a + math.radians(da)
                arms.append("M%s %sL%s %s" % (f(mx), f(my), f(mx + l * r * math.cos(b)), f(my + l * r * math.sin(b))))
    d = "".join(arms)
    svg.add(el("path", d=d, fill="none", stroke=PLUM, stroke_width=svg.sw(w) + 0.34 * r, stroke_linecap="round"))
    svg.add(el("path", d=d, fill="none", stroke=colour, stroke_width=0.34 * r, stroke_linecap="round"))
    svg.add(el("circle", cx=cx, cy=cy, r=0.22 * r, fill=WHITE, **outline(svg, w * 0.8)))


def shell(svg, cx, cy, s, colour="#FFC4B6", w=2.3):
    d = "M%s %sC%s %s %s %s %s %sL%s %sL%s %sZ" % (
        f(cx - 1.0 * s), f(cy + 0.1 * s), f(cx - 1.05 * s), f(cy - 1.05 * s), f(cx + 1.05 * s), f(cy - 1.05 * s),
        f(cx + 1.0 * s), f(cy + 0.1 * s), f(cx + 0.25 * s), f(cy + 0.75 * s), f(cx - 0.25 * s), f(cy + 0.75 * s))
    svg.add(el("path", d=d, fill=svg.lin(shade_stops(colour)), **outline(svg, w)))
    for t in (-0.6, -0.2, 0.2, 0.6):
        svg.add(el("path", d="M%s %sL%s %s" % (f(cx + t * 0.35 * s), f(cy + 0.65 * s), f(cx + t * 1.2 * s), f(cy - 0.6 * s)),
                   stroke=dark(colour, 0.3), stroke_width=svg.sw(1.6), stroke_linecap="round", fill="none"))
    gloss_spark(svg, cx, cy - 0.2 * s, 0.8 * s)


def sparkle(svg, cx, cy, r, colour=WHITE, opacity=1.0):
    svg.add(el("path", d=star_path(cx, cy, r, 0.28, 4, -90), fill=colour, fill_opacity=opacity))


def shadow_ellipse(svg, cx, cy, rx, ry, opacity=0.18):
    svg.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=PLUM, fill_opacity=opacity))


# ---- the sub-menu cell ---------------------------------------------------------------------------

ROOM_RIMS = {
    "makeover": (ROSE, BLUSH),
    "dressup": (VIOLET, LILAC),
}


def icon_card(svg, room):
    """The 120 x 120 cell every variant icon sits on: a cream card with the room's rim colour."""
    rim, inner = ROOM_RIMS[room]
    svg.add(el("path", d=rrect_path(7, 10, 108, 106, 24), fill=PLUM, fill_opacity=0.18))
    svg.add(el("path", d=rrect_path(4, 4, 110, 108, 24), fill=svg.lin([(0, light(rim, 0.25)), (1, rim)]),
               stroke=PLUM, stroke_width=3, stroke_linejoin="round"))
    svg.add(el("path", d=rrect_path(11, 11, 96, 94, 18), fill=svg.lin([(0, WHITE), (0.6, CREAM), (1, light(inner, 0.45))]),
               stroke=light(inner, 0.2), stroke_width=2))
    svg.add(el("path", d="M22 17H72", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.55))


def scaled(svg, x, y, s, draw):
    """Runs draw() enlarged s times about (x, y), outlines kept at their own width."""
    svg.add('<g transform="translate(%s %s) scale(%s) translate(%s %s)">' % (f(x), f(y), f(s), f(-x), f(-y)))
    k = svg.k
    svg.k = k / s
    draw()
    svg.k = k
    svg.add("</g>")
