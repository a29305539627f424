"""Writes the variant pictures: the 169 sub-menu icon frames (content/atlas/ui_part_2/icon_*.svg)
and what each icon puts on the princess (content/art/game/makeover/*.svg and
content/art/game/dressup/*.svg at the paths the tables name), plus the extra boards, the
sub-menu's undress cell, the padlock and the photo logo. Sizes and places come from
geometry.py (the princess landmarks and zones), names from the landed tables.

    python3 tools/artgen/variants.py            write every SVG
    python3 tools/artgen/variants.py --list     print what would be written, one line each
    python3 tools/artgen/variants.py --check    list pictures that run over the edge of their canvas
    python3 tools/artgen/variants.py --manifest OUT.md    write the list of what is made
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import geometry as g  # noqa: E402
import variant_catalog as vc  # noqa: E402
import variants_jewels as vj  # noqa: E402
import variants_hair as vh  # noqa: E402
import variants_dress as vd  # noqa: E402
import variants_face as vf  # noqa: E402
import svg as play_svg  # noqa: E402
from vdraw import Svg, icon_card  # noqa: E402
from variant_sheet import read_png_rgba  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(ROOT, "content")
ICON_DIR = os.path.join(CONTENT, "atlas", "ui_part_2")
ART_DIR = os.path.join(CONTENT, "art")


def load_rows(name):
    with open(os.path.join(CONTENT, "data", name)) as fh:
        return {row["ID"]: row for row in json.load(fh)}


ICONS = load_rows("static_icon_res.json")
GAME_RES = load_rows("static_game_res.json")


def zone(monster):
    """(size, bust centre) of a makeover zone or a dress-up head piece, from geometry.py."""
    for row in g.MAKEOVER:
        if row[0] == monster:
            return row[3], row[4]
    for row in g.DRESSUP_HEAD:
        if row[0] == monster:
            return row[3], row[4]
    for row in g.DRESSUP_OWN:
        if row[0] == monster:
            return row[3], row[4]
    raise KeyError(monster)


def piece(size, centre, draw, comment, height=g.BUST_H, k=1.0):
    """A picture of `size` whose middle sits at `centre` (editor coordinates, y up) of a canvas
    `height` tall; `draw(svg)` paints in that canvas's SVG coordinates."""
    w, h = size
    cx, cy = centre
    svg = Svg(w, h, comment, k)
    svg.add('<g transform="translate(%g %g)">' % (-(cx - w / 2), -(height - cy - h / 2)))
    draw(svg)
    svg.add("</g>")
    return svg


BOUNDS_CACHE = os.path.join(tempfile.gettempdir(), "velmora-artgen-bounds-%d.json" % os.getuid())
_bounds = None


def drawn_bounds(draw, k):
    """The box (x0, y0, x1, y1) that `draw` paints, found by rasterising it small (the answers
    are kept in a cache file in the temporary folder, keyed by the drawing)."""
    global _bounds
    zoom, margin = 0.25, 400
    svg = Svg(1400, 1700, "", k)
    svg.add('<g transform="translate(%d %d)">' % (margin, margin))
    draw(svg)
    svg.add("</g>")
    key = hashlib.sha1(svg.text().encode()).hexdigest()
    if _bounds is None:
        try:
            with open(BOUNDS_CACHE) as fh:
                _bounds = json.load(fh)
        except (OSError, ValueError):
            _bounds = {}
    if key in _bounds:
        return tuple(_bounds[key])
    with tempfile.TemporaryDirectory() as tmp:
        src, png = os.path.join(tmp, "b.svg"), os.path.join(tmp, "b.png")
        with open(src, "w") as fh:
            fh.write(svg.text())
        subprocess.run(["rsvg-convert", "--zoom", str(zoom), "--format", "png", "--output", png, src], check=True)
        w, h, rows = read_png_rgba(png)
    xs, ys = [], []
    for y, row in enumerate(rows):
        hit = [x for x in range(w) if row[4 * x + 3] > 24]
        if hit:
            ys.append(y)
            xs += (hit[0], hit[-1])
    if not xs:
        raise ValueError("nothing drawn")
    box = (min(xs) / zoom - margin, min(ys) / zoom - margin, (max(xs) + 1) / zoom - margin,
           (max(ys) + 1) / zoom - margin)
    _bounds[key] = box
    with open(BOUNDS_CACHE, "w") as fh:
        json.dump(_bounds, fh)
    return box


def icon(room, draw, comment, box=(92, 86), weight=1.15, max_scale=1.2, under=None, region=None):
    """A 120 x 120 sub-menu cell: the room's card with what `draw` paints fitted into the
    middle `box` (width, height) pixels, no larger than `max_scale` (or from a fixed `region`,
    x0, y0, x1, y1 in the drawing's own SVG coordinates)."""
    svg = Svg(120, 120, comment)
    svg.prefix = "i"
    icon_card(svg, room)
    if under:
        under(svg)
    if region is None:
        x0, y0, x1, y1 = drawn_bounds(draw, weight / 0.4)
        s = min(box[0] / (x1 - x0), box[1] / (y1 - y0), max_scale)
        x0, y0, x1, y1 = drawn_bounds(draw, weight / s)
    else:
        x0, y0, x1, y1 = region
    s = min(box[0] / (x1 - x0), box[1] / (y1 - y0), max_scale)
    svg.k = weight / s
    svg.add('<g transform="translate(%g %g) scale(%g)">' % (60 - s * (x0 + x1) / 2, 61 - s * (y0 + y1) / 2, s))
    draw(svg)
    svg.add("</g>")
    svg.k = 1.0
    return svg


# ---- families -------------------------------------------------------------------------------------

def earrings_icon_draw(v):
    def draw(svg):
        earring_pair(svg, v)
    return draw


def earring_pair(svg, v):
    # two earrings side by side for the cell, hanging from one line
    for x, side in ((278, -1), (322, 1)):
        vj.earring(svg, v, x, 200, side)


def hair_icon(svg, v):
    # a little face under the hairstyle, so the cell shows the look
    import princess as pr
    cx, cy = pr.HEAD_C
    svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFE2D0" stroke="#5B2A4E" stroke-width="%g"/>'
            % (cx, cy, pr.HEAD_R[0], pr.HEAD_R[1], svg.sw(3)))
    for x in (235, 365):
        svg.add('<ellipse cx="%g" cy="240" rx="22" ry="28" fill="#5B2A4E"/>' % x)
        svg.add('<circle cx="%g" cy="228" r="9" fill="#FFFFFF"/>' % (x - 6))
        svg.add('<ellipse cx="%g" cy="302" rx="30" ry="18" fill="#FF8FB1" fill-opacity="0.45"/>' % (x - 32 if x < 300 else x + 32))
    svg.add('<path d="M272 330 Q300 356 328 330" fill="none" stroke="#E8457A" stroke-width="%g" stroke-linecap="round"/>'
            % svg.sw(3))
    vh.hairstyle(svg, v)


class Family:
    """One sub-menu list: its icons from `first` on, drawn by `icon_draw`, and (when `draw` is
    given) the pictures they put on the princess, on the zone of `monster`; `k` thickens the
    picture's outlines (the dress-up head is shown at half size), `weight` the icon's."""

    def __init__(self, key, first, variants, room, monster=None, draw=None, icon_draw=None, k=1.0,
                 weight=1.15, height=g.BUST_H, direct=False, cut=()):
        self.key, self.first, self.variants, self.room = key, first, variants, room
        self.monster, self.draw, self.icon_draw = monster, draw, icon_draw or draw
        self.k, self.weight, self.height = k, weight, height
        self.direct = direct        # the icon drawing is in cell coordinates already
        self.cut = cut              # canvas edges that are the bust's own edge: cut there as she is


FAMILIES = [
    Family("hair", 1, vc.HAIR, "makeover", 77, vh.hairstyle, hair_icon, weight=0.6, cut=("top",)),
    Family("eye colour", 13, vf.EYE_COLOURS, "makeover", icon_draw=vf.eye_icon, weight=1.0, direct=True),
    Family("eyeliner", 25, vc.EYELINER, "makeover", icon_draw=lambda s, v: vf.liner_icon(s, v[1]), weight=1.0, direct=True),
    Family("eyeshadow", 37, vc.EYESHADOW, "makeover", icon_draw=lambda s, v: vf.shadow_icon(s, v[1]), weight=1.0, direct=True),
    Family("tiara", 49, vc.TIARAS, "makeover", 87, vj.tiara, vj.on_short_band(vj.tiara)),
    Family("gown", 64, vc.GOWNS, "makeover", 86, vd.gown, vd.outfit, weight=0.9, cut=("bottom",)),
    Family("necklace", 83, vc.NECKLACES, "makeover", 85, vj.necklace),
    Family("earrings", 98, vc.EARRINGS, "makeover", 84, vj.earrings, earring_pair),
    Family("outfit", 108, vc.OUTFITS, "dressup", 88, vd.outfit, weight=0.9, height=g.FULL_H),
    Family("shoes", 122, vc.SHOES, "dressup", 89, vd.shoes, vd.shoes_icon, weight=1.0, height=g.FULL_H),
    Family("clip", 132, vc.CLIPS, "dressup", 90, vj.clip, vj.on_short_band(vj.clip, 64.0), k=1.6),
    Family("pendant", 142, vc.PENDANTS, "dressup", 91, lambda s, v: vj.necklace(s, v, 1.4),
           lambda s, v: vj.necklace(s, v, 1.2), k=1.6),
    Family("sunglasses", 152, vc.SUNGLASSES, "dressup", 93, vj.sunglasses, k=1.6),
    Family("du_earrings", 160, vc.EARRINGS, "dressup", 92, vj.earrings, earring_pair, k=1.6),
]


def variant_name(v):
    return v["name"] if isinstance(v, dict) else v[0] if isinstance(v, tuple) else v


def outputs():
    """Every (path, svg text) this generator writes."""
    out = []
    for fam in FAMILIES:
        for i, v in enumerate(fam.variants):
            n = fam.first + i
            name = variant_name(v)
            frame = ICONS[n]["Res"]
            out.append((os.path.join(ICON_DIR, frame[:-4] + ".svg"),
                        icon(fam.room, lambda s, v=v, fam=fam: fam.icon_draw(s, v),
                             "Sub-menu icon %d: %s (%s)." % (n, name, fam.key), weight=fam.weight,
                             **(dict(region=(0, 1, 120, 121), box=(120, 120)) if fam.direct else {})).text()))
            if fam.draw is None:
                continue
            size, centre = zone(fam.monster)
            res = GAME_RES[2000 + n]["Res"]
            where = "bust" if fam.height == g.BUST_H else "full figure"
            out.append((os.path.join(ART_DIR, res[:-4] + ".svg"),
                        piece(size, centre, lambda s, v=v, fam=fam: fam.draw(s, v),
                              "Game resource %d: %s, put on the princess by icon %d; %dx%d, centre (%g, %g) "
                              "of the %s (tools/artgen/variants.py)." % (2000 + n, name, n, size[0], size[1],
                                                                        centre[0], centre[1], where),
                              height=fam.height, k=fam.k).text()))
    for stem, (w, h, body, defs), comment in vf.extra_boards():
        out.append((os.path.join(ART_DIR, stem + ".svg"),
                    play_svg.doc(w, h, body, defs, comment + ", %d x %d (tools/artgen/variants_face.py)" % (w, h))))
    return out


def clipped():
    """Pictures whose drawing runs over the edge of their canvas (would be cut off)."""
    bad = []
    for fam in FAMILIES:
        if fam.draw is None:
            continue
        size, centre = zone(fam.monster)
        x0 = centre[0] - size[0] / 2
        y0 = fam.height - centre[1] - size[1] / 2
        for i, v in enumerate(fam.variants):
            b = drawn_bounds(lambda s, v=v, fam=fam: fam.draw(s, v), fam.k)
            over = [x0 - b[0], y0 - b[1], b[2] - (x0 + size[0]), b[3] - (y0 + size[1])]
            for i_side, side in enumerate(("left", "top", "right", "bottom")):
                if side in fam.cut:
                    over[i_side] = 0
            if max(over) > 2:
                bad.append("%s %d (%s): over the edge by %s (left, top, right, bottom)"
                           % (fam.key, fam.first + i, variant_name(v), ", ".join("%g" % max(0, o) for o in over)))
    return bad


def manifest():
    """The list of what this generator makes, for the layout and room authors (Markdown)."""
    L = ["# Variant pictures", "",
         "(Written by `tools/artgen/variants.py --manifest`.)", "",
         "What each sub-menu icon shows and what it puts on the princess. Coordinates: editor ones, local to "
         "\"Image_role\" (origin bottom left, y up); every picture has anchor (0.5, 0.5) and keeps the zone's exact "
         "size (the zone pictures `zone_*.png` of the art manifest `PLAY.md` are placeholders of the same size). "
         "Pictures are files (resource type 0); icons are frames.", "",
         "## Sub-menu icons (frames of `ui/ui_part_2.plist`, 120 x 120)", "",
         "A cream card with a rose rim (makeover) or a violet rim (dress-up) and the variant on it; "
         "`Image_lock` (the coin padlock) goes over its lower right. The undress cell is the layout's "
         "template picture `toolbar_cell.png` and the padlock `libao/common_ui/suo_xx.png`, both from the "
         "tool-menu art (branch `flow`).", "",
         "| icons | frames | what |", "|---|---|---|"]
    for fam in FAMILIES:
        last = fam.first + len(fam.variants) - 1
        L.append("| %d-%d | `%s` … `%s` | %s |" % (fam.first, last, ICONS[fam.first]["Res"], ICONS[last]["Res"],
                                                 ", ".join(variant_name(v) for v in fam.variants)))
    L += ["", "## Pictures put on the princess (game resources 2000 + icon)", "",
          "| resources | files | size | centre | monster (zone) | scale |", "|---|---|---|---|---|---|"]
    for fam in FAMILIES:
        if fam.draw is None:
            continue
        size, centre = zone(fam.monster)
        last = fam.first + len(fam.variants) - 1
        scale = "0.5 on the full figure" if fam.monster in (90, 91, 92, 93) else "1"
        where = "figure" if fam.height == g.FULL_H else "bust"
        L.append("| %d-%d | `%s` … `%s` | %d × %d | (%g, %g) of the %s | m%d | %s |" % (
            2000 + fam.first, 2000 + last, GAME_RES[2000 + fam.first]["Res"], GAME_RES[2000 + last]["Res"].split("/")[-1],
            size[0], size[1], centre[0], centre[1], where, fam.monster, scale))
    L += ["", "Eye colours (2013-2024), the eyeliner and eye-shadow boards (2025-2048) and their tool skins "
          "(3025-3048) are the tool art's (`makeover.py`); the icons 13-48 take their colours from the same lists.", "",
          "## Boards of the painted tools without icons (files, no table rows yet)", "",
          "Drawn with the tool art's board functions, at its zone sizes; the colour-1 boards are its defaults. "
          "Proposed game-resource ids (free): lashes 4101-4109 (style s, colour c: 4100 + 3(s-1) + c; 4101 is "
          "the default `lashes_board_01`), blush 4111-4118, lips 4121-4128.", "",
          "| files | size | zone |", "|---|---|---|"]
    groups = {}
    for stem, (w, h, _, _), _ in vf.extra_boards():
        key = stem.rsplit("_", 2)[0] if "lashes" in stem else stem.rsplit("_", 1)[0]
        groups.setdefault(key, []).append((stem, w, h))
    for key, items in groups.items():
        L.append("| %s | %d × %d | %s |" % (", ".join("`%s.png`" % s.split("/")[-1] for s, _, _ in items),
                                            items[0][1], items[0][2], {"game/makeover/lashes_board": "m81", "game/makeover/blush_board": "m82",
                                                                       "game/makeover/lips_board": "m83"}.get(key, "")))
    L += ["", "## Other", "",
          "- `snapshot/logo.png` (160 × 80): the photo's corner logo (`content/art/snapshot/logo.svg`).",
          "- The photograph scenes' backgrounds 6-11 (`ui/bg640x1136/bg_photo_*.png`) were already drawn.", "",
          "## Rules the pictures keep (and the checks)", "",
          "- Hairstyles are opaque over the hair envelope measured from the three princesses "
          "(`tools/artgen/hair_envelope.py --check PNG…` reports any pixel of her own hair left showing), "
          "leave the face, ear lobes and neck open, and end their fringe between her own fringe and her brows.",
          "- No picture runs over its canvas (`variants.py --check`), except where the canvas edge is the bust's "
          "own edge (hair at the top, gowns at the bottom).",
          "- Garments show no skin of their own (the three skins differ): necklines are seams under a yoke."]
    return "\n".join(L) + "\n"


def main(argv):
    if "--manifest" in argv:
        path = argv[argv.index("--manifest") + 1]
        with open(path, "w") as fh:
            fh.write(manifest())
        return
    if "--check" in argv:
        bad = clipped()
        print("\n".join(bad) or "every picture stays inside its canvas")
        sys.exit(1 if bad else 0)
    items = outputs()
    if "--list" in argv:
        for path, _ in items:
            print(os.path.relpath(path, ROOT))
        return
    for path, text in items:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path) as fh:
                old = fh.read()
        if old != text:
            with open(path, "w") as fh:
                fh.write(text)
    print("%d pictures" % len(items))


if __name__ == "__main__":
    main(sys.argv[1:])
