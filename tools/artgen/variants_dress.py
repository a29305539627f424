"""Gowns, outfits and shoes: the makeover gowns on the bust (below the collar, over the robe),
the dress-up outfits on the full figure (over the cream dress and its puff sleeves) and the
shoes (over the slippers). Drawn in the SVG coordinates of their canvas (bust 600 x 840, figure
400 x 900).

The princesses' skins differ, so no garment shows skin of its own: every neckline is a bodice
seam under a yoke of lace, tulle or trim that reaches the collar, and every garment stays opaque
over what it replaces (her robe, her dress, her slippers)."""
import math

import princess as pr
from vdraw import (PLUM, WHITE, GOLD, el, f, light, dark, mix, outline, bow, flower, shell,
                   pearl, gem, star_path, heart_path, sparkle, snowflake, rrect_path)
from variant_catalog import RAINBOW

# bust: the robe's outline (princess.py) and the zone's top (the collar, y 380 up = 460 down)
ROBE = ('M246,454 C190,460 112,474 76,546 C52,596 42,700 38,840 L562,840 C558,700 548,596 524,546 '
        'C488,474 410,460 354,454 Z')
BUST_TOP = 460.0


def fabric(svg, colour, vertical=True):
    return svg.lin([(0, light(colour, 0.35)), (0.55, colour), (1, dark(colour, 0.12))])


def motif(svg, v, area, density=1.0, scale=1.0):
    """Scatters the variant's motif over a rectangle (x0, y0, x1, y1), clipped by the caller."""
    kind, trim, body = v["motif"], v["trim"], v["body"]
    x0, y0, x1, y1 = area
    step = 46 * scale / density
    rows = int((y1 - y0) / step) + 1
    cols = int((x1 - x0) / step) + 1
    for r in range(rows):
        for c in range(cols):
            x = x0 + (c + 0.5 * (r % 2)) * step
            y = y0 + r * step
            s = scale
            if kind == "dots":
                svg.add(el("circle", cx=x, cy=y, r=7 * s, fill=trim, fill_opacity=0.85))
            elif kind == "pearls" and (r + c) % 2 == 0:
                pearl(svg, x, y, 4.5 * s, w=1.4)
            elif kind == "snow" and (r + c) % 2 == 0:
                snowflake(svg, x, y, 9 * s, WHITE, 1.2)
            elif kind == "sparkles":
                sparkle(svg, x, y, 7 * s, WHITE, 0.9)
            elif kind == "stars":
                svg.add(el("path", d=star_path(x, y, 7 * s, 0.45, round_=0.15), fill=trim))
            elif kind == "hearts":
                svg.add(el("path", d=heart_path(x, y, 6.5 * s), fill=trim, fill_opacity=0.85))
            elif kind == "flowers" and (r + c) % 2 == 0:
                flower(svg, x, y, 9 * s, ["#FF9CC2", "#C9A5F0", "#9CD2FF"][(r + c) % 3], GOLD, w=1.2)
            elif kind == "blossom" and (r + c) % 2 == 0:
                flower(svg, x, y, 9 * s, WHITE, "#FF8FB1", w=1.2)
            elif kind == "leaves" and (r + c) % 2 == 0:
                svg.add(el("ellipse", cx=x, cy=y, rx=8 * s, ry=4 * s, fill=mix(body, "#3BA55C", 0.35),
                           transform="rotate(-35 %s %s)" % (f(x), f(y))))
            elif kind == "shells" and (r + c) % 3 == 0:
                shell(svg, x, y, 8 * s, trim, 1.2)
            elif kind == "gold" and (r + c) % 2 == 0:
                svg.add(el("path", d=star_path(x, y, 6 * s, 0.3, 4, -90), fill=GOLD, fill_opacity=0.9))
            elif kind == "lace" and (r + c) % 2 == 0:
                svg.add(el("circle", cx=x, cy=y, r=6 * s, fill="none", stroke=trim, stroke_width=2, stroke_opacity=0.8))
    if kind == "stripes":
        for i in range(int((x1 - x0) / (30 * scale)) + 2):
            x = x0 + i * 30 * scale
            svg.add(el("path", d="M%s %sL%s %s" % (f(x), f(y0), f(x - 40 * scale), f(y1)), stroke=trim,
                       stroke_width=11 * scale, stroke_opacity=0.7))
    if kind == "rainbow":
        h = (y1 - y0) / len(RAINBOW)
        for i, c in enumerate(RAINBOW):
            svg.add(el("rect", x=x0, y=y0 + i * h, width=x1 - x0, height=h + 1, fill=c, fill_opacity=0.55))


# ---- the bust gown ---------------------------------------------------------------------------------

def neckline(v, cx, top, drop, half):
    """Neckline seam (SVG path segment points) from the left shoulder to the right one."""
    kind = v["neck"]
    if kind == "sweetheart":
        return "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %s" % (
            f(cx - half), f(top), f(cx - half * 0.95), f(top + drop * 0.7), f(cx - half * 0.55), f(top + drop * 0.55),
            f(cx - half * 0.35), f(top + drop * 0.55), f(cx - half * 0.12), f(top + drop * 0.55), f(cx), f(top + drop * 0.8),
            f(cx), f(top + drop), f(cx), f(top + drop * 0.8), f(cx + half * 0.12), f(top + drop * 0.55),
            f(cx + half * 0.35), f(top + drop * 0.55), f(cx + half * 0.55), f(top + drop * 0.55),
            f(cx + half * 0.95), f(top + drop * 0.7), f(cx + half), f(top))
    if kind == "square":
        return "M%s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sL%s %s" % (
            f(cx - half), f(top), f(cx - half * 0.75), f(top + drop * 0.85), f(cx - half * 0.74), f(top + drop),
            f(cx - half * 0.6), f(top + drop), f(cx + half * 0.6), f(top + drop), f(cx + half * 0.74), f(top + drop),
            f(cx + half * 0.75), f(top + drop * 0.85), f(cx + half), f(top))
    if kind == "vee":
        return "M%s %sQ%s %s %s %sQ%s %s %s %s" % (
            f(cx - half), f(top), f(cx - half * 0.4), f(top + drop * 0.55), f(cx), f(top + drop * 1.1),
            f(cx + half * 0.4), f(top + drop * 0.55), f(cx + half), f(top))
    return "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %s" % (
        f(cx - half), f(top), f(cx - half * 0.9), f(top + drop * 0.9), f(cx - half * 0.4), f(top + drop), f(cx), f(top + drop),
        f(cx + half * 0.4), f(top + drop), f(cx + half * 0.9), f(top + drop * 0.9), f(cx + half), f(top))


def robe_cover():
    """The gown's outline: the robe's, a few pixels wider, cut at the zone's top."""
    pts = []
    # sample the robe's right half and mirror it (the robe is symmetric)
    segs = [((354, 454), (410, 460), (488, 474), (524, 546)), ((524, 546), (548, 596), (558, 700), (562, 840))]
    for p0, p1, p2, p3 in segs:
        for i in range(13):
            t = i / 12
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            x = a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0]
            y = a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]
            pts.append((x, y))
    right = []
    for x, y in pts:
        # push outwards from the body's axis, and up
        nx, ny = (x - 300) * 1.012 + 300 + 2.5, y - 3
        if ny < BUST_TOP + 2.5:
            ny = BUST_TOP + 2.5
        right.append((nx, ny))
    right = [p for p in right if p[1] <= 844]
    left = [(600 - x, y) for x, y in right]
    pts = list(reversed(left)) + right + [(right[-1][0], 846), (left[-1][0], 846)]
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + "Z"


def gown(svg, v):
    """A makeover gown on the bust (game resources 2064-2082)."""
    body, trim = v["body"], v["trim"]
    cover = robe_cover()
    clip = svg.uid("c")
    svg.raw_def('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, cover))
    svg.add(el("path", d=cover, fill=fabric(svg, body), **outline(svg, 4)))
    svg.add('<g clip-path="url(#%s)">' % clip)
    # sleeves: the outer parts, a shade deeper, with a seam
    for side in (-1, 1):
        sx = lambda x: 300 + side * (x - 300)
        d = "M%s %sC%s %s %s %s %s %sL%s %sL%s %sZ" % (
            f(sx(430)), f(470), f(sx(470)), f(560), f(sx(462)), f(700), f(sx(476)), f(850), f(sx(620)), f(850), f(sx(620)), f(440))
        svg.add(el("path", d=d, fill=mix(body, dark(body, 0.3), 0.35), fill_opacity=0.55))
        svg.add(el("path", d="M%s %sC%s %s %s %s %s %s" % (f(sx(430)), f(470), f(sx(470)), f(560), f(sx(462)), f(700),
                                                           f(sx(476)), f(850)),
                   fill="none", stroke=PLUM, stroke_width=3, stroke_opacity=0.45, stroke_linecap="round"))
    motif(svg, v, (150, 560, 450, 840), 1.0, 1.0)
    # yoke above the neckline: lace or tulle in the trim colour up to the collar
    cx, top, half = 300, BUST_TOP, 150
    drop = {"sweetheart": 120, "square": 95, "vee": 120, "round": 88}[v["neck"]]
    seam = neckline(v, cx, top + 6, drop, half)
    yoke = seam + "L%s %sL%s %sZ" % (f(cx + half + 60), f(top - 10), f(cx - half - 60), f(top - 10))
    yoke_fill = svg.lin([(0, WHITE), (1, light(trim, 0.35) if trim != WHITE else "#F6EEFF")])
    svg.add(el("path", d=yoke, fill=yoke_fill))
    for i in range(9):
        x = cx - half + 20 + i * 32.5
        svg.add(el("circle", cx=x, cy=top + 24 + (i % 2) * 14, r=5, fill="none", stroke=light(body, 0.1),
                   stroke_width=2, stroke_opacity=0.7))
    # waist sash with a bow
    sash_y = 772
    sash = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (f(120), f(sash_y), f(300), f(sash_y + 14), f(480), f(sash_y),
                                                     f(482), f(sash_y + 30), f(300), f(sash_y + 44), f(118), f(sash_y + 30))
    svg.add(el("path", d=sash, fill=fabric(svg, trim if trim != WHITE else light(body, 0.55)), **outline(svg, 3.5)))
    # skirt pleats below the sash
    for x in (200, 250, 350, 400):
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x), f(sash_y + 44), f(x + (x - 300) * 0.1), f(820), f(x + (x - 300) * 0.2), f(850)),
                   fill="none", stroke=PLUM, stroke_width=2.5, stroke_opacity=0.3))
    svg.add("</g>")
    # the neckline seam and its trim
    svg.add(el("path", d=seam, fill="none", stroke=PLUM, stroke_width=11, stroke_linecap="round", stroke_linejoin="round"))
    svg.add(el("path", d=seam, fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=6.5,
               stroke_linecap="round", stroke_linejoin="round"))
    if v["motif"] in ("pearls", "gold", "lace", "snow"):
        svg.add(el("path", d=seam, fill="none", stroke=WHITE, stroke_width=3.5, stroke_dasharray="0.1 11",
                   stroke_linecap="round"))
    bow(svg, 300, sash_y + 22, 22, trim if trim != WHITE else v["body"], 3, tails=True)
    if v["neck"] in ("sweetheart", "vee", "round"):
        gem(svg, cx, top + 6 + drop - 2 + (8 if v["neck"] == "vee" else 0), 10, trim if trim != WHITE else "#FF8FB1",
            "heart" if v["neck"] == "sweetheart" else "round", 2.4)
    sleeves(svg, v)
    # gloss on the bodice
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(176), f(600), f(170), f(680), f(182), f(740)), fill="none",
               stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_opacity=0.45))


def sleeves(svg, v):
    body, trim = v["body"], v["trim"]
    kind = v["sleeve"]
    for side in (-1, 1):
        sx = lambda x: 300 + side * (x - 300)
        if kind == "puff":
            cx, cy = sx(118), 548
            d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
                f(sx(196)), f(470), f(sx(120)), f(440), f(sx(40)), f(500), f(sx(58)), f(590),
                f(sx(90)), f(626), f(sx(170)), f(616), f(sx(196)), f(560))
            svg.add(el("path", d=d, fill=fabric(svg, body), **outline(svg, 4)))
            for t in (0.3, 0.55, 0.8):
                svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(180 - t * 120)), f(478 + t * 20), f(sx(130 - t * 80)),
                                                             f(540), f(sx(150 - t * 90)), f(606 - t * 8)),
                           fill="none", stroke=PLUM, stroke_width=2.5, stroke_opacity=0.35, stroke_linecap="round"))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(70)), f(596), f(sx(120)), f(628), f(sx(186)), f(600)),
                       fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=9, stroke_linecap="round"))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(92)), f(500), f(sx(120)), f(478), f(sx(160)), f(478)),
                       fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round", stroke_opacity=0.55))
        elif kind == "cap":
            d = "M%s %sC%s %s %s %s %s %sQ%s %s %s %sZ" % (
                f(sx(200)), f(466), f(sx(130)), f(466), f(sx(66)), f(510), f(sx(62)), f(572),
                f(sx(130)), f(560), f(sx(200)), f(530))
            svg.add(el("path", d=d, fill=fabric(svg, light(body, 0.15)), **outline(svg, 4)))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(70)), f(566), f(sx(130)), f(552), f(sx(196)), f(526)),
                       fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=7, stroke_linecap="round"))
        elif kind == "flutter":
            for i in range(4):
                y = 480 + i * 26
                x0 = sx(196 - i * 6)
                d = "M%s %sQ%s %s %s %sQ%s %s %s %s" % (f(x0), f(y), f(sx(120 - i * 8)), f(y - 6), f(sx(64 - i * 4)), f(y + 40),
                                                       f(sx(110)), f(y + 34), f(x0), f(y + 22))
                svg.add(el("path", d=d, fill=fabric(svg, light(trim if trim != WHITE else body, 0.2 + 0.1 * i)),
                           **outline(svg, 3)))
        else:  # off: a soft tulle drape over the shoulder, scalloped
            tulle = trim if trim != WHITE else light(body, 0.45)
            d = "M%s %sC%s %s %s %s %s %s" % (f(sx(200)), f(468), f(sx(120)), f(470), f(sx(60)), f(520), f(sx(48)), f(600))
            for i in range(5):
                xa = sx(48 + i * 30)
                ya = 600 - i * 16
                xb = sx(78 + i * 30)
                yb = 584 - (i + 1) * 16 + 16
                d += "Q%s %s %s %s" % (f((xa + xb) / 2 - side * 4), f(ya + 16), f(xb), f(yb))
            d += "L%s %sZ" % (f(sx(200)), f(500))
            svg.add(el("path", d=d, fill=svg.lin([(0, WHITE, 0.95), (1, tulle, 0.95)]), **outline(svg, 3.2)))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(90)), f(520), f(sx(130)), f(488), f(sx(180)), f(482)),
                       fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_opacity=0.6))


# ---- the full-figure outfit --------------------------------------------------------------------

# the cream dress of the figure (princess.full_body): shoulders, waist, skirt edge, hem
FIG = dict(top=224.0, shoulder=(124.0, 262.0), waist_y=392.0, waist_half=56.0, hem_knee=712.0, hem_long=800.0)


def skirt_edge(y, kind):
    """The left edge x of the skirt at y (SVG), just outside the cream dress's skirt."""
    # cream skirt: M146,386 C116,460 88,600 72,690 (left), hem to y 702
    if y <= 392:
        return 143
    t = min(1.0, (y - 386) / 304)
    base = 146 - (146 - 72) * (0.2 * t + 0.8 * t ** 1.35) - 6
    if kind == "long" and y > 470:
        base -= ((y - 470) / 330) ** 1.6 * 52
    if kind == "mermaid" and y > 660:
        base -= ((y - 660) / 140) ** 2 * 48
    if kind == "tutu" and y > 430:
        base -= 14 * math.sin(min(1.0, (y - 430) / 200) * math.pi / 2)
    return base


def outfit(svg, v):
    """A dress-up outfit on the full figure (game resources 2108-2121); also the little gowns in
    the gown icons (a knee or floor length from the variant)."""
    body, trim = v["body"], v["trim"]
    length = v.get("length", "long")
    hem = FIG["hem_knee"] if length in ("knee", "tutu") else FIG["hem_long"]
    ys = [392 + i * (hem - 392) / 16 for i in range(17)]
    left = [(skirt_edge(y, length), y) for y in ys]
    right = [(400 - x, y) for x, y in left]
    # a scalloped hem
    hem_pts = []
    n = 9
    x0, x1 = left[-1][0], right[-1][0]
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        hem_pts.append((x, hem))
    d = ["M%s %s" % (f(left[0][0]), f(left[0][1]))]
    d += ["L%s %s" % (f(x), f(y)) for x, y in left[1:]]
    for i in range(n):
        xa, xb = hem_pts[i][0], hem_pts[i + 1][0]
        d.append("Q%s %s %s %s" % (f((xa + xb) / 2), f(hem + 16), f(xb), f(hem)))
    d += ["L%s %s" % (f(x), f(y)) for x, y in reversed(right)]
    d.append("Z")
    skirt = "".join(d)
    clip = svg.uid("c")
    svg.raw_def('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, skirt))
    svg.add(el("path", d=skirt, fill=fabric(svg, body), **outline(svg, 3.5)))
    svg.add('<g clip-path="url(#%s)">' % clip)
    if length == "tutu":
        for i, yy in enumerate((440, 520, 600, 680)):
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(40), f(yy), f(200), f(yy + 26), f(360), f(yy)), fill="none",
                       stroke=light(body, 0.5), stroke_width=8, stroke_opacity=0.7))
    if v["motif"] == "rainbow":
        hh = (hem + 20 - 400) / len(RAINBOW)
        for i, c in enumerate(RAINBOW):
            svg.add(el("rect", x=0, y=400 + i * hh, width=400, height=hh + 1, fill=c, fill_opacity=0.6))
            svg.add(el("path", d="M0 %sQ200 %s 400 %s" % (f(400 + (i + 1) * hh), f(400 + (i + 1) * hh + 14), f(400 + (i + 1) * hh)),
                       fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.6))
    else:
        motif(svg, v, (30, 420, 380, hem + 10), 1.0, 0.8)
    for x in (150, 180, 220, 250):
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x + (200 - x) * 0.4), f(400), f(x), f(560), f(x - (200 - x) * 0.6), f(hem + 10)),
                   fill="none", stroke=PLUM, stroke_width=2.2, stroke_opacity=0.25))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x0 + 14), f(hem - 8), f(200), f(hem + 8), f(x1 - 14), f(hem - 8)),
               fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=7))
    svg.add("</g>")
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(118), f(600), f(132), f(500), f(150), f(430)), fill="none",
               stroke=WHITE, stroke_width=7, stroke_linecap="round", stroke_opacity=0.5))
    # bodice over the cream one: shoulders to the waist
    bod = ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sL%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(176), f(FIG["top"]), f(152), f(224), f(126), f(234), f(122), f(262), f(120), f(304), f(134), f(350), f(142), f(398),
        f(258), f(398), f(266), f(350), f(280), f(304), f(278), f(262), f(274), f(234), f(248), f(224), f(224), f(FIG["top"])))
    bclip = svg.uid("c")
    svg.raw_def('<clipPath id="%s"><path d="%s"/></clipPath>' % (bclip, bod))
    svg.add(el("path", d=bod, fill=fabric(svg, body), **outline(svg, 3.5)))
    svg.add('<g clip-path="url(#%s)">' % bclip)
    if v["motif"] not in ("rainbow", "stripes"):
        motif(svg, v, (120, 280, 290, 400), 1.3, 0.7)
    elif v["motif"] == "stripes":
        motif(svg, v, (100, 220, 300, 400), 1.0, 0.7)
    drop = {"sweetheart": 52, "square": 42, "vee": 56, "round": 38}[v["neck"]]
    seam = neckline(v, 200, FIG["top"] + 4, drop, 56)
    yoke = seam + "L%s %sL%s %sZ" % (f(300), f(FIG["top"] - 8), f(100), f(FIG["top"] - 8))
    svg.add(el("path", d=yoke, fill=svg.lin([(0, WHITE), (1, light(trim, 0.35) if trim != WHITE else "#F6EEFF")])))
    svg.add("</g>")
    svg.add(el("path", d=seam, fill="none", stroke=PLUM, stroke_width=7.5, stroke_linecap="round", stroke_linejoin="round"))
    svg.add(el("path", d=seam, fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=4,
               stroke_linecap="round", stroke_linejoin="round"))
    # the collar line at the very top (the neck meets the yoke)
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(178), f(FIG["top"] + 1), f(200), f(FIG["top"] + 8), f(222), f(FIG["top"] + 1)),
               fill="none", stroke=PLUM, stroke_width=3, stroke_linecap="round"))
    # sash and bow
    sash = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (f(140), f(380), f(200), f(392), f(260), f(380), f(260), f(404),
                                                     f(200), f(418), f(140), f(404))
    svg.add(el("path", d=sash, fill=fabric(svg, trim if trim != WHITE else light(body, 0.5)), **outline(svg, 3)))
    bow(svg, 200, 398, 14, trim if trim != WHITE else body, 2.4, tails=True)
    if v["neck"] == "sweetheart":
        gem(svg, 200, FIG["top"] + 4 + drop - 2, 6, trim if trim != WHITE else "#FF8FB1", "heart", 1.8)
    fig_sleeves(svg, v)


def fig_sleeves(svg, v):
    body, trim = v["body"], v["trim"]
    kind = v["sleeve"]
    for side in (-1, 1):
        sx = lambda x: 200 + side * (x - 200)
        if kind in ("puff", "cap", "off"):
            big = {"puff": 1.15, "cap": 0.95, "off": 1.0}[kind]
            cx, cy = sx(139), 262
            d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
                f(sx(170)), f(226), f(sx(140 - 8 * big)), f(218), f(sx(108 - 8 * big)), f(232), f(sx(106 - 6 * big)), f(262),
                f(sx(104 - 6 * big)), f(292 + 6 * big), f(sx(130)), f(310 + 4 * big), f(sx(156)), f(300),
                f(sx(170)), f(280), f(sx(176)), f(250), f(sx(170)), f(226))
            colour = body if kind != "off" else (trim if trim != WHITE else light(body, 0.45))
            svg.add(el("path", d=d, fill=fabric(svg, colour), **outline(svg, 3.2)))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(112)), f(294), f(sx(134)), f(310), f(sx(156)), f(298)),
                       fill="none", stroke=trim if trim != WHITE else "#FFF4FA", stroke_width=5, stroke_linecap="round"))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(sx(120)), f(246), f(sx(136)), f(230), f(sx(156)), f(232)),
                       fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.6))
        else:  # flutter
            for i in range(3):
                y = 228 + i * 22
                d = "M%s %sQ%s %s %s %sQ%s %s %s %s" % (f(sx(172)), f(y), f(sx(122 - i * 4)), f(y - 4), f(sx(100 - i * 3)),
                                                       f(y + 34), f(sx(130)), f(y + 30), f(sx(166)), f(y + 26))
                svg.add(el("path", d=d, fill=fabric(svg, light(trim if trim != WHITE else body, 0.15 + 0.12 * i)),
                           **outline(svg, 2.6)))


# ---- shoes ---------------------------------------------------------------------------------------

def shoes(svg, v):
    """A pair over the slippers (feet centred on princess.FEET, soles at y 892 of the figure)."""
    for cx in pr.FEET:
        shoe(svg, v, cx, 1 if cx > 200 else -1)


def shoe(svg, v, cx, side):
    kind, c = v["kind"], v["colour"]
    if v.get("glass"):
        fill = svg.lin([(0, WHITE), (0.5, c), (1, dark(c, 0.2))])
    else:
        fill = svg.lin([(0, light(c, 0.45)), (0.6, c), (1, dark(c, 0.18))])
    # the slipper spans x cx-28..cx+28, y 846..892 (with its outline): cover it with room to spare
    # front view: the toe box round over the slipper, the opening where the leg goes in on top
    toe = ("M%s %sC%s %s %s %s %s %sQ%s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx - 31), f(862), f(cx - 30), f(848), f(cx - 22), f(843), f(cx - 13), f(845),
        f(cx), f(852), f(cx + 13), f(845), f(cx + 22), f(843), f(cx + 30), f(848), f(cx + 31), f(862),
        f(cx + 33), f(884), f(cx + 22), f(897), f(cx), f(897), f(cx - 22), f(897), f(cx - 33), f(884), f(cx - 31), f(862)))
    sole = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (f(cx - 29), f(886), f(cx), f(896), f(cx + 29), f(886),
                                                     f(cx + 25), f(893), f(cx), f(900), f(cx - 25), f(893))
    if kind == "boot":
        shaft = rrect_path(cx - 20, 832, 40, 40, 12)
        svg.add(el("path", d=shaft, fill=fill, **outline(svg, 3.2)))
        svg.add(el("path", d=rrect_path(cx - 23, 829, 46, 13, 6.5), fill="#FFE3EE", **outline(svg, 2.6)))
    if kind == "heel":
        svg.add(el("path", d="M%s %sL%s %sL%s %sZ" % (f(cx + side * 6), f(880), f(cx + side * 16), f(899), f(cx + side * 24), f(880)),
                   fill=dark(c, 0.15), **outline(svg, 2.6)))
    svg.add(el("path", d=toe, fill=fill, **outline(svg, 3.5)))
    svg.add(el("path", d=sole, fill=dark(c, 0.3) if c != WHITE else "#E4D6FA", **outline(svg, 2.4)))
    if kind != "boot":
        # the lining inside the opening
        svg.add(el("path", d="M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(cx - 13), f(845.5), f(cx), f(853), f(cx + 13), f(845.5),
                                                                f(cx), f(859), f(cx - 13), f(845.5)),
                   fill=dark(c, 0.28) if c != WHITE else "#EADFF5"))
    if kind == "sandal":
        for y in (858, 872):
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 26), f(y), f(cx), f(y - 8), f(cx + 26), f(y)), fill="none",
                       stroke=PLUM, stroke_width=2.4, stroke_opacity=0.5))
    if kind == "sneaker":
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 30), f(884), f(cx), f(892), f(cx + 30), f(884)), fill="none",
                   stroke=WHITE, stroke_width=7))
        for i in range(3):
            svg.add(el("path", d="M%s %sL%s %s" % (f(cx - 9), f(854 + i * 8), f(cx + 9), f(858 + i * 8)), stroke=WHITE,
                       stroke_width=3.5, stroke_linecap="round"))
    if kind == "mary":
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 28), f(858), f(cx), f(850), f(cx + 28), f(858)), fill="none",
                   stroke=PLUM, stroke_width=7, stroke_linecap="round"))
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 28), f(858), f(cx), f(850), f(cx + 28), f(858)), fill="none",
                   stroke=dark(c, 0.2), stroke_width=4, stroke_linecap="round"))
        svg.add(el("circle", cx=cx + side * 18, cy=856, r=4, fill=GOLD, **outline(svg, 1.6)))
    # gloss
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 24), f(876), f(cx - 22), f(862), f(cx - 14), f(858)), fill="none",
               stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.75))
    deco = v["deco"]
    if deco == "pompom":
        for dx in (-9, 9):
            svg.add(el("circle", cx=cx + dx, cy=846, r=6, fill="#FF9CC2", **outline(svg, 2.2)))
    elif deco == "bow":
        bow(svg, cx, 864, 10, "#FF5FA0" if c != "#FF9CC2" else "#E8457A", 2, tails=False)
    elif deco == "sparkle":
        sparkle(svg, cx + 12, 860, 7, WHITE)
        sparkle(svg, cx - 10, 880, 4.5, WHITE)
    elif deco == "gem":
        gem(svg, cx, 866, 6.5, "#FF8FB1", "round", 1.8)
    elif deco == "star":
        svg.add(el("path", d=star_path(cx, 870, 10, 0.45, round_=0.15), fill=GOLD, **outline(svg, 1.8)))
    elif deco == "flower":
        flower(svg, cx, 866, 9, "#FF9CC2", GOLD, w=1.6)
    elif deco == "rainbow":
        for i, rc in enumerate(RAINBOW):
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(cx - 26 + i * 2), f(884 - i * 4), f(cx), f(876 - i * 4 - 6), f(cx + 26 - i * 2), f(884 - i * 4)),
                       fill="none", stroke=rc, stroke_width=3.2, stroke_opacity=0.9))


def shoe_side(svg, v, x, y, s=1.0):
    """A shoe seen from the side for the sub-menu cell (toe to the right, sole on y)."""
    kind, c = v["kind"], v["colour"]
    fill = svg.lin([(0, light(c, 0.45)), (0.6, c), (1, dark(c, 0.18))])
    heel = kind == "heel"
    lift = 16 * s if heel else 0
    if kind == "boot":
        d = "M%s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
            f(x - 30 * s), f(y), f(x - 30 * s), f(y - 62 * s), f(x - 6 * s), f(y - 70 * s), f(x - 2 * s), f(y - 40 * s),
            f(x + 30 * s), f(y - 22 * s), f(x + 40 * s), f(y), f(x - 30 * s), f(y))
    elif kind == "sneaker":
        d = "M%s %sL%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(x - 34 * s), f(y), f(x - 32 * s), f(y - 26 * s), f(x - 10 * s), f(y - 34 * s), f(x + 6 * s), f(y - 22 * s),
            f(x + 36 * s), f(y - 20 * s), f(x + 40 * s), f(y - 4 * s), f(x + 40 * s), f(y), f(x - 34 * s), f(y))
    else:
        # a pump / flat: heel at the back, low sides, round toe
        d = "M%s %sL%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(x - 34 * s), f(y - lift), f(x - 33 * s), f(y - 20 * s - lift), f(x - 20 * s), f(y - 24 * s - lift),
            f(x - 4 * s), f(y - 12 * s - lift * 0.6), f(x + 14 * s), f(y - 20 * s - lift * 0.3), f(x + 30 * s), f(y - 16 * s),
            f(x + 40 * s), f(y - 10 * s), f(x + 40 * s), f(y), f(x + 10 * s), f(y - 2 * s), f(x - 34 * s), f(y - lift))
    if heel:
        svg.add(el("path", d="M%s %sL%s %sL%s %sL%s %sZ" % (f(x - 34 * s), f(y - lift), f(x - 30 * s), f(y), f(x - 24 * s),
                                                           f(y), f(x - 22 * s), f(y - lift)),
                   fill=dark(c, 0.15), **outline(svg, 2.6)))
    svg.add(el("path", d=d, fill=fill, **outline(svg, 3)))
    if kind in ("flat", "heel", "mary", "sandal"):
        # the opening
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - 30 * s), f(y - 19 * s - lift), f(x - 12 * s), f(y - 8 * s - lift * 0.6),
                                                     f(x + 10 * s), f(y - 17 * s - lift * 0.3)),
                   fill="none", stroke=dark(c, 0.35), stroke_width=4 * s, stroke_linecap="round"))
    svg.add(el("path", d="M%s %sL%s %s" % (f(x - 32 * s if not heel else x - 20 * s), f(y - 1.5 * s), f(x + 38 * s), f(y - 1.5 * s)),
               stroke=PLUM, stroke_width=3 * s, stroke_linecap="round"))
    svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x + 12 * s), f(y - 17 * s), f(x + 28 * s), f(y - 14 * s), f(x + 34 * s),
                                                 f(y - 8 * s)), fill="none", stroke=WHITE, stroke_width=3.5 * s,
               stroke_linecap="round", stroke_opacity=0.7))
    deco = v["deco"]
    if kind == "mary" or deco == "strap":
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - 10 * s), f(y - 14 * s), f(x - 2 * s), f(y - 26 * s), f(x + 8 * s),
                                                     f(y - 18 * s)), fill="none", stroke=PLUM, stroke_width=6 * s))
        svg.add(el("circle", cx=x - 4 * s, cy=y - 22 * s, r=3 * s, fill=GOLD))
    if kind == "sandal":
        for dx in (-8, 8, 22):
            svg.add(el("path", d="M%s %sL%s %s" % (f(x + dx * s), f(y - 2 * s), f(x + (dx - 6) * s), f(y - 18 * s)),
                       stroke=PLUM, stroke_width=2 * s, stroke_opacity=0.55))
    if kind == "sneaker":
        svg.add(el("path", d="M%s %sL%s %s" % (f(x - 34 * s), f(y - 6 * s), f(x + 40 * s), f(y - 6 * s)), stroke=WHITE,
                   stroke_width=6 * s))
        for i in range(3):
            svg.add(el("path", d="M%s %sL%s %s" % (f(x - 16 * s + i * 7 * s), f(y - 30 * s + i * 3 * s),
                                                 f(x - 8 * s + i * 7 * s), f(y - 24 * s + i * 3 * s)),
                       stroke=WHITE, stroke_width=3 * s, stroke_linecap="round"))
    top = y - 22 * s - lift * 0.3
    if deco == "bow":
        bow(svg, x + 14 * s, top + 2 * s, 9 * s, "#FF5FA0" if c != "#FF9CC2" else "#E8457A", 2, tails=False)
    elif deco == "sparkle":
        sparkle(svg, x + 18 * s, y - 12 * s, 7 * s, WHITE)
        sparkle(svg, x - 16 * s, y - 14 * s - lift, 4.5 * s, WHITE)
    elif deco == "gem":
        gem(svg, x + 12 * s, top + 6 * s, 6 * s, "#FF8FB1", "round", 1.8)
    elif deco == "star":
        svg.add(el("path", d=star_path(x + 14 * s, y - 12 * s, 9 * s, 0.45, round_=0.15), fill=GOLD, **outline(svg, 1.8)))
    elif deco == "flower":
        flower(svg, x + 12 * s, top + 4 * s, 9 * s, "#FF9CC2", GOLD, w=1.6)
    elif deco == "rainbow":
        for i, rc in enumerate(RAINBOW):
            svg.add(el("path", d="M%s %sL%s %s" % (f(x - 30 * s), f(y - (4 + i * 3) * s - lift * 0.8), f(x + 38 * s),
                                                 f(y - (4 + i * 2) * s)), stroke=rc, stroke_width=2.6 * s))
    elif deco == "pompom":
        svg.add(el("circle", cx=x - 12 * s, cy=y - 66 * s, r=7 * s, fill="#FF9CC2", **outline(svg, 2)))
        svg.add(el("path", d=rrect_path(x - 33 * s, y - 72 * s, 32 * s, 12 * s, 6 * s), fill="#FFE3EE", **outline(svg, 2.4)))


def shoes_icon(svg, v):
    shoe_side(svg, v, 280, 300, 1.0)
    shoe_side(svg, v, 316, 322, 1.0)
