"""Spa overlays (monsters 0-76) and painting boards. Every picture is drawn in bust SVG
coordinates shifted to its own rectangle, so it lands on the princess at the manifest's centre."""
import math

import geometry as g
from princess import P, HEAD_C
from svg import PLUM, lin, rad, soft_blur, star

# The hair every princess has: the fringe's outer arc over the crown, plus strips down both
# sides beside the face. Overlays for the hair stay inside it so nothing tints the room.
CAP_OUTER = P("M72,200 C60,112 108,72 160,72 C214,72 260,112 248,200")
FACE_HOLE = "M300,126 C374,126 428,180 428,262 C428,344 374,398 300,398 C226,398 172,344 172,262 C172,180 226,126 300,126 Z"
CAP = CAP_OUTER + " C244,214 236,232 222,236 Z"   # closed roughly; clipped by FACE_HOLE (evenodd)


def hair_region():
    """A closed outline (bust SVG coordinates, even-odd) of the hair all three share: the crown
    above the forehead and strips down both sides of the face, with the ears left out."""
    from princess import EARS
    ears = "".join("M%.1f,%.1f a17,27 0 1 0 0.1,0 Z " % (x, y - 27) for x, y in EARS)
    return ("M132,346 L130,240 C128,86 210,38 300,38 C390,38 472,86 470,240 L468,346 L412,346 "
            "L410,200 C400,150 350,128 300,128 C250,128 200,150 190,200 L188,346 Z " + ears)


def fade_mask():
    """Fades the side strips of the hair region out towards their ends (bust coordinates)."""
    return ('<linearGradient id="fadeG" gradientUnits="userSpaceOnUse" x1="0" y1="262" x2="0" y2="346">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#000000"/></linearGradient>'
            '<mask id="fade" maskUnits="userSpaceOnUse" x="0" y="0" width="600" height="840">'
            '<rect width="600" height="840" fill="url(#fadeG)"/></mask>')


def frame_doc(size, centre):
    """(w, h, translate) that maps bust SVG coordinates into a picture of this size and centre."""
    w, h = size
    ox = centre[0] - w / 2
    oy = 840 - centre[1] - h / 2
    return w, h, "translate(%.1f %.1f)" % (-ox, -oy)


# ---------------------------------------------------------------- small frames

def drop(size=g.DROP_SIZE):
    w, h = size
    d = lin("water", [(0, "#E9F6FF"), (0.55, "#9FD4FF"), (1, "#4FB6E8")])
    body = ('<ellipse cx="20" cy="56" rx="12" ry="3" fill="%s" opacity="0.15"/>'
            '<path d="M20,4 C26,18 35,28 35,39 C35,48 28,55 20,55 C12,55 5,48 5,39 C5,28 14,18 20,4 Z" '
            'fill="url(#water)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M12,38 Q12,30 17,24" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.85"/>'
            '<circle cx="25" cy="44" r="2.2" fill="#FFFFFF" opacity="0.8"/>' % (PLUM, PLUM))
    return w, h, body, d


def foam(n):
    """Foam bubble clusters: a few shapes in six sizes (80 ... 48)."""
    s = g.BUBBLE_FRAMES[n]
    d = rad("bub", [(0, "#FFFFFF"), (0.65, "#F4FAFF"), (1, "#CFE6FF")], cx=0.4, cy=0.35, r=0.65)
    shapes = {
        1: [(0.38, 0.58, 0.3), (0.66, 0.44, 0.26), (0.5, 0.26, 0.18), (0.78, 0.74, 0.14)],
        2: [(0.5, 0.56, 0.34), (0.24, 0.36, 0.18), (0.76, 0.3, 0.16)],
        3: [(0.42, 0.5, 0.3), (0.72, 0.62, 0.2), (0.66, 0.26, 0.15)],
        4: [(0.5, 0.5, 0.36), (0.82, 0.24, 0.12)],
        5: [(0.36, 0.56, 0.26), (0.66, 0.4, 0.24)],
        6: [(0.5, 0.52, 0.36), (0.2, 0.24, 0.1)],
    }[n]
    out = []
    sw = 2.2 if s < 60 else 2.6
    for cx, cy, r in sorted(shapes, key=lambda t: -t[2]):
        x, y, rr = cx * s, cy * s, r * s
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#bub)" stroke="%s" stroke-width="%.1f" stroke-opacity="0.75"/>'
                   % (x, y, rr, PLUM, sw))
        out.append('<path d="M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" fill="none" stroke="#FFFFFF" stroke-width="%.1f" stroke-linecap="round" opacity="0.95"/>'
                   % (x - rr * 0.62, y - rr * 0.05, rr * 0.62, rr * 0.62, x - rr * 0.1, y - rr * 0.6, max(2, rr * 0.16)))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#CDE8FF" opacity="0.7"/>' % (x + rr * 0.4, y + rr * 0.42, max(1.2, rr * 0.1)))
    return s, s, "".join(out), d


def hair_dirty():
    w, h, t = frame_doc(g.HAIR_STATE_SIZE, g.HAIR_STATE_CENTRE)
    d = soft_blur("blur", 6) + '<clipPath id="hair"><path d="%s" clip-rule="evenodd"/></clipPath>' % hair_region() + fade_mask()
    grime = []
    for x, y, rx, ry in ((230, 80, 46, 26), (360, 70, 40, 22), (300, 120, 50, 18), (186, 150, 22, 34),
                         (416, 150, 24, 36), (160, 290, 18, 30), (442, 300, 18, 30), (270, 50, 30, 14)):
        grime.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d"/>' % (x, y, rx, ry))
    frizz = []
    for i in range(11):
        a = math.radians(200 + i * 14)
        x0, y0 = 300 + 180 * math.cos(a) * 0.85, 232 + 196 * math.sin(a)
        x1, y1 = 300 + 214 * math.cos(a) * 0.85, 232 + 226 * math.sin(a)
        bend = 10 if i % 2 else -10
        frizz.append('M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f' % (x0, y0, (x0 + x1) / 2 + bend, (y0 + y1) / 2, x1, y1))
    tangles = ('M140,262 c10,-14 24,-4 16,8 c-8,12 -22,2 -12,-10 c10,-12 26,-2 18,12 '
               'M452,270 c-10,-14 -24,-4 -16,8 c8,12 22,2 12,-10 c-10,-12 -26,-2 -18,12 '
               'M236,96 c8,-10 20,-2 12,6 c-8,8 -18,0 -10,-8 M358,88 c8,-10 20,-2 12,6 c-8,8 -18,0 -10,-8')
    specks = "".join('<circle cx="%d" cy="%d" r="%.1f"/>' % (x, y, r) for x, y, r in
                     ((214, 64, 3.5), (248, 112, 2.5), (330, 58, 3), (392, 104, 3.5), (286, 86, 2.2),
                      (176, 200, 3), (430, 214, 3), (150, 318, 2.5), (452, 334, 2.5), (352, 128, 2.5)))
    leaf = ('<g transform="translate(396 64) rotate(-30)"><path d="M0,0 C6,-14 22,-16 30,-10 C24,2 10,6 0,0 Z" '
            'fill="#A8D86E" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M2,-1 Q14,-6 26,-10" fill="none" stroke="%s" stroke-width="1.8" opacity="0.7"/></g>' % (PLUM, PLUM))
    body = ('<g transform="%s">'
            '<g clip-path="url(#hair)" mask="url(#fade)"><g fill="#7A5A44" opacity="0.34" filter="url(#blur)">%s</g></g>'
            '<path d="%s" fill="none" stroke="#6E4A36" stroke-width="3.2" stroke-linecap="round" opacity="0.85"/>'
            '<path d="%s" fill="none" stroke="#6E4A36" stroke-width="2.6" stroke-linecap="round" opacity="0.7"/>'
            '<g fill="#6E4A36" opacity="0.55">%s</g>%s</g>'
            % (t, "".join(grime), " ".join(frizz), tangles, specks, leaf))
    return w, h, body, d


def _cap_streaks():
    out = []
    for x in (200, 240, 280, 320, 360, 400):
        top = 60 if 230 < x < 370 else 84
        out.append("M%d,%d C%d,%d %d,%d %d,%d" % (x, top, x - 6, top + 30, x + 4, top + 60, x - 2, top + 84))
    return " ".join(out)


def hair_wet():
    w, h, t = frame_doc(g.HAIR_STATE_SIZE, g.HAIR_STATE_CENTRE)
    d = ('<clipPath id="hair"><path d="%s" clip-rule="evenodd"/></clipPath>' % hair_region() + fade_mask()
         + lin("sheen", [(0, "#2B2F5E", 0.34), (1, "#2B2F5E", 0.26)])
         + lin("water", [(0, "#E9F6FF"), (0.55, "#9FD4FF"), (1, "#4FB6E8")]))
    drips = []
    for x, y, s in ((168, 246, 1.0), (432, 250, 1.0), (150, 346, 0.9), (452, 350, 0.9), (228, 158, 0.8),
                    (300, 150, 0.75), (372, 160, 0.8)):
        drips.append('<path d="M0,0 C4,9 10,15 10,22 C10,28 5,32 0,32 C-5,32 -10,28 -10,22 C-10,15 -4,9 0,0 Z" '
                     'transform="translate(%d %d) scale(%.2f)" fill="url(#water)" stroke="%s" stroke-width="2.6"/>'
                     % (x, y, s, PLUM))
        drips.append('<path d="M-4,20 Q-4,15 -1,12" transform="translate(%d %d) scale(%.2f)" fill="none" stroke="#FFFFFF" '
                     'stroke-width="2.4" stroke-linecap="round"/>' % (x, y, s))
    body = ('<g transform="%s"><g clip-path="url(#hair)" mask="url(#fade)">'
            '<path d="%s" fill="url(#sheen)" fill-rule="evenodd"/>'
            '<path d="%s" fill="none" stroke="#9FD4FF" stroke-width="3" stroke-linecap="round" opacity="0.45"/>'
            '<path d="M196,78 Q246,46 300,46" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.55"/>'
            '<path d="M352,52 Q392,62 420,90" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>'
            '<path d="M146,250 L146,330 M456,252 L456,334" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.4"/>'
            '</g>%s</g>' % (t, hair_region(), _cap_streaks(), "".join(drips)))
    return w, h, body, d


def hair_dry():
    w, h, t = frame_doc(g.HAIR_STATE_SIZE, g.HAIR_STATE_CENTRE)
    d = '<clipPath id="hair"><path d="%s" clip-rule="evenodd"/></clipPath>' % hair_region() + fade_mask() + soft_blur("blur", 5)
    sparks = "".join(star(x, y, r) for x, y, r in ((176, 70, 13), (432, 86, 11), (300, 22, 9), (470, 226, 9),
                                                   (128, 216, 10), (244, 30, 6), (378, 34, 7)))
    body = ('<g transform="%s"><g clip-path="url(#hair)" mask="url(#fade)">'
            '<path d="M176,120 Q230,58 300,56 Q370,58 424,120" fill="none" stroke="#FFFFFF" stroke-width="22" stroke-linecap="round" opacity="0.3" filter="url(#blur)"/>'
            '<path d="M190,104 Q240,62 300,60" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.7"/>'
            '<path d="M340,64 Q392,76 416,108" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
            '<path d="M150,262 Q146,292 150,322 M452,262 Q456,292 452,322" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'
            '</g><g fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.7">'
            '<path d="M190,60 q-8,-12 2,-20 M404,64 q8,-12 -2,-20 M300,34 q-4,-12 6,-16"/></g>'
            '<g stroke="%s" stroke-width="1.5" stroke-opacity="0.5">%s</g></g>' % (t, PLUM, PLUM, sparks))
    return w, h, body, d


def towel_turban():
    w, h, t = frame_doc(g.TOWEL_SIZE, g.TOWEL_CENTRE)
    d = (lin("towel", [(0, "#FFF4F7"), (0.6, "#FFD1DC"), (1, "#FFB3C7")])
         + lin("towelDark", [(0, "#FFD1DC"), (1, "#FF8FB1")]))
    pl = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % PLUM
    wrap = ("M300,8 C404,8 482,70 486,170 C488,214 476,256 454,286 C440,296 424,292 420,278 "
            "C428,236 424,198 404,172 C372,152 336,146 300,146 C264,146 228,152 196,172 "
            "C176,198 172,236 180,278 C176,292 160,296 146,286 C124,256 112,214 114,170 C118,70 196,8 300,8 Z")
    band = ("M132,196 C170,150 236,128 300,128 C364,128 430,150 468,196 C474,214 470,226 462,232 "
            "C420,190 362,168 300,168 C238,168 180,190 138,232 C130,226 126,214 132,196 Z")
    knot = ("M300,70 C250,20 210,30 214,62 C218,92 262,96 300,86 C338,96 382,92 386,62 C390,30 350,20 300,70 Z")
    folds = ("M176,96 Q236,70 300,68 M424,96 Q364,70 300,68 M150,150 Q170,120 206,104 M450,150 Q430,120 394,104")
    body = ('<g transform="%s"><g transform="translate(0 4) scale(1 0.88)">'
            '<path d="%s" fill="url(#towel)" %s/>'
            '<path d="%s" fill="url(#towelDark)" %s/>'
            '<path d="M152,206 C200,166 250,152 300,150 C350,152 400,166 448,206" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="2 12" stroke-linecap="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.35"/>'
            '<path d="%s" fill="url(#towel)" %s/>'
            '<path d="M300,70 C292,80 292,86 300,86 C308,86 308,80 300,70 Z" fill="#FFB3C7" stroke="%s" stroke-width="3"/>'
            '<path d="M226,52 Q240,38 262,44 M170,118 Q200,80 250,66" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.75"/>'
            '%s%s</g></g>' % (t, wrap, pl, band, pl, folds, PLUM, knot, pl, PLUM,
                          star(214, 40, 8), star(460, 150, 6)))
    return w, h, body, d


def dirt():
    w, h = g.DIRT_SIZE
    d = rad("mud", [(0, "#C9A083"), (0.7, "#A97C5E"), (1, "#8E6448")], cx=0.45, cy=0.4, r=0.6)
    body = ('<path d="M32,40 C28,26 44,20 54,26 C62,16 80,20 82,32 C94,32 96,46 86,52 C88,62 72,66 62,58 '
            'C54,66 36,64 36,54 C26,54 24,44 32,40 Z" fill="url(#mud)" stroke="#6E4A36" stroke-width="2.5" stroke-linejoin="round" opacity="0.9"/>'
            '<circle cx="24" cy="30" r="3.5" fill="#A97C5E" opacity="0.85"/><circle cx="96" cy="26" r="3" fill="#A97C5E" opacity="0.85"/>'
            '<circle cx="98" cy="60" r="2.5" fill="#A97C5E" opacity="0.85"/><circle cx="20" cy="56" r="2.2" fill="#A97C5E" opacity="0.85"/>'
            '<path d="M46,34 Q54,29 62,32" fill="none" stroke="#E8CDB8" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    return w, h, body, d


def eye_patch(side):
    w, h = g.PATCH_SIZE
    m = 1 if side == "l" else -1
    d = lin("gel", [(0, "#E9FFF6", 0.95), (0.6, "#B8F0DA", 0.92), (1, "#7FDCC2", 0.92)])
    tr = "" if m == 1 else ' transform="translate(90 0) scale(-1 1)"'
    body = ('<g%s><g transform="rotate(-8 45 25)">'
            '<path d="M8,14 C20,8 40,10 52,12 C66,14 80,14 84,18 C84,34 66,46 46,46 C26,46 10,36 8,14 Z" '
            'fill="url(#gel)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M18,22 Q40,18 66,22" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.85"/>'
            '<circle cx="30" cy="34" r="2" fill="#FFFFFF"/><circle cx="50" cy="38" r="1.6" fill="#FFFFFF"/>'
            '<circle cx="64" cy="30" r="2.2" fill="#FFFFFF"/><circle cx="42" cy="30" r="1.3" fill="#FFFFFF"/>'
            '</g></g>' % (tr, PLUM))
    return w, h, body, d


def brow_hair(side, i):
    """A stray hair, 24 x 40: the first two of each brow stick up, the other two hang down."""
    w, h = g.BROW_HAIR_SIZE
    up = i < 2
    m = (1 if side == "l" else -1) * (1 if i % 2 == 0 else -1)
    if up:
        d_ = "M12,36 C%d,30 %d,22 %d,14" % (12 + 6 * m, 12 - 2 * m, 12 + 5 * m)
    else:
        d_ = "M12,4 C%d,10 %d,18 %d,26" % (12 + 6 * m, 12 - 2 * m, 12 + 5 * m)
    body = ('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="6.5" stroke-linecap="round" opacity="0.55"/>'
            '<path d="%s" fill="none" stroke="#6B3F2C" stroke-width="3.2" stroke-linecap="round"/>' % (d_, d_))
    return w, h, body, ""


# ---------------------------------------------------------------- boards (files)

def board_conditioner():
    f, size, centre, cov = g.BOARDS[45]
    w, h, t = frame_doc(size, centre)
    d = ('<clipPath id="hair"><path d="%s" clip-rule="evenodd"/></clipPath>' % hair_region() + fade_mask()
         + lin("cream", [(0, "#FFFFFF", 0.95), (1, "#FFE3EE", 0.9)]) + soft_blur("blur", 2))
    swirls = []
    for x, y in ((220, 80), (300, 60), (380, 84), (180, 150), (420, 150), (300, 110), (156, 250), (446, 250),
                 (156, 320), (446, 322), (250, 120), (350, 120)):
        swirls.append("M%d,%d c10,-12 26,-4 20,8 c-6,10 -20,6 -16,-4" % (x - 10, y))
    body = ('<g transform="%s"><g clip-path="url(#hair)" mask="url(#fade)">'
            '<path d="%s" fill="url(#cream)" fill-rule="evenodd" filter="url(#blur)"/>'
            '<path d="%s" fill="none" stroke="#FFB8D0" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            '<path d="M190,100 Q240,58 300,56" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>'
            '</g></g>' % (t, hair_region(), " ".join(swirls)))
    return w, h, body, d


def face_region():
    cx, cy = HEAD_C
    return '<ellipse cx="%.1f" cy="%.1f" rx="147" ry="154"/>' % (cx, cy)


def face_holes():
    return ("M235,194 a40,46 0 1 0 0.1,0 Z M365,194 a40,46 0 1 0 0.1,0 Z "
            "M300,308 a42,26 0 1 0 0.1,0 Z")


def board_face(kind):
    """Cleanser foam and the two masks over the face below the fringe; holes for the eyes and
    the mouth, so the painting never hides them."""
    m = {"foam": 48, "mask1": 49, "mask2": 50}[kind]
    f, size, centre, cov = g.BOARDS[m]
    w, h, t = frame_doc(size, centre)
    top = 840 - centre[1] - size[1] / 2
    area = ("M148,%d L452,%d L452,%d L148,%d Z" % (top + 14, top + 14, top + size[1], top + size[1]))
    clip = ('<clipPath id="face">%s</clipPath>' % face_region())
    holes = face_holes()
    d = clip
    if kind == "foam":
        d += rad("bub", [(0, "#FFFFFF"), (0.7, "#F6FBFF"), (1, "#D6EAFF")], cx=0.4, cy=0.35, r=0.65)
        bubbles = []
        import random
        rnd = random.Random(48)
        for _ in range(150):
            x, y = rnd.uniform(150, 450), rnd.uniform(top + 10, top + size[1])
            bubbles.append('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (x, y, rnd.uniform(9, 20)))
        layer = ('<g fill="url(#bub)" stroke="%s" stroke-width="1.6" stroke-opacity="0.35">%s</g>' % (PLUM, "".join(bubbles)))
        sheen = ""
    elif kind == "mask1":
        d += lin("clay", [(0, "#D9F7E6"), (1, "#9FDDBE")])
        layer = '<path d="%s" fill="url(#clay)"/>' % area
        sheen = "".join('<circle cx="%d" cy="%d" r="%.1f" fill="#7FC9A6" opacity="0.5"/>' % (x, y, r) for x, y, r in
                        ((190, 300, 3), (410, 300, 3), (260, 360, 2.5), (340, 362, 2.5), (300, 180, 2.5), (214, 188, 2), (386, 190, 2)))
        sheen += '<path d="M200,170 Q240,156 280,160" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
    else:
        d += lin("gel", [(0, "#FBE9FF", 0.95), (1, "#E6C8FA", 0.92)])
        layer = '<path d="%s" fill="url(#gel)"/>' % area
        sheen = "".join(star(x, y, r, "#FFFFFF", 0.9) for x, y, r in ((196, 300, 7), (404, 296, 6), (300, 176, 6), (258, 372, 5), (344, 374, 5)))
        sheen += '<path d="M200,170 Q240,156 280,160" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
    edge = ""
    if kind != "foam":
        edge = ('<g clip-path="url(#face)"><path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.55"/></g>'
                '<path d="M152,%d L448,%d" fill="none" stroke="%s" stroke-width="3" opacity="0.45"/>'
                % (holes, PLUM, top + 14, top + 14, PLUM))
    else:
        edge = '<g clip-path="url(#face)"><path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.3"/></g>' % (holes, PLUM)
    mask = ('<mask id="cut"><path d="M0,0 L600,0 L600,840 L0,840 Z" fill="#FFFFFF"/>'
            '<path d="%s" fill="#000000"/></mask>' % holes)
    d += mask
    body = ('<g transform="%s"><g mask="url(#cut)"><g clip-path="url(#face)">%s%s</g></g>%s</g>'
            % (t, layer, sheen, edge))
    return w, h, body, d


def face_tint(kind):
    """What the foundation and the BB cream leave on the face (300 x 240 at (300, 580), the face
    boards' place): an even, soft layer over the face below the fringe, fading out at its edge,
    eyes and mouth left clear. Foundation: a warm beige; BB cream: a peach glow with a sheen on
    the cheeks and nose. The brows stay clear. The play fades it in while the tool pats."""
    f, size, centre, cov = g.BOARDS[48]
    w, h, t = frame_doc(size, centre)
    cx, cy = HEAD_C
    if kind == "foundation":
        d = rad("tint", [(0, "#F4CDB0", 0.7), (0.75, "#EDBE9C", 0.55), (1, "#EDBE9C", 0)])
        sheen = ""
    else:
        d = rad("tint", [(0, "#FFD9C7", 0.65), (0.75, "#FFC9B3", 0.5), (1, "#FFC9B3", 0)])
        d += rad("glow", [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)])
        sheen = "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#glow)"/>' % e
                        for e in ((212, 262, 34, 22), (388, 262, 34, 22), (300, 236, 12, 26)))
    d += ('<clipPath id="face">%s</clipPath>' % face_region())
    # The brows stay clear: the layer starts just under them.
    d += ('<linearGradient id="under_brows" gradientUnits="userSpaceOnUse" x1="0" y1="182" x2="0" y2="212">'
          '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="1" stop-color="#FFFFFF"/>'
          '</linearGradient>')
    d += ('<mask id="cut"><path d="M0,0 L600,0 L600,840 L0,840 Z" fill="url(#under_brows)"/>'
          '<path d="%s" fill="#000000"/></mask>' % face_holes())
    layer = '<ellipse cx="%.1f" cy="%.1f" rx="160" ry="168" fill="url(#tint)"/>' % (cx, cy)
    body = ('<g transform="%s"><g mask="url(#cut)"><g clip-path="url(#face)">%s%s</g></g></g>' % (t, layer, sheen))
    return w, h, body, d


def brush(size):
    """A soft white stamp: opaque in the middle, fading out to the edge."""
    d = rad("disc", [(0, "#FFFFFF", 1), (0.5, "#FFFFFF", 0.9), (0.8, "#FFFFFF", 0.4), (1, "#FFFFFF", 0)])
    return size, size, '<circle cx="%g" cy="%g" r="%g" fill="url(#disc)"/>' % (size / 2, size / 2, size / 2), d
