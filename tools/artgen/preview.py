"""Contact sheets for checking the play art by eye: overlays placed on the princesses at the
manifest's positions. Usage: python3 preview.py PNG_DIR OUT.svg SHEET  (then rsvg-convert it).
PNG_DIR holds the rasterised pictures under their base names (role1_body.png, spa_foam_1.png…)."""
import sys

import geometry as g


def place(name, size, centre, ox=0, oy=0, h=840, scale=1.0, opacity=1.0):
    w, hh = size[0] * scale, size[1] * scale
    x = ox + centre[0] - w / 2
    y = oy + h - centre[1] - hh / 2
    return '<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" opacity="%g" xlink:href="%s.png"/>' % (x, y, w, hh, opacity, name)


def bust(r, ox, oy, overlays):
    out = ['<image x="%d" y="%d" width="600" height="840" xlink:href="role%d_body.png"/>' % (ox, oy, r)]
    for name, size, centre in overlays:
        out.append(place(name, size, centre, ox, oy))
    return out


def roles_sheet():
    out = []
    for i, r in enumerate((1, 2, 3)):
        pim = [("role%d_pimple" % r, g.PIMPLE_SIZE, p) for p in g.PIMPLES]
        out += bust(r, 600 * i, 0, pim + [("role%d_closed_eyes" % r, g.CLOSED_EYES_SIZE, g.CLOSED_EYES_CENTRE)])
        sc = [("role%d_pimple_scar" % r, g.PIMPLE_SIZE, p) for p in g.PIMPLES]
        out += bust(r, 600 * i, 860, sc + [("role%d_eye_bags" % r, g.EYE_BAGS_SIZE, g.EYE_BAGS_CENTRE)])
        out.append('<image x="%d" y="1720" width="400" height="900" xlink:href="role%d_dressup.png"/>' % (600 * i + 100, r))
    return 1800, 2640, out


def spa_sheet(r=1):
    """Spa overlays in play order, one bust per step."""
    steps = []
    hair = g.HAIR_STATE_SIZE, g.HAIR_STATE_CENTRE
    bubbles = [("spa_foam_%d" % g.bubble_frame(i), (g.BUBBLE_FRAMES[g.bubble_frame(i)],) * 2, p) for i, p in enumerate(g.BUBBLES)]
    drops = [("spa_drop", g.DROP_SIZE, p) for p in g.DROPS]
    brows = [("spa_brow_hair_l%d" % (i + 1), g.BROW_HAIR_SIZE, p) for i, p in enumerate(g.BROW_HAIRS_L)]
    brows += [("spa_brow_hair_r%d" % (i + 1), g.BROW_HAIR_SIZE, p) for i, p in enumerate(g.BROW_HAIRS_R)]
    pim = [("role%d_pimple" % r, g.PIMPLE_SIZE, p) for p in g.PIMPLES]
    bag = [("role%d_eye_bags" % r, g.EYE_BAGS_SIZE, g.EYE_BAGS_CENTRE)]
    dirt = [("spa_dirt", g.DIRT_SIZE, g.DIRT_CENTRE)]
    board = lambda m, n: (n, g.BOARDS[m][1], g.BOARDS[m][2])
    steps.append([("spa_hair_dirty",) + hair] + dirt + pim + bag + brows)
    steps.append([("spa_hair_dirty",) + hair] + bubbles + dirt + pim + bag + brows)
    steps.append([("spa_hair_wet",) + hair, board(45, "board_conditioner")] + drops + dirt + pim + bag + brows)
    steps.append([("spa_hair_dry",) + hair, ("spa_towel_turban", g.TOWEL_SIZE, g.TOWEL_CENTRE)] + dirt + pim + bag + brows)
    steps.append([("spa_hair_dry",) + hair, ("spa_towel_turban", g.TOWEL_SIZE, g.TOWEL_CENTRE)] + pim + bag + brows + [board(48, "board_cleanser_foam")])
    steps.append([("spa_hair_dry",) + hair, ("spa_towel_turban", g.TOWEL_SIZE, g.TOWEL_CENTRE)] + pim + bag + brows
                 + [("role%d_closed_eyes" % r, g.CLOSED_EYES_SIZE, g.CLOSED_EYES_CENTRE), board(49, "board_mask_1")])
    steps.append([("spa_hair_dry",) + hair, ("spa_towel_turban", g.TOWEL_SIZE, g.TOWEL_CENTRE)] + bag + brows
                 + [board(50, "board_mask_2"), ("spa_eye_patch_l", g.PATCH_SIZE, g.PATCH_L), ("spa_eye_patch_r", g.PATCH_SIZE, g.PATCH_R)])
    steps.append([("spa_hair_dry",) + hair, ("spa_towel_turban", g.TOWEL_SIZE, g.TOWEL_CENTRE)])
    out = []
    for i, st in enumerate(steps):
        out += bust(r, 600 * (i % 4), 860 * (i // 4), st)
    return 2400, 1720, out


def makeover_sheet():
    out = []
    zones = [(r[2].split("/")[-1][:-4], r[3], r[4]) for r in g.MAKEOVER if "board" in r[2]]
    for i, r in enumerate((1, 2, 3)):
        out += bust(r, 600 * i, 0, zones)
    return 1800, 840, out


def main(png_dir, out_path, sheet):
    w, h, items = {"roles": roles_sheet, "spa": spa_sheet, "makeover": makeover_sheet}[sheet]()
    text = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
            '<rect width="%d" height="%d" fill="#DDF3EA"/>%s</svg>' % (w, h, w, h, "\n".join(items)))
    text = text.replace('xlink:href="', 'xlink:href="%s/' % png_dir)
    open(out_path, "w").write(text)


if __name__ == "__main__":
    main(*sys.argv[1:4])
