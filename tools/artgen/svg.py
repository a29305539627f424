"""Small helpers for writing the play-screen SVG files."""
import os
import re

PLUM = "#5B2A4E"
CREAM = "#FFF8F0"
BLUSH = "#FFD1DC"
ROSE = "#FF8FB1"
BERRY = "#E8457A"
LILAC = "#D9C7F5"
VIOLET = "#A37BE0"
MINT = "#C8F2E0"
TEAL = "#2EC4B6"
SKY = "#CDE8FF"
BUTTER = "#FFF1B8"
GOLD = "#FFC93C"

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def doc(w, h, body, defs="", comment=""):
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    if comment:
        head += "<!-- %s -->\n" % comment.replace("--", "-")
    return (head + '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h)
            + ("<defs>\n%s\n</defs>\n" % defs if defs else "") + body + "\n</svg>\n")


WRITTEN = []


def write(rel, text):
    """rel is relative to content/ (e.g. art/game/role/role1_body.svg)."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as f:
            f.write(text)
    WRITTEN.append(rel)


def lin(id_, stops, x2=0, y2=1, x1=0, y1=0):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%g"' % a) if a != 1 else "")
                for o, c, a in [(st + (1,))[:3] for st in stops])
    return '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%g"' % a) if a != 1 else "")
                for o, c, a in [(st + (1,))[:3] for st in stops])
    f = (' fx="%g" fy="%g"' % (fx, fy)) if fx is not None else ""
    return '<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>' % (id_, cx, cy, r, f, s)


def soft_blur(id_, sd):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (id_, sd))


_NUM = re.compile(r"-?\d+(?:\.\d+)?")


def mapd(d, sx, sy, tx, ty):
    """Maps every absolute coordinate pair of a path (M L C Q S T and Z only) by x*sx+tx, y*sy+ty."""
    nums = _NUM.findall(d)
    out = []
    it = iter(nums)
    parts = re.split(r"(-?\d+(?:\.\d+)?)", d)
    k = 0
    for p in parts:
        if _NUM.fullmatch(p or "x"):
            v = float(p)
            v = v * sx + tx if k % 2 == 0 else v * sy + ty
            out.append(("%.1f" % v).rstrip("0").rstrip("."))
            k += 1
        else:
            out.append(p)
    return "".join(out)


def star(cx, cy, r, fill="#FFFFFF", opacity=1.0, inner=0.3):
    pts = []
    import math
    for i in range(8):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(i * 45 - 90)
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M%sZ" fill="%s" opacity="%g"/>' % (" L".join(pts), fill, opacity)
