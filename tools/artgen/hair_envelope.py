"""The shared hair envelope, measured rather than guessed: where any of the three princesses'
own hair shows on the bust (her back hair where the robe, neck and face leave it visible, her
locks, fringe, bun, bunches and hair flowers, but not her ears). Every hairstyle must be opaque
over all of it, or her own hair would show through.

    python3 hair_envelope.py MASK.png        write the envelope as a white-on-transparent mask
    python3 hair_envelope.py --check HAIR.png [...]   report envelope pixels a hairstyle leaves open
"""
import os
import subprocess
import sys
import tempfile

import geometry as g
import princess as pr
from princess import PRINCESSES, EARS, defs
from variant_sheet import read_png_rgba

ONE = ('<filter id="%s"><feColorMatrix type="matrix" values="0 0 0 0 %d  0 0 0 0 %d  0 0 0 0 %d  0 0 0 1 0"/>'
       '</filter>')


def envelope_svg():
    layers = []
    allp = "".join(defs(p, "p%d" % r) for r, p in PRINCESSES.items())
    for r, p in PRINCESSES.items():
        pre = "p%d" % r
        # each princess alone: hair white, everything drawn over it black, then her front hair
        layers.append('<g><g filter="url(#white)">%s</g><g filter="url(#black)">%s%s%s%s</g>'
                      '<g filter="url(#white)">%s</g><g fill="#000000">%s</g></g>' % (
                          pr.hair_back(p, pre), pr.robe(p, pre), pr.neck(p, pre, 1.0, 452, 640),
                          pr.robe_collar(p, pre), pr.face(p, pre), pr.hair_front(p, pre),
                          "".join('<ellipse cx="%.1f" cy="%.1f" rx="18" ry="28"/>' % e for e in EARS)))
    # union: lighten the three (white anywhere wins)
    body = "".join('<g style="mix-blend-mode:lighten">%s</g>' % l for l in layers)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>%s%s%s</defs>'
            '<rect width="100%%" height="100%%" fill="#000000"/>%s</svg>'
            % (g.BUST_W, g.BUST_H, allp, ONE % ("white", 1, 1, 1), ONE % ("black", 0, 0, 0), body))


def envelope_rows():
    """Rows of booleans: True where some princess's hair shows."""
    with tempfile.TemporaryDirectory() as tmp:
        src, png = os.path.join(tmp, "e.svg"), os.path.join(tmp, "e.png")
        with open(src, "w") as fh:
            fh.write(envelope_svg())
        subprocess.run(["rsvg-convert", "--format", "png", "--output", png, src], check=True)
        w, h, rows = read_png_rgba(png)
    return [[row[4 * x] > 128 for x in range(w)] for row in rows]


def uncovered(hair_png, env, offset=(0, 0), min_alpha=250):
    """Envelope pixels the hair picture (placed at `offset` on the bust) leaves see-through."""
    w, h, rows = read_png_rgba(hair_png)
    ox, oy = offset
    out = []
    for y, line in enumerate(env):
        for x, need in enumerate(line):
            if not need:
                continue
            hx, hy = x - ox, y - oy
            a = rows[hy][4 * hx + 3] if 0 <= hx < w and 0 <= hy < h else 0
            if a < min_alpha:
                out.append((x, y))
    return out


def main(argv):
    if argv and argv[0] == "--check":
        env = envelope_rows()
        size, centre = g.MAKEOVER[0][3], g.MAKEOVER[0][4]
        offset = (centre[0] - size[0] / 2, g.BUST_H - centre[1] - size[1] / 2)
        bad = 0
        for path in argv[1:]:
            miss = uncovered(path, env, (round(offset[0]), round(offset[1])))
            bad += bool(miss)
            print("%s: %d envelope pixels open%s" % (path, len(miss), (" e.g. %s" % miss[:6]) if miss else ""))
        return 1 if bad else 0
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "e.svg")
        with open(src, "w") as fh:
            fh.write(envelope_svg())
        subprocess.run(["rsvg-convert", "--format", "png", "--output", argv[0], src], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
