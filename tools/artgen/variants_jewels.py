"""Jewellery and head pieces put on the princess: earrings, necklaces and pendants, tiaras, hair
clips and sunglasses. Every function draws in bust SVG coordinates (600 x 840, y down; the
landmarks of geometry.py turned with `bust`), so the same drawing serves the makeover bust,
the dress-up head at scale 0.5 and the sub-menu icon."""
import math

import geometry as g
from vdraw import (PLUM, WHITE, GOLD, METALS, el, f, light, dark, outline, gem, pearl, chain,
                   flower, daisy, bow, butterfly, snowflake, shell, sparkle, heart_path, star_path,
                   circle_path, moon_path, rrect_path, metal_fill, shade_stops, gloss_spark, scaled)
from variant_catalog import RAINBOW


def bust(name):
    """A landmark in bust SVG coordinates."""
    x, y = g.LANDMARKS[name]
    return x, g.BUST_H - y


# ---- earrings -------------------------------------------------------------------------------------

EARRING_SCALE = 1.4


def earring(svg, v, x, y, side):
    """One earring hanging from the lobe point (x, y); side -1 left, 1 right (mirrors a little)."""
    scaled(svg, x, y, EARRING_SCALE, lambda: _earring(svg, v, x, y, side))


def _earring(svg, v, x, y, side):
    kind = v["kind"]
    if kind == "pearl":
        svg.add(el("circle", cx=x, cy=y + 6, r=10.5, fill=metal_fill(svg, "gold"), **outline(svg, 2)))
        pearl(svg, x, y + 6, 8.5)
        return
    if kind == "hoop":
        m = METALS[v["metal"]]
        svg.add(el("circle", cx=x, cy=y + 22, r=21, fill="none", stroke=PLUM, stroke_width=svg.sw(2.2) + 6))
        svg.add(el("circle", cx=x, cy=y + 22, r=21, fill="none", stroke=m[2], stroke_width=6))
        svg.add(el("path", d="M%s %sA21 21 0 0 0 %s %s" % (f(x - 21), f(y + 22), f(x - 6), f(y + 2)),
                   fill="none", stroke=m[0], stroke_width=2.4, stroke_linecap="round"))
        svg.add(el("circle", cx=x, cy=y + 1, r=4.5, fill=m[1], **outline(svg, 1.8)))
        return
    if kind == "flower":
        flower(svg, x, y + 7, 11, v["gem"], GOLD, w=2)
        return
    # the rest dangle from a little gold stud on a short ring
    m = METALS["gold"]
    drop_top = y + 7
    if kind == "cherries":
        svg.add(el("path", d="M%s %sQ%s %s %s %sM%s %sQ%s %s %s %s" % (
            f(x), f(y + 4), f(x - 10), f(y + 18), f(x - 9), f(y + 32), f(x), f(y + 4), f(x + 8), f(y + 20), f(x + 10), f(y + 30)),
            fill="none", stroke="#3BA55C", stroke_width=svg.sw(2.6), stroke_linecap="round"))
        svg.add(el("path", d="M%s %sq7 -8 13 -2q-7 6 -13 2Z" % (f(x), f(y + 5)), fill="#8EE09A", **outline(svg, 1.6)))
        gem(svg, x - 9, y + 37, 8, v["gem"], "round", 2, facet=False)
        gem(svg, x + 10, y + 35, 8, v["gem"], "round", 2, facet=False)
    elif kind == "drop":
        svg.add(el("path", d="M%s %sV%s" % (f(x), f(y + 4), f(drop_top + 6)), stroke=m[3], stroke_width=svg.sw(2.4)))
        shape = v["shape"]
        cy = drop_top + (20 if shape == "drop" else 18)
        gem(svg, x, cy, 13 if shape != "drop" else 12, v["gem"], shape, 2.2)
    elif kind == "butterfly":
        svg.add(el("path", d="M%s %sV%s" % (f(x), f(y + 4), f(y + 16)), stroke=m[3], stroke_width=svg.sw(2.4)))
        butterfly(svg, x, y + 26, 13, v["gem"], "#FFD1DC", 2)
    elif kind == "moon":
        svg.add(el("path", d="M%s %sV%s" % (f(x), f(y + 4), f(y + 12)), stroke=m[3], stroke_width=svg.sw(2.4)))
        svg.add(el("path", d=moon_path(x - 2, y + 28, 15), fill=svg.lin(shade_stops(v["gem"])),
                   transform="rotate(%d %s %s)" % (20 * side, f(x), f(y + 28)), **outline(svg, 2.2)))
        svg.add(el("path", d=star_path(x + 8 * side, y + 44, 6, 0.45, round_=0.15), fill=GOLD, **outline(svg, 1.6)))
    elif kind == "rainbow":
        cols = [RAINBOW[0], RAINBOW[2], RAINBOW[4], RAINBOW[5]]
        svg.add(el("path", d="M%s %sV%s" % (f(x), f(y + 4), f(y + 56)), stroke=m[3], stroke_width=svg.sw(2.2)))
        for i, c in enumerate(cols):
            gem(svg, x, y + 12 + i * 13, 6.5 + i * 0.6, c, "round", 1.8, facet=False)
    svg.add(el("circle", cx=x, cy=y + 2, r=5, fill=metal_fill(svg, "gold"), **outline(svg, 1.8)))


def earrings(svg, v):
    for name, side in (("ear_lobe_l", -1), ("ear_lobe_r", 1)):
        x, y = bust(name)
        earring(svg, v, x, y + 2, side)


# ---- necklaces and pendants --------------------------------------------------------------------

def neck_frame():
    """Where a necklace lies: the two neck sides where the chain shows and the lowest point."""
    nx, ny = bust("neck")
    cx, cy = bust("collar")
    half = 36
    left = (nx - half - 4, cy - 16)
    right = (nx + half + 4, cy - 16)
    low = (nx, cy + 18)
    return left, right, low


def _arc(left, right, low, extra):
    # a cubic from neck side to neck side whose lowest point is `low` (+ extra)
    (lx, ly), (rx, ry), (_, by) = left, right, low
    c = (by + extra - 0.125 * (ly + ry)) / 0.75
    return (lx, ly), (lx + 4, c), (rx - 4, c), (rx, ry)


def arc_d(left, right, low, extra=0.0):
    p0, p1, p2, p3 = _arc(left, right, low, extra)
    return "M%s %sC%s %s %s %s %s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]), f(p3[0]), f(p3[1]))


def arc_points(left, right, low, n, extra=0.0):
    p0, p1, p2, p3 = _arc(left, right, low, extra)
    out = []
    for i in range(n):
        t = i / (n - 1)
        a, b, cc, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        out.append((a * p0[0] + b * p1[0] + cc * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + cc * p2[1] + d * p3[1]))
    return out


def pendant_charm(svg, v, x, y, big=1.0):
    shape, colour, metal = v["shape"], v["gem"], v.get("metal", "gold")
    s = big
    svg.add(el("circle", cx=x, cy=y, r=4 * s, fill="none", stroke=PLUM, stroke_width=svg.sw(1.8) + 2.5 * s))
    svg.add(el("circle", cx=x, cy=y, r=4 * s, fill="none", stroke=METALS[metal][1], stroke_width=2.5 * s))
    y += 4 * s
    if shape == "locket":
        svg.add(el("path", d=heart_path(x, y + 16 * s, 16 * s), fill=metal_fill(svg, metal), **outline(svg, 2.4)))
        svg.add(el("path", d=heart_path(x, y + 16 * s, 9 * s), fill="none", stroke=METALS[metal][3],
                   stroke_width=svg.sw(1.6)))
        gloss_spark(svg, x, y + 14 * s, 12 * s)
    elif shape in ("heart", "star", "drop", "oval"):
        r = (14 if shape in ("heart", "star") else 12 if shape == "drop" else 11.5) * s
        if shape in ("heart", "star"):
            gem(svg, x, y + r, r, colour, shape, 2.4)
        else:
            svg.add(el("ellipse", cx=x, cy=y + r + 1, rx=r * (0.95 if shape == "oval" else 0.9) + 3,
                       ry=r * (1.2 if shape == "oval" else 1.3) + 3, fill=metal_fill(svg, metal), **outline(svg, 2.2)))
            gem(svg, x, y + r + 1, r, colour, "oval" if shape == "oval" else "drop", 2)
    elif shape == "butterfly":
        butterfly(svg, x, y + 14 * s, 16 * s, colour, "#FFD1DC", 2.2)
    elif shape == "shell":
        shell(svg, x, y + 15 * s, 15 * s, colour)
    elif shape == "moon":
        svg.add(el("path", d=moon_path(x - 3 * s, y + 17 * s, 17 * s), fill=svg.lin(shade_stops(colour)),
                   transform="rotate(-25 %s %s)" % (f(x), f(y + 17 * s)), **outline(svg, 2.3)))
        svg.add(el("path", d=star_path(x + 9 * s, y + 22 * s, 6 * s, 0.45, round_=0.15), fill=GOLD, **outline(svg, 1.5)))
    elif shape == "bow":
        bow(svg, x, y + 10 * s, 11 * s, colour, 2.2)
    elif shape == "cherries":
        svg.add(el("path", d="M%s %sQ%s %s %s %sM%s %sQ%s %s %s %s" % (
            f(x), f(y), f(x - 9 * s), f(y + 10 * s), f(x - 9 * s), f(y + 22 * s), f(x), f(y), f(x + 8 * s),
            f(y + 12 * s), f(x + 10 * s), f(y + 20 * s)),
            fill="none", stroke="#3BA55C", stroke_width=svg.sw(2.4), stroke_linecap="round"))
        gem(svg, x - 9 * s, y + 27 * s, 8.5 * s, colour, "round", 2, facet=False)
        gem(svg, x + 10 * s, y + 25 * s, 8.5 * s, colour, "round", 2, facet=False)
    elif shape == "snowflake":
        snowflake(svg, x, y + 13 * s, 13 * s, colour, 2)


def necklace(svg, v, bold=1.0):
    """A necklace round the neck, over the gown; `bold` thickens chains for the small dress-up head."""
    left, right, low = neck_frame()
    kind = v["kind"]
    metal = v.get("metal", "gold")
    if kind == "pearls":
        if v.get("choker"):
            pts_ = arc_points((left[0] + 4, left[1] - 18), (right[0] - 4, right[1] - 18), (0, left[1] - 6), 9, -8)
            r = 6.2
        else:
            pts_ = arc_points(left, right, low, 15)
            r = 5.4
        for x, y in pts_:
            pearl(svg, x, y, r * bold, w=1.8)
        x, y = pts_[len(pts_) // 2]
        gem(svg, x, y + r * bold + 7, 7 * bold, "#FFB3CF", "heart", 2)
        return
    if kind == "beads":
        pts_ = arc_points(left, right, low, 13)
        for i, (x, y) in enumerate(pts_):
            c = RAINBOW[i % len(RAINBOW)]
            if v.get("gems") and i % 2 == 0:
                gem(svg, x, y, 7 * bold, c, "round", 1.8, facet=False)
            else:
                gem(svg, x, y, 5.5 * bold, c, "round", 1.6, facet=False)
        x, y = pts_[6]
        if v.get("gems"):
            gem(svg, x, y + 14, 10 * bold, RAINBOW[5], "drop", 2)
        return
    if kind == "garland":
        pts_ = arc_points(left, right, low, 9 if not v.get("lei") else 11)
        svg.add(el("path", d=arc_d(left, right, low), fill="none", stroke="#3BA55C",
                   stroke_width=svg.sw(3) * bold, stroke_linecap="round"))
        cols = ["#FF9CC2", "#FFF1B8", "#C9A5F0", "#FFFFFF", "#FFB08A"]
        for i, (x, y) in enumerate(pts_):
            if v.get("lei"):
                flower(svg, x, y, 9 * bold, cols[i % len(cols)], GOLD, w=1.6)
            elif i % 2 == 0:
                flower(svg, x, y, 8 * bold, cols[(i // 2) % len(cols)], GOLD, w=1.6)
            else:
                svg.add(el("ellipse", cx=x, cy=y + 2, rx=5 * bold, ry=3 * bold, fill="#8EE09A", **outline(svg, 1.4)))
        return
    if kind == "choker":
        lx, ly = left[0] + 3, left[1] - 16
        rx, ry = right[0] - 3, right[1] - 16
        d = "M%s %sQ%s %s %s %s" % (f(lx), f(ly), f((lx + rx) / 2), f(ly + 14), f(rx), f(ry))
        svg.add(el("path", d=d, fill="none", stroke=PLUM, stroke_width=12 * bold + svg.sw(2.4), stroke_linecap="round"))
        svg.add(el("path", d=d, fill="none", stroke=v["band"], stroke_width=12 * bold, stroke_linecap="round"))
        svg.add(el("path", d=d, fill="none", stroke=WHITE, stroke_opacity=0.45, stroke_width=3 * bold,
                   stroke_linecap="round", transform="translate(0 -2.5)"))
        x, y = (lx + rx) / 2, ly + 8
        bow(svg, x, y, 9 * bold, v["band"], 2, tails=False)
        gem(svg, x, y + 17 * bold, 6.5 * bold, v["gem"], "drop", 1.8)
        return
    if kind == "collar":
        pts_ = arc_points(left, right, low, 11, -6)
        chain(svg, arc_d(left, right, low, -6), metal, 3 * bold)
        for i, (x, y) in enumerate(pts_[1:-1]):
            big = 1.0 if i in (0, 8) else 1.25 if i == 4 else 1.1
            gem(svg, x, y + 3, 5.5 * big * bold, v["gem"], "round", 1.6)
            if i in (2, 4, 6):
                gem(svg, x, y + 14 * big, 5 * bold, v["gem"], "drop", 1.5)
        return
    # chain with a pendant
    chain(svg, arc_d(left, right, low), metal, 2.6 * bold)
    x, y = arc_points(left, right, low, 21)[10]
    pendant_charm(svg, v, x, y + 1, 1.2 * bold ** 0.5)


# ---- tiaras ---------------------------------------------------------------------------------------

BAND = {"half": 118.0, "drop": 30.0}


def head_band():
    """The arc a tiara's band follows on the hair top: ends and the middle point."""
    tx, ty = bust("hair_top")
    half, drop = BAND["half"], BAND["drop"]
    return (tx - half, ty + 16 + drop), (tx, ty + 16), (tx + half, ty + 16 + drop)


def on_short_band(draw, half=78.0):
    """Draws a head piece on a shorter band (the sub-menu cells show it close up)."""
    def run(svg, v):
        old = dict(BAND)
        BAND.update(half=half, drop=30.0 * half / 118.0)
        try:
            draw(svg, v)
        finally:
            BAND.update(old)
    return run


def band_point(t, lift=0.0):
    (ax, ay), (mx, my), (bx, by) = head_band()
    # quadratic through the three points (control from the middle point)
    cx, cy = 2 * mx - (ax + bx) / 2, 2 * my - (ay + by) / 2
    x = (1 - t) ** 2 * ax + 2 * t * (1 - t) * cx + t * t * bx
    y = (1 - t) ** 2 * ay + 2 * t * (1 - t) * cy + t * t * by
    return x, y - lift


def band_d(lift=0.0, t0=0.0, t1=1.0, n=16):
    p = [band_point(t0 + (t1 - t0) * i / (n - 1), lift) for i in range(n)]
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p)


def metal_band(svg, metal, width=9, lift=0.0):
    d = band_d(lift)
    svg.add(el("path", d=d, fill="none", stroke=PLUM, stroke_width=width + svg.sw(2.6), stroke_linecap="round",
               stroke_linejoin="round"))
    svg.add(el("path", d=d, fill="none", stroke=METALS[metal][2], stroke_width=width, stroke_linecap="round",
               stroke_linejoin="round"))
    svg.add(el("path", d=band_d(lift + width * 0.22, 0.08, 0.92), fill="none", stroke=METALS[metal][0],
               stroke_width=width * 0.3, stroke_linecap="round", stroke_opacity=0.9))


def colour_band(svg, colour, width=12):
    d = band_d(0, 0.0, 1.0)
    svg.add(el("path", d=d, fill="none", stroke=PLUM, stroke_width=width + svg.sw(2.6), stroke_linecap="round"))
    svg.add(el("path", d=d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round"))
    svg.add(el("path", d=band_d(width * 0.25, 0.05, 0.95), fill="none", stroke=WHITE, stroke_opacity=0.5,
               stroke_width=width * 0.28, stroke_linecap="round"))


def spire(svg, x, y, h, w, metal, gem_colour=None, gem_r=0.0, top="pearl"):
    """One point of a tiara rising from the band at (x, y): a curved metal spike with a gem."""
    d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - w), f(y), f(x - w * 0.25), f(y - h * 0.55), f(x), f(y - h),
                                         f(x + w * 0.25), f(y - h * 0.55), f(x + w), f(y))
    svg.add(el("path", d=d, fill=metal_fill(svg, metal), **outline(svg, 2.4)))
    if gem_colour:
        gem(svg, x, y - h * 0.38, gem_r, gem_colour, "drop" if gem_r > 7 else "round", 2)
    if top == "pearl":
        pearl(svg, x, y - h - 3, max(3.5, w * 0.28), w=1.8)


def tiara(svg, v):
    kind = v["kind"]
    metal = v.get("metal", "gold")
    gc = v.get("gem", "#FF8FB1")
    mx, my = band_point(0.5)
    if kind in ("tiara", "pearls", "hearts", "butterflies", "moon"):
        for t, h, w in ((0.2, 20, 9), (0.34, 32, 11), (0.66, 32, 11), (0.8, 20, 9)):
            x, y = band_point(t)
            spire(svg, x, y + 3, h, w, metal, gc if kind != "pearls" else None, 4.5 if h > 25 else 0, "pearl")
        metal_band(svg, metal)
        if kind == "tiara":
            spire(svg, mx, my + 3, 56, 17, metal, None, 0, "pearl")
            gem(svg, mx, my - 24, 13, gc, "drop", 2.3)
        elif kind == "pearls":
            for t in (0.27, 0.42, 0.58, 0.73):
                x, y = band_point(t, 14)
                pearl(svg, x, y, 5.5, w=1.8)
            spire(svg, mx, my + 3, 50, 15, metal, None, 0, "pearl")
            gem(svg, mx, my - 22, 11, gc, "heart", 2.2)
        elif kind == "hearts":
            spire(svg, mx, my + 3, 30, 14, metal, None, 0, "none")
            gem(svg, mx, my - 30, 17, gc, "heart", 2.4)
            for t in (0.34, 0.66):
                x, y = band_point(t, 40)
                gem(svg, x, y, 6.5, light(gc, 0.2), "heart", 1.8)
        elif kind == "butterflies":
            butterfly(svg, mx, my - 28, 20, gc, "#BFE6FF", 2.3)
            for t in (0.27, 0.73):
                x, y = band_point(t, 26)
                butterfly(svg, x, y, 9, light(gc, 0.15), "#FFD1DC", 1.8)
        elif kind == "moon":
            svg.add(el("path", d=moon_path(mx - 4, my - 30, 24), fill=svg.lin(shade_stops("#FFE27A")),
                       transform="rotate(-30 %s %s)" % (f(mx), f(my - 30)), **outline(svg, 2.5)))
            svg.add(el("path", d=star_path(mx + 10, my - 30, 9, 0.45, round_=0.15), fill=GOLD, **outline(svg, 1.8)))
            for t in (0.34, 0.66):
                x, y = band_point(t, 42)
                sparkle(svg, x, y, 7, GOLD)
        for t in (0.12, 0.88):
            x, y = band_point(t)
            gem(svg, x, y, 4, gc, "round", 1.6, facet=False)
        gem(svg, mx, my, 6, gc, "round", 1.8)
    elif kind in ("crown", "mini"):
        if kind == "mini":
            cx, base, wd, hgt = mx + 44, my + 4, 36, 40
            svg.add('<g transform="rotate(16 %s %s)">' % (f(cx), f(base)))
        else:
            cx, base, wd, hgt = mx, my + 8, 78, 62
        n = 5
        p = ["M%s %s" % (f(cx - wd), f(base))]
        for i in range(n):
            x0 = cx - wd + 2 * wd * i / (n - 1)
            peak = hgt * (1.0 if i in (0, n - 1) else 1.12 if i == n // 2 else 0.95)
            if i == 0:
                p.append("L%s %s" % (f(x0 - wd * 0.08), f(base - peak)))
            else:
                xm = x0 - wd / (n - 1)
                p.append("Q%s %s %s %s" % (f(xm), f(base - hgt * 0.35), f(x0), f(base - peak)))
        p.append("L%s %sZ" % (f(cx + wd), f(base)))
        svg.add(el("path", d="".join(p).replace("L%s %sQ" % (f(cx - wd - wd * 0.08), f(base - hgt)), "L%s %sQ" % (f(cx - wd - wd * 0.08), f(base - hgt))),
                   fill=metal_fill(svg, metal), **outline(svg, 2.6)))
        for i in range(n):
            x0 = cx - wd + 2 * wd * i / (n - 1)
            peak = hgt * (1.0 if i in (0, n - 1) else 1.12 if i == n // 2 else 0.95)
            if i == 0:
                x0 -= wd * 0.08
            if i == n - 1:
                x0 += 0
            pearl(svg, x0, base - peak - 3, 4.5 if kind == "crown" else 3.5, w=1.8)
        bh = hgt * 0.3
        svg.add(el("path", d=rrect_path(cx - wd - 3, base - bh, 2 * wd + 6, bh, bh / 2.4), fill=metal_fill(svg, metal),
                   **outline(svg, 2.4)))
        for i, dx in enumerate((-0.6, 0, 0.6)):
            gem(svg, cx + dx * wd, base - bh / 2, bh * (0.42 if dx else 0.5), gc if i == 1 else light(gc, 0.2),
                "round" if dx else "oval", 1.8)
        gem(svg, cx, base - hgt * 0.62, hgt * 0.16, gc, "heart", 1.8)
        if kind == "mini":
            svg.add("</g>")
    elif kind == "flowers":
        svg.add(el("path", d=band_d(0, -0.04, 1.04), fill="none", stroke="#3BA55C", stroke_width=svg.sw(4),
                   stroke_linecap="round"))
        for i, t in enumerate((0.02, 0.15, 0.29, 0.43, 0.57, 0.71, 0.85, 0.98)):
            x, y = band_point(t, 3)
            svg.add(el("ellipse", cx=x + 8, cy=y - 8, rx=9, ry=4.5, fill="#8EE09A",
                       transform="rotate(-30 %s %s)" % (f(x + 8), f(y - 8)), **outline(svg, 1.6)))
        petals = v["petals"]
        for i, t in enumerate((0.08, 0.3, 0.5, 0.7, 0.92)):
            x, y = band_point(t, 6)
            r = 17 if i == 2 else 13
            flower(svg, x, y - (6 if i == 2 else 0), r, petals[i], GOLD, w=2)
        for t in (0.19, 0.4, 0.6, 0.81):
            x, y = band_point(t, 14)
            daisy(svg, x, y, 7, WHITE, GOLD, 1.5)
    elif kind == "stars":
        colour_band(svg, v["band"])
        for t, r, h in ((0.22, 11, 30), (0.5, 17, 48), (0.78, 11, 30)):
            x, y = band_point(t)
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x), f(y), f(x - 4), f(y - h * 0.5), f(x), f(y - h)),
                       fill="none", stroke=PLUM, stroke_width=svg.sw(2.2) + 2, stroke_linecap="round"))
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x), f(y), f(x - 4), f(y - h * 0.5), f(x), f(y - h)),
                       fill="none", stroke="#FFF1B8", stroke_width=2, stroke_linecap="round"))
            gem(svg, x, y - h, r, v["gem"], "star", 2.2)
        for t in (0.36, 0.64):
            x, y = band_point(t, 22)
            sparkle(svg, x, y, 6, WHITE)
    elif kind == "bow":
        colour_band(svg, v["band"], 13)
        x, y = band_point(0.3, 6)
        bow(svg, x, y, 26, v["gem"], 2.6, tails=False, dots=WHITE)
    elif kind == "crystal":
        metal_band(svg, metal, 8)
        for t, h, w in ((0.14, 22, 9), (0.28, 36, 11), (0.4, 48, 12), (0.5, 66, 14), (0.6, 48, 12),
                        (0.72, 36, 11), (0.86, 22, 9)):
            x, y = band_point(t)
            d = "M%s %sL%s %sL%s %sL%s %sZ" % (f(x - w), f(y + 2), f(x - w * 0.6), f(y - h * 0.7), f(x), f(y - h),
                                             f(x + w), f(y + 2))
            svg.add(el("path", d=d, fill=svg.lin([(0, WHITE), (0.5, light(v["gem"], 0.2)), (1, "#9CC8F0")]),
                       **outline(svg, 2.2)))
            svg.add(el("path", d="M%s %sL%s %s" % (f(x - w * 0.3), f(y - 2), f(x - w * 0.35), f(y - h * 0.6)),
                       stroke=WHITE, stroke_width=2.2, stroke_linecap="round", stroke_opacity=0.8))
        sparkle(svg, mx + 16, my - 58, 7, WHITE)
        gem(svg, mx, my - 4, 6, "#C9A5F0", "round", 1.8)
    elif kind == "rainbow":
        for i, c in enumerate(reversed(RAINBOW)):
            r = 40 + i * 7
            d = "M%s %sA%s %s 0 0 1 %s %s" % (f(mx - r), f(my + 2), f(r), f(r * 0.8), f(mx + r), f(my + 2))
            svg.add(el("path", d=d, fill="none", stroke=c, stroke_width=7.5))
        svg.add(el("path", d="M%s %sA%s %s 0 0 1 %s %s" % (f(mx - 40 - 38.5 - 3.75), f(my + 2), f(82.25), f(82.25 * 0.8),
                                                             f(mx + 82.25), f(my + 2)),
                   fill="none", stroke=PLUM, stroke_width=svg.sw(2.4)))
        svg.add(el("path", d="M%s %sA%s %s 0 0 1 %s %s" % (f(mx - 36.25), f(my + 2), f(36.25), f(29), f(mx + 36.25), f(my + 2)),
                   fill="none", stroke=PLUM, stroke_width=svg.sw(2.4)))
        metal_band(svg, metal, 8)
        for dx in (-70, 70):
            x, y = mx + dx, my + 10
            for ox, oy, r in ((-8, 0, 9), (4, -4, 11), (14, 2, 8)):
                svg.add(el("circle", cx=x + ox, cy=y + oy - 8, r=r, fill=WHITE, **outline(svg, 2)))
            svg.add(el("path", d="M%s %sH%s" % (f(x - 12), f(y - 2), f(x + 14)), stroke=WHITE, stroke_width=10, stroke_linecap="round"))
        gem(svg, mx, my - 8, 9, gc, "heart", 2)
    elif kind == "unicorn":
        colour_band(svg, "#D9C7F5", 12)
        hx, hy = mx, my + 2
        d = "M%s %sL%s %sL%s %sZ" % (f(hx - 16), f(hy), f(hx), f(hy - 70), f(hx + 16), f(hy))
        svg.add(el("path", d=d, fill=metal_fill(svg, "gold"), **outline(svg, 2.6)))
        for i in range(4):
            y0 = hy - 8 - i * 15
            wdt = 14 - i * 3.2
            svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(hx - wdt), f(y0), f(hx), f(y0 - 8), f(hx + wdt * 0.9), f(y0 - 10)),
                       fill="none", stroke=METALS["gold"][3], stroke_width=svg.sw(2), stroke_linecap="round"))
        sparkle(svg, hx - 4, hy - 46, 4, WHITE)
        for sx, c in ((-1, "#FF9CC2"), (1, "#C9A5F0")):
            flower(svg, hx + sx * 30, hy + 2, 14, c, GOLD, w=2)
            svg.add(el("ellipse", cx=hx + sx * 48, cy=hy + 6, rx=10, ry=5, fill="#8EE09A",
                       transform="rotate(%d %s %s)" % (-20 * sx, f(hx + sx * 48), f(hy + 6)), **outline(svg, 1.6)))
        for t in (0.14, 0.86):
            x, y = band_point(t, 2)
            daisy(svg, x, y, 8, WHITE, GOLD, 1.5)


# ---- dress-up hair clips -----------------------------------------------------------------------

def clip(svg, v):
    kind, c = v["kind"], v["colour"]
    mx, my = band_point(0.5)
    if kind == "bow":
        x, y = band_point(0.22, 4)
        bow(svg, x, y, 30, c, 2.8, tails=True)
    elif kind == "bigbow":
        bow(svg, mx, my - 10, 40, c, 3, tails=False, dots=WHITE)
    elif kind == "daisies":
        for t, r in ((0.14, 15), (0.26, 19), (0.74, 19), (0.86, 15)):
            x, y = band_point(t, 4)
            daisy(svg, x, y, r, c, GOLD, 2.2)
    elif kind == "stars":
        for t, r in ((0.12, 13), (0.24, 17), (0.76, 17), (0.88, 13)):
            x, y = band_point(t, 6)
            gem(svg, x, y, r, c, "star", 2.6)
    elif kind == "hearts":
        colour_band(svg, v["band"], 14)
        for t, r in ((0.28, 12), (0.5, 20), (0.72, 12)):
            x, y = band_point(t, 10 if r > 15 else 4)
            gem(svg, x, y, r, c, "heart", 2.6)
    elif kind == "butterflies":
        for t, s in ((0.16, 18), (0.3, 24), (0.82, 20)):
            x, y = band_point(t, 6)
            butterfly(svg, x, y, s, c, "#FFD1DC", 2.6)
    elif kind == "pearls":
        colour_band(svg, v["band"], 14)
        for i in range(11):
            x, y = band_point(0.05 + 0.9 * i / 10, 3)
            pearl(svg, x, y, 7.5 if i == 5 else 6, w=2)
        gem(svg, mx, my - 16, 10, "#FFB3CF", "heart", 2.4)
    elif kind == "wreath":
        svg.add(el("path", d=band_d(0, -0.04, 1.04), fill="none", stroke="#3BA55C", stroke_width=svg.sw(5),
                   stroke_linecap="round"))
        cols = [c, "#FFF1B8", "#C9A5F0", "#FFFFFF", c, "#9CD2FF", "#FFF1B8"]
        for i in range(7):
            x, y = band_point(i / 6, 4)
            flower(svg, x, y, 16 if i == 3 else 13, cols[i], GOLD, w=2.4)
    elif kind == "ears":
        colour_band(svg, v["band"], 14)
        for sx in (-1, 1):
            x, y = band_point(0.5 + 0.27 * sx, 2)
            d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 26), f(y + 6), f(x - 16 + sx * 4), f(y - 40), f(x + sx * 6),
                                                 f(y - 46), f(x + 12 + sx * 4), f(y - 30), f(x + 26), f(y + 6))
            svg.add(el("path", d=d, fill=svg.lin(shade_stops(v["band"])), **outline(svg, 2.8)))
            d2 = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 14), f(y), f(x - 8 + sx * 3), f(y - 26), f(x + sx * 4),
                                                  f(y - 32), f(x + 8 + sx * 3), f(y - 20), f(x + 14), f(y))
            svg.add(el("path", d=d2, fill=c))
        x, y = band_point(0.7, 4)
        bow(svg, x, y, 11, "#FF8FB1", 2.2, tails=False)
    elif kind == "rainbow":
        for i, rc in enumerate(RAINBOW):
            d = band_d(22 - i * 5.2, 0.0, 1.0)
            svg.add(el("path", d=d, fill="none", stroke=rc, stroke_width=6, stroke_linecap="round"))
        svg.add(el("path", d=band_d(24.5, 0.0, 1.0), fill="none", stroke=PLUM, stroke_width=svg.sw(2.2), stroke_linecap="round"))
        svg.add(el("path", d=band_d(-7.5, 0.0, 1.0), fill="none", stroke=PLUM, stroke_width=svg.sw(2.2), stroke_linecap="round"))
        for sx in (-1, 1):
            x, y = band_point(0.5 + 0.42 * sx, 2)
            for ox, oy, r in ((-9, 0, 10), (4, -5, 12), (15, 2, 9)):
                svg.add(el("circle", cx=x + ox * sx, cy=y + oy, r=r, fill=WHITE, **outline(svg, 2.2)))
            svg.add(el("ellipse", cx=x + 3 * sx, cy=y + 3, rx=16, ry=7, fill=WHITE))


# ---- sunglasses ---------------------------------------------------------------------------------

def lens_path(shape, cx, cy, r, side):
    if shape == "heart":
        return heart_path(cx, cy - 2, r * 1.02)
    if shape == "star":
        return star_path(cx, cy, r * 1.2, 0.55, round_=0.22)
    if shape == "cateye":
        return "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx - side * r), f(cy - 0.35 * r), f(cx), f(cy - 0.95 * r), f(cx + side * 1.25 * r), f(cy - 0.95 * r),
            f(cx + side * 1.0 * r), f(cy + 0.85 * r), f(cx), f(cy + 0.85 * r),
            f(cx - side * 1.05 * r), f(cy + 0.8 * r), f(cx - side * r), f(cy - 0.35 * r))
    if shape == "aviator":
        return "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx - side * 0.95 * r), f(cy - 0.7 * r), f(cx), f(cy - 0.85 * r), f(cx + side * 1.0 * r), f(cy - 0.7 * r),
            f(cx + side * 1.05 * r), f(cy + 0.5 * r), f(cx + side * 0.1 * r), f(cy + 1.0 * r),
            f(cx - side * 1.05 * r), f(cy + 0.6 * r), f(cx - side * 0.95 * r), f(cy - 0.7 * r))
    if shape == "butterfly":
        return "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx - side * 0.8 * r), f(cy - 0.2 * r), f(cx - side * 0.3 * r), f(cy - 1.05 * r), f(cx + side * 1.15 * r),
            f(cy - 0.9 * r), f(cx + side * 1.05 * r), f(cy + 0.7 * r), f(cx + side * 0.1 * r), f(cy + 0.85 * r),
            f(cx - side * 0.95 * r), f(cy + 0.75 * r), f(cx - side * 0.8 * r), f(cy - 0.2 * r))
    return circle_path(cx, cy, r)


def sunglasses(svg, v):
    (lx, ly), (rx, ry) = bust("eye_l"), bust("eye_r")
    r = 40
    shape = v["shape"]
    frame = v["frame"]
    fw = 9
    # temples reach to the sides of the head
    for x, sx in ((lx, -1), (rx, 1)):
        d = "M%s %sL%s %s" % (f(x + sx * (r - 4)), f(ly - 8), f(x + sx * (r + 30)), f(ly - 14))
        svg.add(el("path", d=d, stroke=PLUM, stroke_width=fw * 0.7 + svg.sw(2.4), stroke_linecap="round"))
        svg.add(el("path", d=d, stroke=frame, stroke_width=fw * 0.7, stroke_linecap="round"))
    # bridge
    bd = "M%s %sQ%s %s %s %s" % (f(lx + r - 6), f(ly - 8), f((lx + rx) / 2), f(ly - 22), f(rx - r + 6), f(ly - 8))
    svg.add(el("path", d=bd, fill="none", stroke=PLUM, stroke_width=fw * 0.8 + svg.sw(2.4), stroke_linecap="round"))
    svg.add(el("path", d=bd, fill="none", stroke=frame, stroke_width=fw * 0.8, stroke_linecap="round"))
    for x, y, side in ((lx, ly, -1), (rx, ry, 1)):
        d = lens_path(shape if shape != "daisy" else "round", x, y, r if shape != "daisy" else r * 0.82, side)
        if shape == "daisy":
            for i in range(10):
                a = math.radians(i * 36)
                px, py = x + r * 0.92 * math.cos(a), y + r * 0.92 * math.sin(a)
                svg.add(el("ellipse", cx=px, cy=py, rx=14, ry=9, fill=WHITE,
                           transform="rotate(%s %s %s)" % (f(math.degrees(a)), f(px), f(py)), **outline(svg, 2.2)))
        svg.add(el("path", d=d, fill="none", stroke=PLUM, stroke_width=fw + svg.sw(2.8), stroke_linejoin="round"))
        if v.get("rainbow"):
            svg.add(el("path", d=d, fill="none", stroke=svg.lin([(i / 5, c) for i, c in enumerate(RAINBOW)], 0, 0, 1, 1),
                       stroke_width=fw, stroke_linejoin="round"))
        elif v.get("tortoise"):
            svg.add(el("path", d=d, fill="none", stroke=frame, stroke_width=fw, stroke_linejoin="round"))
            svg.add(el("path", d=d, fill="none", stroke="#8A5632", stroke_width=fw * 0.5,
                       stroke_dasharray="7 9 3 8", stroke_linejoin="round"))
        else:
            svg.add(el("path", d=d, fill="none", stroke=svg.lin(shade_stops(frame)) if frame != WHITE else "#FBF6FF",
                       stroke_width=fw, stroke_linejoin="round"))
        lens = svg.lin([(0, light(v["lens"], 0.55), 0.92), (0.55, v["lens"], 0.9), (1, dark(v["lens"], 0.25), 0.92)])
        svg.add(el("path", d=d, fill=lens))
        svg.add(el("path", d="M%s %sQ%s %s %s %s" % (f(x - r * 0.5), f(y - r * 0.05), f(x - r * 0.45), f(y - r * 0.5),
                                                     f(x - r * 0.05), f(y - r * 0.55)),
                   fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.75))
        svg.add(el("circle", cx=x + r * 0.35, cy=y + r * 0.3, r=3.2, fill=WHITE, fill_opacity=0.7))
        if shape == "daisy":
            svg.add(el("circle", cx=x, cy=y, r=r * 0.82, fill="none", stroke=GOLD, stroke_width=3, stroke_opacity=0.6))
        if shape == "butterfly":
            svg.add(el("circle", cx=x + side * r * 0.75, cy=y - r * 0.6, r=4.5, fill=WHITE, **outline(svg, 1.6)))
    if shape == "butterfly":
        butterfly(svg, (lx + rx) / 2, ly - 18, 10, "#FF9CC2", "#FFD1DC", 2)
    if shape == "star":
        sparkle(svg, lx - r * 0.9, ly - r * 0.9, 7, WHITE)
