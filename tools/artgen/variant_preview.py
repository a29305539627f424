"""Composites for checking the variants on the princesses: each picture placed on the bust (or,
at scale 0.5 for the head pieces, on the full figure) at its zone's place, several princesses
side by side in one PNG.

    python3 variant_preview.py OUT.png ROLE_DIR PIECE_DIR [bust|full] NAME[,NAME...] ...

Each argument after the mode is one princess picture: ROLE r (1-3) is taken round-robin, the
names are asset paths under PIECE_DIR without ".png" (game/makeover/hair_03 ...).
"""
import os
import sys

import geometry as g
from variants import zone as zone_geom
from variant_sheet import data_uri, png_size, rasterise

# asset stem prefix -> makeover / dress-up monster whose zone places it
BUST_ZONES = {
    "game/makeover/hair_": 77, "game/makeover/eye_colour_": 78, "game/makeover/eyeliner_board_": 79,
    "game/makeover/eyeshadow_board_": 80, "game/makeover/lashes_board_": 81, "game/makeover/blush_board_": 82,
    "game/makeover/lips_board_": 83, "game/makeover/earrings_": 84, "game/makeover/necklace_": 85,
    "game/makeover/dress_": 86, "game/makeover/headdress_": 87,
    "game/dressup/headdress_": 90, "game/dressup/necklace_": 91, "game/dressup/earrings_": 92,
    "game/dressup/sunglasses_": 93,
}
FULL_OWN = {"game/dressup/clothes_": 88, "game/dressup/shoes_": 89}
# z order on the figure (the layouts' z, lowest first)
ORDER = [78, 80, 79, 81, 82, 83, 86, 85, 77, 84, 87, 89, 88, 91, 90, 92, 93]


def zone_of(stem):
    for prefix, m in list(BUST_ZONES.items()) + list(FULL_OWN.items()):
        if stem.startswith(prefix):
            return m
    raise KeyError(stem)


def image(path, x, y, w, h):
    return '<image x="%g" y="%g" width="%g" height="%g" xlink:href="%s"/>' % (x, y, w, h, data_uri(path))


def figure(role_dir, piece_dir, r, stems, mode, ox, oy):
    out = []
    if mode == "bust":
        out.append(image(os.path.join(role_dir, "role%d_body.png" % r), ox, oy, g.BUST_W, g.BUST_H))
    else:
        out.append(image(os.path.join(role_dir, "role%d_dressup.png" % r), ox, oy, g.FULL_W, g.FULL_H))
    for stem in sorted(stems, key=lambda s: ORDER.index(zone_of(s))):
        m = zone_of(stem)
        path = os.path.join(piece_dir, stem + ".png")
        w, h = png_size(path)
        (zw, zh), (cx, cy) = zone_geom(m)
        if mode == "bust" or m in (88, 89):
            H, s = (g.BUST_H, 1.0) if mode == "bust" else (g.FULL_H, 1.0)
        else:
            # a bust-canvas piece on the full figure: the head is the bust head at 0.5
            cx, cy = g.to_full(cx, cy)
            H, s = g.FULL_H, 0.5
        out.append(image(path, ox + cx - w * s / 2, oy + H - cy - h * s / 2, w * s, h * s))
    return out


def main(argv):
    out_png, role_dir, piece_dir, mode = argv[:4]
    sets = [a.split(",") for a in argv[4:]]
    W, H = (g.BUST_W, g.BUST_H) if mode in ("bust", "head") else (g.FULL_W, g.FULL_H)
    crop = 0
    if mode == "head":
        H, mode = 600, "bust"
    if mode == "feet":
        crop, H, mode = 720, 180, "full"
    cols = min(len(sets), 6)
    rows = (len(sets) + cols - 1) // cols
    body = []
    for i, stems in enumerate(sets):
        body += figure(role_dir, piece_dir, i % 3 + 1, stems, mode, (i % cols) * W, (i // cols) * H - crop)
    rasterise('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
              '<rect width="100%%" height="100%%" fill="#FBEFF6"/>%s</svg>' % (cols * W, rows * H, "\n".join(body)), out_png)


if __name__ == "__main__":
    main(sys.argv[1:])
