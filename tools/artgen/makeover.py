"""Default pictures of the makeover and dress-up zones (m77-m100): transparent zones where
nothing shows until a variant is put on, and the colour-1 boards of the paint zones, drawn on
the bust face so the make-up lands on her eyes, cheeks and lips. Also the brush stamps."""
import geometry as g
from catalog import EYELINER_COLOURS, EYESHADOW_COLOURS, MASCARA_COLOURS, BLUSH_COLOURS, LIPSTICK_COLOURS
from princess import EYES, P
from svg import PLUM, lin, rad, soft_blur
from spa import frame_doc, brush

ZONES = {r[2]: r for r in g.MAKEOVER}


def zone(path):
    """A transparent picture of the zone's size (nothing shows until a variant is put on)."""
    for r in g.MAKEOVER + g.DRESSUP_OWN:
        if r[2] == path:
            w, h = r[3]
            return w, h, "", ""
    for r in g.DRESSUP_HEAD:
        if r[2] == path:
            w, h = r[3]
            return w, h, "", ""
    raise KeyError(path)


def _zone_geom(path):
    r = ZONES[path]
    return r[3], r[4]


def eyeliner(colour, path="game/makeover/eyeliner_board_01.png"):
    size, centre = _zone_geom(path)
    w, h, t = frame_doc(size, centre)
    out = []
    for (x, y), m in zip(EYES, (1, -1)):
        # along the upper lash line, thickening to a small wing at the outer corner
        out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                   % (x - 37 * m, y - 14, x, y - 76, x + 31 * m, y - 21, colour))
        out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                   % (x - 40 * m, y - 20, x - 58 * m, y - 36, x - 34 * m, y - 10, colour, colour))
    return w, h, '<g transform="%s">%s</g>' % (t, "".join(out)), ""


def eyeshadow(colour, path="game/makeover/eyeshadow_board_01.png"):
    """The whole upper lid: from under the lash line (the liner hides the seam) up to just below
    the brow, deepest at the lashes, swept out past the outer corner; a soft shimmer on top."""
    size, centre = _zone_geom(path)
    w, h, t = frame_doc(size, centre)
    d = (lin("lid", [(0, colour, 0.45), (0.5, colour, 0.8), (1, colour, 0.95)]) + soft_blur("soft", 3))
    out = []
    for (x, y), m in zip(EYES, (1, -1)):
        # lash line inner -> outer, the outer sweep, then under the brow back to the inner corner
        out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f '
                   'C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" '
                   'fill="url(#lid)" filter="url(#soft)"/>'
                   % (x + 31 * m, y - 15, x, y - 74, x - 38 * m, y - 10,
                      x - 50 * m, y - 14, x - 56 * m, y - 30,
                      x - 44 * m, y - 52, x - 20 * m, y - 60, x + 2 * m, y - 61,
                      x + 24 * m, y - 62, x + 36 * m, y - 40, x + 31 * m, y - 15))
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="12" ry="4.5" fill="#FFFFFF" opacity="0.45" filter="url(#soft)"/>'
                   % (x - 6 * m, y - 52))
    body = '<g transform="%s">%s</g>' % (t, "".join(out))
    return w, h, body, d


def lashes(colour, style=1, path="game/makeover/lashes_board_01.png"):
    """Style 1 natural, 2 long, 3 doll (fuller and curlier)."""
    size, centre = _zone_geom(path)
    w, h, t = frame_doc(size, centre)
    n, ln = {1: (5, 13), 2: (6, 20), 3: (8, 17)}[style]
    out = []
    for (x, y), m in zip(EYES, (1, -1)):
        for i in range(n):
            u = (i + 0.5) / n               # along the lid, inner (0) to outer (1)
            bx = x + (30 - 66 * u) * m
            by = y - 36 - 6 * (1 - (2 * u - 1) ** 2) * 2
            ex = bx - (4 + 10 * u) * m
            ey = by - ln * (0.7 + 0.5 * u)
            cx = bx - (12 * u - 2) * m
            cy = by - ln * 0.8
            curl = ' M%.1f,%.1f q%.1f,-4 %.1f,-1' % (ex, ey, -4 * m, -7 * m) if style == 3 else ""
            out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f%s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round"/>'
                       % (bx, by, cx, cy, ex, ey, curl, colour))
    return w, h, '<g transform="%s">%s</g>' % (t, "".join(out)), ""


def blush(colour, path="game/makeover/blush_board_01.png"):
    size, centre = _zone_geom(path)
    w, h, t = frame_doc(size, centre)
    d = rad("cheek", [(0, colour, 0.8), (0.6, colour, 0.45), (1, colour, 0)])
    out = "".join('<ellipse cx="%.1f" cy="301.6" rx="46" ry="30" fill="url(#cheek)"/>' % x for x in (202.5, 397.5))
    out += "".join('<circle cx="%.1f" cy="292" r="3" fill="#FFFFFF" opacity="0.7"/>' % (x - 14) for x in (202.5, 397.5))
    return w, h, '<g transform="%s">%s</g>' % (t, out), d


def lips(colour, path="game/makeover/lips_board_01.png"):
    size, centre = _zone_geom(path)
    w, h, t = frame_doc(size, centre)
    mouth = P("M142,234 Q160,256 178,234 Q160,242 142,234 Z")
    body = ('<g transform="%s"><path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linejoin="round" opacity="0.92"/>'
            '<path d="%s" fill="%s" opacity="0.35"/>'
            '<path d="M284,342 Q300,350 316,342" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.75"/>'
            '<path d="M278,318 Q288,314 296,318" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>'
            '</g>' % (t, mouth, colour, mouth, colour))
    return w, h, body, ""


BRUSHES = [(1011, "brush_liner", 24), (1012, "brush_shadow", 46), (1013, "brush_lashes", 32),
           (1014, "brush_blush", 80), (1015, "brush_lips", 40)]


def defaults():
    """(asset path without .png, made, comment) of every default picture of m77-m100."""
    out = []
    for r in g.MAKEOVER + g.DRESSUP_OWN + [(m, wd, f, s, c, z, "") for m, wd, f, s, c, z in g.DRESSUP_HEAD]:
        path = r[2]
        stem = path[:-4]
        if "zone_" in path:
            out.append((stem, zone(path), "Zone of monster %d (%s), %d x %d: transparent until a variant is put on"
                        % (r[0], r[1], r[3][0], r[3][1])))
    out.append(("game/makeover/eyeliner_board_01", eyeliner(EYELINER_COLOURS[0]), "Eyeliner colour 1 board (m79 default)"))
    out.append(("game/makeover/eyeshadow_board_01", eyeshadow(EYESHADOW_COLOURS[0]), "Eye-shadow colour 1 board (m80 default)"))
    out.append(("game/makeover/lashes_board_01", lashes(MASCARA_COLOURS[0][1], 1), "Natural black lashes board (m81 default)"))
    out.append(("game/makeover/blush_board_01", blush(BLUSH_COLOURS[0]), "Peach blush board (m82 default)"))
    out.append(("game/makeover/lips_board_01", lips(LIPSTICK_COLOURS[0]), "Cherry-red lips board (m83 default)"))
    for gid, stem, s in BRUSHES:
        out.append(("game/makeover/" + stem, brush(s), "Makeover brush stamp (game resource %d), %d px soft white disc" % (gid, s)))
    return out


EYE_COLOURS = [("brown", "#4A2A1A", "#8A5A3A", "#C9A27E"), ("hazel", "#4A3A1A", "#8E7A3A", "#C9C27E"),
               ("amber", "#6A3A0A", "#C9862A", "#FFD27E"), ("green", "#1B4F2A", "#3BA55C", "#A8E6B8"),
               ("emerald", "#0B4F3F", "#1FA37A", "#7FE3C2"), ("blue", "#1E3F7A", "#3F86D8", "#A9D2FF"),
               ("sky", "#2A5A8A", "#6FB8E8", "#D2EDFF"), ("violet", "#3E2366", "#7B4FC4", "#B794F0"),
               ("lilac", "#5A3A7A", "#A37BE0", "#E6D8FB"), ("pink", "#7A2A4A", "#E8457A", "#FFB3C7"),
               ("ruby", "#5A0A1A", "#C92A3A", "#FF9AA6"), ("gold", "#6A4A0A", "#E0A82A", "#FFEB94")]


def eye_colour(stops):
    """Irises of one colour over both eyes (zone m78), the highlights of her own eyes kept."""
    size, centre = _zone_geom("game/makeover/zone_eyes.png")
    w, h, t = frame_doc(size, centre)
    d = lin("iris", [(0, stops[0]), (0.55, stops[1]), (1, stops[2])])
    clip = "".join('<ellipse cx="%.1f" cy="%.1f" rx="32.5" ry="39.3"/>' % (x, y) for x, y in EYES)
    d += '<clipPath id="white">%s</clipPath>' % clip
    out = []
    for (x, y), m in zip(EYES, (1, -1)):
        out.append('<g transform="translate(%.1f %.1f) scale(%d 1)">'
                   '<ellipse cx="1.7" cy="5" rx="25.6" ry="32.4" fill="url(#iris)"/>'
                   '<ellipse cx="1.7" cy="6.8" rx="12" ry="15.4" fill="#2B1544"/>'
                   '<circle cx="-8.6" cy="-8.6" r="10.3" fill="#FFFFFF"/>'
                   '<circle cx="12" cy="17" r="5" fill="#FFFFFF" opacity="0.9"/></g>' % (x, y, m))
    return w, h, '<g transform="%s"><g clip-path="url(#white)">%s</g></g>' % (t, "".join(out)), d


def variants():
    """The colour variants the landed rows name: eye colours 2013-2024, eyeliner boards
    2025-2036 and eye-shadow boards 2037-2048."""
    out = []
    for n, stops in enumerate(EYE_COLOURS, 1):
        out.append(("game/makeover/eye_colour_%02d" % n, eye_colour(stops[1:]),
                    "Eye colour %d (%s), game resource %d: irises for zone m78" % (n, stops[0], 2012 + n)))
    for n, c in enumerate(EYELINER_COLOURS, 1):
        out.append(("game/makeover/eyeliner_board_%02d" % n, eyeliner(c),
                    "Eyeliner colour %d board (game resource %d)" % (n, 2024 + n)))
    for n, c in enumerate(EYESHADOW_COLOURS, 1):
        out.append(("game/makeover/eyeshadow_board_%02d" % n, eyeshadow(c),
                    "Eye-shadow colour %d board (game resource %d)" % (n, 2036 + n)))
    return out
