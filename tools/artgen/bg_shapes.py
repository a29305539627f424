#!/usr/bin/env python3
"""Draws a background wider or taller from its own art (never stretched):

    python3 tools/artgen/bg_shapes.py IN.svg OUT.svg wide|tall

The backgrounds are drawn 640 x 1136 with the editor area as their middle band. A wider or a
taller screen sees more of the same room: the drawing's view box grows (wide: 2240 x 1136,
centred; tall: 640 x 1500, centred) and what runs across the whole picture runs across the
larger one too:
- a rectangle covering the whole 640 x 1136 picture (walls, tiles, vignettes) covers the view box;
- a band, a rectangle reaching past both side edges (floors, rims, rails, grass), reaches past the
  new side edges; one reaching past the bottom edge reaches past the new bottom edge (and past
  the top edge likewise).
Everything else (the arch, the shelves, the castle) stays where the artist put it, so the middle
band looks exactly as in the 640 x 1136 picture.
"""
import re
import sys

ART_W, ART_H = 640, 1136
BOXES = {"wide": (-800, 0, 2240, 1136), "tall": (0, -182, 640, 1500)}
EDGE_PAD = 10  # bands reach this far past the view box, as they do past the picture


def number(attrs, name, default=0.0):
    m = re.search(r'\b%s="(-?[0-9.]+)"' % name, attrs)
    return float(m.group(1)) if m else default


def set_attr(attrs, name, value):
    text = '%s="%g"' % (name, value)
    if re.search(r'\b%s="' % name, attrs):
        return re.sub(r'\b%s="-?[0-9.]+"' % name, text, attrs, count=1)
    return " " + text + attrs


def widen_rect(match, box):
    attrs = match.group(1)
    bx, by, bw, bh = box
    x, y = number(attrs, "x"), number(attrs, "y")
    w, h = number(attrs, "width", -1), number(attrs, "height", -1)
    if w < 0 or h < 0 or "transform" in attrs:
        return match.group(0)
    left, right, bottom, top = x <= 0, x + w >= ART_W, y + h >= ART_H, y <= 0
    if left and right:
        x, w = bx - EDGE_PAD, bw + 2 * EDGE_PAD
    if top and bottom:
        y, h = by - EDGE_PAD, bh + 2 * EDGE_PAD
    elif bottom:
        h = by + bh + EDGE_PAD - y
    elif top and (left and right):
        h = y + h - (by - EDGE_PAD)
        y = by - EDGE_PAD
    for name, value in (("x", x), ("y", y), ("width", w), ("height", h)):
        attrs = set_attr(attrs, name, value)
    return "<rect" + attrs + match.group(2)


def reshape(text, shape):
    box = BOXES[shape]
    bx, by, bw, bh = box
    head = re.search(r"<svg\b[^>]*>", text)
    if not head:
        raise SystemExit("no <svg> element")
    root = head.group(0)
    root = re.sub(r'\bwidth="[0-9.]+"', 'width="%d"' % bw, root, count=1)
    root = re.sub(r'\bheight="[0-9.]+"', 'height="%d"' % bh, root, count=1)
    root = re.sub(r'\bviewBox="[^"]*"', 'viewBox="%d %d %d %d"' % box, root, count=1)
    body = text[head.end():]
    # Only drawn rectangles: those inside <defs> (patterns, clip paths) keep their own sizes.
    parts = re.split(r"(<defs>.*?</defs>)", body, flags=re.S)
    for i in range(0, len(parts), 2):
        parts[i] = re.sub(r"<rect\b([^>]*?)(/?>)", lambda m: widen_rect(m, box), parts[i])
    return text[:head.start()] + root + "".join(parts)


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in BOXES:
        raise SystemExit(__doc__)
    with open(sys.argv[1]) as f:
        text = f.read()
    out = reshape(text, sys.argv[3])
    with open(sys.argv[2], "w") as f:
        f.write(out)


if __name__ == "__main__":
    main()
